#pragma once
// Settings: hosts, links, app ids, keys and tunables, never literals in code.
//
// Three layers, each overriding the one before:
//   1. defaults   content/settings.json (shipped with the game)
//   2. user       settings.json in the data folder (optional)
//   3. environment HORROR_SETTING_<key>, the key's dots written as "__"; the exact spelling is
//                 looked up first, then the same in capitals. Example: the key
//                 "preferences.obscuredKey" is set by HORROR_SETTING_preferences__obscuredKey or
//                 HORROR_SETTING_PREFERENCES__OBSCUREDKEY.
// Files are JSON objects; nested objects name dotted keys ({"http": {"timeoutSeconds": 20}} is the
// key "http.timeoutSeconds"). A file that is not valid JSON (a number too large for a double
// included), nested deeper than 32 or not an object is reported (errors(), logged, with the line
// and column but never the text there) and ignored as a whole; the layers below still apply. A
// value of the wrong type reads as the caller's default (logged once per key). Environment values
// are text, converted on read.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Settings {
 public:
  using Lookup = std::function<std::optional<std::string>(const std::string& name)>;

  Settings();

  // Reads the defaults layer. False (and an entry in errors()) when the file is missing or malformed.
  bool loadDefaults(const std::filesystem::path& file);
  // Reads the user layer. A missing file is fine (true, nothing set).
  bool loadUser(const std::filesystem::path& file);
  // How environment variables are read (the process environment by default; tests pass a map).
  void setEnvironment(Lookup lookup);
  // Sets a value above every layer (tests, command-line overrides).
  void set(std::string_view key, nlohmann::json value);
  // Drops every layer and error (the environment lookup stays).
  void clear();

  std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
  long long getInt(std::string_view key, long long defaultValue = 0) const;
  double getNumber(std::string_view key, double defaultValue = 0) const;
  bool getBool(std::string_view key, bool defaultValue = false) const;
  // Arrays and objects (and any other value) as JSON; nothing when unset. Environment values are
  // parsed as JSON when they can be, else taken as a string.
  std::optional<nlohmann::json> getJson(std::string_view key) const;
  bool has(std::string_view key) const;
  // Which layer the key's value comes from: "override", "environment", "user", "defaults" or "".
  std::string sourceOf(std::string_view key) const;

  // Problems met while loading, one line each ("FILE: message").
  const std::vector<std::string>& errors() const { return errors_; }

  // The environment variable name for `key` ("HORROR_SETTING_preferences__obscuredKey").
  static std::string environmentName(std::string_view key);

 private:
  using Layer = std::map<std::string, nlohmann::json, std::less<>>;
  bool loadLayer(const std::filesystem::path& file, Layer& layer, bool missingIsError);
  // The value of `key` and its layer name, top layer first.
  std::optional<nlohmann::json> lookup(std::string_view key, std::string* source = nullptr) const;
  void wrongType(std::string_view key, std::string_view wanted) const;

  Layer defaults_, user_, overrides_;
  Lookup environment_;
  std::vector<std::string> errors_;
};

// The process-wide settings the game reads.
Settings& settings();

// Loads the process-wide settings: `contentFolder`/settings.json, then `dataFolder`/settings.json
// when a data folder is given. False when either file was malformed (the rest still applies).
bool configureSettings(const std::filesystem::path& contentFolder, const std::filesystem::path& dataFolder = {});

}  // namespace engine
