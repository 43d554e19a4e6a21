// Cameras as the backend draws them: viewport rects, depth order, render textures, replacement
// shaders, overlays and material textures.
#include "tests/engine/window/offscreen_fixture.h"

#include "engine/render/render_world.h"
#include "engine/render/shader.h"

using namespace engine;
using engine::testing::OffscreenTest;

namespace {

std::shared_ptr<Shader> shader(const char* name, const char* renderType) {
  return std::make_shared<Shader>(name, std::map<std::string, std::string, std::less<>>{{"RenderType", renderType}});
}

bool near(Color a, Color b, float tolerance = 0.02f) {
  return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance && std::fabs(a.b - b.b) < tolerance;
}

class CameraDrawingTest : public OffscreenTest {
 protected:
  Camera* clearingCamera(Color background, float depth, ViewRect rect = {}) {
    Camera* c = camera({0, 0, -10})->getComponent<Camera>();
    c->setBackgroundColor(background);
    c->setDepth(depth);
    c->setRect(rect);
    return c;
  }
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, green{0, 1, 0, 1};
};

}  // namespace

TEST_F(CameraDrawingTest, ViewportRectsAndDepthDecideWhatShowsWhere) {
  struct Case {
    const char* what;
    float fullDepth, halfDepth;
    Color left, right;
  };
  const Case cases[] = {
      {"the right-half camera draws last", 0, 1, {1, 0, 0, 1}, {0, 0, 1, 1}},
      {"the full-screen camera draws last and covers it", 1, 0, {1, 0, 0, 1}, {1, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rt = std::make_unique<Runtime>();
    clearingCamera(red, c.fullDepth);
    clearingCamera(blue, c.halfDepth, {0.5f, 0, 0.5f, 1});
    Picture image = frame();
    EXPECT_TRUE(near(image.at(kWidth / 4, kHeight / 2), c.left));
    EXPECT_TRUE(near(image.at(kWidth * 3 / 4, kHeight / 2), c.right));
  }
}

TEST_F(CameraDrawingTest, WithoutCamerasTheScreenIsBlackAndADisabledCameraDrawsNothing) {
  EXPECT_TRUE(near(frame().at(kWidth / 2, kHeight / 2), Color::black()));
  clearingCamera(red, 0)->setEnabled(false);
  EXPECT_TRUE(near(frame().at(kWidth / 2, kHeight / 2), Color::black()));
  EXPECT_EQ(renderer->lastStats().cameras, 0);
}

TEST_F(CameraDrawingTest, CullingMasksHideLayersFromACamera) {
  RenderWorld::of(*rt).settings().ambientLight = Color::white();
  Camera* cam = camera({0, 0, -4})->getComponent<Camera>();
  Object* box = cube({0, 0, 0}, {3, 3, 0.5f}, green);
  box->setLayer(5);
  EXPECT_TRUE(near(frame().at(kWidth / 2, kHeight / 2), green));
  cam->setCullingMask(~(1u << 5));
  EXPECT_TRUE(near(frame().at(kWidth / 2, kHeight / 2), Color::black()));
}

TEST_F(CameraDrawingTest, ALowResolutionRenderTextureShowsBlownUpWithHardPixels) {
  // The pixel mode: the level camera draws into an 8 x 6 point-filtered texture that a quad in
  // front of the screen camera shows.
  RenderWorld::of(*rt).settings().ambientLight = Color::white();
  auto texture = RenderTexture::make(8, 6, 16);
  texture->setFilterMode(FilterMode::Point);
  Camera* level = camera({100, 0, -4})->getComponent<Camera>();
  level->setTargetTexture(texture);
  level->setDepth(5);  // drawn first all the same: it feeds a texture
  cube({100, 0, 0}, {1, 1, 0.5f}, red);  // a small red box on black

  camera({0, 0, -1}, {}, 60);
  Object* plane = cube({0, 0, 0}, {4, 4, 0.01f}, Color::white(), shader("Unlit", "Opaque"));
  plane->getComponent<MeshRenderer>()->sharedMaterial()->setMainTexture(texture);
  plane->setLayer(3);
  level->setCullingMask(~(1u << 3));

  Picture image = frame();
  EXPECT_TRUE(texture->isCreated());
  Color centre = image.at(kWidth / 2, kHeight / 2);
  EXPECT_GT(centre.r, 0.9f);
  EXPECT_LT(centre.g, 0.05f);
  // Hard edges: every pixel is the red box or the black background, nothing blended between.
  int between = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      float r = image.at(x, y).r;
      between += r > 0.05f && r < 0.9f;
    }
  EXPECT_EQ(between, 0);

  texture->release();
  frame();  // used again: made again
  EXPECT_TRUE(texture->isCreated());
}

TEST_F(CameraDrawingTest, TheMonsterSightReplacementDrawsOpaqueThingsInItsOwnLookAndSkipsTheRest) {
  RenderWorld& world = RenderWorld::of(*rt);
  world.settings().ambientLight = {0.5f, 0.5f, 0.5f, 1};
  Camera* sight = camera({0, 0, -4})->getComponent<Camera>();
  cube({-1, 0, 0}, {1.5f, 3, 0.5f}, red);                                    // Standard, opaque
  cube({1, 0, 0}, {1.5f, 3, 0.5f}, {0, 0, 1, 0.9f}, shader("UI", "Transparent"));  // not opaque
  int left = kWidth / 2 - 16, right = kWidth / 2 + 16;

  Picture plain = frame();
  EXPECT_GT(plain.at(left, kHeight / 2).r, 0.4f);
  EXPECT_GT(plain.at(right, kHeight / 2).b, 0.4f);

  sight->setReplacementShader(shader("Custom/MonsterSight", "Opaque"), "RenderType");
  world.globals().setFloat("_Bright", 1);
  world.globals().setFloat("_Brightness", 2);
  Picture seen = frame();
  Color monster = seen.at(left, kHeight / 2);
  EXPECT_GT(brightness(monster), brightness(plain.at(left, kHeight / 2)));  // boosted
  EXPECT_GT(monster.g, 0.2f);                                               // and washed towards green
  EXPECT_TRUE(near(seen.at(right, kHeight / 2), Color::black()));          // skipped by the tag
}

TEST_F(CameraDrawingTest, OverlaysCoverTheCameraViewportInTheirMaterialColour) {
  RenderWorld::of(*rt).settings().ambientLight = Color::white();
  Camera* cam = clearingCamera(Color::white(), 0, {0, 0, 0.5f, 1});
  auto fade = std::make_shared<Material>(shader("Custom/ScreenOverlay", "Overlay"));
  int id = cam->addOverlay({fade, -12});
  struct Case {
    float alpha;
    float expected;
  };
  for (Case c : {Case{1, 0}, Case{0.5f, 0.5f}, Case{0, 1}}) {
    SCOPED_TRACE(c.alpha);
    fade->setColor({0, 0, 0, c.alpha});
    Picture image = frame();
    EXPECT_NEAR(brightness(image.at(kWidth / 4, kHeight / 2)), c.expected, 0.02f);
    EXPECT_NEAR(brightness(image.at(kWidth * 3 / 4, kHeight / 2)), 0, 0.02f);  // outside its viewport
  }
  cam->removeOverlay(id);
  fade->setColor(Color::black());
  EXPECT_NEAR(brightness(frame().at(kWidth / 4, kHeight / 2)), 1, 0.02f);
}

TEST_F(CameraDrawingTest, MaterialTexturesShowTheirPixelsTintedByTheColour) {
  RenderWorld::of(*rt).settings().ambientLight = Color::white();
  camera({0, 0, -1.2f});
  Object* box = cube({0, 0, 0}, {2, 2, 0.1f}, {1, 1, 0.5f, 1}, shader("Unlit", "Opaque"));
  auto texture = std::make_shared<Texture>(2, 1);
  texture->setFilterMode(FilterMode::Point);
  texture->setPixels(2, 1, {255, 0, 0, 255, 0, 255, 255, 255});
  box->getComponent<MeshRenderer>()->sharedMaterial()->setMainTexture(texture);
  Picture image = frame();
  // The cube's front face maps u from left to right: red, then cyan halved in blue by the tint.
  EXPECT_TRUE(near(image.at(kWidth / 2 - 10, kHeight / 2), {1, 0, 0, 1}));
  EXPECT_TRUE(near(image.at(kWidth / 2 + 10, kHeight / 2), {0, 1, 0.5f, 1}));

  texture->setPixels(2, 1, {0, 0, 255, 255, 0, 0, 255, 255});  // a new revision uploads again
  EXPECT_TRUE(near(frame().at(kWidth / 2 - 10, kHeight / 2), {0, 0, 0.5f, 1}));
}

TEST_F(CameraDrawingTest, ACameraDrawingIntoATextureSeesThatTextureAsPlainWhite) {
  // The texture's own camera looks at the quad that shows the texture: reading and writing one
  // picture at once has no defined result, so the quad shows its material colour instead.
  RenderWorld::of(*rt).settings().ambientLight = Color::white();
  auto texture = RenderTexture::make(16, 16, 16);
  Camera* eye = camera({0, 0, -1})->getComponent<Camera>();
  eye->setTargetTexture(texture);
  eye->setBackgroundColor(green);
  Object* quad = cube({0, 0, 0}, {4, 4, 0.01f}, red, shader("Unlit", "Opaque"));
  quad->getComponent<MeshRenderer>()->sharedMaterial()->setMainTexture(texture);
  camera({100, 0, -1});  // a screen camera looking at nothing, so the frame is drawn
  frame();
  frame();
  // Show the texture on the screen to read it back.
  camera({0, 0, -1})->getComponent<Camera>()->setDepth(2);
  eye->setEnabled(false);
  EXPECT_TRUE(near(frame().at(kWidth / 2, kHeight / 2), red));
}

TEST_F(CameraDrawingTest, ARenderTextureNoCameraHasDrawnShowsBlackAndTheFrameGoesOn) {
  // Its picture is made while the camera draws the quad that shows it; the camera's later draws
  // still land in the frame.
  RenderWorld::of(*rt).settings().ambientLight = Color::white();
  camera({0, 0, -3});
  Object* screenQuad = cube({-1, 0, 0}, {1.5f, 3, 0.1f}, Color::white(), shader("Unlit", "Opaque"));
  screenQuad->getComponent<MeshRenderer>()->sharedMaterial()->setMainTexture(RenderTexture::make(8, 8));
  cube({1, 0, 1}, {1.5f, 3, 0.1f}, green, shader("Unlit", "Opaque"));  // farther: drawn after
  Picture p = frame();
  EXPECT_TRUE(near(p.at(kWidth / 2 - 16, kHeight / 2), Color::black()));
  EXPECT_TRUE(near(p.at(kWidth / 2 + 14, kHeight / 2), green));
}

TEST_F(CameraDrawingTest, AHighlightedPropGetsAnOutlineAroundItsSilhouette) {
  RenderWorld::of(*rt).settings().ambientLight = Color::white();
  camera({0, 0, -4});
  // The box covers the middle third of the picture's width.
  Object* prop = cube({0, 0, 0}, {1.5f, 1.5f, 1.5f}, {0.2f, 0.2f, 0.2f, 1}, shader("Custom/DiffuseHighlight", "Opaque"));
  auto material = prop->getComponent<MeshRenderer>()->sharedMaterial();
  material->setColor("_OutlineColor", {1, 1, 0, 1});
  int edge = 0;  // first column right of the box
  Picture plain = frame();
  for (int x = kWidth / 2; x < kWidth; ++x)
    if (brightness(plain.at(x, kHeight / 2)) < 0.05f) {
      edge = x;
      break;
    }
  ASSERT_GT(edge, kWidth / 2);
  material->setFloat("_OutlineWidth", 0.02f);
  Picture outlined = frame();
  EXPECT_TRUE(near(outlined.at(edge, kHeight / 2), {1, 1, 0, 1}));
  EXPECT_TRUE(near(outlined.at(kWidth / 2, kHeight / 2), {0.2f, 0.2f, 0.2f, 1}));  // the prop itself stays
  EXPECT_TRUE(near(outlined.at(kWidth - 2, kHeight / 2), Color::black()));
}
