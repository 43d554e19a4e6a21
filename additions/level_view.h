#pragma once
// The camera view chosen in the menu (GameState::mkmkmkmkm), in a level.
//
// In first person nothing changes. In third person the player's camera (the object tagged
// "MainCamera", which looks and turns with the player and through which taps are aimed) sits on
// a boom behind and above the eyes, so the player sees the chosen character from behind; when a
// wall stands between the eyes and the boom's end the camera is drawn in to just before it. A tap
// reaches as far from the character as it does in first person: the camera's distance from the
// eyes is added to the tap's reach (InteractionManager::reachExtra).
//
// Scene fields: "boom" (from the eyes, in the player's space, metres), "wallMargin" (m).
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/math.h"
#include "engine/scene/object.h"

namespace game {

class LevelView : public engine::Component {
 public:
  engine::Vec3 boom{0.25f, 0.45f, -1.5f};
  float wallMargin = 0.25f;

  void fields(engine::Fields& f) override;
  // The camera goes on its boom before its look takes its resting place (at the level's start).
  void onCreate() override;
  void onStart() override;
  void onLateUpdate() override;

 private:
  engine::Ref<engine::Object> camera_;
  engine::Vec3 eye_{};  // the camera's own place (local), the eyes
  bool third_ = false;
};

}  // namespace game
