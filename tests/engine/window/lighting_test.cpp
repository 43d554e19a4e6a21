// Lights, ambient, fog and baked light, seen through an offscreen frame.
#include "tests/engine/window/offscreen_fixture.h"

#include "engine/render/render_world.h"
#include "engine/render/lightmaps.h"

using namespace engine;
using engine::testing::OffscreenTest;

namespace {

// Starts each test with black ambient light, so whatever a pixel shows comes from something the
// test itself adds.
class LightingTest : public OffscreenTest {
 protected:
  void SetUp() override {
    OffscreenTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function. Without this check the
    // next line would dereference a null rt when no renderer could be opened.
    if (HasFatalFailure()) return;
    RenderWorld::of(*rt).settings().ambientLight = Color::black();
  }
};

}  // namespace

TEST_F(LightingTest, ABoxIsLitOnlyWhereItsLightReaches) {
  // A grey box 4 m in front of the camera, its face 3.75 m away; no ambient light.
  struct Case {
    const char* what;
    LightType type;
    Vec3 position, euler;
    float range;
    bool lit;
  };
  // The box's near face is at z = -0.25, so a point light at z = -2 is 1.75 m from it: a range of
  // 3 reaches it, 1.5 does not. Both spot lights are 2.75 m away with a range of 5, so only their
  // direction tells them apart.
  const Case cases[] = {
      {"point light in range", LightType::Point, {0, 0, -2}, {}, 3, true},
      {"point light short of the box", LightType::Point, {0, 0, -2}, {}, 1.5f, false},
      {"spot light aimed at the box", LightType::Spot, {0, 0, -3}, {0, 0, 0}, 5, true},
      {"spot light aimed away", LightType::Spot, {0, 0, -3}, {0, 180, 0}, 5, false},
      {"directional light, range ignored", LightType::Directional, {0, 50, -50}, {0, 0, 0}, 0.1f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new runtime drops the previous case's camera, box and light. It also drops the ambient
    // colour set in SetUp, which is why the next line sets it again.
    rt = std::make_unique<Runtime>();
    RenderWorld::of(*rt).settings().ambientLight = Color::black();
    camera({0, 0, -4});
    cube({0, 0, 0}, {3, 3, 0.5f}, {0.8f, 0.8f, 0.8f, 1});
    light(c.type, c.position, c.range, 1.5f, c.euler);
    Picture image = frame();
    ASSERT_EQ(image.width, kWidth);
    Color centre = image.at(kWidth / 2, kHeight / 2);
    if (c.lit) EXPECT_GT(brightness(centre), 0.2f);
    else EXPECT_LT(brightness(centre), 0.01f);
    // The corner shows the black background, lit or not.
    EXPECT_LT(brightness(image.at(1, 1)), 0.01f);
  }
}

// With no lights, the picture is ambient times material: 0.5 * 1 for red, 0.5 * 0 for green and
// blue.
TEST_F(LightingTest, AmbientLightAloneShowsTheMaterialColour) {
  RenderWorld::of(*rt).settings().ambientLight = {0.5f, 0.5f, 0.5f, 1};
  camera({0, 0, -4});
  cube({0, 0, 0}, {3, 3, 0.5f}, {1, 0, 0, 1});
  Color centre = frame().at(kWidth / 2, kHeight / 2);
  EXPECT_NEAR(centre.r, 0.5f, 0.02f);
  EXPECT_NEAR(centre.g, 0.0f, 0.02f);
  EXPECT_NEAR(centre.b, 0.0f, 0.02f);
}

TEST_F(LightingTest, FogDarkensTheFarWallMoreThanTheNearOne) {
  // Two equal walls under the same ambient light: the near one fills the left half of the
  // picture, the far one the right half.
  RenderWorld& world = RenderWorld::of(*rt);
  world.settings().ambientLight = {0.8f, 0.8f, 0.8f, 1};
  camera({0, 0, 0});
  // This wall spans x = -3 to 0 and the next one 0 to 50, so they meet at the middle column. The
  // samples at a quarter and three quarters of the width land on one wall each.
  cube({-1.5f, 0, 3}, {3, 6, 0.1f}, Color::white());
  cube({25, 0, 30}, {50, 60, 0.1f}, Color::white());
  // Renders a new frame on each call, so it picks up settings changed since the last one.
  auto sample = [&] {
    Picture image = frame();
    return std::pair{brightness(image.at(kWidth / 4, kHeight / 2)), brightness(image.at(kWidth * 3 / 4, kHeight / 2))};
  };
  auto [nearClear, farClear] = sample();
  EXPECT_NEAR(nearClear, farClear, 0.02f);

  world.settings().fog = true;
  world.settings().fogColor = Color::black();
  world.settings().fogDensity = 0.05f;
  auto [nearFog, farFog] = sample();
  // exp(-(0.05 * 3)^2) = 0.98 near; far, 30 m away, well under half.
  EXPECT_GT(nearFog, nearClear * 0.9f);
  // At 30 m the factor is exp(-(0.05 * 30)^2) = exp(-2.25), about 0.11.
  EXPECT_LT(farFog, farClear * 0.5f);
}

TEST_F(LightingTest, ABlackoutSwapsInDarkLightmapsAndDarkensTheFrame) {
  // Four pixels of four bytes, all set to v: 230 is 0.90 of full brightness and 20 is 0.08, on
  // either side of the bounds checked below.
  auto solid = [](std::uint8_t v) {
    auto t = std::make_shared<Texture>(2, 2);
    t->setPixels(2, 2, std::vector<std::uint8_t>(16, v));
    return t;
  };
  LightmapList on = makeLightmapList({solid(230)});
  LightmapList off = makeLightmapList({solid(20)});
  camera({0, 0, -4});
  Object* wall = cube({0, 0, 0}, {6, 6, 0.5f}, Color::white());
  // The wall keeps index 0 throughout; only the list behind the index is swapped.
  wall->getComponent<MeshRenderer>()->setLightmapIndex(0);
  RenderWorld& world = RenderWorld::of(*rt);

  world.setLightmaps(on);
  float lit = brightness(frame().at(kWidth / 2, kHeight / 2));
  world.setLightmaps(off);
  float dark = brightness(frame().at(kWidth / 2, kHeight / 2));
  EXPECT_GT(lit, 0.8f);
  EXPECT_LT(dark, 0.15f);

  // The keyword that turns lightmaps off falls back to the ambient light.
  world.globals().enableKeyword("TURN_OFF_LIGHTMAP");
  // Ambient is black here, so the fallback gives black. The dark lightmap's 0.08 would fail this
  // bound, which shows that the lightmap is really off.
  EXPECT_LT(brightness(frame().at(kWidth / 2, kHeight / 2)), 0.01f);
}

TEST_F(LightingTest, EachPartOfAModelDrawsWithItsMaterialAndEmissionShowsInTheDark) {
  // Two quads side by side, one part each; no light at all, so only emission can show.
  auto left = std::make_shared<Material>(), right = std::make_shared<Material>();
  left->setColor({1, 1, 1, 1});
  left->setColor("_EmissionColor", {0.6f, 0, 0, 1});
  right->setColor({1, 1, 1, 1});
  right->setColor("_EmissionColor", {0, 0, 0.6f, 1});
  auto model = std::make_shared<Mesh>();
  model->beginPart(left);
  model->append(*Mesh::quad(), Mat4::trs({-1, 0, 0}, Quat{}, {2, 3, 1}));
  model->beginPart(right);
  model->append(*Mesh::quad(), Mat4::trs({1, 0, 0}, Quat{}, {2, 3, 1}));
  camera({0, 0, -4});
  auto* r = rt->createObject("Model")->addComponent<MeshRenderer>();
  r->setMesh(model);
  Picture image = frame();
  Color l = image.at(kWidth / 4, kHeight / 2), rr = image.at(kWidth * 3 / 4, kHeight / 2);
  EXPECT_NEAR(l.r, 0.6f, 0.03f);
  EXPECT_NEAR(l.b, 0.0f, 0.03f);
  EXPECT_NEAR(rr.b, 0.6f, 0.03f);
  EXPECT_NEAR(rr.r, 0.0f, 0.03f);
  // Read before the next frame() replaces the counts.
  EXPECT_EQ(renderer->lastStats().drawCalls, 2) << "one draw a part";

  r->setMaterial(right, 0);  // the scene's material replaces the first part's only
  image = frame();
  EXPECT_NEAR(image.at(kWidth / 4, kHeight / 2).b, 0.6f, 0.03f);
}

TEST_F(LightingTest, ThePlayersBrightnessScalesTheLightAndHalfIsAsLit) {
  RenderWorld& world = RenderWorld::of(*rt);
  world.settings().ambientLight = {0.4f, 0.4f, 0.4f, 1};
  camera({0, 0, -4});
  cube({0, 0, 0}, {3, 3, 0.5f}, {1, 1, 1, 1});
  auto centre = [&] { return frame().at(kWidth / 2, kHeight / 2).r; };
  // Measured before the global is first set, so it shows the default.
  const float unset = centre();
  EXPECT_NEAR(unset, 0.4f, 0.02f);
  const struct {
    float setting, lit;
  } cases[] = {{0.5f, 0.4f}, {0.0f, 0.2f}, {1.0f, 0.6f}};
  // The light is scaled by 0.5 plus the setting: 0.4 * 0.5 = 0.2 at zero, 0.4 * 1.5 = 0.6 at one,
  // and 0.5 leaves it at 0.4, as when unset.
  for (auto c : cases) {
    SCOPED_TRACE(c.setting);
    world.globals().setFloat("_ShaderBrightness", c.setting);
    EXPECT_NEAR(centre(), c.lit, 0.02f);
  }
}
