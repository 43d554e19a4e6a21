#pragma once
// Animator controllers: the parameters, states and transitions an Animator runs, as data.
//
// Authored as content/animators/NAME.json:
//   {"parameters": [{"name": "die", "type": "bool"}, {"name": "Speed", "type": "float", "default": 0},
//                   {"name": "attack", "type": "trigger"}, {"name": "moving", "type": "int"}],
//    "defaultState": "Idle",                         (the first state when left out)
//    "states": [{"name": "Idle", "clip": "krasue_idle", "loop": true},
//               {"name": "Attack", "length": 1.2, "speed": 1.5}],
//    "transitions": [{"from": "Idle", "to": "Attack", "conditions": [{"parameter": "attack"}]},
//                    {"from": "Attack", "to": "Idle", "exitTime": 1},
//                    {"from": "any", "to": "Die", "conditions": [{"parameter": "die", "op": "if"}]}]}
// A state plays its clip (an animation asset, optional) over `length` seconds (the clip's length,
// else 1) at `speed`, looping when `loop` (the clip's setting, else false). Conditions: "if" /
// "ifNot" on bools, "if" on triggers (the default op for both), "greater" / "less" on floats and
// ints, "equals" / "notEqual" on ints, against "value". A transition fires when all its conditions
// hold and, with an "exitTime", once the state's normalised time has reached it; it needs one or
// the other. Transitions switch at once (no blending).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/data/asset.h"

namespace engine {

enum class AnimatorParameterType { Bool, Float, Int, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;  // may be null: a timed state that moves nothing
  float length = 1;                     // seconds
  bool loop = false;
  float speed = 1;
};

enum class ConditionOp { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  int parameter = 0;  // index into parameters
  ConditionOp op = ConditionOp::If;
  float value = 0;
};

struct AnimatorTransition {
  int from = -1;  // state index; -1 for any state
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 0;  // normalised
};

class AnimatorController : public Asset {
 public:
  static constexpr const char* kKind = "animator";

  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // any-state ones are checked first, each in file order
  int defaultState = 0;

  int parameterIndex(std::string_view name) const;
  int stateIndex(std::string_view name) const;

  // Parses a controller file; clips load through `clips`. A fault anywhere (unknown field or
  // name, wrong type, an op that does not fit its parameter, a transition with neither condition
  // nor exit time, a clip that does not load) refuses the whole controller.
  static std::shared_ptr<AnimatorController> parse(std::string_view json, AssetRegistry& clips, std::string& error);
};

}  // namespace engine
