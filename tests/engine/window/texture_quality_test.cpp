// The quality settings as the backend draws with them: texture sampling and anti-aliasing.
#include "tests/engine/window/offscreen_fixture.h"

#include "engine/render/quality.h"
#include "engine/render/render_world.h"
#include "engine/render/shader.h"

using namespace engine;
using engine::testing::OffscreenTest;

namespace {

class TextureQualityTest : public OffscreenTest {
 protected:
  void TearDown() override {
    QualitySettings::resetDefaults();
    OffscreenTest::TearDown();
  }
  // Columns one texel wide, black and white, magnified over the whole frame.
  void stripes() {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        std::uint8_t v = x % 2 ? 255 : 0;
        rgba.insert(rgba.end(), {v, v, v, 255});
      }
    auto texture = std::make_shared<Texture>();
    texture->setPixels(32, 32, std::move(rgba));
    texture->setFilterMode(FilterMode::Trilinear);
    RenderWorld::of(*rt).settings().ambientLight = Color::white();
    camera({0, 0, -1}, {}, 60);
    auto unlit = std::make_shared<Shader>("Unlit", std::map<std::string, std::string, std::less<>>{{"RenderType", "Opaque"}});
    Object* plane = cube({0, 0, 0}, {1.2f, 1.2f, 0.01f}, Color::white(), unlit);
    plane->getComponent<MeshRenderer>()->sharedMaterial()->setMainTexture(texture);
  }
  // Darkest to brightest across the middle row.
  float contrast() {
    Picture image = frame();
    float lo = 1, hi = 0;
    for (int x = kWidth / 4; x < kWidth * 3 / 4; ++x) {
      float b = brightness(image.at(x, kHeight / 2));
      lo = std::min(lo, b);
      hi = std::max(hi, b);
    }
    return hi - lo;
  }
};

TEST_F(TextureQualityTest, TheTextureMipmapLimitDrawsFromASmallerLevel) {
  stripes();
  EXPECT_GT(contrast(), 0.5f);  // full resolution: the stripes show
  QualitySettings::setGlobalTextureMipmapLimit(3);
  EXPECT_LT(contrast(), 0.1f);  // an eighth: the stripes have averaged to grey
  QualitySettings::setGlobalTextureMipmapLimit(0);
  EXPECT_GT(contrast(), 0.5f);
}

}  // namespace

namespace {

class AntiAliasingTest : public OffscreenTest {
 protected:
  void TearDown() override {
    QualitySettings::resetDefaults();
    OffscreenTest::TearDown();
  }
  // Pixels neither the white square nor the black behind it: the blended edge.
  int edgePixels() {
    Picture image = frame();
    int between = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        float b = brightness(image.at(x, y));
        between += b > 0.1f && b < 0.9f;
      }
    return between;
  }
};

TEST_F(AntiAliasingTest, MultisamplingBlendsTheEdgesOfWhatTheCamerasDraw) {
  RenderWorld::of(*rt).settings().ambientLight = Color::white();
  camera({0, 0, -3}, {}, 60);
  auto unlit = std::make_shared<Shader>("Unlit", std::map<std::string, std::string, std::less<>>{{"RenderType", "Opaque"}});
  cube({0, 0, 0}, {1, 1, 0.01f}, Color::white(), unlit)->transform().setEulerAngles({0, 0, 30});
  EXPECT_EQ(edgePixels(), 0);  // hard edges
  QualitySettings::setAntiAliasing(4);
  EXPECT_GT(edgePixels(), 10);
  QualitySettings::setAntiAliasing(0);
  EXPECT_EQ(edgePixels(), 0);
}

}  // namespace
