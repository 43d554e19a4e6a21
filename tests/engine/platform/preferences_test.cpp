// The plain and obscured preference stores: values by type, reload in another process, tampered
// and unreadable files.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/platform/files.h"
#include "engine/platform/persistence.h"
#include "engine/platform/preferences.h"
#include "engine/platform/settings.h"
#include "engine/scene/log.h"
#include "test_support.h"

using namespace engine;
using platform_test::TempDir;

namespace {

// Drives the preference stores through real files in a temporary directory and checks what a later
// open reads back. One table of keyed values feeds both stores: it is set and checked in this
// process, then checked again in a forked child with a newly built Persistence. Other tests open a
// PreferenceStore with a FileWriter directly, or a Persistence whose plain and obscured stores
// share one directory and take the key from Settings. Tests that alter a file do so before the
// open that must notice it, and a log capture has to exist before that open to see its messages.
std::string readText(const std::filesystem::path& p) { return readFile(p).bytes; }

void writeText(const std::filesystem::path& p, const std::string& text) {
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file, so a store opened next sees the whole text. Binary mode keeps the bytes as given.
  std::ofstream(p, std::ios::binary) << text;
}

// Runs `body` in a child process; true when it returned true there.
bool inChild(const std::function<bool()>& body) {
  // From here two processes run the same code, and only the child sees 0. Its exit status is all
  // that comes back, so `body` has to report through its return value: a gtest failure recorded in
  // the child would be lost.
  pid_t pid = ::fork();
  // _exit skips exit handlers, static destructors and the flushing of stdio buffers copied from
  // the parent, so buffered test output is not printed twice. The parent's TempDir is not
  // destroyed here either, which would take the directory away under the running test.
  if (pid == 0) ::_exit(body() ? 0 : 1);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child killed by a signal has no exit code and counts as false, so a crash fails the test
  // too.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Settings settingsWithKey(const std::string& key) {
  Settings s;
  // A lookup that finds nothing keeps variables set on the test machine from supplying the key or
  // other settings.
  s.setEnvironment([](const std::string&) { return std::optional<std::string>(); });
  s.set("preferences.obscuredKey", key);
  return s;
}

// One row of the table. `type` says which of `i`, `f` and `s` counts; the other two are fillers
// that setCase and checkCase do not read.
struct Case {
  const char* key;
  enum { Int, Float, String } type;
  int i;
  float f;
  const char* s;
};

// Keys must be distinct, since runTable expects each to be absent before it is set and the final
// size to equal the number of rows. The empty string is a key like the others. The smallest int is
// written as a subtraction because 2147483648 does not fit an int. 1e-45f rounds to the smallest
// subnormal float.
const Case kCases[] = {
    {"COINS", Case::Int, 1250, 0, ""},
    {"zero", Case::Int, 0, 0, ""},
    {"negative", Case::Int, -2147483647 - 1, 0, ""},
    {"largest", Case::Int, 2147483647, 0, ""},
    {"musicVolume", Case::Float, 0, 0.3f, ""},
    {"sensitivity", Case::Float, 0, 5.0f, ""},
    {"tiny", Case::Float, 0, 1e-45f, ""},
    {"negZero", Case::Float, 0, -0.0f, ""},
    {"huge", Case::Float, 0, std::numeric_limits<float>::infinity(), ""},
    {"NEXT_VIDEO", Case::String, 0, 0, "2026-12-25T21:05:09"},
    {"empty", Case::String, 0, 0, ""},
    {"unicode", Case::String, 0, 0, "\xc3\xa9t\xc3\xa9 \xe2\x98\x83"},
    {"bytes", Case::String, 0, 0, "\xff\xfe not utf-8"},
    {"", Case::Int, 7, 0, ""},
    {"key with \"quotes\" and \\", Case::String, 0, 0, "line\nbreak"},
};

void setCase(PreferenceStore& p, const Case& c) {
  if (c.type == Case::Int) p.setInt(c.key, c.i);
  if (c.type == Case::Float) p.setFloat(c.key, c.f);
  if (c.type == Case::String) p.setString(c.key, c.s);
}

// Each case reads back as set, and as the default under another type.
bool checkCase(const PreferenceStore& p, const Case& c) {
  bool ok = p.hasKey(c.key);
  // The defaults 99, 9.5f and "d" occur nowhere in the table, so a default that comes back cannot
  // be mistaken for a stored value. COINS, for example, must give 1250 as an int but 9.5f and "d"
  // under the other types.
  if (c.type == Case::Int) ok = ok && p.getInt(c.key, 99) == c.i && p.getFloat(c.key, 9.5f) == 9.5f && p.getString(c.key, "d") == "d";
  if (c.type == Case::Float) {
    float got = p.getFloat(c.key, 9.5f);
    // The four bytes are compared because == holds -0.0f and 0.0f equal, and the negZero row would
    // pass with its sign lost.
    ok = ok && std::memcmp(&got, &c.f, 4) == 0 && p.getInt(c.key, 99) == 99 && p.getString(c.key, "d") == "d";
  }
  // `c.s` is a C string, so this comparison ends at its first NUL. A text with a NUL inside cannot
  // be a row here; the file format test covers one.
  if (c.type == Case::String) ok = ok && p.getString(c.key, "d") == c.s && p.getInt(c.key, 99) == 99 && p.getFloat(c.key, 9.5f) == 9.5f;
  return ok;
}

// Expects an empty store and leaves it holding the whole table, so that callers can save it and
// check each row after a reload.
template <class Store>
void runTable(Store& store) {
  for (const Case& c : kCases) {
    EXPECT_FALSE(store.hasKey(c.key)) << c.key;
    setCase(store, c);
    EXPECT_TRUE(checkCase(store, c)) << c.key;
  }
  EXPECT_EQ(store.size(), std::size(kCases));
  store.deleteKey("COINS");
  EXPECT_FALSE(store.hasKey("COINS"));
  EXPECT_EQ(store.getInt("COINS", 5), 5);
  // Deleting a key that was never set must do no harm and must leave the rest in place.
  store.deleteKey("never there");
  // Puts the deleted row back. The reload test checks each row and the full count, so it would
  // fail without this.
  store.setInt("COINS", 1250);
}

}  // namespace

TEST(PlainPreferences, EveryTypeReadsBackAndOtherTypesReadTheDefault) {
  // The store is never opened: it holds values in memory with no file behind it.
  PreferenceStore p;
  runTable(p);
  p.deleteAll();
  EXPECT_EQ(p.size(), 0u);
  EXPECT_FALSE(p.hasKey("COINS"));
}

TEST(PlainPreferences, AKeyTakesTheTypeLastSet) {
  PreferenceStore p;
  p.setInt("Radar", 1);
  p.setString("Radar", "on");
  // The store keeps one entry per name, not one per name and type. The earlier 1 is gone, so the
  // int read gives the default -1.
  EXPECT_EQ(p.getInt("Radar", -1), -1);
  EXPECT_EQ(p.getString("Radar"), "on");
  p.setFloat("Radar", 2.5f);
  EXPECT_EQ(p.getFloat("Radar"), 2.5f);
  EXPECT_EQ(p.getString("Radar", "x"), "x");
}

TEST(PlainPreferences, SettingTheSameValueLeavesTheStoreClean) {
  TempDir dir;
  FileWriter writer(false);
  PreferenceStore p;
  p.open(dir / "p.json", writer);
  p.setInt("Radar", 1);
  EXPECT_TRUE(p.dirty());
  p.save();
  EXPECT_FALSE(p.dirty());
  // Each save below follows one real change: Radar, then "s", then "f", which makes three. The
  // repeated set beside each change must not count, and the last repeat, with no change next to
  // it, shows that the store stays clean.
  p.setInt("Radar", 1);
  p.setString("s", "a");
  p.save();
  p.setString("s", "a");
  p.setFloat("f", 0.5f);
  p.save();
  p.setFloat("f", 0.5f);
  EXPECT_FALSE(p.dirty());
  EXPECT_EQ(p.saveCount(), 3u);
}

// The store's file is byte for byte what the JSON library writes for the same document (parsed
// back and written again by the library, it comes out the same): keys and texts with every kind
// of escape, text that is not UTF-8, numbers at their edges, a key that is not UTF-8 (kept under
// a base64 name), and an empty store.
TEST(PlainPreferences, TheFileIsTheOneTheJsonLibraryWrites) {
  const float inf = std::numeric_limits<float>::infinity();
  // Each entry fills an empty store for one round of the loop below. The last one captures by
  // reference where it needs `inf`; the others use nothing from outside.
  const std::function<void(PreferenceStore&)> stores[] = {
      [](PreferenceStore&) {},
      [](PreferenceStore& p) {
        p.setInt("PLAY_COUNTER", 1);
        p.setInt("journal_PERSONAL_NOTE_1", 1);
        p.setString("COHORTDT", "2026-12-31");
      },
      [](PreferenceStore& p) {
        p.setInt("zero", 0), p.setInt("min", std::numeric_limits<int>::min()), p.setInt("max", std::numeric_limits<int>::max());
        // The library orders an object's keys by their bytes, so "Zeta" comes before "_under", and
        // both before "caf\xc3\xa9" and "max". A store that ordered them without regard to case
        // would write another file.
        p.setInt("Zeta", -1), p.setInt("_under", 2), p.setInt("caf\xc3\xa9", 3);
      },
      [&](PreferenceStore& p) {
        // Both zeros, the smallest subnormal, the smallest normal and the largest float, and NaN
        // and the infinities, which a JSON number cannot express. 16777217 has no float of its own
        // and is rounded to 16777216.
        const float floats[] = {0.0f, -0.0f, 0.1f, 0.5f, 1e-7f, 1e-45f, 1.17549435e-38f, 3.4028235e38f, 16777217.0f, 1e15f, 1e16f, -2.5f, 19.0f,
                                std::numeric_limits<float>::quiet_NaN(), inf, -inf};
        // With sixteen entries the names reach f15, and as text f10 sorts between f1 and f2, so
        // the order set is not the order written.
        for (std::size_t i = 0; i < std::size(floats); ++i) p.setFloat("f" + std::to_string(i), floats[i]);
      },
      [](PreferenceStore& p) {
        // JSON requires escapes for the quote, the backslash and characters below 0x20, but not
        // for 0x7f or the slash. Key and value both carry such characters, since both are written
        // as JSON strings.
        p.setString("Say \"hi\"\\ \b\f\n\r\t\x01\x1f\x7f/", "a\tb\nc\"d\\e\x02");
        p.setString("text", "\xe2\x82\xac and more");
        p.setString("not UTF-8", "\xff\xfe bytes");
        p.setString("empty", "");
        // The length is given because a string built from the bare literal would end at the NUL
        // and hold only "a".
        p.setString("nul", std::string("a\0b", 3));
      },
      [](PreferenceStore& p) {
        p.setInt("plain", 1);
        p.setInt("bad \xff key", 2);  // the whole store goes through the tree
      },
  };
  int n = 0;
  for (const auto& fill : stores) {
    // Adds the store's index to a failure message, as the stores have no names.
    SCOPED_TRACE(n++);
    TempDir dir;
    FileWriter writer(false);
    PreferenceStore p;
    p.open(dir / "p.json", writer);
    fill(p);
    // Setting and deleting a key makes even the untouched store dirty. Without it the first entry
    // would save nothing and there would be no file to compare.
    p.setInt("written", 1);  // every store makes a file
    p.deleteKey("written");
    ASSERT_TRUE(p.save());
    const std::string text = readText(dir / "p.json");
    nlohmann::json doc = nlohmann::json::parse(text);
    // Indents by one tab per level and leaves non-ASCII text unescaped. The replace handler puts
    // U+FFFD for invalid UTF-8 where the default one would throw. The library ends without a
    // newline, so the store's own is added.
    EXPECT_EQ(doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n", text);
    PreferenceStore back;
    back.open(dir / "p.json", writer);
    // Equal counts show that no key was dropped or merged on the way through the file, the one
    // that is not UTF-8 included.
    EXPECT_EQ(back.size(), p.size());
  }
}

TEST(PlainPreferences, ValuesReloadInANewProcess) {
  TempDir dir;
  Settings s = settingsWithKey("test key");
  {
    // The inner block ends this Persistence before the child starts, so the child's check rests on
    // the files alone.
    Persistence p(false);
    ASSERT_TRUE(p.open(dir.path(), s));
    runTable(p.plain());
    runTable(p.obscured());
    p.saveAll(true);
  }
  EXPECT_TRUE(inChild([&] {
    Persistence p(false);
    if (!p.open(dir.path(), s)) return false;
    for (const Case& c : kCases)
      if (!checkCase(p.plain(), c) || !checkCase(p.obscured(), c)) return false;
    return p.plain().size() == std::size(kCases) && p.obscured().size() == std::size(kCases);
  }));
}

TEST(PlainPreferences, AnUnsavedStoreWritesNothing) {
  TempDir dir;
  FileWriter writer(false);
  PreferenceStore p;
  p.open(dir / "p.json", writer);
  // Nothing was set, so the store is clean and save has nothing to write; merely opening a store
  // must not create its file either.
  p.save();
  EXPECT_FALSE(std::filesystem::exists(dir / "p.json"));
}

TEST(PlainPreferences, AnUnreadableFileIsMovedAsideAndNeverOverwritten) {
  TempDir dir;
  FileWriter writer(false);
  const std::string garbage = "{ not json at all";
  writeText(dir / "p.json", garbage);
  log::Capture capture;
  PreferenceStore p;
  // Opening reports failure, yet the store stays usable: it starts empty, reads give defaults, and
  // what is set is saved to a new p.json, not over the file moved aside.
  EXPECT_FALSE(p.open(dir / "p.json", writer));
  EXPECT_TRUE(capture.contains("malformed"));
  EXPECT_EQ(readText(dir / "p.json.bad"), garbage);
  EXPECT_FALSE(std::filesystem::exists(dir / "p.json"));
  EXPECT_EQ(p.getInt("COINS", 3), 3);
  p.setInt("COINS", 10);
  p.save();
  EXPECT_EQ(readText(dir / "p.json.bad"), garbage);

  // A second bad file keeps the first one.
  writeText(dir / "p.json", "second");
  PreferenceStore again;
  EXPECT_FALSE(again.open(dir / "p.json", writer));
  EXPECT_EQ(readText(dir / "p.json.bad"), garbage);
  // The name .bad is taken, so the second file gets a numbered one. Reusing the name would destroy
  // the first file's content.
  EXPECT_EQ(readText(dir / "p.json.bad.2"), "second");
  EXPECT_EQ(again.size(), 0u);
}

TEST(PlainPreferences, AWellFormedFileOfTheWrongKindIsRefused) {
  TempDir dir;
  FileWriter writer(false);
  // Each text is valid JSON but breaks one rule: the root must be an object, the format and
  // version must match, and numbers must fit their type. 1.5 is not whole, 99999999999 is past
  // 2147483647, and 1e300 is past the largest float, about 3.4e38.
  for (const char* text : {"[]", "{\"format\":\"other\",\"version\":1,\"values\":{}}",
                           "{\"format\":\"horror-preferences\",\"version\":2,\"values\":{}}",
                           "{\"format\":\"horror-preferences\",\"version\":1,\"values\":{\"a\":{\"int\":1.5}}}",
                           "{\"format\":\"horror-preferences\",\"version\":1,\"values\":{\"a\":{\"int\":99999999999}}}",
                           "{\"format\":\"horror-preferences\",\"version\":1,\"values\":{\"a\":{\"float\":1e300}}}"}) {
    writeText(dir / "p.json", text);
    PreferenceStore p;
    EXPECT_FALSE(p.open(dir / "p.json", writer)) << text;
    // Frees the name for the next round, so the files moved aside do not pile up under numbered
    // names.
    std::filesystem::remove(dir / "p.json.bad");
  }
}

TEST(PlainPreferences, StaleTemporariesOfADeadProcessAreRemoved) {
  TempDir dir;
  writeText(dir / "p.json.tmp.999999.0", "half written");
  FileWriter writer(false);
  PreferenceStore p;
  // Open succeeds although p.json does not exist: a missing file means an empty store, unlike one
  // that cannot be read.
  EXPECT_TRUE(p.open(dir / "p.json", writer));
  EXPECT_FALSE(std::filesystem::exists(dir / "p.json.tmp.999999.0"));
}

TEST(ObscuredPreferences, TheFileHoldsNoValueInTheClear) {
  TempDir dir;
  Settings s = settingsWithKey("secret one");
  Persistence p(false);
  p.open(dir.path(), s);
  p.obscured().setInt("COINS", 987654);
  p.obscured().setString("NEXT_VIDEO", "2026-12-25T21:05:09");
  p.saveAll(true);
  std::string text = readText(dir / std::string(Persistence::kObscuredFile));
  // Key names stay readable in the file; only the values are hidden. The tests below rely on this
  // to find a value by its key.
  EXPECT_NE(text.find("COINS"), std::string::npos);
  EXPECT_EQ(text.find("987654"), std::string::npos);
  EXPECT_EQ(text.find("2026"), std::string::npos);
  // The settings key itself must not end up in the file either.
  EXPECT_EQ(text.find("secret one"), std::string::npos);
}

TEST(ObscuredPreferences, ATamperedValueReadsAsTheDefaultAndIsLoggedOnce) {
  TempDir dir;
  Settings s = settingsWithKey("secret two");
  {
    Persistence p(false);
    p.open(dir.path(), s);
    p.obscured().setInt("TAMPER_COINS", 50);
    p.obscured().setInt("TAMPER_KEPT", 7);
    p.saveAll(true);
  }
  // Flip one character inside the sealed value of TAMPER_COINS.
  auto file = dir / std::string(Persistence::kObscuredFile);
  std::string text = readText(file);
  auto at = text.find("\"TAMPER_COINS\"");
  ASSERT_NE(at, std::string::npos);
  // `at` is the quote before the key. The search goes to the colon after it, then to the quote
  // that opens the value, and ten further lands on the value's tenth character, clear of the
  // quotes.
  auto value = text.find('"', text.find(':', at) + 1) + 10;
  // An 'A' becomes 'B' and anything else becomes 'A', so the character always changes. The length
  // stays the same and the file remains valid JSON, so only this value fails, not the whole file.
  text[value] = text[value] == 'A' ? 'B' : 'A';
  writeText(file, text);

  log::Capture capture;
  Persistence p(false);
  p.open(dir.path(), s);
  EXPECT_EQ(p.obscured().getInt("TAMPER_COINS", -1), -1);
  // A value that cannot be opened counts as absent, while its neighbour from the same file still
  // reads 7.
  EXPECT_FALSE(p.obscured().hasKey("TAMPER_COINS"));
  EXPECT_EQ(p.obscured().getInt("TAMPER_KEPT", -1), 7);
  EXPECT_EQ(capture.count("TAMPER_COINS"), 1);
  EXPECT_EQ(capture.count("secret two"), 0);
  // Reopening does not log it again.
  p.open(dir.path(), s);
  EXPECT_EQ(capture.count("TAMPER_COINS"), 1);
  // Setting it makes it readable again, and what is set is stored (the edited text kept beside it).
  p.obscured().setInt("TAMPER_COINS", 60);
  EXPECT_EQ(p.obscured().getInt("TAMPER_COINS", -1), 60);
  p.saveAll(true);
  // Opened while `p` is still alive, so the 60 has to come from the file and not from memory.
  Persistence again(false);
  again.open(dir.path(), s);
  EXPECT_EQ(again.obscured().getInt("TAMPER_COINS", -1), 60);
  EXPECT_EQ(again.obscured().getInt("TAMPER_KEPT", -1), 7);
}

TEST(ObscuredPreferences, AValueCopiedToAnotherKeyDoesNotOpen) {
  TempDir dir;
  Settings s = settingsWithKey("secret three");
  {
    Persistence p(false);
    p.open(dir.path(), s);
    p.obscured().setInt("COPY_NOADS", 0);
    p.obscured().setInt("COPY_DOG", 1);
    p.saveAll(true);
  }
  auto file = dir / std::string(Persistence::kObscuredFile);
  std::string text = readText(file);
  // Gives the offset and length of the text between the quotes of a key's value. It reads `text`
  // as it is at the time of the call, so a result no longer holds once the text before it has
  // changed length.
  auto sealed = [&](const std::string& key) {
    auto at = text.find(':', text.find("\"" + key + "\""));
    auto open = text.find('"', at);
    return std::make_pair(open + 1, text.find('"', open + 1) - open - 1);
  };
  auto [dogAt, dogLen] = sealed("COPY_DOG");
  // Copied out before the replace below, which may shift what follows it in `text`.
  std::string dog = text.substr(dogAt, dogLen);
  auto [adsAt, adsLen] = sealed("COPY_NOADS");
  text.replace(adsAt, adsLen, dog);
  writeText(file, text);
  Persistence p(false);
  p.open(dir.path(), s);
  EXPECT_EQ(p.obscured().getInt("COPY_DOG", -1), 1);
  // A value opens only under the key it was stored for. The copied text is intact and still gives
  // 1 under COPY_DOG, but under COPY_NOADS it gives the default: neither the copied 1 nor the old
  // 0.
  EXPECT_EQ(p.obscured().getInt("COPY_NOADS", -1), -1);
}

TEST(ObscuredPreferences, AnotherSecretReadsDefaultsButKeepsTheValues) {
  TempDir dir;
  {
    Persistence p(false);
    p.open(dir.path(), settingsWithKey("right"));
    p.obscured().setInt("SECRET_DOG", 1);
    p.saveAll(true);
  }
  {
    Persistence p(false);
    p.open(dir.path(), settingsWithKey("wrong"));
    EXPECT_EQ(p.obscured().getInt("SECRET_DOG", 0), 0);
    p.obscured().setInt("SECRET_OTHER", 2);
    // This save rewrites the file while SECRET_DOG cannot be read. The store has to write that
    // value back as it found it, or the right key would read 0 below.
    p.saveAll(true);
  }
  Persistence p(false);
  p.open(dir.path(), settingsWithKey("right"));
  EXPECT_EQ(p.obscured().getInt("SECRET_DOG", 0), 1);
}

TEST(ObscuredPreferences, AnUnreadableFileIsMovedAside) {
  TempDir dir;
  auto file = dir / std::string(Persistence::kObscuredFile);
  writeText(file, "\x01\x02\x03");
  Persistence p(false);
  p.open(dir.path(), settingsWithKey("k"));
  EXPECT_TRUE(std::filesystem::exists(file.string() + ".bad"));
  EXPECT_EQ(p.obscured().size(), 0u);
}

// A run with a wrong key in the settings plays from the defaults and writes the store as it goes;
// the coins and unlocks stored under the right key must survive it.
TEST(ObscuredPreferences, ARunWithAWrongKeyLosesNothingStoredUnderTheRightOne) {
  TempDir dir;
  {
    Persistence p(false);
    p.open(dir.path(), settingsWithKey("right"));
    p.obscured().setInt("KEPT_COINS", 12);
    p.obscured().setInt("KEPT_HOSPITAL_LEVEL", 1);
    p.saveAll(true);
  }
  {
    log::Capture capture;
    Persistence p(false);
    p.open(dir.path(), settingsWithKey("wrong-key"));
    EXPECT_EQ(p.obscured().getInt("KEPT_COINS", 0), 0);
    EXPECT_EQ(capture.count("could not be read"), 1) << "one line for the store, not one per key";
    EXPECT_EQ(capture.count("wrong-key"), 0);
    // The game writes what it read, plus what the run earned, and other keys.
    p.obscured().setInt("KEPT_COINS", 0);
    p.obscured().setInt("KEPT_COINS", 6);
    EXPECT_EQ(p.obscured().getInt("KEPT_COINS", 0), 6) << "the run itself sees its own value";
    p.obscured().setInt("KEPT_NEW", 3);
    p.saveAll(true);
    p.obscured().setInt("KEPT_HOSPITAL_LEVEL", 0);
    p.saveAll(true);
    // Three sets have hit values that could not be read, COINS twice and HOSPITAL_LEVEL once,
    // across two saves, and they share one message.
    EXPECT_EQ(capture.count("is set now"), 1) << "logged once for the store";
  }
  Persistence p(false);
  p.open(dir.path(), settingsWithKey("right"));
  // The file holds a value for each settings key side by side: the right key still finds 12, not
  // the 6 set in between.
  EXPECT_EQ(p.obscured().getInt("KEPT_COINS", 0), 12);
  EXPECT_EQ(p.obscured().getInt("KEPT_HOSPITAL_LEVEL", 0), 1);
  // The right key plays on and stores its own progress; the wrong key's run is still there too.
  p.obscured().setInt("KEPT_COINS", 20);
  p.saveAll(true);
  {
    Persistence reopened(false);
    reopened.open(dir.path(), settingsWithKey("right"));
    EXPECT_EQ(reopened.obscured().getInt("KEPT_COINS", 0), 20);
    // The other direction: storing 20 under the right key must leave the 6 of the wrong key's run
    // readable with that key.
    Persistence wrong(false);
    wrong.open(dir.path(), settingsWithKey("wrong-key"));
    EXPECT_EQ(wrong.obscured().getInt("KEPT_COINS", 0), 6);
  }
  // Deleting a key is meant: it goes, readable or not (KEPT_NEW was sealed with the wrong key).
  EXPECT_FALSE(p.obscured().hasKey("KEPT_NEW"));
  p.obscured().deleteKey("KEPT_NEW");
  p.saveAll(true);
  // The raw text is searched because hasKey was already false before the delete, so it could not
  // show that the entry is gone.
  EXPECT_EQ(readText(dir / std::string(Persistence::kObscuredFile)).find("KEPT_NEW"), std::string::npos);
}
