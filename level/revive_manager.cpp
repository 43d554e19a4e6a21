/*
 * Takes a run from a death to either a revive or an exit. DEATH starts a delayed routine that
 * opens the window. From there ShowAd leads to RevivePlayer, while Cancel, LOADOPENW and the
 * offline case pass through EndRun before a scene change is requested. The more-Varnels window is
 * a separate path with its own canvas and its own flag, isOpen2.
 */
#include "level/revive_manager.h"

#include "core/custom_events.h"
#include "core/game_state.h"
#include "core/internet_connection.h"
#include "core/message_bus.h"
#include "engine/data/fields.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "level/money_bags.h"
#include "level/pause_manager.h"
#include "level/scene_loads.h"
#include "level/varnels.h"

namespace game {

void ReviveManager::fields(engine::Fields& f) {
  f("moreVarnelsCanvas", moreVarnelsCanvas);
  f("D", D);
  f("d2", d2);
}

void ReviveManager::onStart() {
  joy = runtime().find("Touch Joystick");
  MessageBus::AddObserver(Messages::DEATH, this, &ReviveManager::WaitAndShowMenu);
  canvas = getComponent<engine::Canvas>();
  // The level rig's window cannot name the monsters of the level it is placed in: without names,
  // the level's own revived monsters (hidden ones too), in scene order.
  if (!D && !d2) {
    // With three monsters found, D and d2 take the first two; with one, d2 stays empty, which
    // RevivePlayer allows for.
    std::vector<RevivedMonster*> monsters = runtime().findObjectsOfType<RevivedMonster>(true);
    if (monsters.size() > 0) D = monsters[0];
    if (monsters.size() > 1) d2 = monsters[1];
  }
}

void ReviveManager::WaitAndShowMenu() { startRoutine(ShowAfterDelay()); }

engine::Routine ReviveManager::ShowAfterDelay() {
  co_await engine::wait::seconds(kDelay);
  ShowReviveMenu();
}

void ReviveManager::ShowReviveMenu() {
  if (!InternetConnection::IsReachable()) {
    CustomEvents::SendEvent("Revive - no ad available");
    // Continue ends the run, so the return is needed to keep the window from opening over it.
    Continue();
    return;
  }
  if (canvas) canvas->setEnabled(true);
  isOpen = true;
}

void ReviveManager::ShowAd() {
  if (canvas) canvas->setEnabled(false);
  RevivePlayer();
}

void ReviveManager::RevivePlayer() {
  if (joy) joy->setActive(true);
  isOpen = false;
  PauseManager::Instance()->PauseOff();
  CustomEvents::SendEvent("Revive - successful");
  // Posted once the pause is lifted and isOpen is cleared, so handlers do not find the revive
  // window still marked open.
  MessageBus::Post(Messages::REVIVE);
  if (D) D->Revive();
  if (d2) d2->Revive();
}

void ReviveManager::Cancel() {
  PauseManager::Instance()->PauseOff();
  CustomEvents::SendEvent("Revive - cancel");
  Continue();
}

void ReviveManager::EndRun() {
  if (MoneyBagsManager::Instance()->canEscape) MessageBus::Post(Messages::ACHIEVEMENT_SO_CLOSE);
  isOpen = false;
  if (canvas) canvas->setEnabled(false);
  PauseManager::Instance()->PauseOff();
  // Recorded before the callers ask for the next scene, because this clock counts from the load of
  // the current level.
  GameState::levelTime = static_cast<float>(engine::Time::timeSinceLevelLoad());
}

void ReviveManager::Continue() {
  EndRun();
  LoadLevelSceneInBackground("Menu");
}

void ReviveManager::LOADOPENW() {
  EndRun();
  // Both level values are set before the load is requested, so the next scene finds them in place.
  GameState::currentLevel = Level::OpenW;
  GameState::chosenLevel = Level2::OpenW;
  LoadLevelScene(kPostGameAdPath);
}

bool ReviveManager::OpenWindow() {
  if (!InternetConnection::IsReachable()) {
    InternetConnectionRequired* window = InternetConnectionRequired::Instance();
    if (window) window->ShowWindow();
    // isOpen2 is left alone here, as it tracks only the more-Varnels window.
    return window && window->internetConnectionCanvas;
  }
  if (moreVarnelsCanvas) moreVarnelsCanvas->setEnabled(true);
  isOpen2 = true;
  return static_cast<bool>(moreVarnelsCanvas);
}

void ReviveManager::ShowAd1() {
  if (moreVarnelsCanvas) moreVarnelsCanvas->setEnabled(false);
  VarnelsManager::Instance()->AddRewardedVarnels();
  // Posted after the refill, so a handler that reads the count gets the new one.
  MessageBus::Post(Messages::UPDATE_VARNELS_COUNTER);
  Close1();
}

void ReviveManager::Close1() {
  if (moreVarnelsCanvas) moreVarnelsCanvas->setEnabled(false);
  PauseManager::Instance()->PauseOff();
  isOpen2 = false;
}

}  // namespace game
