// The custom Krasue's mask editor: the pan and pinch gestures, and the mask file that a crash
// while saving never leaves half written.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "core/custom_krasue_settings.h"
#include "engine/platform/files.h"
#include "engine/scene/runtime.h"
#include "engine/window/picture.h"
#include "meta/custom_krasue.h"

namespace game::test {
namespace {

using engine::Touch;
using engine::TouchPhase;

// Checks the mask editor in three layers: touches fed to MaskGestures for one step, the placement
// arithmetic of UVConfig, and pictures saved through CustomKrasue. The gesture cases are plain
// data, each with a state before, one frame of touches and the state expected after. The file
// tests redirect CustomKrasueSettings to a fresh temporary folder and put the path back
// afterwards. The last of them forks children that share that folder and are killed in the middle
// of their work.
Touch finger(int id, TouchPhase phase, engine::Vec2 at, engine::Vec2 delta = {}) {
  Touch t;
  t.fingerId = id;
  t.phase = phase;
  t.position = at;
  t.deltaPosition = delta;
  return t;
}

TEST(MaskGestures, PanAndPinchFollowTheFingersThenWrapAndClamp) {
  struct Case {
    const char* what;
    // The third and fourth values are xTrans and yTrans, and the last is the remembered touch
    // position. Drags are measured from that position: the pan cases leave deltaPosition at zero
    // and still expect movement.
    MaskGestures before;
    std::vector<Touch> touches;
    float frameTime, aspect;
    float xTrans, yTrans, xScale, yScale;
  };
  const float f60 = 1.0f / 60;
  // A pinch compares the finger distance now with the distance before the deltas. In the small
  // pinch the fingers are at 0 and 160 and came from 30 and 130, so the distance grew from 100 to
  // 160: 60 * 0.05 * -0.2 = -0.6, and the scale goes from 1 to 0.4. The two large pinches
  // overshoot and stop at 0.2 and 5, and yScale is then xScale * aspect, as in 0.2 * 2 = 0.4.
  const Case cases[] = {
      {"a 100 px drag right over one frame at 60 fps moves the mask by -0.1",
       {1, 1, 0.5f, 0.5f, {100, 100}}, {finger(0, TouchPhase::Moved, {200, 100})}, f60, 1, 0.4f, 0.5f, 1, 1},
      {"a drag up moves it down", {1, 1, 0.5f, 0.5f, {100, 100}}, {finger(0, TouchPhase::Moved, {100, 200})}, f60, 1,
       0.5f, 0.4f, 1, 1},
      {"-0.05 wraps to 0.95", {1, 1, 0.05f, 0.5f, {100, 100}}, {finger(0, TouchPhase::Moved, {200, 100})}, f60, 1,
       0.95f, 0.5f, 1, 1},
      {"1.05 wraps to 0.05", {1, 1, 0.95f, 0.5f, {200, 100}}, {finger(0, TouchPhase::Moved, {100, 100})}, f60, 1,
       0.05f, 0.5f, 1, 1},
      {"a touch that begins only remembers where", {1, 1, 0.5f, 0.5f, {0, 0}},
       {finger(0, TouchPhase::Began, {300, 300})}, f60, 1, 0.5f, 0.5f, 1, 1},
      {"spreading the fingers shrinks the mask down to 0.2, yScale follows the aspect", {1, 1, 0.5f, 0.5f, {}},
       {finger(0, TouchPhase::Moved, {0, 0}, {-500, 0}), finger(1, TouchPhase::Moved, {1100, 0}, {500, 0})}, f60, 2,
       0.5f, 0.5f, 0.2f, 0.4f},
      {"closing them grows it up to 5", {1, 1, 0.5f, 0.5f, {}},
       {finger(0, TouchPhase::Moved, {500, 0}, {500, 0}), finger(1, TouchPhase::Moved, {600, 0}, {-500, 0})}, 0.1f,
       0.5f, 0.5f, 0.5f, 5, 2.5f},
      {"a small pinch scales by distance change * time * -0.2", {1, 1, 0.5f, 0.5f, {}},
       {finger(0, TouchPhase::Moved, {0, 0}, {-30, 0}), finger(1, TouchPhase::Moved, {160, 0}, {30, 0})}, 0.05f, 1,
       0.5f, 0.5f, 0.4f, 0.4f},
      {"a pinch with one finger still does nothing", {1, 1, 0.5f, 0.5f, {}},
       {finger(0, TouchPhase::Stationary, {0, 0}), finger(1, TouchPhase::Moved, {1100, 0}, {500, 0})}, f60, 1, 0.5f,
       0.5f, 1, 1},
  };
  for (const Case& c : cases) {
    // step() changes the state in place, so it works on a copy of the const case.
    MaskGestures g = c.before;
    g.step(c.touches, c.frameTime, c.aspect);
    EXPECT_NEAR(g.xTrans, c.xTrans, 1e-5) << c.what;
    EXPECT_NEAR(g.yTrans, c.yTrans, 1e-5) << c.what;
    EXPECT_NEAR(g.xScale, c.xScale, 1e-5) << c.what;
    EXPECT_NEAR(g.yScale, c.yScale, 1e-5) << c.what;
  }
}

TEST(MaskGestures, ThePlacementCentresTheScaledPicture) {
  UVConfig c;
  // The expected offsets equal translation + (1 - scale) / 2: 0.25 - 0.5 = -0.25 across and 0.5 -
  // 1.5 = -1 down.
  c.Set(0.25f, 0.5f, 2, 4);
  EXPECT_FLOAT_EQ(c.GetOffset().x, -0.25f);
  EXPECT_FLOAT_EQ(c.GetOffset().y, -1);
  EXPECT_FLOAT_EQ(c.GetScale().y, 4);
}

// All four channels, alpha included, get the same shade, so any byte tells which picture it came
// from. The cast makes the product a size_t calculation instead of an int one.
engine::Picture solid(int size, std::uint8_t shade) {
  engine::Picture p;
  p.width = p.height = size;
  p.rgba.assign(static_cast<std::size_t>(size) * size * 4, shade);
  return p;
}

struct MaskFile : ::testing::Test {
  std::filesystem::path folder;
  engine::Runtime runtime;
  // Declared after runtime because its initialiser creates the object there.
  CustomKrasue* editor = runtime.createObject("Custom Krasue")->addComponent<CustomKrasue>();
  MaskFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "horror-mask-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so the pattern has to be a mutable string.
    folder = ::mkdtemp(pattern.data());
    CustomKrasueSettings::ResetPath((folder / CustomKrasueSettings::filename).string());
  }
  ~MaskFile() override {
    CustomKrasueSettings::ResetPath();
    std::error_code ec;
    // The error_code overload reports failure without throwing, which matters in a destructor.
    std::filesystem::remove_all(folder, ec);
  }
};

TEST_F(MaskFile, ASavedPictureReadsBackAndAFailedSaveKeepsTheOldOne) {
  ASSERT_TRUE(editor->SaveCustomKrasueTextureToFile(solid(8, 200)));
  auto bytes = engine::readFile(CustomKrasueSettings::Path());
  ASSERT_TRUE(bytes.ok());
  engine::Picture back;
  std::string error;
  ASSERT_TRUE(engine::decodePicture({bytes.bytes.begin(), bytes.bytes.end()}, back, error)) << error;
  EXPECT_EQ(back.width, 8);
  EXPECT_EQ(back.rgba[0], 200);

  // A picture of zero size is refused. Comparing all the bytes afterwards shows that the refusal
  // did not touch the file.
  EXPECT_FALSE(editor->SaveCustomKrasueTextureToFile(engine::Picture{}));
  EXPECT_EQ(engine::readFile(CustomKrasueSettings::Path()).bytes, bytes.bytes);
}

// A child saves two masks in turn until it is killed at a random moment; the file then holds one
// of them whole, never a mix or a truncated picture.
TEST_F(MaskFile, AKillWhileSavingLeavesAWholePicture) {
  // A fixed seed repeats the same delays in each run, though where a kill lands still depends on
  // scheduling.
  std::mt19937 rng(7);
  // The rounds share one file, so once a save has completed, later children overwrite an existing
  // mask.
  for (int round = 0; round < 40; ++round) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child must leave through _exit: returning from the test would run the fixture's
    // destructor and delete the folder the parent still uses.
    if (pid == 0) {
      const engine::Picture a = solid(96, 10), b = solid(96, 250);
      // The deadline ends the child by itself should the parent stop before killing it.
      auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      for (int i = 0; std::chrono::steady_clock::now() < until; ++i) editor->SaveCustomKrasueTextureToFile(i % 2 ? a : b);
      ::_exit(0);
    }
    // Between 2 ms and just under 32 ms.
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + rng() % 30000));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    auto bytes = engine::readFile(CustomKrasueSettings::Path());
    if (bytes.status == engine::ReadStatus::Missing) continue;  // killed before the first save
    engine::Picture back;
    std::string error;
    ASSERT_TRUE(engine::decodePicture({bytes.bytes.begin(), bytes.bytes.end()}, back, error)) << "round " << round;
    ASSERT_EQ(back.width, 96);
    // The first and last bytes differ if the start of one mask is joined to the end of the other.
    EXPECT_TRUE(back.rgba.front() == back.rgba.back() && (back.rgba[0] == 10 || back.rgba[0] == 250));
  }
}

}  // namespace
}  // namespace game::test
