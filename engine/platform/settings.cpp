/*
 * Answers typed questions about dotted keys from four layers, where the first layer holding the
 * key wins: overrides, environment, user file, defaults file. Loading flattens each JSON file into
 * a map from dotted path to value, and a file that fails to load leaves its layer empty and a line
 * in errors_. The getters share lookup and convert what it returns. configureSettings empties and
 * refills the one shared instance, so it has to run before code that sets overrides.
 */
#include "engine/platform/settings.h"

#include <cctype>
#include <cmath>
#include <cerrno>
#include <cstdlib>

#include "engine/platform/files.h"
#include "engine/platform/json.h"
#include "engine/scene/log.h"

namespace engine {
namespace {

using nlohmann::json;

// Settings files nest a few levels; the bound keeps flattening them off a deep stack.
constexpr int kMaxDepth = 32;

// Recurses through objects only, so {"a":{"b":1,"c":[2,3]}} becomes "a.b" = 1 and "a.c" = [2,3],
// with no entry for "a" itself. A nested empty object is kept as a value, as it would otherwise
// vanish, while an empty root adds nothing.
void flatten(const json& value, const std::string& prefix, std::map<std::string, json, std::less<>>& out) {
  if (value.is_object() && (prefix.empty() || !value.empty())) {
    for (auto& [k, v] : value.items()) flatten(v, prefix.empty() ? k : prefix + "." + k, out);
  } else {
    out[prefix] = value;
  }
}

std::optional<std::string> processEnvironment(const std::string& name) {
  if (const char* v = std::getenv(name.c_str())) return std::string(v);
  return std::nullopt;
}

std::optional<long long> parseInt(std::string_view text) {
  std::string s(text);
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not reset it on success, so an old error would make a
  // good number look bad.
  errno = 0;
  long long v = std::strtoll(s.c_str(), &end, 10);
  // The whole text must be used up: "12x" stops at 'x' and is refused, as is a number too large
  // for a long long.
  if (errno || *end) return std::nullopt;
  return v;
}

std::optional<double> parseNumber(std::string_view text) {
  std::string s(text);
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(s.c_str(), &end);
  // strtod also takes forms such as "1e3"; "1e999" overflows, sets errno and is refused.
  if (errno || *end) return std::nullopt;
  return v;
}

}  // namespace

Settings::Settings() : environment_(processEnvironment) {}

// "audio.volume" becomes "HORROR_SETTING_audio__volume", because shells do not accept a dot in a
// variable name. The case of the key is kept; lookup tries the upper-case form itself.
std::string Settings::environmentName(std::string_view key) {
  std::string name = "HORROR_SETTING_";
  for (char c : key) {
    if (c == '.') name += "__";
    else name += c;
  }
  return name;
}

bool Settings::loadLayer(const std::filesystem::path& file, Layer& layer, bool missingIsError) {
  // Cleared before reading, so a failed reload does not leave values from the earlier file.
  layer.clear();
  ReadResult r = readFile(file, 1u << 20);
  if (r.status == ReadStatus::Missing) {
    if (!missingIsError) return true;
    errors_.push_back(file.string() + ": missing");
    log::error("Settings file {} is missing; built-in defaults apply", file.string());
    return false;
  }
  if (!r.ok()) {
    errors_.push_back(file.string() + ": " + r.error);
    log::error("Settings file {} could not be read ({}); it is ignored", file.string(), r.error);
    return false;
  }
  // The message names the place of a fault, never the text there (the file may hold keys).
  JsonResult parsed = parseJson(r.bytes, {1u << 20, kMaxDepth});
  std::string message = parsed.error;
  // Any other root, such as an array, would be stored by flatten under the empty key.
  if (parsed && !parsed.value->is_object()) message = "the file must hold one JSON object";
  if (!message.empty()) {
    errors_.push_back(file.string() + ": " + message);
    log::error("Settings file {} is malformed ({}); it is ignored", file.string(), message);
    return false;
  }
  flatten(*parsed.value, "", layer);
  return true;
}

bool Settings::loadDefaults(const std::filesystem::path& file) { return loadLayer(file, defaults_, true); }
bool Settings::loadUser(const std::filesystem::path& file) { return loadLayer(file, user_, false); }
// An empty function restores the real process environment instead of switching the layer off.
void Settings::setEnvironment(Lookup lookup) { environment_ = lookup ? std::move(lookup) : Lookup(processEnvironment); }
void Settings::set(std::string_view key, json value) { overrides_[std::string(key)] = std::move(value); }

void Settings::clear() {
  defaults_.clear();
  user_.clear();
  overrides_.clear();
  errors_.clear();
}

// The search stops at the first layer that has the key, whatever the type of its value. A getter
// that cannot convert it therefore returns the caller's default, not the value of a lower layer.
// `source` is written only on a hit.
std::optional<json> Settings::lookup(std::string_view key, std::string* source) const {
  auto from = [&](const Layer& layer, const char* name) -> std::optional<json> {
    auto it = layer.find(key);
    if (it == layer.end()) return std::nullopt;
    if (source) *source = name;
    return it->second;
  };
  if (auto v = from(overrides_, "override")) return v;
  if (environment_) {
    std::string name = environmentName(key);
    std::optional<std::string> text = environment_(name);
    // The exact spelling wins; only when it is unset is the upper-case name tried, here
    // "HORROR_SETTING_AUDIO__VOLUME".
    if (!text) {
      std::string upper = name;
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (upper != name) text = environment_(upper);
    }
    if (text) {
      if (source) *source = "environment";
      // Stays text, as the wanted type is known only to the getter. A variable set to nothing
      // still counts as found and hides the files.
      return json(*text);
    }
  }
  if (auto v = from(user_, "user")) return v;
  if (auto v = from(defaults_, "defaults")) return v;
  return std::nullopt;
}

void Settings::wrongType(std::string_view key, std::string_view wanted) const {
  log::warnOnce("setting:" + std::string(key),
                "Setting \"" + std::string(key) + "\" is not " + std::string(wanted) + "; the default is used");
}

bool Settings::has(std::string_view key) const { return lookup(key).has_value(); }

std::string Settings::sourceOf(std::string_view key) const {
  std::string source;
  lookup(key, &source);
  return source;
}

std::string Settings::getString(std::string_view key, std::string_view defaultValue) const {
  auto v = lookup(key);
  if (!v) return std::string(defaultValue);
  if (v->is_string()) return v->get<std::string>();
  // Numbers and booleans come back as their JSON text, so true gives "true".
  if (v->is_number() || v->is_boolean()) return v->dump();
  wrongType(key, "text");
  return std::string(defaultValue);
}

long long Settings::getInt(std::string_view key, long long defaultValue) const {
  auto v = lookup(key);
  if (!v) return defaultValue;
  if (v->is_number_integer()) return v->get<long long>();
  if (v->is_number_float()) {
    // Only a whole number a long long can hold converts (a larger double would not).
    double d = v->get<double>();
    // 3.0 gives 3, while 2.5 fails the floor comparison and ends in the default.
    if (std::fabs(d) < 0x1p63 && d == std::floor(d)) return static_cast<long long>(d);
  }
  if (v->is_string())
    if (auto i = parseInt(v->get<std::string>())) return *i;
  wrongType(key, "a whole number");
  return defaultValue;
}

double Settings::getNumber(std::string_view key, double defaultValue) const {
  auto v = lookup(key);
  if (!v) return defaultValue;
  if (v->is_number()) return v->get<double>();
  if (v->is_string())
    if (auto d = parseNumber(v->get<std::string>())) return *d;
  wrongType(key, "a number");
  return defaultValue;
}

bool Settings::getBool(std::string_view key, bool defaultValue) const {
  auto v = lookup(key);
  if (!v) return defaultValue;
  if (v->is_boolean()) return v->get<bool>();
  if (v->is_string()) {
    std::string s = v->get<std::string>();
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (s == "true" || s == "1" || s == "yes" || s == "on") return true;
    if (s == "false" || s == "0" || s == "no" || s == "off") return false;
  }
  // Only the integers 0 and 1 count: 2 or 1.0 is reported as the wrong type.
  if (v->is_number_integer() && (v->get<long long>() == 0 || v->get<long long>() == 1)) return v->get<long long>() == 1;
  wrongType(key, "true or false");
  return defaultValue;
}

std::optional<json> Settings::getJson(std::string_view key) const {
  std::string source;
  auto v = lookup(key, &source);
  // A variable can only hold text, so it is parsed here to let it carry an array or object: [1,2]
  // arrives as an array. Text that is not valid JSON is returned as a plain string. Strings from
  // the other layers are not parsed.
  if (v && source == "environment" && v->is_string()) {
    JsonResult parsed = parseJson(v->get<std::string>(), {1u << 20, kMaxDepth});
    if (parsed) return std::move(*parsed.value);
  }
  return v;
}

Settings& settings() {
  static Settings instance;
  return instance;
}

bool configureSettings(const std::filesystem::path& contentFolder, const std::filesystem::path& dataFolder) {
  Settings& s = settings();
  // Drops overrides and old errors as well, but keeps the environment function.
  s.clear();
  bool ok = s.loadDefaults(contentFolder / "settings.json");
  // loadUser stands left of && so that the user file is still read when the defaults failed.
  if (!dataFolder.empty()) ok = s.loadUser(dataFolder / "settings.json") && ok;
  return ok;
}

}  // namespace engine
