// The script runner: commands, checks, and errors that name the line.
#include <gtest/gtest.h>

#include <sstream>

#include "app/script_runner.h"
#include "engine/data/scene_file.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "test_components.h"

using namespace engine;

namespace {

const std::string kFixtures = DATA_FIXTURES;

class Scripts : public ::testing::Test {
 protected:
  void SetUp() override {
    datatest::registerTestTypes();
    registerSceneFiles(scenes, kFixtures);
  }
  // Both streams are emptied first, so they hold the text of the last run only. The runtime, its
  // scene and its clock carry on from one run to the next within a test. The name "test.txt" is
  // what error messages begin with.
  int run(const std::string& text) {
    out.str("");
    err.str("");
    return runner.run(text, "test.txt");
  }
  Runtime runtime;
  SceneManager scenes{runtime};
  std::ostringstream out, err;
  // Declared last, since it is built from references to the four members above it.
  app::ScriptRunner runner{runtime, scenes, out, err};
};

}  // namespace

TEST_F(Scripts, LoadsWaitsSetsPrintsAndChecks) {
  // The position check passes with 3.00001 against 3, so numbers are compared with a small
  // tolerance. A field that refers to an object takes the object's name and prints it again.
  EXPECT_EQ(run("# a comment\n\n"
                "load Second\n"
                "check scene Second\n"
                "wait 3 frames\n"
                "check frame 4\n"
                "wait 0.5 seconds\n"
                "set Two Recorder label \"hello there\"\n"
                "print Two Recorder label\n"
                "set Two Recorder friend Two\n"
                "print Two Recorder friend\n"
                "set Three position [1, 2, 3]\n"
                "check Three position [1, 2, 3.00001]\n"
                "check Nobody exists false\n"
                "print scene\n"),
            0) << err.str();
  EXPECT_EQ(out.str(), "Two.Recorder.label = hello there\nTwo.Recorder.friend = Two\nscene = Second\n");
  // One frame for the load, 3 waited, and 0.5 seconds at 60 frames a second make 1 + 3 + 30 = 34.
  EXPECT_EQ(runtime.time().frameCount(), 34);
}

TEST_F(Scripts, AFailedCheckSaysWhatItFoundAndExitsWithOne) {
  EXPECT_EQ(run("load Second\ncheck Two Recorder label \"second-tw\"\necho not reached\n"), 1);
  EXPECT_EQ(err.str(), "test.txt:2: check failed: Two.Recorder.label is second-two, expected second-tw\n");
  EXPECT_EQ(out.str(), "");
}

TEST_F(Scripts, ErrorsNameTheLine) {
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"dance\n", "test.txt:1: unknown command \"dance\""},
      {"da\x1b[2Jnce\n", "test.txt:1: unknown command \"da\\x1b[2Jnce\""},
      {"load \x1b]0;x\x07\n", "test.txt:1: no scene \"\\x1b]0;x\\x07\""},
      {"\nload Attic\n", "test.txt:2: no scene \"Attic\" (Escene Not Found)"},
      {"load Broken\n", "test.txt:1: the scene \"Broken\" did not load"},
      {"load Second\nset Two Recorder label 12\n", "test.txt:2: Two.Recorder.label: expected a string, got a number"},
      {"load Second\nprint Two Lamp intensity\n", "test.txt:2: \"Two\" has no component \"Lamp\" (it has: Recorder)"},
      {"load Second\nprint Two Recorder colour\n", "test.txt:2: the component \"Recorder\" has no field \"colour\" (fields: label, friend)"},
      {"wait 3 days\n", "test.txt:1: usage: wait N frames | wait N seconds"},
      {"echo \"open\n", "test.txt:1: a quote is not closed"},
      {"\n\nscreenshot shot.png\n", "test.txt:3: \"screenshot\" is not available yet: it needs the window's renderer"},
      {"press Door\n", "test.txt:1: no object \"Door\""},
      {"click Play\n", "test.txt:1: no object \"Play\""},
  };
  // The rows share one runtime, so a scene loaded by an earlier row is still there for later ones.
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.script), 1) << c.script;
    // Looks for the text inside the message rather than comparing the whole, because some rows
    // give only its beginning.
    EXPECT_NE(err.str().find(c.error), std::string::npos) << "got: " << err.str() << "wanted: " << c.error;
  }
}

// Numbers out of range, NaN and infinities are errors that name the line, never wrapped or
// clamped into something that passes.
TEST_F(Scripts, EveryNumberIsCheckedForRangeAndNaN) {
  // Several values sit just past a type's limit: 2147483648 is one more than a 32-bit int holds,
  // 1e39 is beyond the largest float (about 3.4e38), and 4294967300 is 2^32 + 4, which would wrap
  // round to layer 4. A quoted "3" is text and so is refused as a count.
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"wait 2147483648 frames\n", "test.txt:1: \"2147483648\" is not a whole number of frames from 0 to 1000000"},
      {"wait 1e20 frames\n", "test.txt:1: \"1e20\" is not a whole number of frames"},
      {"wait -1 frames\n", "test.txt:1: \"-1\" is not a whole number of frames"},
      {"wait 1.5 frames\n", "test.txt:1: \"1.5\" is not a whole number of frames"},
      {"wait nan seconds\n", "test.txt:1: \"nan\" is not a number of seconds from 0 to 10000"},
      {"wait inf seconds\n", "test.txt:1: \"inf\" is not a number of seconds"},
      {"wait 1e9 seconds\n", "test.txt:1: \"1e9\" is not a number of seconds"},
      {"wait \"3\" frames\n", "test.txt:1: \"3\" is not a whole number of frames"},
      {"set timeScale 1e7\n", "test.txt:1: \"1e7\" is not a time scale from 0 to 100"},
      {"set timeScale nan\n", "test.txt:1: \"nan\" is not a time scale"},
      {"set timeScale -1\n", "test.txt:1: \"-1\" is not a time scale"},
      {"tap nan nan\n", "test.txt:1: \"nan\" is not a screen coordinate"},
      {"tap 10 inf\n", "test.txt:1: \"inf\" is not a screen coordinate"},
      {"drag 1 1 2 2 99999999999\n", "test.txt:1: \"99999999999\" is not a whole number of frames from 1 to 1000000"},
      {"drag 1 1 2 2 0\n", "test.txt:1: \"0\" is not a whole number of frames"},
      {"drag 1 1 2 nan\n", "test.txt:1: \"nan\" is not a screen coordinate"},
      {"key Space 1e20\n", "test.txt:1: \"1e20\" is not a whole number of frames from 1 to 1000000"},
      {"load Second\nset Three position [1e39, 0, 0]\n", "test.txt:2: Three.position cannot be set to"},
      {"load Second\nset Three layer 4294967300\n", "test.txt:2: Three.layer cannot be set to"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(run(c.script), 1);
    EXPECT_NE(err.str().find(c.error), std::string::npos) << "got: " << err.str() << "wanted: " << c.error;
  }
  // The refused time scales 1e7, nan and -1 left the scale as it was.
  EXPECT_EQ(runtime.time().timeScale(), 1);
}

// A wait for game seconds waits for game seconds: with the time scale at 0 it would never end, so
// it fails once game time has stood still for ten seconds of frames instead of passing at once.
TEST_F(Scripts, AWaitForSecondsFailsWhenGameTimeStandsStill) {
  EXPECT_EQ(run("load Second\nset timeScale 0\nwait 3 seconds\necho not reached\n"), 1);
  EXPECT_NE(err.str().find("test.txt:3: game time stood still at "), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("3 seconds still to wait"), std::string::npos) << err.str();
  EXPECT_EQ(out.str(), "");
  // Ten seconds at 60 frames a second are 600 frames; the load and the rounding of the limit
  // account for the few others.
  EXPECT_NEAR(static_cast<double>(runtime.time().frameCount()), 2 + 600, 2);

  // A slow time scale takes longer, and waits the whole time.
  runtime.time().setTimeScale(0.25);
  double start = runtime.time().time();
  EXPECT_EQ(run("wait 2 seconds\nset timeScale 100\nwait 60 seconds\n"), 0) << err.str();
  // Both waits are in game seconds, 2 + 60 = 62, whatever the scale. The small margin allows for
  // rounding in the summed frame times.
  EXPECT_GE(runtime.time().time() - start, 62 - 1e-6);
}

TEST_F(Scripts, QuitEndsTheScriptAndOtherModulesCanAddCommands) {
  int pokes = 0;
  // A handler returns an empty string for success. Returning "usage" makes the runner print the
  // usage text given as the second argument, here "usage: poke N".
  runner.addCommand("poke", "poke N", [&](app::ScriptContext&, const std::vector<app::ScriptWord>& args) -> std::string {
    if (args.size() != 1) return "usage";
    pokes += std::stoi(args[0].text);
    return "";
  });
  // 2 + 3 = 5; had the script gone on after quit, the sum would be 105. Ending by quit counts as
  // success.
  EXPECT_EQ(run("poke 2\npoke 3\nquit\npoke 100\n"), 0) << err.str();
  EXPECT_EQ(pokes, 5);
  EXPECT_TRUE(runtime.quitRequested());
  // The quit request is still set in the runtime, yet a new run carries out its commands.
  EXPECT_EQ(run("poke\n"), 1);
  EXPECT_NE(err.str().find("test.txt:1: usage: poke N"), std::string::npos);
}

TEST_F(Scripts, ABackgroundLoadCanBeHeldAndAllowed) {
  // After three frames the scene is prepared but held, hence 0.9 and no active scene. The wait
  // after allow-activation is needed because the scene is built during a frame, not by the
  // command. The progress can still be read once the load is over.
  EXPECT_EQ(run("load-background Second hold\n"
                "wait 3 frames\n"
                "check progress 0.9\n"
                "check scene \"\"\n"
                "allow-activation\n"
                "wait 1 frame\n"
                "check scene Second\n"
                "check progress 1\n"),
            0) << err.str();
}

TEST_F(Scripts, WordsKeepQuotesAndBrackets) {
  std::vector<app::ScriptWord> words;
  std::string error;
  // Spaces split words only outside quotes and brackets, and the brackets may nest, so the list
  // stays one word and the line gives six.
  ASSERT_TRUE(app::ScriptRunner::split(R"(set "Main Camera" Cam list [1, "a b", [2]] end)", words, error));
  ASSERT_EQ(words.size(), 6u);
  EXPECT_EQ(words[1].text, "Main Camera");
  EXPECT_TRUE(words[1].quoted);
  EXPECT_EQ(words[4].text, R"([1, "a b", [2]])");
  EXPECT_EQ(app::ScriptRunner::value(words[4]).size(), 3u);
  // Text that can't be read as a value becomes a string. Quotes force a string too: "12" in quotes
  // stays text, while a bare 12 becomes a number.
  EXPECT_EQ(app::ScriptRunner::value({"Scared", false}), "Scared");
  EXPECT_EQ(app::ScriptRunner::value({"12", true}), "12");
  EXPECT_EQ(app::ScriptRunner::value({"12", false}), 12);
}
