#pragma once
// Footsteps: one step every `timeInterval` game seconds while the player walks on the ground.
//
// A step runs the step listeners and the process-wide step sound (set by whoever wires audio;
// it gets the component, whose `soundName` says what to play). Presets ("Drunk", "Run") scale the
// interval. Nothing steps while the player is paused or the component is disabled.
#include <functional>
#include <string>
#include <vector>

#include "engine/input/preset_states.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {

class FirstPersonController;

struct FootstepPreset {
  std::string name;
  float intervalMultiplier = 1;
  void fields(Fields& f);
};

class Footsteps : public Component {
 public:
  Footsteps();

  // Seconds between steps at walking pace. Default 0.5; values below 0.05 count as 0.05.
  float timeInterval() const { return timeInterval_; }
  void setTimeInterval(float seconds) { timeInterval_ = seconds; }
  // The interval with the active presets applied.
  float effectiveInterval() const;
  const std::string& soundName() const { return soundName_; }
  int stepCount() const { return steps_; }

  bool setStateActive(std::string_view name, bool on) { return states_.setActive(name, on, "Footsteps"); }
  bool isStateActive(std::string_view name) const { return states_.isActive(name); }

  using StepListener = std::function<void(Footsteps&)>;
  int addStepListener(StepListener listener);
  void removeStepListener(int id);
  // What plays a step's sound, for every footstep component (empty: silent).
  static void setStepSound(StepListener sound);

  void fields(Fields& f) override;
  void onUpdate() override;

 private:
  void step();

  float timeInterval_ = 0.5f;
  float minimumSpeed_ = 0.2f;  // m/s below which the player counts as standing
  std::string soundName_;
  Ref<FirstPersonController> controller_;  // on the same object when not set
  PresetStates<FootstepPreset> states_;
  float timer_ = 0;
  int steps_ = 0;
  std::vector<std::pair<int, StepListener>> listeners_;
  int nextListener_ = 1;
};

}  // namespace engine
