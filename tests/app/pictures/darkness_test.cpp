// The Mansion's darkness as it is drawn: the distance falloff really changes the picture, far
// pixels tend to the falloff colour, and a blackout frame is darker than a lit one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game_setup.h"
#include "core/game_state.h"
#include "engine/platform/persistence.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/window/game_window.h"
#include "level/blackouts.h"

using namespace engine;

namespace {

struct Shade {
  double luma = 0;
  double red = 0, green = 0;
};

// The mean colour of a rectangle of the picture, fractions of its size from the bottom left.
Shade shadeOf(const Picture& p, double x0, double y0, double x1, double y1) {
  Shade s;
  int n = 0;
  for (int y = static_cast<int>(y0 * p.height); y < static_cast<int>(y1 * p.height); ++y)
    for (int x = static_cast<int>(x0 * p.width); x < static_cast<int>(x1 * p.width); ++x) {
      Color c = p.at(x, y);
      s.luma += 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
      s.red += c.r;
      s.green += c.g;
      ++n;
    }
  if (n) s.luma /= n, s.red /= n, s.green /= n;
  return s;
}

class DarknessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::resetDefaults();
    WindowOptions options;
    options.offscreen = true;
    options.width = 480;
    options.height = 270;
    std::string error;
    device = GameWindow::open(options, error);
    ASSERT_NE(device, nullptr) << error;
    game::GameState::ResetToProcessStart();
    game::GameState::SetTutorialFinished(true);
    app::registerEverything(scenes);
    ASSERT_TRUE(scenes.loadSceneNow("Mansion", &error)) << error;
    // Past the level's fade-in, with the lights as the level starts them; the HUD out of the way.
    runtime.stepFrames(240);
    runtime.find("HUD")->setActive(false);
  }
  void TearDown() override {
    device.reset();
    Screen::resetDefaults();
  }
  Picture draw() { return device->capture(runtime); }
  ShaderGlobals& globals() { return RenderWorld::of(runtime).globals(); }

  Runtime runtime;
  SceneManager scenes{runtime};
  std::unique_ptr<GameWindow> device;
};

}  // namespace

TEST_F(DarknessTest, TheFalloffDarkensTheFarHallTowardsItsColour) {
  // The player looks down the long ground-floor hall: its far end is near the picture's centre,
  // the floor close by at the bottom.
  globals().enableKeyword("TURN_OFF_FALLOFF");
  Picture plain = draw();
  globals().disableKeyword("TURN_OFF_FALLOFF");
  Picture dark = draw();
  Shade farPlain = shadeOf(plain, 0.4, 0.4, 0.6, 0.6), farDark = shadeOf(dark, 0.4, 0.4, 0.6, 0.6);
  EXPECT_LT(farDark.luma, farPlain.luma * 0.8) << "far pixels fade towards black";

  // A red falloff colour: the far end turns red more than the near floor.
  globals().setColor("_FalloffColor", {0.6f, 0, 0, 1});
  globals().setFloat("_DesaturationLevel", 0);
  Picture red = draw();
  Shade farRed = shadeOf(red, 0.4, 0.4, 0.6, 0.6), nearRed = shadeOf(red, 0.3, 0.0, 0.7, 0.12);
  EXPECT_GT(farRed.red - farRed.green, 0.15);
  EXPECT_GT(farRed.red - farRed.green, nearRed.red - nearRed.green);
}

TEST_F(DarknessTest, ABlackoutFrameIsDarkerThanTheLitFrame) {
  Picture lit = draw();
  game::BlackoutManager::Instance()->Off();
  Picture out = draw();
  double litLuma = shadeOf(lit, 0, 0, 1, 1).luma, outLuma = shadeOf(out, 0, 0, 1, 1).luma;
  EXPECT_LT(outLuma, litLuma * 0.6) << litLuma << " lit against " << outLuma;
  game::BlackoutManager::Instance()->On();
  EXPECT_NEAR(shadeOf(draw(), 0, 0, 1, 1).luma, litLuma, 1e-3);
}
