/*
 * Plays the states of an AnimatorController on an object. Setters write into values_, a list
 * parallel to the controller's parameters, and animate reads it to pick a transition, then
 * advances time_, sends the clip events passed and poses the hierarchy. States are entered through
 * enter, which sets state_, time_ and fresh_ together; fresh_ tells sendEvents that events at 0
 * are still due. A state_ of -1 means no state, and animate then does nothing.
 */
#include "engine/anim/animator.h"

#include <cmath>

#include "engine/anim/anim_system.h"
#include "engine/data/fields.h"
#include "engine/scene/log.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"

namespace engine {

namespace {
const std::string kNoState;
const char* parameterTypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    default: return "trigger";
  }
}
}  // namespace

// These go to Fields as plain members, past setController and setSpeed, so onCreate enters the
// default state and replaces a non-finite speed.
void Animator::fields(Fields& f) {
  Component::fields(f);
  f("controller", controller_);
  f("speed", speed_);
  f("unscaledTime", unscaledTime_);
}

void Animator::onCreate() {
  system_ = &AnimSystem::of(runtime());
  system_->add(this);
  if (!std::isfinite(speed_)) speed_ = 1;
  // Skipped when a state was already entered, for example by setController before creation; doing
  // it again would overwrite parameters set since with their defaults.
  if (controller_ && state_ < 0) {
    resetParameters();
    enter(controller_->defaultState, 0);
  }
}

void Animator::onDestroy() {
  if (!system_) return;
  system_->remove(this);
  system_ = nullptr;
}

void Animator::setController(std::shared_ptr<AnimatorController> controller) {
  controller_ = std::move(controller);
  // The old state and values are indexed by the old controller's lists, so both go before the new
  // one is used. A null controller stops here, with no state.
  state_ = -1;
  values_.clear();
  if (!controller_) return;
  resetParameters();
  enter(controller_->defaultState, 0);
}

void Animator::resetParameters() {
  values_.assign(controller_->parameters.size(), Value{});
  for (std::size_t i = 0; i < values_.size(); ++i) {
    const AnimatorParameter& p = controller_->parameters[i];
    values_[i] = Value{p.defaultFloat, p.defaultInt, p.defaultBool};
  }
}

// Turns a name and expected type into an index into values_, or -1 when there is nothing to use,
// so callers test one number. `what` is the verb for the log message.
int Animator::parameter(std::string_view name, AnimatorParameterType type, const char* what) const {
  if (!controller_) {
    log::warnOnce("animator-none:" + object().name(),
                  "Animator on \"" + object().name() + "\" has no controller; cannot " + what + " \"" + std::string(name) + "\"");
    return -1;
  }
  int i = controller_->parameterIndex(name);
  if (i < 0 || controller_->parameters[static_cast<std::size_t>(i)].type != type) {
    std::string why = i < 0 ? "has no parameter" : std::string("has no ") + parameterTypeName(type) + " parameter";
    log::warnOnce("animator:" + controller_->name() + ":" + std::string(name),
                  "Animator controller \"" + controller_->name() + "\" " + why + " \"" + std::string(name) + "\"");
    return -1;
  }
  // An animator whose object was never active holds no parameter values yet: nothing to set or read.
  if (static_cast<std::size_t>(i) >= values_.size()) return -1;
  return i;
}

void Animator::setBool(std::string_view name, bool value) {
  if (int i = parameter(name, AnimatorParameterType::Bool, "set"); i >= 0) values_[static_cast<std::size_t>(i)].b = value;
}
bool Animator::getBool(std::string_view name) const {
  int i = parameter(name, AnimatorParameterType::Bool, "read");
  return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}
void Animator::setFloat(std::string_view name, float value) {
  // The old value stays; a stored NaN would make both Greater and Less false.
  if (!std::isfinite(value)) return;
  if (int i = parameter(name, AnimatorParameterType::Float, "set"); i >= 0) values_[static_cast<std::size_t>(i)].f = value;
}
float Animator::getFloat(std::string_view name) const {
  int i = parameter(name, AnimatorParameterType::Float, "read");
  return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 0.0f;
}
void Animator::setInt(std::string_view name, int value) {
  if (int i = parameter(name, AnimatorParameterType::Int, "set"); i >= 0) values_[static_cast<std::size_t>(i)].i = value;
}
int Animator::getInt(std::string_view name) const {
  int i = parameter(name, AnimatorParameterType::Int, "read");
  return i >= 0 ? values_[static_cast<std::size_t>(i)].i : 0;
}
void Animator::setTrigger(std::string_view name) {
  // Triggers share the b slot with bools; animate clears it when a transition uses the trigger.
  if (int i = parameter(name, AnimatorParameterType::Trigger, "set"); i >= 0) values_[static_cast<std::size_t>(i)].b = true;
}
void Animator::resetTrigger(std::string_view name) {
  if (int i = parameter(name, AnimatorParameterType::Trigger, "reset"); i >= 0) values_[static_cast<std::size_t>(i)].b = false;
}
bool Animator::isTriggerSet(std::string_view name) const {
  int i = parameter(name, AnimatorParameterType::Trigger, "read");
  return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}
bool Animator::hasParameter(std::string_view name) const { return controller_ && controller_->parameterIndex(name) >= 0; }

std::int32_t Animator::stateHash(std::string_view name) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  for (char c : name) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return static_cast<std::int32_t>(h);
}

void Animator::play(std::string_view state, float normalizedTime) {
  int i = controller_ ? controller_->stateIndex(state) : -1;
  if (i < 0) {
    log::warn("Animator on \"{}\": no state named \"{}\"", object().name(), state);
    return;
  }
  enter(i, normalizedTime);
}

void Animator::play(std::int32_t hash, float normalizedTime) {
  if (controller_)
    for (std::size_t i = 0; i < controller_->states.size(); ++i)
      if (stateHash(controller_->states[i].name) == hash) {
        enter(static_cast<int>(i), normalizedTime);
        return;
      }
  log::warn("Animator on \"{}\": no state with hash {}", object().name(), hash);
}

// An index out of range leaves the current state running. Times may pass 1: 2.5 in a state of
// length 2 gives time_ 5, halfway through the third cycle.
void Animator::enter(int state, float normalizedTime) {
  if (!controller_ || state < 0 || state >= static_cast<int>(controller_->states.size())) return;
  state_ = state;
  float nt = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f;
  time_ = static_cast<double>(nt) * controller_->states[static_cast<std::size_t>(state)].length;
  fresh_ = nt == 0.0f;
}

// Goes through enter, so a move to 0 makes the events at 0 due again.
void Animator::setNormalizedTime(float normalizedTime) {
  if (state_ >= 0) enter(state_, normalizedTime);
}

void Animator::setSpeed(float speed) { speed_ = std::isfinite(speed) ? speed : 1.0f; }

const std::string& Animator::currentStateName() const {
  return controller_ && state_ >= 0 ? controller_->states[static_cast<std::size_t>(state_)].name : kNoState;
}

float Animator::normalizedTime() const {
  if (!controller_ || state_ < 0) return 0.0f;
  return static_cast<float>(time_ / controller_->states[static_cast<std::size_t>(state_)].length);
}

float Animator::currentStateLength() const {
  return controller_ && state_ >= 0 ? controller_->states[static_cast<std::size_t>(state_)].length : 0.0f;
}

// Greater and Less compare as floats, for ints too. Equals and NotEqual read the int slot and
// round the condition's value, so 2.6 matches 3.
bool Animator::holds(const AnimatorCondition& c) const {
  const Value& v = values_[static_cast<std::size_t>(c.parameter)];
  bool isInt = controller_->parameters[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Int;
  float x = isInt ? static_cast<float>(v.i) : v.f;
  switch (c.op) {
    case ConditionOp::If: return v.b;
    case ConditionOp::IfNot: return !v.b;
    case ConditionOp::Greater: return x > c.value;
    case ConditionOp::Less: return x < c.value;
    case ConditionOp::Equals: return v.i == static_cast<int>(std::lround(c.value));
    case ConditionOp::NotEqual: return v.i != static_cast<int>(std::lround(c.value));
  }
  return false;
}

// Takes state seconds and sends the clip events in (from, to]. With fresh_ set the start becomes
// -1, so an event at 0 is included even when no time has passed.
void Animator::sendEvents(double from, double to) {
  const AnimatorState& st = controller_->states[static_cast<std::size_t>(state_)];
  if (!st.clip || st.clip->events.empty() || (to <= from && !fresh_)) return;
  const double len = st.length;
  // State and clip lengths may differ: a clip of 1 second in a state of 2 has scale 0.5, so state
  // second 1.5 is clip second 0.75.
  const double scale = st.clip->length / len;
  auto clipTime = [&](double t) { return static_cast<float>(t * scale); };
  if (!st.loop) {
    // Once past the end, both bounds clamp to len and the range is empty, so an event at the end
    // is not repeated.
    sendClipEvents(object(), *st.clip, fresh_ ? -1.0f : clipTime(std::min(from, len)), clipTime(std::min(to, len)));
    return;
  }
  // With a state of length 2 and a clip of 1, a step from 1.8 to 2.3 goes from cycle 0 to cycle 1:
  // it sends (0.9, 1], then the events up to 0.15.
  double firstCycle = std::floor(from / len), lastCycle = std::floor(to / len);
  if (firstCycle == lastCycle) {
    sendClipEvents(object(), *st.clip, fresh_ ? -1.0f : clipTime(from - firstCycle * len), clipTime(to - lastCycle * len));
    return;
  }
  // Wrapped: the rest of this cycle, at most one whole cycle between (a long frame), the new one.
  sendClipEvents(object(), *st.clip, fresh_ ? -1.0f : clipTime(from - firstCycle * len), st.clip->length);
  if (lastCycle - firstCycle > 1) sendClipEvents(object(), *st.clip, -1.0f, st.clip->length);
  sendClipEvents(object(), *st.clip, -1.0f, clipTime(to - lastCycle * len));
}

void Animator::animate(double delta) {
  if (!controller_ || state_ < 0) return;

  for (const AnimatorTransition& t : controller_->transitions) {
    if (t.from >= 0 && t.from != state_) continue;
    if (t.from < 0 && t.to == state_) continue;
    // Tests the time reached before this frame's advance. Normalised time keeps growing on loops,
    // so an exit time of 0.75 is still met at 1.1; the small margin absorbs rounding.
    if (t.hasExitTime && normalizedTime() + 1e-6f < t.exitTime) continue;
    bool all = true;
    for (const AnimatorCondition& c : t.conditions) all = all && holds(c);
    if (!all) continue;
    // Uses up the triggers of the transition taken; a trigger named just by rejected transitions
    // stays set.
    for (const AnimatorCondition& c : t.conditions)
      if (controller_->parameters[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
        values_[static_cast<std::size_t>(c.parameter)].b = false;
    enter(t.to, 0);
    break;
  }

  const AnimatorState& st = controller_->states[static_cast<std::size_t>(state_)];
  double before = time_;
  // A state entered just above gets the full step too. With delta 0.1, animator speed 2 and state
  // speed 0.5, time_ grows by 0.1.
  time_ = std::max(0.0, time_ + delta * speed_ * st.speed);
  if (time_ > before || fresh_) sendEvents(before, time_);
  fresh_ = false;
  // An event handler may have destroyed or emptied it (its memory stays until the frame ends).
  if (!isAlive() || !controller_ || state_ < 0) return;

  // Looked up again, as an event handler may have changed the state or controller.
  const AnimatorState& now = controller_->states[static_cast<std::size_t>(state_)];
  if (!now.clip) return;
  // At time_ 5 in a state of length 2, a loop gives local 1, so a clip of 1 second is posed at
  // 0.5; without loop, local stays at 2 and the clip holds its end.
  double local = now.loop ? std::fmod(time_, static_cast<double>(now.length)) : std::min(time_, static_cast<double>(now.length));
  now.clip->apply(object(), static_cast<float>(local * now.clip->length / now.length));
}

}  // namespace engine
