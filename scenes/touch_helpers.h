#pragma once
// One place to read the touches of the frame, and synthetic touches for simulating a player.
//
// InputHelper::GetTouches() copies the current frame's touches (the same touches the on-screen
// joysticks, pads and buttons are fed) into a new list the caller owns: empty with no finger down,
// never null, and two calls in one frame give two separate lists with equal contents. An object
// carrying an InputHelper is kept across scene loads from its scene's start on; it leaves its
// parent first, so the rest of the scene is not kept with it.
//
// TouchCreator builds one touch record field by field (all zero when made: finger 0, phase
// Began, no movement); Create() hands out a copy. Records made this way are injected with
// InjectTouch, which queues them on the runtime's input like a real finger: the next frame sees
// them, and every control under them responds.
#include <vector>

#include "engine/input/touch.h"
#include "engine/scene/component.h"

namespace engine {
class Input;
}

namespace game {

class InputHelper : public engine::Component {
 public:
  static std::vector<engine::Touch> GetTouches();
  void onStart() override;
};

class TouchCreator {
 public:
  TouchCreator();

  float deltaTime() const { return touch_.deltaTime; }
  void deltaTime(float v) { touch_.deltaTime = v; }
  int tapCount() const { return touch_.tapCount; }
  void tapCount(int v) { touch_.tapCount = v; }
  engine::TouchPhase phase() const { return touch_.phase; }
  void phase(engine::TouchPhase v) { touch_.phase = v; }
  engine::Vec2 deltaPosition() const { return touch_.deltaPosition; }
  void deltaPosition(engine::Vec2 v) { touch_.deltaPosition = v; }
  int fingerId() const { return touch_.fingerId; }
  void fingerId(int v) { touch_.fingerId = v; }
  engine::Vec2 position() const { return touch_.position; }
  void position(engine::Vec2 v) { touch_.position = v; }
  engine::Vec2 rawPosition() const { return touch_.rawPosition; }
  void rawPosition(engine::Vec2 v) { touch_.rawPosition = v; }

  engine::Touch Create() const { return touch_; }

 private:
  engine::Touch touch_;
};

// Queues a synthetic touch on `input` (its finger, phase and position; Stationary is no event).
void InjectTouch(engine::Input& input, const engine::Touch& touch);

}  // namespace game
