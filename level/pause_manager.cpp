#include "level/pause_manager.h"

#include "core/game_state.h"
#include "core/internet_connection.h"
#include "core/message_bus.h"
#include "engine/audio/sound_groups.h"
#include "engine/data/fields.h"
#include "engine/render/screen.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "level/dead_point.h"
#include "level/monster_sight.h"
#include "level/player_manager.h"
#include "level/revive_manager.h"
#include "level/scene_loads.h"

namespace game {

void PauseManager::fields(engine::Fields& f) { f("pauseMenu", pauseMenu); }

void PauseManager::onStart() {
  startRoutine(EndFirstSecond());
  if (engine::Object* hud = runtime().findWithTag("ui")) can = hud->getComponent<engine::Canvas>();
  engine::Screen::setSleepTimeout(engine::Screen::kNeverSleep);
  playerHandler = PlayerManager::Instance()->playerHandler();
  // Looked up, never made: a level without the third-person switch simply is a first-person run.
  deadPoint_ = runtime().findObjectOfType<DeadPoint>();
  // Closing the connection-required window hides the pause menu of whichever level is running.
  InternetConnectionRequired::hidePauseMenu = [] {
    if (PauseManager::HasInstance()) PauseManager::Instance()->HideMenu();
  };
}

engine::Routine PauseManager::EndFirstSecond() {
  co_await engine::wait::seconds(1);
  onlythismap2 = 0;
}

void PauseManager::onUpdate() {
  if (pauseeee == 0) engine::Time::setTimeScale(0);
  if (pauseeee == 1) engine::Time::setTimeScale(1);
  if (onlythismap2 == 1) {
    if (pauseMenu) pauseMenu->setEnabled(false);
    HideMenu();
  }
  playerHandler = PlayerManager::Instance()->playerHandler();

  if (!deadPoint_ || !deadPoint_->thirdperson || !can) return;
  // Third-person runs keep the HUD behind the windows that cover it, and behind the monster's view
  // while monster sight is on. The tutorial tips and the sprint window are not in this build's
  // levels, so they count as closed; a level without monster sight counts as sight off.
  ReviveManager* revive = ReviveManager::Instance();
  const Vision* vision = runtime().findObjectOfType<Vision>();
  if ((revive && revive->isOpen2) || (vision && vision->isVisionActive)) {
    can->setSortingOrder(-50);
  } else if (revive && revive->isOpen) {
    PauseOn(false);
    can->setSortingOrder(-50);
  } else {
    can->setSortingOrder(isOpen ? -50 : 3);
  }
}

void PauseManager::setHudOrder(int order) {
  if (can) can->setSortingOrder(order);
}

void PauseManager::Toggle() {
  if (isOpen) {
    setHudOrder(3);
    HideMenu();
  } else {
    setHudOrder(0);
    ShowMenu();
  }
}

void PauseManager::ShowMenu() {
  pauseeee = 0;
  isOpen = true;
  if (pauseMenu) pauseMenu->setEnabled(true);
  PauseOn(false);
  engine::Screen::setSleepTimeout(engine::Screen::kSystemSetting);
}

void PauseManager::HideMenu() {
  pauseeee = 1;
  isOpen = false;
  if (pauseMenu) pauseMenu->setEnabled(false);
  PauseOff();
  engine::Screen::setSleepTimeout(engine::Screen::kNeverSleep);
}

void PauseManager::PauseOn(bool /*showBanner*/) {
  pauseeee = 0;
  isPaused = true;
  MessageBus::Post(Messages::INPUT_OFF);
  MouseManager::Instance();
  if (playerHandler) playerHandler->setPauseWrapper(true);
}

void PauseManager::PauseOff() {
  pauseeee = 1;
  isPaused = false;
  MouseManager::Instance();
  if (playerHandler) playerHandler->setPauseWrapper(false);
  MessageBus::Post(Messages::INPUT_ON);
}

void PauseManager::QuitToMenu() {
  PauseOff();
  GameState::levelTime = static_cast<float>(engine::Time::timeSinceLevelLoad());
  GameState::quitFromPause = true;
  GameState::returnToMenu = true;
  LoadLevelScene("PostGameAd");
}

void PauseManager::QuitToMenutest() { LoadLevelScene("MenuLoader"); }

void PauseManager::LOADOPENW() {
  PauseOff();
  GameState::levelTime = static_cast<float>(engine::Time::timeSinceLevelLoad());
  ReviveManager::Instance()->isOpen = false;
  GameState::currentLevel = Level::OpenW;
  GameState::chosenLevel = Level2::OpenW;
  LoadLevelScene(kPostGameAdPath);
}

void PauseManager::onAppFocus(bool focused) {
  if (!focused && !isPaused) ShowMenu();
}

void PauseManager::onAppPause(bool paused) {
  if (paused && !isPaused) ShowMenu();
}

void PauseManager::onDestroy() {
  // The time scale outlives the level. A level left right after PauseOff (the quit buttons, the
  // revive window's continue) has had no frame to apply it, so apply it once more here; the next
  // scene would otherwise start frozen.
  if (pauseeee == 1) engine::Time::setTimeScale(1);
  CustomSingleton<PauseManager>::onDestroy();
}

// ---------------------------------------------------------------- PauseHandler

void PauseHandler::fields(engine::Fields& f) { f("m_Player", m_Player); }

void PauseHandler::onCreate() {
  if (!m_Player) m_Player = engine::PlayerEventHandler::find(runtime());
}

void PauseHandler::onEnable() {
  if (m_Player) m_Player->registerPauseHandler(*this);
}

void PauseHandler::onDisable() {
  if (m_Player) m_Player->unregisterPauseHandler(*this);
}

bool PauseHandler::readPauseWrapper() { return m_Player && m_Player->pause(); }

void PauseHandler::writePauseWrapper(bool value) {
  if (m_Player) m_Player->setPause(value);
  MessageBus::Post(Messages::PAUSE, value);
  if (engine::SoundGroupManager* sounds = engine::SoundGroupManager::current()) {
    if (value) sounds->muteEverything();
    else sounds->unmuteEverything();
  }
}

}  // namespace game
