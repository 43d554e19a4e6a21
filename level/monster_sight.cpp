/*
 * Runs the monster-sight view and the camera it shows. Vision and EnemyCameraSettings share no
 * pointer: the GHOST_VISION message alone switches the sight camera. BeginView and
 * TurnOffSpecialVision are a matched pair around a timed routine, with isVisionActive true between
 * them. The scene-start flash uses the same pair, but only a view from the button keeps its
 * routine handle, which is what lets it be cut short.
 */
#include "level/monster_sight.h"

#include "core/enums.h"
#include "core/game_state.h"
#include "core/message_bus.h"
#include "core/script_localization.h"
#include "core/utils.h"
#include "engine/data/component_registry.h"
#include "engine/data/fields.h"
#include "engine/ui/ui_methods.h"
#include "level/pause_manager.h"
#include "level/player_manager.h"
#include "level/revive_manager.h"
#include "level/varnels.h"

namespace game {
namespace {

// The levels whose HUD offers monster sight.
bool levelHasSight(Level level) { return level != Level::Metro && level != Level::School && level != Level::OpenW; }

}  // namespace

// ---------------------------------------------------------------- Vision

void Vision::fields(engine::Fields& f) { f("cancelButton", cancelButton); }

void Vision::onStart() {
  engine::Object* camera = PlayerManager::Instance()->PlayerCamera();
  playerCamera = camera ? camera->getComponent<engine::Camera>() : nullptr;
  MessageBus::AddObserver(Messages::DEATH, this, &Vision::TurnOffVision);
  MessageBus::Post(Messages::MONSTER_ACTIVATED);
  startRoutine(ChangeVision2());
  VarnelsManager::Instance()->SpendVarnelAtLevelStart();
  MessageBus::Post(Messages::INPUT_OFF);
}

// The flag is set before GHOST_VISION goes out, so an observer that reads it finds the view
// already running.
void Vision::BeginView(bool playerCameraOff) {
  if (cancelButton) cancelButton->setActive(true);
  isVisionActive = true;
  MessageBus::Post(Messages::GHOST_VISION, true);
  if (playerCameraOff && playerCamera) playerCamera->setEnabled(false);
  MessageBus::Post(Messages::INPUT_OFF);
}

engine::Routine Vision::ChangeVision2() {
  isStartFlash = true;
  BeginView(false);
  co_await Diderivud::Utils::GetDelay(kStartFlashSeconds);
  TurnOffSpecialVision();
  isStartFlash = false;
  VarnelsManager::Instance()->AddRewardedVarnels2();
}

engine::Routine Vision::ChangeVision() {
  BeginView(true);
  co_await Diderivud::Utils::GetDelay(kViewSeconds);
  TurnOffSpecialVision();
}

void Vision::EnemyVision() {
  if (GameState::currentEnemy == Enemy::Sandbox) {
    MessageBus::Post(Messages::FEEDBACK_LABEL, ScriptLocalization::SandboxVarnel());
    return;
  }
  VarnelsManager* varnels = VarnelsManager::Instance();
  if (varnels->varnelsAvailable <= 0) {
    // Paused only behind a window the player can see and close.
    if (ReviveManager::Instance()->OpenWindow()) PauseManager::Instance()->PauseOn(true);
    return;
  }
  // isVisionActive also covers the start flash, so a press during it is dropped. Without this test
  // a second press at 3 s would start a second timer, and the first one would end the new view at
  // 4 s, after only 1 s. UseVarnel comes after all the tests, so a refused press costs nothing.
  if (PauseManager::Instance()->isPaused || isVisionActive) return;
  if (!levelHasSight(GameState::currentLevel)) return;
  MessageBus::Post(Messages::MONSTER_ACTIVATED);
  visionRoutine = startRoutine(ChangeVision());
  varnels->UseVarnel();
}

// The isVisionActive test keeps a late call from posting INPUT_ON with no view running, which
// could undo the INPUT_OFF of a pause. The routine is stopped first because its timer would
// otherwise run on: cancel at 1 s, look again at 2 s, and that view would end at 4 s.
void Vision::TurnOffVision() {
  if (!visionRoutine || !isVisionActive) return;
  stopRoutine(visionRoutine);
  TurnOffSpecialVision();
}

void Vision::TurnOffSpecialVision() {
  MessageBus::Post(Messages::GHOST_VISION, false);
  if (cancelButton) cancelButton->setActive(false);
  if (playerCamera) playerCamera->setEnabled(true);
  isVisionActive = false;
  MessageBus::Post(Messages::INPUT_ON);
}

// ---------------------------------------------------------------- EnemyCameraSettings

void EnemyCameraSettings::fields(engine::Fields& f) {
  f("cam", cam);
  f("shift", shift);
  f("shift2", shift2);
  f("bb", bb);
  f("cc", cc);
  f("dd", dd);
}

// The rectangle is chosen once, from currentEnemy at scene start. With the members' starting
// values (shift 0; shift2 0, bb 0, cc 1, dd 1) all three cases give {0, 0, 1, 1}, so the choice
// matters only once the scene sets those fields.
void EnemyCameraSettings::onStart() {
  if (cam) {
    switch (GameState::currentEnemy) {
      case Enemy::Double: cam->setRect({shift, 0, 1, 1}); break;
      case Enemy::Enemy_D1: cam->setRect({shift2, bb, cc, dd}); break;
      default: cam->setRect({0, 0, 1, 1}); break;
    }
  }
  MessageBus::AddObserver(Messages::GHOST_VISION, this, &EnemyCameraSettings::EnemyVision);
}

// Message handler, unrelated to the button's Vision::EnemyVision despite the shared name.
void EnemyCameraSettings::EnemyVision(bool isActive) {
  if (cam) cam->setEnabled(isActive);
}

// ---------------------------------------------------------------- registration

void registerMonsterSightComponents(engine::ComponentRegistry& registry) {
  registry.add<Vision>("Vision");
  registry.add<EnemyCameraSettings>("EnemyCameraSettings");
  registry.add<VarnelsManager>("VarnelsManager");
  registry.add<Varnel>("Varnel");
  registry.add<VarnelHighlightHandler>("VarnelHighlightHandler");
  registry.add<VarnelsCounterLabel>("VarnelsCounterLabel");
}

void registerMonsterSightUiMethods() {
  engine::UiMethods::add<Vision>("Vision", "EnemyVision", &Vision::EnemyVision);
  engine::UiMethods::add<Vision>("Vision", "TurnOffVision", &Vision::TurnOffVision);
}

}  // namespace game
