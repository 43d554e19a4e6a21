// Settings: defaults file, user file, environment, typed reads, malformed files.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/platform/settings.h"
#include "engine/scene/log.h"
#include "test_support.h"

using namespace engine;
using platform_test::TempDir;

namespace {

// Builds Settings from a defaults file, a user file, environment variables and direct sets, and
// checks which value wins and how it reads under each type. Env answers variable lookups from a
// map, so a test decides what the environment holds. Files are written to a temporary directory
// first, then loaded, and the results are read by dotted names. The last two tests load broken
// user files and expect one error, a log line and the defaults still in force.
struct Env {
  std::map<std::string, std::string> vars;
  // The returned function keeps a pointer to this Env, so the Env must outlive the Settings that
  // uses it. The tests declare it first, which destroys it last. Variables added later are seen as
  // well.
  Settings::Lookup lookup() {
    return [this](const std::string& name) -> std::optional<std::string> {
      auto it = vars.find(name);
      if (it == vars.end()) return std::nullopt;
      return it->second;
    };
  }
};

void write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }

}  // namespace

TEST(Settings, TheShippedDefaultsLoadAndHoldTheObscuredKey) {
  Settings s;
  // The streamed message is evaluated only when the load fails, so front() is not called on an
  // empty error list.
  ASSERT_TRUE(s.loadDefaults(std::filesystem::path(HORROR_CONTENT_DIR) / "settings.json")) << s.errors().front();
  EXPECT_FALSE(s.getString("preferences.obscuredKey").empty());
  EXPECT_GT(s.getNumber("http.timeoutSeconds"), 0);
  EXPECT_EQ(s.getString("webClock.path"), "/api/json/utc/now");
}

TEST(Settings, UserFileOverridesDefaultsAndEnvironmentOverridesBoth) {
  TempDir dir;
  write(dir / "defaults.json", R"({"http": {"timeoutSeconds": 30, "maxRedirects": 5}, "app": {"version": "1.0"}, "links": {"store": "https://a"}})");
  // The user's "http" object is merged name by name, so it changes timeoutSeconds and leaves
  // maxRedirects to the layers below. The dotted "links.store" reaches the same setting as the
  // nested form in the defaults.
  write(dir / "user.json", R"({"http": {"timeoutSeconds": 12}, "links.store": "https://b"})");
  Env env;
  env.vars["HORROR_SETTING_http__maxRedirects"] = "2";
  // The dot in a setting's name becomes two underscores in the variable's. This one is in upper
  // case and must still match app.version.
  env.vars["HORROR_SETTING_APP__VERSION"] = "9.9";
  Settings s;
  s.setEnvironment(env.lookup());
  ASSERT_TRUE(s.loadDefaults(dir / "defaults.json"));
  ASSERT_TRUE(s.loadUser(dir / "user.json"));
  EXPECT_EQ(s.getNumber("http.timeoutSeconds"), 12);
  EXPECT_EQ(s.sourceOf("http.timeoutSeconds"), "user");
  EXPECT_EQ(s.getInt("http.maxRedirects"), 2);
  EXPECT_EQ(s.sourceOf("http.maxRedirects"), "environment");
  EXPECT_EQ(s.getString("app.version"), "9.9");
  EXPECT_EQ(s.getString("links.store"), "https://b");
  EXPECT_EQ(s.getString("missing", "fallback"), "fallback");
  EXPECT_FALSE(s.has("missing"));
  // A direct set beats the files: 30 from the defaults, 12 from the user file, now 1.
  s.set("http.timeoutSeconds", 1);
  EXPECT_EQ(s.getNumber("http.timeoutSeconds"), 1);
  EXPECT_EQ(Settings::environmentName("preferences.obscuredKey"), "HORROR_SETTING_preferences__obscuredKey");
}

TEST(Settings, TypedReadsConvertOrFallBackToTheDefault) {
  Env env;
  env.vars["HORROR_SETTING_flag"] = "TRUE";
  env.vars["HORROR_SETTING_count"] = "42";
  env.vars["HORROR_SETTING_ratio"] = "0.25";
  env.vars["HORROR_SETTING_bad"] = "forty";
  // The environment gives only text, so this has to be parsed as JSON before getJson can return a
  // list of two.
  env.vars["HORROR_SETTING_list"] = "[1, 2]";
  Settings s;
  s.setEnvironment(env.lookup());
  s.set("number", 3);
  // Stored as a double but without a fraction, so getInt accepts it as 2.
  s.set("whole", 2.0);
  EXPECT_TRUE(s.getBool("flag"));
  EXPECT_EQ(s.getInt("count"), 42);
  EXPECT_EQ(s.getNumber("ratio"), 0.25);
  EXPECT_EQ(s.getString("number"), "3");
  EXPECT_EQ(s.getInt("whole"), 2);
  s.set("huge", 1e300);
  EXPECT_EQ(s.getInt("huge", 7), 7) << "a double past a long long is not a whole number it can read";
  log::Capture capture;
  // "forty" is neither a number nor a bool, so each read gives the default passed to it, and the
  // log names the setting.
  EXPECT_EQ(s.getInt("bad", 7), 7);
  EXPECT_FALSE(s.getBool("bad", false));
  EXPECT_TRUE(capture.contains("\"bad\""));
  EXPECT_EQ(s.getJson("list")->size(), 2u);
}

TEST(Settings, AMalformedFileIsReportedAndTheLayersBelowStillApply) {
  TempDir dir;
  write(dir / "defaults.json", R"({"app": {"version": "1.0"}})");
  // The comma with no closing brace makes the file malformed after a complete "2.0" has gone by.
  // None of it may be applied, so the version stays 1.0.
  write(dir / "user.json", R"({"app": {"version": "2.0"},)");
  Settings s;
  s.setEnvironment([](const std::string&) { return std::optional<std::string>(); });
  log::Capture capture;
  EXPECT_TRUE(s.loadDefaults(dir / "defaults.json"));
  EXPECT_FALSE(s.loadUser(dir / "user.json"));
  EXPECT_EQ(s.getString("app.version"), "1.0");
  ASSERT_EQ(s.errors().size(), 1u);
  EXPECT_NE(s.errors()[0].find("user.json"), std::string::npos);
  EXPECT_TRUE(capture.contains("malformed"));

  write(dir / "array.json", "[1, 2]");
  // Valid JSON, but settings need an object at the root.
  EXPECT_FALSE(s.loadUser(dir / "array.json"));
  EXPECT_TRUE(s.loadUser(dir / "absent.json"));  // no user file is fine
  // A missing defaults file is a failure, while a missing user file is not.
  EXPECT_FALSE(s.loadDefaults(dir / "absent.json"));
}

// Whatever is wrong with a user file, the game starts: the file is reported with its place and
// skipped, and its message never repeats the file's text (it may hold the obscured key).
TEST(Settings, EveryKindOfBadUserFileIsReportedAndSkippedWithoutEchoingIt) {
  // 50000 levels could exhaust the stack of a parser that recurses once per level, so the load has
  // to stop at a depth limit and report it.
  const std::string deep = std::string(50000, '[') + std::string(50000, ']');
  const std::string deepObject = [] {
    std::string s;
    for (int i = 0; i < 50000; ++i) s += "{\"a\":";
    return s + "1" + std::string(50000, '}');
  }();
  // `says` is text the error must contain: the kind of fault, or the line where parsing stopped.
  struct Case {
    const char* name;
    std::string text;
    const char* says;
  } cases[] = {
      {"number too large", R"({"http":{"timeoutSeconds":1e999}})", "out of range"},
      {"negative number too large", R"({"x": -1e400})", "out of range"},
      {"nested arrays", "{\"a\":" + deep + "}", "nesting deeper than"},
      {"nested objects", deepObject, "nesting deeper than"},
      {"cut short after a secret", R"({"preferences":{"obscuredKey":"sekrit-value-123)", "line 1"},
      {"a bad literal that is the secret", R"({"preferences":{"obscuredKey": sekrit}})", "line 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    write(dir / "defaults.json", R"({"http": {"timeoutSeconds": 20}})");
    write(dir / "settings.json", c.text);
    Settings s;
    s.setEnvironment([](const std::string&) { return std::optional<std::string>(); });
    log::Capture capture;
    ASSERT_TRUE(s.loadDefaults(dir / "defaults.json"));
    EXPECT_FALSE(s.loadUser(dir / "settings.json"));
    // 20 comes from the defaults, which shows that the bad file has not disturbed them.
    EXPECT_EQ(s.getNumber("http.timeoutSeconds"), 20);
    ASSERT_EQ(s.errors().size(), 1u);
    EXPECT_NE(s.errors()[0].find(c.says), std::string::npos) << s.errors()[0];
    EXPECT_TRUE(capture.contains("malformed"));
    // JSON parse errors commonly quote the text last read, which in the last two cases is the
    // secret. Both the log and the error list are searched for "sekrit", as either could pass that
    // on.
    for (const std::string& line : capture.lines()) EXPECT_EQ(line.find("sekrit"), std::string::npos) << line;
    EXPECT_EQ(s.errors()[0].find("sekrit"), std::string::npos) << s.errors()[0];
  }
}
