#pragma once
// Revive: a death does not end the level at once.
//
// 3 s of game time after DEATH the revive window opens (its canvas, on the manager's object).
// Watching the rewarded video to the end (the ads call ShowAd) brings the player back into the
// same run: the joystick shows again, the game unpauses and REVIVE is posted for the monsters.
// Cancelling ends the run: "Menu" loads. With no internet connection there is no video to offer,
// so the run ends at once ("Revive - no ad available"). There is no limit on revives.
//
// The same manager runs the more-Varnels window that monster sight opens when the player has no
// Varnels left; its video refills them (ShowAd1).
//
// A revive also brings back the two monsters of the paired custom enemy, D and then d2, after
// REVIVE (empty in levels without them). When the scene names neither, the first two such
// monsters of the scene are taken, in scene order.
//
// Scene fields: "moreVarnelsCanvas" (the more-Varnels window's canvas), "D", "d2". The revive window is the
// canvas on the manager's own object; the joystick is the object named "Touch Joystick".
#include "core/custom_singleton.h"
#include "engine/scene/handle.h"
#include "engine/scene/routine.h"
#include "engine/ui/canvas.h"

namespace game {

// A monster that the revive manager revives itself (the paired custom enemy hears no REVIVE).
class RevivedMonster : public engine::Component {
 public:
  virtual void Revive() = 0;
};

class ReviveManager : public CustomSingleton<ReviveManager> {
 public:
  static constexpr float kDelay = 3.0f;  // game seconds from the death to the window

  engine::Ref<engine::Object> joy;
  engine::Ref<engine::Canvas> canvas;
  bool isOpen = false;   // the revive window is open
  engine::Ref<engine::Canvas> moreVarnelsCanvas;
  bool isOpen2 = false;  // the more-Varnels window is open
  engine::Ref<RevivedMonster> D, d2;

  // Observer of DEATH: the window 3 s later.
  void WaitAndShowMenu();
  void ShowReviveMenu();
  // The revive video was watched to the end.
  void ShowAd();
  void RevivePlayer();
  // The window's cancel button: the run ends.
  void Cancel();
  // Leaves the dead run for the open world through the after-game scene.
  void LOADOPENW();
  bool IsReviveMenuOpened() const { return isOpen; }
  void HandleOnAdLoaded() {}

  // The more-Varnels window; offline, the connection-required window instead. True when a window
  // is on screen now (false when the scene lacks it: the caller does not pause behind nothing).
  bool OpenWindow();
  void ShowAd1();
  void Close1();

  void fields(engine::Fields& f) override;
  void onStart() override;

 private:
  engine::Routine ShowAfterDelay();
  // Ends the run after a death: the window closes, the game unpauses, the time is recorded.
  void EndRun();
  void Continue();
};

}  // namespace game
