// Scene loading: whole and background loads, the order of hooks, persistence, one-frame rules.
#include <gtest/gtest.h>

#include "engine/data/scene_file.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "test_components.h"

using namespace engine;
using datatest::Recorder;

namespace {

// DATA_FIXTURES is a macro that the build must define as a string; the scene files lie below that
// folder.
const std::string kFixtures = DATA_FIXTURES;

class Scenes : public ::testing::Test {
 protected:
  // The types go into global registries once per process, while the scenes are registered anew in
  // each test's own manager. The journal is one static list shared by all tests, so it is emptied
  // here or the hooks of an earlier test would show up in this one.
  void SetUp() override {
    datatest::registerTestTypes();
    Recorder::journal().clear();
    registerSceneFiles(scenes, kFixtures);
    // The label is set after addComponent has returned, yet the journal expects "create code".
    // onCreate therefore has to wait until the builder has filled in the object.
    scenes.registerScene("Code", [](Runtime& r) {
      r.createObject("Made")->addComponent<Recorder>()->label = "code";
    });
  }
  std::vector<std::string>& journal() { return Recorder::journal(); }
  Runtime runtime;
  // Declared after runtime because it is built from a reference to it; members are destroyed in
  // reverse order, so the runtime also outlives the manager.
  SceneManager scenes{runtime};
};

// Preparation that takes `frames` background slices.
class SlowScene : public PreparedScene {
 public:
  // `frames` must be above zero, since progress() divides by it.
  explicit SlowScene(int frames) : frames_(frames) {}
  bool advance(bool whole, std::string&) override {
    // A whole load finishes in one call; a background load adds one slice per call. With 4 frames
    // the progress goes 0.25, 0.5, 0.75, 1.
    done_ = whole ? frames_ : done_ + 1;
    return true;
  }
  bool ready() const override { return done_ >= frames_; }
  float progress() const override { return static_cast<float>(done_) / static_cast<float>(frames_); }
  void build(Runtime& r) override { r.createObject("Slow"); }

 private:
  int frames_, done_ = 0;
};

}  // namespace

TEST_F(Scenes, AWholeLoadHappensAtTheEndOfTheFrameItWasAskedIn) {
  // The request is only noted here. The two checks before step() prove that neither the active
  // name nor the objects change in the middle of a frame.
  scenes.loadScene("Code");
  EXPECT_EQ(scenes.activeScene(), "");
  EXPECT_EQ(runtime.find("Made"), nullptr);
  runtime.step();
  EXPECT_EQ(scenes.activeScene(), "Code");
  EXPECT_NE(runtime.find("Made"), nullptr);
  EXPECT_EQ(journal(), (std::vector<std::string>{"create code", "enable code", "start code"}));
}

TEST_F(Scenes, FilesAreRegisteredByNameAndByTheirPath) {
  EXPECT_TRUE(scenes.contains("First"));
  // A path resolves to the registered name, and that name is also what activeScene() reports after
  // a load by path.
  EXPECT_EQ(scenes.resolve("content/scenes/Second.json"), "Second");
  EXPECT_EQ(scenes.pathOf("Second"), "content/scenes/Second.json");
  ASSERT_TRUE(scenes.loadSceneNow("content/scenes/Second.json"));
  EXPECT_EQ(scenes.activeScene(), "Second");
  EXPECT_NE(runtime.find("Three"), nullptr);
}

TEST_F(Scenes, TheOldSceneIsDestroyedBeforeTheNewSceneIsCreated) {
  ASSERT_TRUE(scenes.loadSceneNow("First"));
  // Drops the create, enable and start entries of "First", so that what follows holds only the
  // hooks of the change of scene.
  journal().clear();
  std::vector<std::string> events;
  runtime.addSceneHook(SceneEvent::Unloading, [&] { events.push_back("unloading " + std::to_string(runtime.objectCount())); });
  // Counting both objects and journal entries fixes the moment of each event. "built 2 after 1
  // hooks" means that both new objects exist while "destroy first-one" is still the only entry, so
  // Built comes before any onCreate of the new scene.
  runtime.addSceneHook(SceneEvent::Built, [&] {
    events.push_back("built " + std::to_string(runtime.objectCount()) + " after " + std::to_string(journal().size()) + " hooks");
  });
  runtime.addSceneHook(SceneEvent::Loaded, [&] { events.push_back("loaded " + scenes.activeScene()); });
  scenes.loadScene("Second");
  runtime.step();
  // Create and enable run as a pair for one object after the other; the starts wait until both
  // objects are enabled.
  EXPECT_EQ(journal(), (std::vector<std::string>{"destroy first-one", "create second-two", "enable second-two", "create second-three",
                                                 "enable second-three", "start second-two", "start second-three"}));
  EXPECT_EQ(events, (std::vector<std::string>{"unloading 1", "built 2 after 1 hooks", "loaded Second"}));
}

TEST_F(Scenes, PersistentObjectsSurviveALoad) {
  ASSERT_TRUE(scenes.loadSceneNow("First"));
  Object* keeper = runtime.createObject("Keeper");
  runtime.keepOnLoad(keeper);
  // The raw pointer would stay non-null even if the object were destroyed, so survival is checked
  // through the Ref.
  Ref<Object> kept(keeper);
  ASSERT_TRUE(scenes.loadSceneNow("Second"));
  EXPECT_TRUE(kept);
  EXPECT_EQ(runtime.find("One"), nullptr);
}

TEST_F(Scenes, AMissingSceneLogsTheFixedMessageAndTheGameCarriesOn) {
  ASSERT_TRUE(scenes.loadSceneNow("First"));
  log::Capture capture;
  scenes.loadScene("Attic");
  auto load = scenes.loadSceneInBackground("Cellar");
  runtime.step();
  // One message for each request, the whole load and the background load. The background request
  // still returns a load object, which ends up both done and failed.
  EXPECT_EQ(capture.count("Escene Not Found"), 2);
  EXPECT_TRUE(load->isDone());
  EXPECT_TRUE(load->failed());
  EXPECT_EQ(scenes.activeScene(), "First");
  EXPECT_NE(runtime.find("One"), nullptr);
  EXPECT_FALSE(scenes.loadSceneNow("Attic"));
}

TEST_F(Scenes, ABadFileIsRefusedWholeAndTheCurrentSceneStays) {
  ASSERT_TRUE(scenes.loadSceneNow("First"));
  journal().clear();
  log::Capture capture;
  // The file is checked before the old scene is touched, which is why "One" is still there and the
  // journal stays empty.
  scenes.loadScene("Broken");
  runtime.step();
  EXPECT_TRUE(capture.contains("content/scenes/Broken.json: object 0 \"Two\": component \"Recorder\": field \"label\": expected a string, got a number"));
  EXPECT_EQ(scenes.activeScene(), "First");
  EXPECT_NE(runtime.find("One"), nullptr);
  EXPECT_TRUE(journal().empty());  // nothing destroyed, nothing created
}

TEST_F(Scenes, InOneFrameAWholeLoadWinsOverABackgroundLoad) {
  // One background load is asked for before the whole load and one after it, so the result can't
  // depend on the order of the calls.
  auto background = scenes.loadSceneInBackground("First");
  scenes.loadScene("Second");
  auto later = scenes.loadSceneInBackground("Code");
  runtime.step();
  EXPECT_EQ(scenes.activeScene(), "Second");
  EXPECT_TRUE(background->isDone() && background->failed());
  EXPECT_TRUE(later->isDone() && later->failed());
  // The extra frames show that neither of the dropped loads becomes active later.
  runtime.stepFrames(3);
  EXPECT_EQ(scenes.activeScene(), "Second");
}

TEST_F(Scenes, OfTwoLoadsOfOneKindInOneFrameTheLastWins) {
  scenes.loadScene("First");
  scenes.loadScene("Code");
  runtime.step();
  EXPECT_EQ(scenes.activeScene(), "Code");
  EXPECT_EQ(runtime.find("One"), nullptr);

  auto a = scenes.loadSceneInBackground("First");
  auto b = scenes.loadSceneInBackground("Second");
  runtime.stepFrames(5);
  // The request that was replaced is marked as failed, so its holder can tell that "First" will
  // not come; only the last one succeeds.
  EXPECT_TRUE(a->failed());
  EXPECT_TRUE(b->isDone());
  EXPECT_FALSE(b->failed());
  EXPECT_EQ(scenes.activeScene(), "Second");
}

TEST_F(Scenes, ABackgroundLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
  scenes.registerScene("Slow", "", [] { return std::make_unique<SlowScene>(4); });
  ASSERT_TRUE(scenes.loadSceneNow("First"));
  // The `false` holds back activation: the scene may be prepared but not built.
  auto load = scenes.loadSceneInBackground("Slow", false);
  std::vector<float> seen;
  for (int i = 0; i < 8; ++i) {
    runtime.step();
    seen.push_back(load->progress());
    EXPECT_EQ(runtime.find("Slow"), nullptr) << "created before activation";
    EXPECT_FALSE(load->isDone());
  }
  // While it is held, the load shows nine tenths of the scene's own progress: 1/4 x 0.9 = 0.225,
  // 2/4 x 0.9 = 0.45, and 0.9 from the fourth frame on.
  const float expected[] = {0.225f, 0.45f, 0.675f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f};
  for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-6) << "frame " << i;
  EXPECT_EQ(scenes.activeScene(), "First");
  // Permission alone changes nothing; the next step builds the scene, removes "First" and takes
  // the progress from 0.9 to 1.
  load->setAllowActivation(true);
  runtime.step();
  EXPECT_TRUE(load->isDone());
  EXPECT_FALSE(load->failed());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(scenes.activeScene(), "Slow");
  EXPECT_NE(runtime.find("Slow"), nullptr);
  EXPECT_EQ(runtime.find("One"), nullptr);
}

TEST_F(Scenes, AFileLoadedInTheBackgroundIsCheckedOverSeveralFrames) {
  scenes.registerScene("SecondSliced", "", [] {
    return prepareSceneFile(kFixtures + "/scenes/Second.json", "Second.json", {}, 1);
  });
  auto load = scenes.loadSceneInBackground("SecondSliced");
  std::vector<float> seen;
  // The limit of 10 frames turns a load that never finishes into a failed check instead of an
  // endless loop.
  while (!load->isDone() && seen.size() < 10) {
    runtime.step();
    seen.push_back(load->progress());
  }
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_LT(seen[0], seen[1]);
  EXPECT_FLOAT_EQ(seen[2], 1.0f);
  EXPECT_EQ(scenes.activeScene(), "SecondSliced");
  // The reference to the friend object is already filled in when onCreate runs, even though the
  // file was read in slices.
  EXPECT_TRUE(runtime.find("Two")->getComponent<Recorder>()->sawFriendAtCreate);
}

TEST_F(Scenes, ALoadAskedFromAHookOfALoadWaitsForTheNextFrame) {
  // The hook asks for "Second" only while "First" is active; without that test the Loaded event of
  // "Second" would ask for it again.
  int id = runtime.addSceneHook(SceneEvent::Loaded, [&] {
    if (scenes.activeScene() == "First") scenes.loadScene("Second");
  });
  scenes.loadScene("First");
  runtime.step();
  EXPECT_EQ(scenes.activeScene(), "First");
  runtime.step();
  EXPECT_EQ(scenes.activeScene(), "Second");
  runtime.removeSceneHook(id);
}
