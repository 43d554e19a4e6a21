#pragma once
// Chairs and benches the player can sit on.
//
// Pressing the seat from less than 2 units away sits the player down and makes the stand-up button
// ("UP#") usable and opaque; the button stands him up again and goes transparent. Each change
// locks the seat and the button for 0.3 s.
//
// First-person view: the body's character collider is off and the body is held at `pos` turned to
// `rotate`, so he cannot walk; the first-person camera's look is narrowed to the seat's pitch
// `Zrotate` and yaw `Yrotate`, and given back (pitch 90..-90, yaw -360..360) when he stands.
// Third-person view: the rig's animator "sit" is set, its walking pieces are off and its body
// kinematic; each frame it glides onto `pos` (0.4 s smoothing; the newgirl, santa and Character1
// models sit on a seat point raised to 0.231). Standing, the rig waits 0.6 s, glides to `sitpoint`
// over 0.8 s (0.5 s smoothing) and only then walks again.
//
// The player objects are found when the scene starts: the body tagged "Player", the rig tagged
// "player", the first-person body animator's object tagged "pp", the button "UP#", the camera
// "FPSCamera" (else the scene's first-person camera). `OPEN` objects show while seated.
//
// Scene fields: "pos", "sitpoint", "rotate", "Yrotate", "Zrotate", "OPEN".
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/math.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace game {

// Critically damped approach of `current` to `target` over about `smoothTime` seconds; `velocity`
// carries the motion between frames.
engine::Vec3 smoothTowards(engine::Vec3 current, engine::Vec3 target, engine::Vec3& velocity, float smoothTime,
                           float deltaTime);

class sit : public engine::Component {
 public:
  static constexpr float kReach = 2.0f;
  static constexpr float kLockSeconds = 0.3f;
  static constexpr float kRaisedSeat = 0.231f;

  engine::Ref<engine::Object> player, third, playeranim, BUTTON, CAMERA;
  engine::Ref<engine::Object> pos, sitpoint;
  engine::Quat rotate{};
  engine::Vec2 Yrotate{-360, 360}, Zrotate{90, -90};
  std::vector<engine::Ref<engine::Object>> OPEN;
  bool ff = true;
  bool sitme = false;
  bool up = false;
  float distance = 0;
  engine::Vec3 velocity{};

  // Stands the player up (the stand-up button's click).
  void UPPP();

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;
  void onLateUpdate() override;
  void onPointerDown() override;

 private:
  bool thirdPerson() const;
  void setMoving(bool on);  // the rig's walking pieces and its body
  void setButton(bool on);
  engine::Routine unlock();
  engine::Routine getUp();
};

}  // namespace game
