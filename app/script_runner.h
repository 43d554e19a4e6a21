#pragma once
// The script runner: `horror --headless --script FILE` plays a small line-based script against
// the running game, for end-to-end checks and for reproducing bugs. The commands are listed in
// the README ("Scripts"); each is a handler in a table that other modules extend (addCommand).
//
// A script is one command a line; blank lines and lines starting with '#' are skipped. Words are
// split at spaces; "double quotes" keep spaces (and make a value a string), and [ ... ] or { ... }
// is one word (a JSON value). Values are JSON where they parse as JSON, else plain text (so enum
// members and asset names need no quotes). An error stops the script with "FILE:LINE: message"
// on the error stream and exit code 1; so does a check that fails.
//
// Every number a command takes is checked: NaN, infinities and values outside the command's range
// are errors, never wrapped or clamped. `wait N seconds` waits until N game seconds have passed;
// if game time stands still (a time scale of 0) for kStillSeconds of frames, the wait fails
// rather than passing without having waited.
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Runtime;
class SceneManager;
class SceneLoad;
class Object;
class Component;
}  // namespace engine

namespace app {

struct ScriptWord {
  std::string text;
  bool quoted = false;  // written in double quotes: always a string
};

struct ScriptContext {
  engine::Runtime& runtime;
  engine::SceneManager& scenes;
  std::ostream& out;
  std::string file;
  int line = 0;
  bool stop = false;  // set by a handler to end the script (exit code 0)
  std::shared_ptr<engine::SceneLoad> backgroundLoad;
};

class ScriptRunner {
 public:
  // Returns "" when the command did its work, or the error message (the runner adds the line).
  using Handler = std::function<std::string(ScriptContext& context, const std::vector<ScriptWord>& args)>;

  ScriptRunner(engine::Runtime& runtime, engine::SceneManager& scenes, std::ostream& out, std::ostream& err);

  // Adds or replaces a command. `usage` is shown when the command is misused.
  void addCommand(std::string name, std::string usage, Handler handler);
  // A command whose module is not there yet: using it is an error that says so.
  void addUnavailable(std::string name, std::string usage, std::string needs);
  bool hasCommand(std::string_view name) const { return commands_.count(std::string(name)) > 0; }

  // Runs a script; returns the exit code: 0 when every line ran (or "quit"), 1 on the first error.
  int run(std::string_view text, std::string file);
  int runFile(const std::string& path);

  // Bounds of the numbers scripts take.
  static constexpr long long kMaxFrames = 1'000'000;  // frames of one wait or drag
  static constexpr double kMaxSeconds = 10'000;       // game seconds of one wait
  static constexpr double kStillSeconds = 10;         // frame time a wait for seconds lets game time stand still

  // ---- Helpers shared by command handlers ----
  // A word as a finite number from `min` to `max`; nothing, with `error` saying what was wanted
  // (""x" is not a number of seconds from 0 to 10000"), otherwise. `what` names the quantity.
  static std::optional<double> number(const ScriptWord& word, double min, double max, std::string_view what,
                                      std::string& error);
  // The same for a whole number.
  static std::optional<long long> wholeNumber(const ScriptWord& word, long long min, long long max, std::string_view what,
                                              std::string& error);
  // Splits a line into words (see above); false with `error` on an unclosed quote or bracket.
  static bool split(std::string_view line, std::vector<ScriptWord>& words, std::string& error);
  // A word as a JSON value: quoted words are strings, others JSON when they parse, else text.
  static nlohmann::ordered_json value(const ScriptWord& word);
  // An object by name or path: the active one first, then any live one. Null when none.
  static engine::Object* findObject(engine::Runtime& runtime, std::string_view nameOrPath);
  // The object's component of that registered type name; null when none.
  static engine::Component* findComponent(engine::Object& object, std::string_view typeName);
  // The path of an object, names from its root down ("House/F0/Door").
  static std::string pathOf(const engine::Object& object);

 private:
  struct Command {
    std::string usage;
    Handler handler;
  };
  void addCoreCommands();
  std::map<std::string, Command> commands_;
  engine::Runtime& runtime_;
  engine::SceneManager& scenes_;
  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace app
