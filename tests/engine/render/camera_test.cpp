/*
 * Checks the camera's conversions between world, screen and viewport, the choice of the main
 * camera and the limits on its settings. Expected pixels assume the default screen of 1280 x 720,
 * so the fixture resets the shared Screen state before and after each test. Each test makes its
 * cameras as objects in the fixture's own runtime, and cameras made earlier in a test stay there
 * beside later ones.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::resetDefaults(); }
  void TearDown() override { Screen::resetDefaults(); }

  Camera* makeCamera(Vec3 position, Vec3 euler) {
    Object* o = rt.createObject("Eye");
    o->transform().setPosition(position);
    o->transform().setEulerAngles(euler);
    return o->addComponent<Camera>();
  }

  Runtime rt;
};

}  // namespace

TEST_F(CameraTest, ScreenCentreRayAndWorldToScreenAgree) {
  // 1280 x 720, 60 degrees vertical: the top edge at 10 m is tan(30) * 10 = 5.7735 m up.
  const float top = std::tan(30 * kDegToRad) * 10;
  // The horizontal half-extent is the vertical one times the aspect: 5.7735 * 1280 / 720 = 10.264
  // m.
  const float right = top * 1280.0f / 720.0f;
  struct Case {
    const char* what;
    Vec3 position, euler;
    Vec3 world;   // a known point
    Vec3 screen;  // where it lands: pixels from the bottom-left, z = metres in front
  };
  // A turn of 90 degrees about Y points the camera along +X, so 10 m ahead of (1, 2, 3) is (11, 2,
  // 3). A pitch of 90 degrees points it straight down, so from 5 m up the origin lies at the
  // centre with depth 5.
  const Case cases[] = {
      {"straight ahead", {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {640, 360, 10}},
      {"top edge", {0, 0, 0}, {0, 0, 0}, {0, top, 10}, {640, 720, 10}},
      {"bottom-right corner", {0, 0, 0}, {0, 0, 0}, {right, -top, 10}, {1280, 0, 10}},
      {"moved and turned right", {1, 2, 3}, {0, 90, 0}, {11, 2, 3}, {640, 360, 10}},
      {"looking down", {0, 5, 0}, {90, 0, 0}, {0, 0, 0}, {640, 360, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Camera* cam = makeCamera(c.position, c.euler);
    // The two conversions must undo each other, within 0.05 in screen units one way and 0.01 m the
    // other.
    expectNear(cam->worldToScreenPoint(c.world), c.screen, 0.05f);
    expectNear(cam->screenToWorldPoint(c.screen), c.world, 0.01f);

    Ray centre = cam->screenPointToRay({640, 360});
    expectNear(centre.direction, cam->transform().forward());
    // Rays start on the near plane, not at the camera's position.
    expectNear(centre.origin, c.position + cam->transform().forward() * cam->nearClipPlane());
    // Viewport coordinates run from 0 to 1, so (0.5, 0.5) is the same spot as pixel (640, 360).
    EXPECT_EQ(cam->viewportPointToRay({0.5f, 0.5f}).direction, centre.direction);
  }
}

TEST_F(CameraTest, RayThroughAPixelPassesThroughThePointDrawnThere) {
  Camera* cam = makeCamera({0, 1.6f, 0}, {10, 30, 0});
  Vec3 target{3, 0.5f, 7};
  Vec3 s = cam->worldToScreenPoint(target);
  Ray ray = cam->screenPointToRay({s.x, s.y});
  // The direction is measured from the ray's own origin, and the target's pixel is used without
  // rounding, so the tolerance can be tight.
  Vec3 toTarget = (target - ray.origin).normalized();
  expectNear(ray.direction, toTarget, 1e-4f);
}

TEST_F(CameraTest, ViewportRectIsCutToTheScreenAndSetsTheAspect) {
  Camera* cam = makeCamera({}, {});
  // The rect spans 0.5 to 1.5 across and is cut at 1, which leaves pixels 640 to 1280. The centre
  // of that half is 640 + 320 = 960, where a point straight ahead must land.
  cam->setRect({0.5f, 0, 1, 1});  // as a sight camera shifted right: only the right half shows
  EXPECT_EQ(cam->pixelRect(), (ViewRect{640, 0, 640, 720}));
  EXPECT_FLOAT_EQ(cam->aspect(), 640.0f / 720.0f);
  expectNear(cam->worldToScreenPoint({0, 0, 4}), {960, 360, 4});

  auto target = RenderTexture::make(80, 45, 16);
  cam->setRect({0, 0, 1, 1});
  // With a target texture the pixels are counted in the texture and no longer on the screen, so
  // the centre of 80 x 45 is (40, 22.5).
  cam->setTargetTexture(target);
  EXPECT_EQ(cam->pixelRect(), (ViewRect{0, 0, 80, 45}));
  expectNear(cam->worldToScreenPoint({0, 0, 4}), {40, 22.5f, 4});
}

TEST_F(CameraTest, PointsBehindTheCameraProjectMirroredWithNegativeDepth) {
  Camera* cam = makeCamera({}, {});
  // Dividing by a negative depth flips the sign of x, so callers have to look at z before they
  // trust the position.
  Vec3 behindRight = cam->worldToScreenPoint({2, 0, -10});
  EXPECT_LT(behindRight.z, 0);
  EXPECT_LT(behindRight.x, 640) << "a point behind and to the right lands left of centre";
  // The depth is exactly 0 here, where a plain perspective divide would give infinity or NaN.
  Vec3 beside = cam->worldToScreenPoint({1, 0, 0});
  EXPECT_TRUE(std::isfinite(beside.x) && std::isfinite(beside.y)) << "a point level with the camera must not give NaN";
}

TEST_F(CameraTest, MainCameraIsTheFirstLiveOneTaggedMainCamera) {
  Camera* untagged = makeCamera({}, {});
  Camera* first = makeCamera({}, {});
  Camera* second = makeCamera({}, {});
  // The tag alone is not enough: the component must be enabled and its object active. The steps
  // below take these away one at a time and then give one back.
  first->object().setTag("MainCamera");
  second->object().setTag("MainCamera");
  EXPECT_EQ(Camera::main(), first);
  first->setEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  second->object().setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  first->setEnabled(true);
  EXPECT_EQ(Camera::main(), first);
  // The list keeps untagged, as the tag matters only to main(), and leaves out second, whose
  // object is still inactive.
  EXPECT_EQ(RenderWorld::of(rt).cameras(), (std::vector<Camera*>{untagged, first}));
}

TEST_F(CameraTest, OutOfRangeSettingsAreClamped) {
  Camera* cam = makeCamera({}, {});
  log::Capture capture;
  cam->setFieldOfView(0);
  cam->setNearClipPlane(-1);
  // The near plane is already clamped at this point, so the far plane has to end up beyond that
  // value and not just above zero.
  cam->setFarClipPlane(0);
  EXPECT_GT(cam->fieldOfView(), 0);
  EXPECT_GT(cam->nearClipPlane(), 0);
  EXPECT_GT(cam->farClipPlane(), cam->nearClipPlane());
  // One warning for each of the three setters, each naming the object.
  EXPECT_EQ(capture.count("Camera \"Eye\""), 3);
  Vec3 p = cam->worldToScreenPoint({0, 0, 1});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}
