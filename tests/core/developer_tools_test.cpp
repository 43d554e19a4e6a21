/*
 * Tests two helpers: a component that takes numbered screenshots on a key press, and a function
 * that loads a PNG file into a texture. The screenshots go to a handler that only notes file name
 * and scale, while the loader works on real files in a temporary folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/ad_hoc_screenshots.h"
#include "core/utils.h"
#include "engine/input/input.h"
#include "engine/render/screen_capture.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/window/picture.h"
#include "tests/engine/platform/test_support.h"

using namespace game;

TEST(AdHocScreenshots, EachPressOfZSavesTheNextNumberedPictureAtFiveTimesTheScreen) {
  std::vector<std::pair<std::string, int>> captures;
  // The handler refers to the local list, so it is removed again before the test ends.
  engine::ScreenCapture::setHandler([&](const std::string& file, int superSize, int) {
    captures.emplace_back(std::filesystem::path(file).filename().string(), superSize);
    return true;
  });
  engine::Runtime rt;
  engine::Input& input = engine::Input::of(rt);
  rt.createObject("Screenshots")->addComponent<AdHocScreenshots>();
  // Three presses over nine frames must give exactly three captures, numbered from 0.
  for (int press = 0; press < 3; ++press) {
    input.injectKey(engine::KeyCode::Z, true);
    rt.step();
    input.injectKey(engine::KeyCode::Z, false);
    rt.stepFrames(2);  // held or released frames take no picture
  }
  engine::ScreenCapture::setHandler(nullptr);
  EXPECT_EQ(captures, (std::vector<std::pair<std::string, int>>{{"room_0.png", 5}, {"room_1.png", 5}, {"room_2.png", 5}}));
}

TEST(Utils, LoadPNGReadsAPictureIntoANewTextureAndNothingOtherwise) {
  platform_test::TempDir folder;
  engine::Picture picture;
  picture.width = 3;
  picture.height = 2;
  // Four bytes per pixel, 24 in all.
  picture.rgba.assign(3 * 2 * 4, 200);
  ASSERT_TRUE(engine::writePng(folder / "mask.png", picture));
  std::ofstream(folder / "broken.png") << "not a picture";

  auto texture = Diderivud::Utils::LoadPNG((folder / "mask.png").string());
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 3);
  EXPECT_EQ(texture->height(), 2);
  EXPECT_EQ(Diderivud::Utils::LoadPNG((folder / "missing.png").string()), nullptr);
  // Starts after the missing file was tried, so the lines it holds come from the broken one.
  engine::log::Capture capture;
  EXPECT_EQ(Diderivud::Utils::LoadPNG((folder / "broken.png").string()), nullptr);
  EXPECT_FALSE(capture.lines().empty()) << "the bad picture is reported";
}
