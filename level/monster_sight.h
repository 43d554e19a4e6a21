#pragma once
// Monster sight: the player spends one Varnel to see through the monster's eyes for 4 s.
//
// Vision (one per level, on the HUD) runs the view on the sight button's command. During the view
// the player's camera is off and the monster's own sight camera shows (EnemyCameraSettings turns
// it on with GHOST_VISION), the controls are off (INPUT_OFF), and the cancel button shows and
// ends the view early. Each end of a view (4 s, the cancel button, the player's death) posts
// GHOST_VISION(false) and INPUT_ON; a spent Varnel is not returned. A request during a view, or
// while the game is paused, is ignored; with no Varnel left the more-Varnels window opens (offline:
// the connection-required window) and the game pauses behind it (also while paused). Each use posts MONSTER_ACTIVATED: the monster wakes.
//
// When the scene starts Vision wakes the monster (MONSTER_ACTIVATED), flashes a view for 0.01 s
// (GHOST_VISION true then false, INPUT_OFF then INPUT_ON; the player's camera stays on) and
// spends one charge, after which the player holds 0 Varnels. That start-up charge is not the
// player's use of the ability: it leaves GameState::varnelsUsed and the "First varnel used" event
// to the first press of the button.
//
// Levels without the ability (Metro, School, OpenW) ignore the button; against the Sandbox
// monster it shows the "SandboxVarnel" text instead.
//
// EnemyCameraSettings sits on a monster's sight camera: when the scene starts it sets the camera's
// screen rectangle for the run's monster choice (Double: shift, 0, 1, 1; Enemy_D1: shift2, bb,
// cc, dd; any other: the whole screen) and then switches the camera with GHOST_VISION.
//
// Scene fields: Vision "cancelButton"; EnemyCameraSettings "cam", "shift", "shift2", "bb", "cc",
// "dd". Buttons call "Vision" "EnemyVision" and "TurnOffVision".
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class Vision : public engine::Component {
 public:
  static constexpr float kViewSeconds = 4.0f;
  static constexpr float kStartFlashSeconds = 0.01f;

  bool isVisionActive = false;  // read by the pause logic
  bool isStartFlash = false;    // the level start's flash is on (it is not a look the player took)

  // The sight button.
  void EnemyVision();
  // The cancel button, and DEATH: ends a running view (nothing otherwise).
  void TurnOffVision();
  // Ends the view: GHOST_VISION(false), the cancel button hides, the player's camera is back,
  // INPUT_ON.
  void TurnOffSpecialVision();

  void fields(engine::Fields& f) override;
  void onStart() override;

 private:
  engine::Routine ChangeVision();
  engine::Routine ChangeVision2();
  void BeginView(bool playerCameraOff);

  engine::Ref<engine::Camera> playerCamera;
  engine::RoutineHandle visionRoutine;
  engine::Ref<engine::Object> cancelButton;
};

class EnemyCameraSettings : public engine::Component {
 public:
  float shift2 = 0, bb = 0, cc = 1, dd = 1;

  // GHOST_VISION: the camera is on exactly during a view.
  void EnemyVision(bool isActive);

  void fields(engine::Fields& f) override;
  void onStart() override;

 private:
  engine::Ref<engine::Camera> cam;
  float shift = 0;
};

// Registers the monster-sight and Varnel components by class name ("Vision",
// "EnemyCameraSettings", "VarnelsManager", "Varnel", "VarnelHighlightHandler",
// "VarnelsCounterLabel"), and the buttons' operations "Vision" "EnemyVision" / "TurnOffVision".
void registerMonsterSightComponents(engine::ComponentRegistry& registry);
void registerMonsterSightUiMethods();

}  // namespace game
