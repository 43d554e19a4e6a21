/*
 * Builds an AnimatorController from JSON text, turning the names that link its parts into list
 * indexes. parse fills it in a fixed order, parameters, states, transitions and then the default
 * state, because later parts look up names in the lists built before them. The readers share one
 * Strict, whose error string keeps the first fault; a fault makes parse return null and drop the
 * half-built controller.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/platform/json.h"

namespace engine {

// Conditions store this index, so the list must not be reordered after parsing. The parser also
// uses it to refuse duplicate names.
int AnimatorController::parameterIndex(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::stateIndex(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

namespace {

using Json = nlohmann::json;

// Small strict readers: each returns false with `error` set.
struct Strict {
  std::string& error;
  // Keeps the first message, since later ones may just follow from it, and returns false so that
  // callers can return the call itself.
  bool fail(const std::string& why) {
    if (error.empty()) error = why;
    return false;
  }
  // Run this before the other readers, which look up keys and need an object. Refusing unknown
  // keys turns a misspelt field into an error instead of a silent default.
  bool only(const Json& j, const std::string& where, std::initializer_list<const char*> allowed) {
    if (!j.is_object()) return fail(where + ": must be an object");
    for (auto& [key, value] : j.items())
      if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; }))
        return fail(where + ": unknown field \"" + key + "\"");
    return true;
  }
  // A missing optional name leaves `out` untouched. As an empty string is refused, an `out` that
  // is still empty means the field was absent.
  bool name(const Json& j, const char* key, const std::string& where, std::string& out, bool required = true) {
    if (!j.contains(key)) return !required || fail(where + ": needs \"" + key + "\"");
    if (!j[key].is_string() || j[key].get<std::string>().empty()) return fail(where + ": \"" + key + "\" must be a non-empty string");
    out = j[key].get<std::string>();
    return true;
  }
  // A missing field keeps the value `out` came with, so callers put the default there first. Both
  // limits are allowed.
  bool number(const Json& j, const char* key, const std::string& where, float& out, float lo, float hi) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number() || !std::isfinite(j[key].get<double>()) || j[key].get<double>() < lo || j[key].get<double>() > hi)
      return fail(where + ": \"" + key + "\" must be a number from " + std::to_string(lo) + " to " + std::to_string(hi));
    out = j[key].get<float>();
    return true;
  }
  bool boolean(const Json& j, const char* key, const std::string& where, bool& out) {
    if (!j.contains(key)) return true;
    if (!j[key].is_boolean()) return fail(where + ": \"" + key + "\" must be true or false");
    out = j[key].get<bool>();
    return true;
  }
  // Null means either absent or not a list. Only the second sets `error`, so callers must check
  // that before treating null as absent.
  const Json* list(const Json& j, const char* key, const std::string& where) {
    if (!j.contains(key)) return nullptr;
    if (!j[key].is_array()) {
      fail(where + ": \"" + key + "\" must be a list");
      return nullptr;
    }
    return &j[key];
  }
};

bool parseParameters(const Json* list, AnimatorController& c, Strict& s) {
  for (std::size_t i = 0; list && i < list->size(); ++i) {
    const Json& pj = (*list)[i];
    std::string where = "parameter " + std::to_string(i);
    AnimatorParameter p;
    if (!s.only(pj, where, {"name", "type", "default"}) || !s.name(pj, "name", where, p.name)) return false;
    where = "parameter \"" + p.name + "\"";
    std::string type;
    if (!s.name(pj, "type", where, type)) return false;
    if (type == "bool") p.type = AnimatorParameterType::Bool;
    else if (type == "float") p.type = AnimatorParameterType::Float;
    else if (type == "int") p.type = AnimatorParameterType::Int;
    else if (type == "trigger") p.type = AnimatorParameterType::Trigger;
    else return s.fail(where + ": \"type\" must be bool, float, int or trigger");
    if (pj.contains("default")) {
      const Json& d = pj["default"];
      // A float accepts 1 as well as 1.5, but an int refuses 1.0, which JSON holds as a float. No
      // case covers triggers, so a default on one is refused.
      bool ok = (p.type == AnimatorParameterType::Bool && d.is_boolean()) ||
                (p.type == AnimatorParameterType::Float && d.is_number() && std::isfinite(d.get<double>())) ||
                (p.type == AnimatorParameterType::Int && d.is_number_integer());
      if (!ok) return s.fail(where + ": \"default\" does not fit the type" + (p.type == AnimatorParameterType::Trigger ? " (triggers have none)" : ""));
      if (p.type == AnimatorParameterType::Bool) p.defaultBool = d.get<bool>();
      if (p.type == AnimatorParameterType::Float) p.defaultFloat = d.get<float>();
      if (p.type == AnimatorParameterType::Int) p.defaultInt = d.get<int>();
    }
    if (c.parameterIndex(p.name) >= 0) return s.fail(where + ": the name is used twice");
    c.parameters.push_back(std::move(p));
  }
  return true;
}

bool parseStates(const Json* list, AnimatorController& c, AssetRegistry& clips, Strict& s) {
  // Unlike parameters, states are required: the animator needs one to enter.
  if (!list || list->empty()) return s.fail("the controller needs at least one state");
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Json& sj = (*list)[i];
    std::string where = "state " + std::to_string(i);
    AnimatorState st;
    if (!s.only(sj, where, {"name", "clip", "length", "loop", "speed"}) || !s.name(sj, "name", where, st.name)) return false;
    where = "state \"" + st.name + "\"";
    std::string clipName;
    if (!s.name(sj, "clip", where, clipName, false)) return false;
    if (!clipName.empty()) {
      std::string clipError;
      // The cast gives null both when nothing was found and when the asset is not an
      // AnimationClip, so one test covers both.
      st.clip = std::dynamic_pointer_cast<AnimationClip>(clips.find(AnimationClip::kKind, clipName, clipError));
      if (!st.clip) return s.fail(where + ": clip \"" + clipName + "\": " + clipError);
      // Set before the state's own fields are read, so the clip supplies the defaults. A clip of 1
      // second with "length": 2 becomes a state of 2 seconds, and Animator plays the clip at half
      // pace.
      st.length = st.clip->length;
      st.loop = st.clip->loop;
    }
    // A given length must stay above zero because Animator divides by it.
    if (!s.number(sj, "length", where, st.length, 0.001f, 3600) || !s.boolean(sj, "loop", where, st.loop) ||
        !s.number(sj, "speed", where, st.speed, -100, 100))
      return false;
    if (c.stateIndex(st.name) >= 0) return s.fail(where + ": the name is used twice");
    c.states.push_back(std::move(st));
  }
  return true;
}

bool parseCondition(const Json& cj, const std::string& where, AnimatorController& c, AnimatorCondition& out, Strict& s) {
  std::string param, op;
  if (!s.only(cj, where, {"parameter", "op", "value"}) || !s.name(cj, "parameter", where, param) || !s.name(cj, "op", where, op, false))
    return false;
  out.parameter = c.parameterIndex(param);
  if (out.parameter < 0) return s.fail(where + ": no parameter named \"" + param + "\"");
  AnimatorParameterType type = c.parameters[static_cast<std::size_t>(out.parameter)].type;
  bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
  if (op.empty()) {
    if (!flag) return s.fail(where + ": needs an \"op\" for number parameter \"" + param + "\"");
    op = "if";
  }
  if (op == "if") out.op = ConditionOp::If;
  else if (op == "ifNot") out.op = ConditionOp::IfNot;
  else if (op == "greater") out.op = ConditionOp::Greater;
  else if (op == "less") out.op = ConditionOp::Less;
  else if (op == "equals") out.op = ConditionOp::Equals;
  else if (op == "notEqual") out.op = ConditionOp::NotEqual;
  else return s.fail(where + ": \"op\" must be if, ifNot, greater, less, equals or notEqual");
  // Triggers take no ifNot and floats no equality, while ints take the four comparisons.
  // Animator::holds relies on this, as its equality tests read the int slot alone.
  bool fits = (type == AnimatorParameterType::Bool && (out.op == ConditionOp::If || out.op == ConditionOp::IfNot)) ||
              (type == AnimatorParameterType::Trigger && out.op == ConditionOp::If) ||
              (type == AnimatorParameterType::Float && (out.op == ConditionOp::Greater || out.op == ConditionOp::Less)) ||
              (type == AnimatorParameterType::Int && !flag && out.op != ConditionOp::If && out.op != ConditionOp::IfNot);
  if (!fits) return s.fail(where + ": \"" + op + "\" does not fit parameter \"" + param + "\"");
  if (!flag) {
    if (!cj.contains("value")) return s.fail(where + ": needs a \"value\"");
    // The limits keep the value within int range when holds rounds it for equals and notEqual.
    if (!s.number(cj, "value", where, out.value, -1e9f, 1e9f)) return false;
  } else if (cj.contains("value")) {
    return s.fail(where + ": bool and trigger conditions take no \"value\"");
  }
  return true;
}

bool parseTransitions(const Json* list, AnimatorController& c, Strict& s) {
  for (std::size_t i = 0; list && i < list->size(); ++i) {
    const Json& tj = (*list)[i];
    std::string where = "transition " + std::to_string(i);
    AnimatorTransition t;
    std::string from, to;
    if (!s.only(tj, where, {"from", "to", "conditions", "exitTime"}) || !s.name(tj, "from", where, from) || !s.name(tj, "to", where, to))
      return false;
    where += " (" + from + " -> " + to + ")";
    // As a source, "any" is reserved and stored as -1, even if a state has that name; as a target
    // it is looked up like other names.
    t.from = from == "any" ? -1 : c.stateIndex(from);
    if (from != "any" && t.from < 0) return s.fail(where + ": no state named \"" + from + "\"");
    t.to = c.stateIndex(to);
    if (t.to < 0) return s.fail(where + ": no state named \"" + to + "\"");
    if (tj.contains("exitTime")) {
      // Presence is kept apart from the value, because 0 is a valid exit time. The unit is plays
      // of the state: 0.5 is halfway, 2 the end of the second play.
      t.hasExitTime = true;
      if (!s.number(tj, "exitTime", where, t.exitTime, 0, 1000)) return false;
    }
    const Json* conditions = s.list(tj, "conditions", where);
    if (!s.error.empty()) return false;
    for (std::size_t k = 0; conditions && k < conditions->size(); ++k) {
      AnimatorCondition cond;
      if (!parseCondition((*conditions)[k], where + ", condition " + std::to_string(k), c, cond, s)) return false;
      t.conditions.push_back(cond);
    }
    // Without either it would fire every frame.
    if (t.conditions.empty() && !t.hasExitTime) return s.fail(where + ": needs a condition or an exit time");
    // Added in file order; the partition below then turns A->B, any->C, B->A, any->D into any->C,
    // any->D, A->B, B->A.
    c.transitions.push_back(std::move(t));
  }
  // Any-state transitions are checked first; keep file order within each kind.
  std::stable_partition(c.transitions.begin(), c.transitions.end(), [](const AnimatorTransition& t) { return t.from < 0; });
  return true;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::parse(std::string_view text, AssetRegistry& clips, std::string& error) {
  // Strict::fail keeps existing text, so a leftover message would hide the real fault and make the
  // error tests below refuse a good file.
  error.clear();
  JsonResult parsed = parseJson(text, {16u << 20, 32});
  if (!parsed || !parsed.value->is_object()) {
    error = parsed ? "not a JSON object" : parsed.error;
    return nullptr;
  }
  const Json& doc = *parsed.value;
  auto c = std::make_shared<AnimatorController>();
  Strict s{error};
  if (!s.only(doc, "the file", {"parameters", "defaultState", "states", "transitions"})) return nullptr;
  const Json* parameters = s.list(doc, "parameters", "the file");
  const Json* states = s.list(doc, "states", "the file");
  const Json* transitions = s.list(doc, "transitions", "the file");
  // A null list may be a fault or mere absence; the error text tells which.
  if (!error.empty()) return nullptr;
  if (!parseParameters(parameters, *c, s) || !parseStates(states, *c, clips, s) || !parseTransitions(transitions, *c, s)) return nullptr;
  std::string defaultState;
  // Read after the states, since the name must match one of them. Without it, defaultState keeps
  // the value the new controller was made with.
  if (!s.name(doc, "defaultState", "the file", defaultState, false)) return nullptr;
  if (!defaultState.empty()) {
    c->defaultState = c->stateIndex(defaultState);
    if (c->defaultState < 0) {
      error = "the file: no state named \"" + defaultState + "\" for \"defaultState\"";
      return nullptr;
    }
  }
  return c;
}

}  // namespace engine
