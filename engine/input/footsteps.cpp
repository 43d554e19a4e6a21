/*
 * Counts the player's walking time and fires a step each time it fills the current interval.
 * onUpdate runs each frame: it reads speed and ground contact from the FirstPersonController,
 * advances the timer and calls step(), which runs the shared step sound first and then this
 * component's own listeners. Active presets change the interval through effectiveInterval(), which
 * is worked out afresh each frame, so a preset switched on mid-stride counts at once.
 */
#include "engine/input/footsteps.h"

#include <algorithm>

#include "engine/data/fields.h"
#include "engine/input/first_person.h"
#include "engine/input/player_events.h"
#include "engine/scene/runtime.h"

namespace engine {
namespace {

constexpr float kShortestInterval = 0.05f;

Footsteps::StepListener& stepSound() {
  static Footsteps::StepListener sound;
  return sound;
}

}  // namespace

void FootstepPreset::fields(Fields& f) {
  f("name", name);
  f("intervalMultiplier", intervalMultiplier);
}

Footsteps::Footsteps() : states_({{"Drunk", 1.3f}, {"Run", 0.6f}}) {}

void Footsteps::fields(Fields& f) {
  f("timeInterval", timeInterval_);
  f("minimumSpeed", minimumSpeed_);
  f("soundName", soundName_);
  f("controller", controller_);
  f("states", states_.presets);
}

float Footsteps::effectiveInterval() const {
  float interval = timeInterval_;
  // Active presets multiply together. With the 0.5 s default, "Run" alone gives 0.5 * 0.6 = 0.3 s.
  states_.forEachActive([&](const FootstepPreset& p) { interval *= p.intervalMultiplier; });
  return std::max(interval, kShortestInterval);
}

int Footsteps::addStepListener(StepListener listener) {
  listeners_.emplace_back(nextListener_, std::move(listener));
  return nextListener_++;
}

void Footsteps::removeStepListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void Footsteps::setStepSound(StepListener sound) { stepSound() = std::move(sound); }

void Footsteps::onUpdate() {
  float dt = runtime().time().delta();
  if (dt <= 0 || PlayerEventHandler::isPlayerPaused(runtime())) return;
  FirstPersonController* c = controller_ ? controller_.get() : getComponent<FirstPersonController>();
  // Only horizontal speed counts, so moving straight up or down makes no steps.
  bool walking = c && c->isGrounded() && Vec2(c->velocity().x, c->velocity().z).length() >= minimumSpeed_;
  if (!walking) {
    // Standing still forgets the part-filled interval, so the first step comes a full interval
    // after walking starts.
    timer_ = 0;
    return;
  }
  timer_ += dt;
  float interval = effectiveInterval();
  if (timer_ < interval) return;
  // The excess carries over to keep the rhythm: at 0.5 s, a timer of 0.52 leaves 0.02 for the next
  // step.
  timer_ -= interval;
  if (timer_ >= interval) timer_ = 0;  // at most one step per frame, even after a long frame
  step();
}

void Footsteps::step() {
  ++steps_;
  if (stepSound()) stepSound()(*this);
  // Copy: a listener may remove itself.
  auto listeners = listeners_;
  // A listener added or removed during this loop takes effect from the next step.
  for (auto& [id, fn] : listeners)
    if (fn) fn(*this);
}

}  // namespace engine
