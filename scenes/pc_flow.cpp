/*
 * Moves the player between menu, loading screen and levels, and keeps the point from which to
 * continue. Menu buttons and finish triggers put a scene name in the static LoadLevel::levelName
 * and open the loading screen, which reads it there. Being static, the name outlives the
 * components of the scene being left, and it is also what gets stored as the continue point.
 */
#include "scenes/pc_flow.h"

#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/platform/persistence.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/selectable.h"
#include "scenes/key_code_field.h"

namespace game {
namespace {

void show(const engine::Ref<engine::Object>& o, bool visible) {
  if (o) o->setActive(visible);
}

void loadScene(std::string_view name) {
  if (engine::SceneManager* s = engine::SceneManager::currentOrNull()) s->loadScene(name);
  else engine::log::warn("No scene manager: {} is not loaded", name);
}

}  // namespace

// ---------------------------------------------------------------- LoadLevel

void LoadLevel::fields(engine::Fields& f) { f("level", level); }

// Only hands the value to the preference store; both callers follow it with save().
void StoreLastLevel() {
  if (LoadLevel::levelName.empty()) return;  // keep the continue point a fresh menu knows
  engine::plainPrefs().setString("lastLevel", LoadLevel::levelName);
}

void LoadLevel::LoadScene(std::string target) {
  // The name has to be in place before the loading scene starts, because GameLoading::Load reads
  // it from here.
  levelName = std::move(target);
  loadScene(kPcLoadingScene);
}

void LoadLevel::ContinueGame() {
  // With nothing stored, levelName becomes empty, and the loading screen answers that by returning
  // to the menu.
  levelName = engine::plainPrefs().getString("lastLevel", "");
  loadScene(kPcLoadingScene);
}

void LoadLevel::MainMenu() {
  // The pause menu sets the time scale to 0, so it is put back to 1 before the menu scene loads.
  runtime().time().setTimeScale(1);
  StoreLastLevel();
  engine::plainPrefs().save();
  loadScene(kPcMainMenuScene);
}

void LoadLevel::ApplicationExitSave() {
  StoreLastLevel();
  engine::plainPrefs().save();
  runtime().quit();
}

// Quits without touching "lastLevel", so the earlier continue point stands.
void LoadLevel::ApplicationExit() { runtime().quit(); }

// ---------------------------------------------------------------- GameFinish

void GameFinish::fields(engine::Fields& f) { f("level", level); }

void GameFinish::onTriggerEnter(engine::Collider& other) {
  if (!other.object().compareTag("Player")) return;
  // From here on the next level is the one StoreLastLevel would keep, so leaving after a finish
  // continues there and not in the level just completed.
  LoadLevel::levelName = level;
  loadScene(kPcLoadingScene);
}

// ---------------------------------------------------------------- GameLoading

void GameLoading::fields(engine::Fields& f) {
  f("_keyCode", _keyCode, keyCodeNames());
  f("loadingInfo", loadingInfo);
  f("loadingIcon", loadingIcon);
}

void GameLoading::onStart() { startRoutine(Load()); }

engine::Routine GameLoading::Load() {
  engine::SceneManager* scenes = engine::SceneManager::currentOrNull();
  const std::string& target = LoadLevel::levelName;
  if (!scenes || target.empty() || !scenes->contains(target)) {
    engine::log::warn("The loading screen has no level to load (\"{}\"): back to the menu", target);
    back_ = true;
    loadScene(kPcMainMenuScene);
    co_return;
  }
  // Held from the start, so a load that finishes within the first frame still waits for the key.
  async = scenes->loadSceneInBackground(target, false);
  show(loadingIcon, true);
  show(loadingInfo, false);
  // The icon stays for one frame, then the key prompt replaces it, whatever the progress of the
  // load.
  co_await engine::wait::nextFrame();
  show(loadingIcon, false);
  show(loadingInfo, true);
}

void GameLoading::onUpdate() {
  // `back_` stops the update once the return to the menu has been requested. Without it, a failed
  // load would be logged and the menu requested again on each frame until the scene changes.
  if (!async || back_) return;
  if (async->failed()) {
    engine::log::warn("The level {} could not be loaded: back to the menu", async->sceneName());
    back_ = true;
    loadScene(kPcMainMenuScene);
    return;
  }
  if (engine::Input::current().keyDown(_keyCode)) async->setAllowActivation(true);
}

// ---------------------------------------------------------------- GamePauseMenu

void GamePauseMenu::fields(engine::Fields& f) { f("pauseMenuUi", pauseMenuUi); }

void GamePauseMenu::onUpdate() {
  engine::Input& in = engine::Input::current();
  if (!in.keyDown(engine::KeyCode::Escape)) return;
  runtime().time().setTimeScale(0);
  // The pointer is freed and shown so that the pause menu's buttons can be clicked.
  in.setCursorLocked(false);
  in.setCursorVisible(true);
  show(pauseMenuUi, true);
  IsPaused = false;
}

void GamePauseMenu::ResumeGame() {
  runtime().time().setTimeScale(1);
  engine::Input::current().setCursorVisible(false);
  IsPaused = false;
  show(pauseMenuUi, false);
}

// ---------------------------------------------------------------- ContinueGame

void ContinueGame::fields(engine::Fields& f) { f("startButton", startButton); }

void ContinueGame::onStart() {
  // Unlocked and something to continue: "startButton" can be set while "lastLevel" never was.
  bool unlocked = engine::plainPrefs().getInt("startButton", 0) != 0;
  bool stored = !engine::plainPrefs().getString("lastLevel", "").empty();
  if (engine::Button* b = startButton.get()) b->setInteractable(unlocked && stored);
}

// Saved at once, but the button itself does not change here: its state is worked out in onStart,
// so the unlock shows when that next runs.
void ContinueGame::HiddenButton() {
  engine::plainPrefs().setInt("startButton", 1);
  engine::plainPrefs().save();
}

}  // namespace game
