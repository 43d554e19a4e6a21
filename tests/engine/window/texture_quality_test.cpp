// The quality settings as the backend samples textures with them.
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
