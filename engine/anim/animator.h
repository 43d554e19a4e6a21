#pragma once
// Animators: run an animator controller (animator_controller.h) on an object.
//
// Each frame, in Phase::Animation (after update, routines and navigation; before late update),
// an enabled animator on an active object:
//   1. takes the first transition that fires from the current state (any-state ones first; an
//      any-state transition never re-enters the state it would leave), consuming the triggers
//      of its conditions, and enters its target state at time 0;
//   2. advances the state's time by delta × animator speed × state speed (game seconds, or real
//      seconds with `unscaledTime`), sending the clip's events it passes;
//   3. applies the state's clip pose to the object's hierarchy.
// So a component's onLateUpdate runs after this frame's pose and may override any bone (a child
// transform) for the frame; the next frame's pose writes the bone again.
//
// Parameters: bools, floats and ints keep their value; a trigger stays set until a transition
// uses it or resetTrigger clears it. A name the controller lacks, or one of another type, logs
// once per controller and name and changes nothing (getters read false / 0).
// Normalised time is the state's time over its length: it passes 1 at the end of the first
// play, keeps growing on loops (2.5 = halfway through the third) and stays at 1 or more once a
// non-looping state has ended (its pose holds at the end).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/scene/component.h"

namespace engine {

class AnimSystem;

class Animator : public Component {
 public:
  std::shared_ptr<AnimatorController> controller() const { return controller_; }
  // A new controller resets the parameters to their defaults and enters its default state.
  void setController(std::shared_ptr<AnimatorController> controller);

  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name) const;
  void setInt(std::string_view name, int value);
  int getInt(std::string_view name) const;
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  // True while the trigger is set and not yet used.
  bool isTriggerSet(std::string_view name) const;
  bool hasParameter(std::string_view name) const;

  // Enters a state now at `normalizedTime` (0 = its start). An unknown name logs and changes nothing.
  void play(std::string_view state, float normalizedTime = 0);
  // The same by name hash (stateHash).
  void play(std::int32_t stateNameHash, float normalizedTime = 0);
  // A stable hash of a state name, for code that keeps state ids instead of names.
  static std::int32_t stateHash(std::string_view name);
  // Moves the current state to `normalizedTime` without leaving it.
  void setNormalizedTime(float normalizedTime);

  float speed() const { return speed_; }
  void setSpeed(float speed);  // may be 0 (frozen) or negative (backwards, held at 0)

  // The current state: name (empty without a controller), normalised time, length in seconds.
  const std::string& currentStateName() const;
  bool isInState(std::string_view name) const { return currentStateName() == name; }
  float normalizedTime() const;
  float currentStateLength() const;

  // Scene fields: controller (an animator asset by name), speed (1), unscaledTime (false).
  void fields(Fields& f) override;
  void onCreate() override;
  void onDestroy() override;

  // One frame (called by the AnimSystem).
  void animate(double delta);
  bool usesUnscaledTime() const { return unscaledTime_; }

 private:
  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  int parameter(std::string_view name, AnimatorParameterType type, const char* what) const;
  bool holds(const AnimatorCondition& c) const;
  void enter(int state, float normalizedTime);
  void resetParameters();
  void sendEvents(double from, double to);

  std::shared_ptr<AnimatorController> controller_;
  float speed_ = 1;
  bool unscaledTime_ = false;

  std::vector<Value> values_;
  int state_ = -1;
  double time_ = 0;  // seconds into the current state
  bool fresh_ = false;  // the state was entered since the last frame: its events at 0 are due
  AnimSystem* system_ = nullptr;
};

}  // namespace engine
