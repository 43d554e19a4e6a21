/*
 * Turns JSON text into an animation clip, poses an object hierarchy from it and delivers its timed
 * events. The parser rejects bad input at the first error, and the sampling code leans on what it
 * guarantees, such as at least one key per curve and rising key times. Posing and events are
 * separate calls: apply sets the pose for one moment, while sendClipEvents covers the stretch of
 * time between two moments. Neither keeps a playback position, so the caller tracks time and
 * looping.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/platform/json.h"

#include "engine/scene/object.h"

namespace engine {

// Holds the first value before the first key and the last value after the last key, and blends
// linearly between. With keys 0 at 1 s and 10 at 3 s, time 1.5 gives f = 0.25 and the value 2.5.
// Angles are blended as plain numbers: halfway from 350 to 10 is 180, not 0.
Vec3 ClipCurve::evaluate(float time) const {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Finds the first key later than time. The two early returns above guarantee that it exists and
  // has a key before it.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const ClipKey& k) { return t < k.time; });
  auto prev = next - 1;
  float span = next->time - prev->time;
  float f = span > 0 ? (time - prev->time) / span : 1.0f;
  return lerpUnclamped(prev->value, next->value, f);
}

void AnimationClip::apply(Object& root, float time) const {
  // Time past the end holds the last pose and does not wrap, whatever the loop flag says; a
  // looping caller must wrap it first.
  time = clamp(time, 0.0f, length);
  for (const ClipCurve& c : curves) {
    Transform* t = c.path.empty() ? &root.transform() : root.transform().find(c.path);
    // A path that finds nothing skips its curve, so the rest of the clip still plays on a
    // hierarchy that lacks that child.
    if (!t) continue;
    Vec3 v = c.evaluate(time);
    switch (c.property) {
      case ClipProperty::LocalPosition: t->setLocalPosition(v); break;
      case ClipProperty::LocalEulerAngles: t->setLocalEulerAngles(v); break;
      case ClipProperty::LocalScale: t->setLocalScale(v); break;
    }
  }
}

namespace {

using Json = nlohmann::json;

// Leaves out untouched on failure, so a caller must check the result before using the value.
bool readNumber(const Json& j, float& out) {
  if (!j.is_number()) return false;
  double d = j.get<double>();
  if (!std::isfinite(d)) return false;
  out = static_cast<float>(d);
  return true;
}

// Refuses misspelled fields instead of ignoring them, and reports one offender through unknown.
// Callers check that j is an object first.
bool onlyKeys(const Json& j, std::initializer_list<const char*> allowed, std::string& unknown) {
  for (auto& [key, value] : j.items())
    if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; })) {
      unknown = key;
      return false;
    }
  return true;
}

}  // namespace

// Returns null with error filled in on failure; the partly built clip is dropped and never handed
// out.
std::shared_ptr<AnimationClip> AnimationClip::parse(std::string_view text, std::string& error) {
  JsonResult parsed = parseJson(text, {16u << 20, 32});
  if (!parsed || !parsed.value->is_object()) {
    error = parsed ? "not a JSON object" : parsed.error;
    return nullptr;
  }
  const Json& doc = *parsed.value;
  auto clip = std::make_shared<AnimationClip>();
  std::string unknown;
  if (!onlyKeys(doc, {"length", "loop", "curves", "events"}, unknown)) {
    error = "unknown field \"" + unknown + "\"";
    return nullptr;
  }
  // Length is read before curves and events because their times are checked against it. The
  // contains test must come first: doc is const, and reading a missing key from it is undefined in
  // nlohmann::json. Lengths above 3600 are refused too.
  if (!doc.contains("length") || !readNumber(doc["length"], clip->length) || clip->length <= 0 || clip->length > 3600) {
    error = "\"length\" must be a number of seconds above 0";
    return nullptr;
  }
  if (doc.contains("loop")) {
    if (!doc["loop"].is_boolean()) {
      error = "\"loop\" must be true or false";
      return nullptr;
    }
    clip->loop = doc["loop"].get<bool>();
  }
  if (doc.contains("curves")) {
    if (!doc["curves"].is_array()) {
      error = "\"curves\" must be a list";
      return nullptr;
    }
    for (std::size_t i = 0; i < doc["curves"].size(); ++i) {
      const Json& cj = doc["curves"][i];
      std::string where = "curve " + std::to_string(i) + ": ";
      if (!cj.is_object() || !onlyKeys(cj, {"path", "property", "keys"}, unknown)) {
        error = where + (cj.is_object() ? "unknown field \"" + unknown + "\"" : "must be an object");
        return nullptr;
      }
      ClipCurve curve;
      if (cj.contains("path")) {
        if (!cj["path"].is_string()) {
          error = where + "\"path\" must be a string";
          return nullptr;
        }
        curve.path = cj["path"].get<std::string>();
      }
      // A missing or non-string property ends up in the same error branch as an unknown name.
      std::string property = cj.contains("property") && cj["property"].is_string() ? cj["property"].get<std::string>() : "";
      if (property == "localPosition") curve.property = ClipProperty::LocalPosition;
      else if (property == "localEulerAngles") curve.property = ClipProperty::LocalEulerAngles;
      else if (property == "localScale") curve.property = ClipProperty::LocalScale;
      else {
        error = where + "\"property\" must be localPosition, localEulerAngles or localScale";
        return nullptr;
      }
      if (!cj.contains("keys") || !cj["keys"].is_array() || cj["keys"].empty()) {
        error = where + "\"keys\" must be a list of at least one key";
        return nullptr;
      }
      for (const Json& kj : cj["keys"]) {
        ClipKey key;
        const Json* value = kj.is_object() && kj.contains("value") ? &kj["value"] : nullptr;
        // The order matters: the type and presence tests guard the element reads that follow, and
        // value is null unless the key is an object holding one.
        bool ok = kj.is_object() && onlyKeys(kj, {"time", "value"}, unknown) && kj.contains("time") && readNumber(kj["time"], key.time) &&
                  key.time >= 0 && key.time <= clip->length && value && value->is_array() && value->size() == 3 &&
                  readNumber((*value)[0], key.value.x) && readNumber((*value)[1], key.value.y) && readNumber((*value)[2], key.value.z);
        if (!ok) {
          error = where + "each key needs a \"time\" within the clip and a \"value\" of three numbers";
          return nullptr;
        }
        // Equal times are refused as well, so 0, 0.5, 0.5 fails. This keeps the span in evaluate
        // above zero.
        if (!curve.keys.empty() && key.time <= curve.keys.back().time) {
          error = where + "key times must increase";
          return nullptr;
        }
        curve.keys.push_back(key);
      }
      clip->curves.push_back(std::move(curve));
    }
  }
  if (doc.contains("events")) {
    if (!doc["events"].is_array()) {
      error = "\"events\" must be a list";
      return nullptr;
    }
    for (const Json& ej : doc["events"]) {
      ClipEvent e;
      bool ok = ej.is_object() && onlyKeys(ej, {"time", "name"}, unknown) && ej.contains("time") && readNumber(ej["time"], e.time) &&
                e.time >= 0 && e.time <= clip->length && ej.contains("name") && ej["name"].is_string() &&
                !ej["name"].get<std::string>().empty();
      if (!ok) {
        error = "each event needs a \"time\" within the clip and a non-empty \"name\"";
        return nullptr;
      }
      e.name = ej["name"].get<std::string>();
      clip->events.push_back(std::move(e));
    }
    // Unlike keys, events may be listed in any order. The stable sort keeps events with the same
    // time in their file order.
    std::stable_sort(clip->events.begin(), clip->events.end(), [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  }
  return clip;
}

void sendAnimationEvent(Object& object, std::string_view name) {
  // Collect first: a receiver may add or remove components.
  std::vector<Ref<Component>> targets;
  for (auto& c : object.components())
    if (c->isAlive() && dynamic_cast<AnimationEventReceiver*>(c.get())) targets.emplace_back(c.get());
  // Checked again at delivery, since an earlier receiver may have destroyed or disabled a later
  // one; such a target is skipped.
  for (auto& t : targets)
    if (Component* c = t.get(); c && c->isActiveAndEnabled()) dynamic_cast<AnimationEventReceiver*>(c)->onAnimationEvent(name);
}

// Sends the events after from, up to and including to, so steps that share an end point fire an
// event once: one at 0.5 s fires in 0.4 to 0.5, not in 0.5 to 0.6. An event at 0 needs a from
// below 0. A step back sends nothing, so a caller that wraps a loop must send the two parts
// separately.
void sendClipEvents(Object& object, const AnimationClip& clip, float from, float to) {
  if (clip.events.empty() || to <= from) return;
  Ref<Object> alive(&object);
  for (const ClipEvent& e : clip.events) {
    // A receiver may destroy the object, and the remaining events then have nowhere to go.
    if (!alive) return;
    if (e.time > from && e.time <= to) sendAnimationEvent(object, e.name);
  }
}

}  // namespace engine
