// Pictures of a run: the recorder's scene-start and asked-for pictures, and the script command.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "app/screenshot_moments.h"
#include "app/screenshots.h"
#include "core/message_bus.h"
#include "engine/ui/text.h"
#include "level/blackouts.h"
#include "level/level_events.h"
#include "level/revive_manager.h"
#include "app/script_runner.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/window/game_window.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Registered under the same name it sets active, so the pictures of this scene come out as
// "scene-Red". The camera clears to plain red, which gives the offscreen window a frame to save
// without any other object.
void buildRed(Runtime& rt) {
  rt.setActiveScene("Red");
  auto* c = rt.createObject("Camera")->addComponent<Camera>();
  c->setClearMode(ClearMode::SolidColor);
  c->setBackgroundColor({1, 0, 0, 1});
}

// Each test gets its own runtime, scene manager, small offscreen window and folder. Recorders are
// locals of the test bodies, so they are gone before TearDown drops the window their shooter draws
// with.
class ScreenshotsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::resetDefaults();
    WindowOptions options;
    options.offscreen = true;
    options.width = 64;
    options.height = 36;
    std::string error;
    device = GameWindow::open(options, error);
    ASSERT_NE(device, nullptr) << error;
    // One folder per test: ctest runs them side by side.
    folder = fs::temp_directory_path() / (std::string("horror_screenshots_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(::getpid()));
    // Leftovers of an earlier run would make the file checks pass falsely. The folder is only
    // removed here, not created, so a test that writes into it by itself has to create it first.
    fs::remove_all(folder);
    scenes.registerScene("Red", buildRed);
    scenes.registerScene("Other", [](Runtime& rt) { rt.setActiveScene("Other"); });
  }
  void TearDown() override {
    device.reset();
    fs::remove_all(folder);
    Screen::resetDefaults();
  }
  // The returned function holds this fixture by pointer and reads device and runtime when it is
  // called, not when it is made. It hands back the result of the capture.
  app::ScreenshotRecorder::Shooter shooter() {
    return [this](const fs::path& file) { return device->captureToFile(runtime, file); };
  }

  Runtime runtime;
  // Built from runtime, so it has to stay declared after it.
  SceneManager scenes{runtime};
  std::unique_ptr<GameWindow> device;
  fs::path folder;
};

}  // namespace

// Follows one recorder through three scene starts. The numbers in the file names run on across
// scenes and follow the order in which pictures are taken, not the order in which they fall due.
TEST_F(ScreenshotsTest, EachSceneStartIsTakenOnceItHasFadedInAndMomentsAtTheEndOfTheirFrame) {
  app::ScreenshotRecorder recorder(runtime, folder / "run", shooter());
  scenes.loadSceneNow("Red");
  runtime.stepFrames(60);  // one second: still fading in
  EXPECT_TRUE(recorder.files().empty());
  recorder.request("first bag");
  runtime.step();
  // With the 61 frames before, the scene has now run 131 frames, enough for its own picture. The
  // bag was asked for at frame 60 and taken in the next step, so it gets number 01 and the scene
  // 02.
  runtime.stepFrames(70);
  ASSERT_EQ(recorder.files().size(), 2u);
  EXPECT_EQ(recorder.files()[0].filename(), "01-first-bag.png");
  EXPECT_EQ(recorder.files()[1].filename(), "02-scene-Red.png");
  for (const fs::path& f : recorder.files()) EXPECT_TRUE(fs::exists(f));

  // A scene left before its picture is due is pictured as it stands when it goes.
  scenes.loadSceneNow("Other");
  // 30 frames are fewer than the 60 after which Red still had no picture, so 03 can come only from
  // the scene being left.
  runtime.stepFrames(30);
  scenes.loadSceneNow("Red");
  runtime.stepFrames(130);
  ASSERT_EQ(recorder.files().size(), 4u);
  EXPECT_EQ(recorder.files()[2].filename(), "03-scene-Other.png");
  EXPECT_EQ(recorder.files()[3].filename(), "04-scene-Red.png");
}

// Characters that could form a path turn into dashes one for one: the six of "../../" give six
// dashes, and the slash after "etc" gives one more. An empty label gets a fixed name and a long
// one is cut to 60 characters.
TEST_F(ScreenshotsTest, LabelsBecomePlainFileNames) {
  EXPECT_EQ(app::ScreenshotRecorder::fileLabel("scene-Mansion"), "scene-Mansion");
  EXPECT_EQ(app::ScreenshotRecorder::fileLabel("../../etc/passwd"), "------etc-passwd");
  EXPECT_EQ(app::ScreenshotRecorder::fileLabel(""), "picture");
  EXPECT_EQ(app::ScreenshotRecorder::fileLabel(std::string(200, 'a')).size(), 60u);
}

TEST_F(ScreenshotsTest, TheScriptCommandSavesTheFrame) {
  scenes.loadSceneNow("Red");
  std::ostringstream out, err;
  app::ScriptRunner runner(runtime, scenes, out, err);
  // Counts the calls of the callback given to the command. It is compared before the failing
  // script runs, so the 1 belongs to the one good screenshot.
  int ensured = 0;
  app::addScreenshotCommand(runner, [&] { ++ensured; });
  fs::create_directories(folder);
  fs::path file = folder / "shot.png";
  EXPECT_EQ(runner.run("wait 2 frames\nscreenshot " + file.string() + "\n", "shot.txt"), 0) << err.str();
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(ensured, 1);
  // A wrong extension makes the script fail with 1 and a message, where the good script returned
  // 0.
  EXPECT_EQ(runner.run("screenshot shot.jpg\n", "bad.txt"), 1);
  EXPECT_NE(err.str().find("must end in .png"), std::string::npos);
}

TEST_F(ScreenshotsTest, TheRunsMomentsAreHeardOnTheMessageBusThroughSceneChanges) {
  using game::Messages;
  using game::MessageBus;
  // The recorder comes first because moments keeps working through it; as locals they are
  // destroyed in the opposite order.
  app::ScreenshotRecorder recorder(runtime, folder, shooter());
  app::GameMoments moments(runtime, recorder);
  scenes.loadSceneNow("Red");
  auto names = [&] {
    std::vector<std::string> out;
    for (const fs::path& f : recorder.files()) out.push_back(f.filename().string());
    return out;
  };

  // Posted before the scene has run a frame. No picture may come of it, and it must not use up the
  // one for the later sight, which becomes 03.
  MessageBus::Post(Messages::GHOST_VISION, true);  // the level-start flash
  MessageBus::Post(Messages::MONEY_BAG_FOUND);
  runtime.step();
  MessageBus::Post(Messages::MONEY_BAG_FOUND);  // only the first bag
  runtime.stepFrames(130);
  MessageBus::Post(Messages::GHOST_VISION, true);
  runtime.step();
  EXPECT_EQ(names(), (std::vector<std::string>{"01-first-bag.png", "02-scene-Red.png", "03-monster-sight.png"}));

  // The bus is emptied when a scene ends; the next scene is still heard.
  MessageBus::ClearAll();
  // Loading after the bus was cleared is the point: the death and the win below are pictured only
  // if the listeners were added again.
  scenes.loadSceneNow("Red");
  MessageBus::Post(Messages::DEATH);
  runtime.stepFrames(30);
  EXPECT_EQ(recorder.files().size(), 3u);  // a second after the death
  // 70 frames since the death, so its delayed picture is due, while the win is taken in the very
  // next step. The scene is then 71 frames old, too young for a picture of its own, which keeps
  // the count at five.
  runtime.stepFrames(40);
  MessageBus::Post(Messages::WIN);
  runtime.step();
  auto all = names();
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all[3], "04-death.png");
  EXPECT_EQ(all[4], "05-escape.png");
  for (const fs::path& f : recorder.files()) EXPECT_TRUE(fs::exists(f));
}

TEST_F(ScreenshotsTest, TheReviveWindowIsPicturedOnceWhenItOpens) {
  app::ScreenshotRecorder recorder(runtime, folder, shooter());
  app::GameMoments moments(runtime, recorder);
  scenes.registerScene("Level", [](Runtime& rt) { rt.createObject("Revive Window")->addComponent<game::ReviveManager>(); });
  scenes.loadSceneNow("Level");
  auto* revive = runtime.findObjectOfType<game::ReviveManager>();
  ASSERT_TRUE(revive);
  // The whole test runs ten frames, well short of a scene-start picture, so the single file
  // expected at the end can only be the window's.
  runtime.stepFrames(3);
  EXPECT_TRUE(recorder.files().empty());
  revive->isOpen = true;
  runtime.stepFrames(3);
  revive->isOpen = false;
  runtime.step();
  revive->isOpen = true;  // opened again after a revive: the first picture is enough
  runtime.stepFrames(3);
  ASSERT_EQ(recorder.files().size(), 1u);
  EXPECT_EQ(recorder.files()[0].filename(), "01-revive-window.png");
}

TEST_F(ScreenshotsTest, TheFirstBlackoutAndTheFirstLitChaseWarningArePicturedOnce) {
  app::ScreenshotRecorder recorder(runtime, folder, shooter());
  app::GameMoments moments(runtime, recorder);
  scenes.registerScene("Dark", [](Runtime& rt) {
    rt.createObject("Blackout")->addComponent<game::BlackoutManager>();
    // A tiny named texture is enough to give the handler a lightmap for the dark state.
    auto map = std::make_shared<Texture>(2, 2);
    map->setName("Off_0");
    rt.createObject("Lightmaps")->addComponent<game::LightmapBlackoutHandler>()->LightmapsOff = {map};
    auto* label = rt.createObject("Run")->addComponent<Text>();
    label->setEnabled(false);
    rt.createObject("Warning")->addComponent<game::Blink>()->run = label;
  });
  scenes.loadSceneNow("Dark");
  runtime.stepFrames(3);
  EXPECT_TRUE(recorder.files().empty()) << "the level starts lit";
  // Two full rounds of dark and light, each state lasting one frame. The count of one further down
  // shows that the second blackout added nothing.
  for (int i = 0; i < 2; ++i) {
    game::BlackoutManager::Instance()->Off();
    runtime.step();
    game::BlackoutManager::Instance()->On();
    runtime.step();
  }
  // The message alone is not the moment: the label starts disabled, and the picture waits until
  // the warning has switched it on.
  game::MessageBus::Post(game::Messages::CHASE, true);
  runtime.stepFrames(3);
  EXPECT_EQ(recorder.files().size(), 1u) << "the warning is not lit yet";
  runtime.stepFrames(60);  // the warning lights half a second into the chase; the scene's own picture is later
  ASSERT_EQ(recorder.files().size(), 2u);
  EXPECT_EQ(recorder.files()[0].filename(), "01-blackout.png");
  EXPECT_EQ(recorder.files()[1].filename(), "02-chase-warning.png");
}
