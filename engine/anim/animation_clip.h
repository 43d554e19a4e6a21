#pragma once
// Animation clips: keyed local transform values over time, and named events.
//
// A clip moves the transforms of an object's hierarchy: each curve names a transform by path from
// the animated object ("" is the object itself, "Jaw" a child, "Head/Jaw" a grandchild) and one of
// its local properties, with keys interpolated linearly and held before the first and after the
// last. Events name a moment of the clip; the player that reaches it tells the object
// (AnimationEventReceiver). Clips are authored as content/animators/clips/NAME.json:
//   {"length": 1.0, "loop": false,
//    "curves": [{"path": "Lid", "property": "localEulerAngles",
//                "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [-90, 0, 0]}]}],
//    "events": [{"time": 0.5, "name": "alarm"}]}
// Properties: localPosition (metres), localEulerAngles (degrees), localScale. Times are seconds.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/asset.h"
#include "engine/scene/math.h"

namespace engine {

class Object;

enum class ClipProperty { LocalPosition, LocalEulerAngles, LocalScale };

struct ClipKey {
  float time = 0;
  Vec3 value;
};

struct ClipCurve {
  std::string path;
  ClipProperty property = ClipProperty::LocalPosition;
  std::vector<ClipKey> keys;  // sorted by time, at least one
  Vec3 evaluate(float time) const;
};

struct ClipEvent {
  float time = 0;
  std::string name;
};

class AnimationClip : public Asset {
 public:
  static constexpr const char* kKind = "animation";

  float length = 1;  // seconds, > 0
  bool loop = false;
  std::vector<ClipCurve> curves;
  std::vector<ClipEvent> events;  // sorted by time

  // Sets every curve's property on `root`'s hierarchy at clip second `time` (clamped to the
  // clip). Curves whose path names no transform are skipped.
  void apply(Object& root, float time) const;

  // Parses a clip file; a fault anywhere refuses the whole clip (null, `error` set).
  static std::shared_ptr<AnimationClip> parse(std::string_view json, std::string& error);
};

// A component that wants the events of its object's animator or clip player derives from this too.
class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual void onAnimationEvent(std::string_view name) = 0;
};

// Tells every live receiver on `object` about event `name`.
void sendAnimationEvent(Object& object, std::string_view name);

// Sends the events of `clip` whose time lies in (from, to], in time order; `from` < 0 includes
// events at 0. Looping is the caller's: it splits a wrapped stretch into two calls.
void sendClipEvents(Object& object, const AnimationClip& clip, float from, float to);

}  // namespace engine
