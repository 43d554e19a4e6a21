/*
 * Runs a text script one line at a time against a live game: run() splits a line into words, looks
 * up the first in the command table and passes the rest to its handler, and the first error ends
 * the script with exit code 1. Handlers share a ScriptContext that lasts for one run and holds the
 * line number, the stop flag and the current background load. The set, print and check commands
 * all go through findTarget(), which resolves the words to a Target that readTarget() or
 * writeTarget() then uses. Game time moves only while a handler steps the runtime, so commands
 * such as set act between frames.
 */
#include "app/script_runner.h"

#include "app/script_pointer_commands.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <fstream>
#include <iostream>
#include <sstream>

#include <fmt/format.h>

#include "engine/data/field_json.h"
#include "engine/platform/json.h"
#include "engine/scene/layers.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "level/scene_loads.h"

namespace app {
namespace {

using engine::Json;
using Words = std::vector<ScriptWord>;

// References in `set` name live objects by name or path.
class LiveReader : public engine::FieldReader {
 public:
  // Resolves references while readField() fills in a component field, so a script can point a
  // field at an object by writing its name or path.
  explicit LiveReader(engine::Runtime& runtime) : runtime_(runtime) {}
  bool readReference(const engine::FieldRef& field, const std::string& value, std::string& error) override {
    engine::Object* o = ScriptRunner::findObject(runtime_, value);
    if (!o) return error = fmt::format("no object is named \"{}\"", value), false;
    // The object exists but may lack the component type the field wants. That is reported apart
    // from an unknown name, since the cure is different.
    if (!field.assignObject(o)) return error = fmt::format("\"{}\" has no component the field can hold", value), false;
    return true;
  }

 private:
  engine::Runtime& runtime_;
};

Json vec(engine::Vec3 v) { return Json::array({engine::floatJson(v.x), engine::floatJson(v.y), engine::floatJson(v.z)}); }

// Accepts just an array of three numbers that fit a float, and leaves out untouched otherwise. The
// range is tested on the double first, because converting a larger value to float is undefined.
bool readVec(const Json& j, engine::Vec3& out) {
  if (!j.is_array() || j.size() != 3) return false;
  for (auto& e : j)
    if (!e.is_number() || std::fabs(e.get<double>()) > std::numeric_limits<float>::max()) return false;
  out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
  return true;
}

// Numbers agree within a small tolerance (values pass through floats); the rest must be equal.
bool close(const Json& a, const Json& b) {
  if (a.is_number() && b.is_number()) {
    double x = a.get<double>(), y = b.get<double>();
    // The tolerance is absolute for values up to 1 and relative above that: 1000 and 1000.05
    // agree, as 0.1 is allowed there, while 0 and 0.0002 do not.
    return std::fabs(x - y) <= 1e-4 * std::max({1.0, std::fabs(x), std::fabs(y)});
  }
  // Arrays are compared element by element so that the numbers in a position get the tolerance
  // too. A different length is a mismatch.
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!close(a[i], b[i])) return false;
    return true;
  }
  // Everything else must match in type and value: the text "5" does not equal the number 5, and
  // numbers inside a JSON object get no tolerance.
  return a == b;
}

// Strings are shown without their JSON quotes, so print and check messages read as plain text.
std::string show(const Json& j) { return j.is_string() ? j.get<std::string>() : j.dump(); }

// Runs frames until `seconds` of game time have passed (none for 0). Game time that stands still
// for kStillSeconds of frames (the time scale left at 0) fails the wait: it would never end.
std::string waitGameSeconds(engine::Runtime& runtime, double seconds) {
  if (seconds <= 0) return "";
  const double end = runtime.time().time() + seconds;
  double still = 0;
  // The small margin absorbs rounding in the summed frame times, which could otherwise cost one
  // frame more than asked.
  while (runtime.time().time() + 1e-9 < end) {
    double before = runtime.time().time();
    runtime.step();
    // Any progress of game time resets the count, so slow motion is waited out however long it
    // takes. Only an unbroken standstill adds up, and it is measured on the unscaled clock because
    // the scaled one is what stopped.
    if (runtime.time().time() > before) still = 0;
    else still += runtime.time().unscaledDelta();
    if (still >= ScriptRunner::kStillSeconds)
      return fmt::format("game time stood still at {:.3f} s for {} s of frames (time scale {}) with {:.3f} of {} seconds "
                         "still to wait",
                         runtime.time().time(), ScriptRunner::kStillSeconds, runtime.time().timeScale(),
                         end - runtime.time().time(), seconds);
  }
  return "";
}

// This is the text for the error message only. The names accepted are listed again in findTarget()
// and handled in readTarget() and, where they can be set, writeTarget(), so a new property has to
// be added in each.
constexpr std::string_view kObjectProperties = "exists, active, activeInHierarchy, name, tag, layer, position, localPosition, rotation, scale";

// What a script line refers to, in one of three shapes: no object for a one-word value, an object
// with a property, or an object with a component and its field. The readers tell them apart by
// which pointers are set. The pointers are not owned and are used within the same command, before
// any further frame runs.
struct Target {
  std::string label;
  engine::Object* object = nullptr;
  engine::Component* component = nullptr;
  engine::FieldRef field;
  std::string property;  // a one-word target, or an object property
};

// Finds what 1 to 3 words name: "scene"; OBJECT PROPERTY; OBJECT COMPONENT FIELD.
std::string findTarget(ScriptContext& c, const Words& w, std::size_t count, Target& t) {
  // count is passed apart from the words because set and check carry a value behind the target:
  // "set Lamp active false" has three words, of which two name the target.
  if (count == 1) {
    t.property = w[0].text;
    t.label = t.property;
    static const std::string_view known[] = {"scene", "frame", "time", "timeScale", "objects", "progress"};
    for (std::string_view k : known)
      if (k == t.property) return "";
    return fmt::format("\"{}\" is not a value (one word: scene, frame, time, timeScale, objects, progress; or OBJECT PROPERTY; "
                       "or OBJECT COMPONENT FIELD)", t.property);
  }
  // A missing object is not an error yet, since "exists" has to be able to answer false for it.
  t.object = ScriptRunner::findObject(c.runtime, w[0].text);
  if (count == 2) {
    t.property = w[1].text;
    t.label = w[0].text + "." + t.property;
    if (t.property != "exists" && !t.object) return fmt::format("no object is named \"{}\"", w[0].text);
    for (std::string_view k : {"exists", "active", "activeInHierarchy", "name", "tag", "layer", "position", "localPosition", "rotation", "scale"})
      if (k == t.property) return "";
    return fmt::format("\"{}\" is not a property of an object ({})", t.property, kObjectProperties);
  }
  if (count != 3) return "expected OBJECT COMPONENT FIELD";
  t.label = w[0].text + "." + w[1].text + "." + w[2].text;
  if (!t.object) return fmt::format("no object is named \"{}\"", w[0].text);
  t.component = ScriptRunner::findComponent(*t.object, w[1].text);
  if (!t.component) {
    std::string types;
    // Lists what the object does have, so that a mistyped component name can be corrected from the
    // message alone.
    for (auto& comp : t.object->components())
      if (comp->isAlive()) types += (types.empty() ? "" : ", ") + (comp->typeName().empty() ? std::string("(unregistered)") : comp->typeName());
    return fmt::format("\"{}\" has no component \"{}\" (it has: {})", w[0].text, w[1].text, types.empty() ? "none" : types);
  }
  if (!engine::findField(*t.component, w[2].text, t.field)) {
    std::string names;
    for (auto& f : engine::listFields(*t.component)) names += (names.empty() ? "" : ", ") + std::string(f.name);
    return fmt::format("the component \"{}\" has no field \"{}\" (fields: {})", w[1].text, w[2].text, names.empty() ? "none" : names);
  }
  return "";
}

// Gives the target's present value as JSON, the form that print shows and check compares.
Json readTarget(ScriptContext& c, const Target& t) {
  if (t.component) {
    return engine::writeField(t.field, [](const engine::FieldRef& f) -> Json {
      // A reference reads as the path of the object it points to, and a component reference as the
      // path of the object that holds it. An empty reference gives JSON null, so "check OBJECT
      // COMPONENT FIELD null" tests for one.
      engine::Object* o = f.kind == engine::FieldKind::ObjectRef ? f.getObject() : (f.getComponent() ? &f.getComponent()->object() : nullptr);
      return o ? Json(ScriptRunner::pathOf(*o)) : Json();
    });
  }
  const std::string& p = t.property;
  // Two cases arrive here without an object: the one-word values, and "exists" asked of a name
  // that findTarget() did not find.
  if (!t.object) {
    if (p == "scene") return c.scenes.activeScene();
    if (p == "frame") return c.runtime.time().frameCount();
    if (p == "time") return c.runtime.time().time();
    if (p == "timeScale") return c.runtime.time().timeScale();
    if (p == "objects") return c.runtime.objectCount();
    // Null until this run has started a background load, which keeps "not started" apart from a
    // progress of 0.
    if (p == "progress") return c.backgroundLoad ? Json(engine::floatJson(c.backgroundLoad->progress())) : Json();
    if (p == "exists") return false;
    return nullptr;
  }
  engine::Object& o = *t.object;
  if (p == "exists") return true;
  if (p == "active") return o.activeSelf();
  if (p == "activeInHierarchy") return o.activeInHierarchy();
  if (p == "name") return o.name();
  if (p == "tag") return o.tag();
  if (p == "layer") return o.layer();
  if (p == "position") return vec(o.transform().position());
  if (p == "localPosition") return vec(o.transform().localPosition());
  if (p == "rotation") return vec(o.transform().eulerAngles());
  if (p == "scale") return vec(o.transform().localScale());
  return nullptr;
}

// Returns an empty string when the value was written, otherwise the message to show.
std::string writeTarget(ScriptContext& c, const Target& t, const ScriptWord& word) {
  Json v = ScriptRunner::value(word);
  if (t.component) {
    LiveReader reader(c.runtime);
    std::string error;
    if (!engine::readField(t.field, v, reader, error)) return fmt::format("{}: {}", t.label, error);
    return "";
  }
  const std::string& p = t.property;
  if (!t.object) {
    // The one single word that can be set. It takes the raw word through number(), so a quoted "1"
    // is refused here, and so is a scale outside the limits.
    if (p == "timeScale") {
      std::string error;
      auto scale = ScriptRunner::number(word, 0, engine::GameTime::kMaximumTimeScale, "time scale", error);
      if (!scale) return error;
      c.runtime.time().setTimeScale(*scale);
      return "";
    }
    return fmt::format("\"{}\" cannot be set", p);
  }
  engine::Object& o = *t.object;
  engine::Vec3 vec3;
  // Each branch tests the property and the type of the value together, so a wrong type falls
  // through to the message at the end: "set Lamp active 1" fails because 1 is a number, not a
  // boolean. Read-only properties such as exists and activeInHierarchy end there too. A layer may
  // be given as a number from 0 to 31 or by a name the layer table knows.
  if ((p == "active") && v.is_boolean()) o.setActive(v.get<bool>());
  else if (p == "tag" && v.is_string()) o.setTag(v.get<std::string>());
  else if (p == "name" && v.is_string()) o.setName(v.get<std::string>());
  else if (p == "layer" && v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() <= 31) o.setLayer(v.get<int>());
  else if (p == "layer" && v.is_string() && engine::Layers::nameToLayer(v.get<std::string>()) >= 0)
    o.setLayer(engine::Layers::nameToLayer(v.get<std::string>()));
  else if (p == "position" && readVec(v, vec3)) o.transform().setPosition(vec3);
  else if (p == "localPosition" && readVec(v, vec3)) o.transform().setLocalPosition(vec3);
  else if (p == "rotation" && readVec(v, vec3)) o.transform().setEulerAngles(vec3);
  else if (p == "scale" && readVec(v, vec3)) o.transform().setLocalScale(vec3);
  else return fmt::format("{} cannot be set to {}", t.label, v.dump());
  return "";
}

}  // namespace

ScriptRunner::ScriptRunner(engine::Runtime& runtime, engine::SceneManager& scenes, std::ostream& out, std::ostream& err)
    : runtime_(runtime), scenes_(scenes), out_(out), err_(err) {
  addCoreCommands();
}

// A second command of the same name replaces the first, which is how a real command takes over
// from one added with addUnavailable(). A handler answers with an empty string for success,
// "usage" to have its usage line printed, or any other text as the error.
void ScriptRunner::addCommand(std::string name, std::string usage, Handler handler) {
  commands_[std::move(name)] = {std::move(usage), std::move(handler)};
}

void ScriptRunner::addUnavailable(std::string name, std::string usage, std::string needs) {
  // Copied first, because name is moved away in the call below while the handler still needs it
  // for its message.
  std::string command = name;
  addCommand(std::move(name), std::move(usage), [command, needs](ScriptContext&, const Words&) {
    return fmt::format("\"{}\" is not available yet: it needs {}", command, needs);
  });
}

// Cuts a line into three kinds of word: quoted text, a bracketed JSON value that may hold spaces,
// and a plain run up to the next space. So "set Lamp position [1, 2, 3]" gives four words, the
// last being "[1, 2, 3]". On an error, words may already hold the part of the line that was read.
bool ScriptRunner::split(std::string_view line, Words& words, std::string& error) {
  words.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    if (std::isspace(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    ScriptWord w;
    if (line[i] == '"') {
      // Kept on the word because quotes change its meaning later: value() leaves it as text and
      // number() refuses it. It also lets an empty pair of quotes count as a word.
      w.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char ch = line[i++];
        // A backslash stands for the next character as it is, so \" puts a quote in the text and
        // \n gives the letter n, not a line break.
        if (ch == '\\' && i < line.size()) w.text += line[i++];
        else if (ch == '"') { closed = true; break; }
        else w.text += ch;
      }
      if (!closed) return error = "a quote is not closed", false;
    } else if (line[i] == '[' || line[i] == '{') {
      // Square and curly brackets share one depth count. A wrong pairing such as [1} therefore
      // still forms one word here, and it is value() that finds it is not JSON.
      int depth = 0;
      bool inString = false;
      std::size_t start = i;
      for (; i < line.size(); ++i) {
        char ch = line[i];
        // Brackets inside a JSON string do not count, so ["a]"] stays whole. An escaped character
        // is skipped, or \" would seem to end the string.
        if (inString) {
          if (ch == '\\') ++i;
          else if (ch == '"') inString = false;
        } else if (ch == '"') inString = true;
        else if (ch == '[' || ch == '{') ++depth;
        else if ((ch == ']' || ch == '}') && --depth == 0) { ++i; break; }
      }
      // Also catches a line that ends inside a string or right after a backslash, and it must
      // stand before the substr below, as i may then lie past the end of the line.
      if (depth != 0) return error = "a bracket is not closed", false;
      w.text = std::string(line.substr(start, i - start));
    } else {
      std::size_t start = i;
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
      w.text = std::string(line.substr(start, i - start));
    }
    words.push_back(std::move(w));
  }
  return true;
}

std::optional<double> ScriptRunner::number(const ScriptWord& word, double min, double max, std::string_view what,
                                           std::string& error) {
  const std::string& t = word.text;
  double v = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // The whole word has to be the number: "3m" stops before its end and is refused. from_chars also
  // reads "inf" and "nan", which the isfinite test keeps out. Both limits are allowed values.
  if (word.quoted || t.empty() || ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v) || v < min || v > max) {
    error = fmt::format("\"{}\" is not a {} from {} to {}", t, what, min, max);
    return std::nullopt;
  }
  return v;
}

std::optional<long long> ScriptRunner::wholeNumber(const ScriptWord& word, long long min, long long max, std::string_view what,
                                                   std::string& error) {
  // Reads through double, so "1e2" is accepted as 100 while "2.5" is refused for its fraction.
  auto v = number(word, static_cast<double>(min), static_cast<double>(max), what, error);
  if (v && std::floor(*v) == *v) return static_cast<long long>(*v);
  // Replaces the message number() may have left, so that both kinds of failure say a whole number
  // is wanted.
  error = fmt::format("\"{}\" is not a whole {} from {} to {}", word.text, what, min, max);
  return std::nullopt;
}

// Quoted words are always text. Others are tried as JSON first and fall back to text: true becomes
// a boolean, 5 a number, and Lamp the string "Lamp". To compare with or set the text "5", the
// script has to quote it.
Json ScriptRunner::value(const ScriptWord& word) {
  if (word.quoted) return word.text;
  engine::OrderedJsonResult j = engine::parseOrderedJson(word.text, {1u << 20, 32});
  if (!j) return word.text;
  return std::move(*j.value);
}

// Asks the runtime's own lookup first, then goes through all the objects. A name with a slash is
// compared with full paths from the root, one without with the bare name. When several objects
// share a name the first one listed wins, so a script should give the path to pick a certain one.
// Returns null when nothing matches.
engine::Object* ScriptRunner::findObject(engine::Runtime& runtime, std::string_view nameOrPath) {
  if (engine::Object* o = runtime.find(nameOrPath)) return o;
  bool path = nameOrPath.find('/') != std::string_view::npos;
  for (engine::Object* o : runtime.allObjects())
    if (path ? pathOf(*o) == nameOrPath : o->name() == nameOrPath) return o;
  return nullptr;
}

// The type name must match exactly. Components that are no longer alive are passed over, and of
// several of one type the first is returned.
engine::Component* ScriptRunner::findComponent(engine::Object& object, std::string_view typeName) {
  for (auto& c : object.components())
    if (c->isAlive() && c->typeName() == typeName) return c.get();
  return nullptr;
}

// Joins the names from the root down, as in "House/Hall/Door". findObject() compares against this
// form, so a printed reference can be used again as an object name.
std::string ScriptRunner::pathOf(const engine::Object& object) {
  std::string path = object.name();
  for (const engine::Transform* p = object.transform().parent(); p; p = p->parent()) path = p->object().name() + "/" + path;
  return path;
}

void ScriptRunner::addCoreCommands() {
  addCommand("echo", "echo TEXT...", [](ScriptContext& c, const Words& w) {
    std::string line;
    for (auto& word : w) line += (line.empty() ? "" : " ") + word.text;
    c.out << line << "\n";
    return std::string();
  });

  addCommand("load", "load SCENE", [](ScriptContext& c, const Words& w) -> std::string {
    if (w.size() != 1) return "usage";
    std::string name = c.scenes.resolve(w[0].text);
    if (name.empty()) return fmt::format("no scene \"{}\" ({})", w[0].text, engine::SceneManager::kNotFound);
    // Comes before the load, so the chosen level is already set when the objects of the scene are
    // built.
    game::PlayLevelOfScene(name);  // a level loaded by name plays as if the menu had chosen it
    c.scenes.loadScene(name);
    c.runtime.step();  // the load happens at the end of this frame
    // The load itself reports nothing here, so success is judged by the scene that is active after
    // the frame.
    if (c.scenes.activeScene() != name) return fmt::format("the scene \"{}\" did not load (the log says why)", name);
    return "";
  });

  addCommand("load-background", "load-background SCENE [hold]", [](ScriptContext& c, const Words& w) -> std::string {
    if (w.empty() || w.size() > 2 || (w.size() == 2 && w[1].text != "hold")) return "usage";
    if (!c.scenes.contains(w[0].text)) return fmt::format("no scene \"{}\" ({})", w[0].text, engine::SceneManager::kNotFound);
    // Without "hold" the scene may activate as soon as it is ready; with it, the load waits for
    // allow-activation. No frame is run here, so the script has to wait for progress itself. The
    // handle is kept in the context for allow-activation and "print progress", and a later
    // load-background replaces it.
    c.backgroundLoad = c.scenes.loadSceneInBackground(w[0].text, w.size() == 1);
    return "";
  });

  addCommand("allow-activation", "allow-activation", [](ScriptContext& c, const Words& w) -> std::string {
    if (!w.empty()) return "usage";
    if (!c.backgroundLoad) return "no background load was started";
    c.backgroundLoad->setAllowActivation(true);
    return "";
  });

  addCommand("wait", "wait N frames | wait N seconds", [](ScriptContext& c, const Words& w) -> std::string {
    if (w.size() != 2) return "usage";
    const std::string& unit = w[1].text;
    std::string error;
    if (unit == "frames" || unit == "frame") {
      auto n = wholeNumber(w[0], 0, kMaxFrames, "number of frames", error);
      if (!n) return error;
      // Frames are counted whatever the time scale is, so this form also works in a paused game,
      // where waiting for seconds would fail.
      c.runtime.stepFrames(static_cast<int>(*n));
    } else if (unit == "seconds" || unit == "second" || unit == "s") {
      auto n = number(w[0], 0, kMaxSeconds, "number of seconds", error);
      if (!n) return error;
      return waitGameSeconds(c.runtime, *n);
    } else {
      return "usage";
    }
    return "";
  });

  addCommand("set", "set OBJECT COMPONENT FIELD VALUE | set OBJECT PROPERTY VALUE | set timeScale VALUE",
             [](ScriptContext& c, const Words& w) -> std::string {
               if (w.size() < 2 || w.size() > 4) return "usage";
               Target t;
               // The last word is the value and all those before it name the target.
               if (std::string e = findTarget(c, w, w.size() - 1, t); !e.empty()) return e;
               return writeTarget(c, t, w.back());
             });

  addCommand("print", "print scene | print OBJECT PROPERTY | print OBJECT COMPONENT FIELD", [](ScriptContext& c, const Words& w) -> std::string {
    if (w.empty() || w.size() > 3) return "usage";
    Target t;
    if (std::string e = findTarget(c, w, w.size(), t); !e.empty()) return e;
    c.out << t.label << " = " << show(readTarget(c, t)) << "\n";
    return "";
  });

  addCommand("check", "check scene NAME | check OBJECT PROPERTY VALUE | check OBJECT COMPONENT FIELD VALUE",
             [](ScriptContext& c, const Words& w) -> std::string {
               if (w.size() < 2 || w.size() > 4) return "usage";
               Target t;
               if (std::string e = findTarget(c, w, w.size() - 1, t); !e.empty()) return e;
               // The expected word goes through value(), so it has the same types as the JSON that
               // readTarget() gives, and close() can compare the two directly.
               Json actual = readTarget(c, t), expected = value(w.back());
               if (close(actual, expected)) return "";
               return fmt::format("check failed: {} is {}, expected {}", t.label, show(actual), show(expected));
             });

  addCommand("check-distance", "check-distance OBJECT [X, Y, Z] MIN MAX",
             [](ScriptContext& c, const Words& w) -> std::string {
               if (w.size() != 4) return "usage";
               engine::Object* o = findObject(c.runtime, w[0].text);
               if (!o) return fmt::format("no object \"{}\"", w[0].text);
               // The point arrives as a single word because split() keeps a bracketed value
               // together, spaces included.
               Json p = value(w[1]);
               if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number())
                 return fmt::format("\"{}\" is not a point [x, y, z]", w[1].text);
               std::string error;
               auto lo = number(w[2], 0, 1e6, "metres", error);
               if (!lo) return error;
               auto hi = number(w[3], 0, 1e6, "metres", error);
               if (!hi) return error;
               const engine::Vec3 at{p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
               const double d = engine::distance(o->transform().position(), at);
               // Both limits count as inside. With MIN above MAX no distance can pass, so the
               // check then always fails.
               if (d >= *lo && d <= *hi) return "";
               return fmt::format("check failed: {} is {:.3f} m from {}, expected {} to {}", w[0].text, d, w[1].text, *lo, *hi);
             });

  addCommand("quit", "quit", [](ScriptContext& c, const Words& w) -> std::string {
    if (!w.empty()) return "usage";
    // Asks the game to end, and the flag below makes run() leave its loop after this line, so the
    // rest of the script is not run and the result is still 0.
    c.runtime.quit();
    c.stop = true;
    return "";
  });

  addPointerCommands(*this);
  // The window backend adds the real command; the syntax is fixed here and in the README.
  addUnavailable("screenshot", "screenshot FILE.png", "the window's renderer");
}

// Returns 0 when the script reached its end or quit, and 1 at the first line that failed. Lines
// before the failure have already taken effect and are not undone. The file name is used only to
// label messages.
int ScriptRunner::run(std::string_view text, std::string file) {
  // Made anew for each run, so a background load started by one script cannot be addressed from
  // the next. The command table belongs to the runner and stays.
  ScriptContext c{runtime_, scenes_, out_, std::move(file), 0, false, nullptr};
  std::size_t pos = 0;
  while (pos <= text.size() && !c.stop) {
    std::size_t end = text.find('\n', pos);
    std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    // After the last line pos moves one past the end, which is what stops the loop, because pos ==
    // size still stands for an empty line behind a final line break.
    pos = end == std::string_view::npos ? text.size() + 1 : end + 1;
    // Counted before blank lines and comments are skipped, so the number in a message matches the
    // line in the file.
    ++c.line;
    // Scripts saved with Windows line ends leave a carriage return here, which would otherwise end
    // up in messages that quote the line.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::size_t first = line.find_first_not_of(" \t");
    // A # starts a comment only as the first character after the indent. Later in a line it
    // belongs to a word.
    if (first == std::string_view::npos || line[first] == '#') continue;
    Words words;
    std::string error;
    if (!split(line, words, error)) {
      err_ << c.file << ":" << c.line << ": " << error << "\n";
      return 1;
    }
    std::string name = words.front().text;
    auto it = commands_.find(name);
    if (it == commands_.end()) {
      std::string known;
      for (auto& [n, cmd] : commands_) known += (known.empty() ? "" : ", ") + n;
      err_ << c.file << ":" << c.line << ": unknown command \"" << engine::log::printable(name) << "\" (commands: " << known << ")\n";
      return 1;
    }
    // Handlers see their own arguments from w[0] on, without the command's name.
    words.erase(words.begin());
    error = it->second.handler(c, words);
    // The handler returns just the marker, and the usage text is filled in from the table, where
    // it was given once at registration.
    if (error == "usage") error = "usage: " + it->second.usage;
    if (!error.empty()) {
      // Messages quote the script's own words: shown escaped, so a line can hold no terminal codes.
      err_ << c.file << ":" << c.line << ": " << engine::log::printable(error, 2000) << "\n";
      return 1;
    }
  }
  return 0;
}

// A file that cannot be opened gives the same result 1 as a failing line. It is read in binary
// mode, so line ends arrive unchanged and run() deals with them.
int ScriptRunner::runFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    err_ << path << ": the script cannot be read\n";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return run(text.str(), path);
}

}  // namespace app
