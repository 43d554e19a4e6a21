/*
 * Checks the process-wide quality and screen settings and the life of a texture: how values are
 * applied, corrected or refused, and what is logged when that happens. The settings are static, so
 * the fixture puts the defaults back after each test, and the numbers expected at the start of a
 * test rely on that.
 */
#include <gtest/gtest.h>

#include "engine/render/quality.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/log.h"

using namespace engine;

namespace {

class DeviceSettings : public ::testing::Test {
 protected:
  void TearDown() override {
    QualitySettings::resetDefaults();
    Screen::resetDefaults();
  }
};

}  // namespace

TEST_F(DeviceSettings, AQualityLevelAppliesAllItsValuesAtOnce) {
  EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"}));
  QualitySettings::setLevel(5);
  EXPECT_EQ(QualitySettings::level(), 5);
  EXPECT_EQ(QualitySettings::vSyncCount(), 1);
  EXPECT_EQ(QualitySettings::antiAliasing(), 4);
  EXPECT_EQ(QualitySettings::globalTextureMipmapLimit(), 0);
  EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::All);
  EXPECT_EQ(QualitySettings::shadowResolution(), ShadowResolution::VeryHigh);
  // Moving from the highest level to the lowest shows that values of the old level do not linger.
  QualitySettings::setLevel(0);
  EXPECT_EQ(QualitySettings::globalTextureMipmapLimit(), 3);
  EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::Disable);

  log::Capture capture;
  // There are six names, so the levels run from 0 to 5. A level outside them is refused and the
  // current one, 0, stays.
  QualitySettings::setLevel(6);
  EXPECT_EQ(QualitySettings::level(), 0);
  EXPECT_TRUE(capture.contains("Quality level 6 does not exist"));
  // An unsupported sample count is lowered to one that exists: 3 becomes 2.
  QualitySettings::setAntiAliasing(3);
  EXPECT_EQ(QualitySettings::antiAliasing(), 2);
  // Limits given in the wrong order are sorted, so the minimum cannot end up above the maximum.
  QualitySettings::setAnisotropicLimits(16, 4);
  EXPECT_EQ(QualitySettings::anisotropicMinLevel(), 4);
  EXPECT_EQ(QualitySettings::anisotropicMaxLevel(), 16);

  ShadowResolution r{};
  EXPECT_TRUE(parseShadowResolution("VeryHigh", r));
  EXPECT_EQ(shadowResolutionName(r), "VeryHigh");
  EXPECT_FALSE(parseShadowResolution("Ultra", r));
}

TEST_F(DeviceSettings, ResolutionRequestsApplyHeadlessOrGoToTheBackend) {
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::height(), 720);
  // No handler is set yet, so the request takes effect at once.
  Screen::setResolution(1920, 1080, true);
  EXPECT_EQ(Screen::currentResolution(), (Resolution{1920, 1080, 60}));
  EXPECT_TRUE(Screen::fullScreen());

  int asked = 0;
  // From here on setResolution only passes the request on, and the size changes when report is
  // called. The handler refers to a local variable, so it must not be called after this test
  // returns.
  Screen::setResolutionHandler([&](int w, int, bool) { asked = w; });
  Screen::setResolution(1280, 720, false);
  EXPECT_EQ(asked, 1280);
  EXPECT_EQ(Screen::width(), 1920) << "the backend reports the outcome";
  Screen::report(1280, 720, false);
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_FALSE(Screen::fullScreen());

  log::Capture capture;
  Screen::setSleepTimeout(Screen::kNeverSleep);
  EXPECT_EQ(Screen::sleepTimeout(), Screen::kNeverSleep);
  // A negative value that is not one of the named constants falls back to the system setting, with
  // a warning.
  Screen::setSleepTimeout(-7);
  EXPECT_EQ(Screen::sleepTimeout(), Screen::kSystemSetting);
  Screen::setSize(0, 0);
  EXPECT_EQ(Screen::width(), 1) << "a zero-sized screen would divide by zero in every camera";
  // The two warnings come from the timeout of -7 and the size of 0 x 0; the valid timeout logs
  // nothing.
  EXPECT_EQ(capture.count("Screen"), 2);
}

TEST_F(DeviceSettings, RenderTexturesReleaseAndRecreate) {
  auto tex = RenderTexture::make(80, 45, 16);
  tex->setFilterMode(FilterMode::Point);
  EXPECT_FALSE(tex->isCreated());
  tex->create();
  EXPECT_TRUE(tex->isCreated());
  tex->setSize(160, 90);
  EXPECT_FALSE(tex->isCreated()) << "a new size needs a new picture";
  // Releasing a texture that is not created, or doing it twice, does nothing harmful, and size and
  // depth bits stay for the next create.
  tex->release();
  tex->release();
  EXPECT_EQ(tex->width(), 160);
  EXPECT_EQ(tex->depthBits(), 16);

  log::Capture capture;
  // A 2 x 2 picture takes 2 * 2 * 4 = 16 bytes, so 3 are refused. The 1 x 1 picture below brings
  // its 4 bytes and also changes the texture's size.
  EXPECT_FALSE(tex->setPixels(2, 2, std::vector<std::uint8_t>(3)));
  EXPECT_TRUE(capture.contains("pixels refused"));
  Texture plain(2, 1);
  EXPECT_TRUE(plain.setPixels(1, 1, {255, 0, 0, 255}));
  EXPECT_EQ(plain.width(), 1);
}
