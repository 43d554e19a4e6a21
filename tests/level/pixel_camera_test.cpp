// The pixel mode's camera in the Mansion: off outside the PIXEL mode; in it, the level drawn into
// one small point-filtered picture shown on a plane that fills the pixel camera's view.
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/layers.h"
#include "level/monster_sight.h"
#include "level/pixel_camera.h"
#include "level_fixture.h"

namespace game::test {
namespace {

// The height is the width divided by the screen's aspect: 2400x1080 gives 80 / 2.222 = 36, and
// 2560x1024 gives 80 / 2.5 = 32. The six cases of the table come out whole, so they say nothing
// about rounding; the two lines after the loop settle that. The function is static, so no level is
// loaded.
TEST(PixelTexture, ItsHeightFollowsTheScreenRoundingHalvesToEven) {
  struct Case {
    int w, h, height;
  } cases[] = {{1920, 1080, 45}, {2400, 1080, 36}, {1280, 720, 45}, {1024, 768, 60}, {2560, 1024, 32}, {1600, 1000, 50}};
  for (const Case& c : cases) EXPECT_EQ(PikselozaFixSettings::TextureHeight(80, c.w, c.h), c.height) << c.w << "x" << c.h;
  // 80 / (2000 / 1125) = 45 exactly; 84 / 1.6 = 52.5 goes to the even 52; 88 / 1.6 = 55.
  EXPECT_EQ(PikselozaFixSettings::TextureHeight(84, 1600, 1000), 52);
  EXPECT_EQ(PikselozaFixSettings::TextureHeight(90, 1600, 1000), 56);  // 56.25
}

class PixelCameraTest : public LevelTest {
 protected:
  // The screen is set through static calls, so a size reported by one test would carry over into
  // the next. TearDown also runs after a failed ASSERT.
  void TearDown() override { engine::Screen::resetDefaults(); }
  engine::Camera* playerCamera() { return object("Player Camera")->getComponent<engine::Camera>(); }
};

TEST_F(PixelCameraTest, OutsideThePixelModeThePixelCameraIsOff) {
  load();
  EXPECT_EQ(object("Pixel Camera"), nullptr);
  EXPECT_EQ(playerCamera()->targetTexture(), nullptr);
}

TEST_F(PixelCameraTest, InThePixelModeTheLevelIsDrawnSmallOntoAPlaneThatFillsTheView) {
  // Mode and screen size are set before load(), so the level comes up with both in place.
  GameState::currentMode = Mode::PIXEL;
  engine::Screen::report(1920, 1080, true);
  load();
  runtime.stepFrames(3);
  engine::Object* pixel = object("Pixel Camera");
  ASSERT_NE(pixel, nullptr);
  auto* settings = pixel->getComponent<PikselozaFixSettings>();
  ASSERT_TRUE(settings->renderTexture);
  EXPECT_EQ(settings->renderTexture->width(), 80);
  EXPECT_EQ(settings->renderTexture->height(), 45);
  EXPECT_EQ(settings->renderTexture->depthBits(), 16);
  EXPECT_EQ(settings->renderTexture->filterMode(), engine::FilterMode::Point);
  // One texture joins the two halves: the player's camera draws into it, and the plane's material,
  // checked at the end, shows it.
  EXPECT_EQ(playerCamera()->targetTexture(), settings->renderTexture);

  const engine::LayerMask weapon = engine::Layers::mask({"Weapon"});
  auto* camera = pixel->getComponent<engine::Camera>();
  EXPECT_TRUE(camera->enabled());
  EXPECT_EQ(camera->cullingMask(), weapon);
  // The Weapon layer belongs to the pixel camera alone; the masks of the two cameras must not
  // overlap there.
  EXPECT_EQ(playerCamera()->cullingMask() & weapon, 0u);

  // The plane stands 0.01 beyond the near plane and spans the view there exactly.
  engine::Object* plane = settings->renderPlane.get();
  // A view is 2 * d * tan(fov / 2) high at distance d. With a near plane of 0.3 and a field of
  // view of 60 degrees, d is 0.31 and h is 0.62 * 0.577 = 0.358.
  const float d = camera->nearClipPlane() + 0.01f;
  const float h = 2 * d * std::tan(camera->fieldOfView() * 0.5f * engine::kDegToRad);
  EXPECT_NEAR(plane->transform().localScale().y, h, 1e-5);
  EXPECT_NEAR(plane->transform().localScale().x, h * camera->aspect(), 1e-5);
  EXPECT_NEAR(distance(plane->transform().position(), camera->transform().position()), d, 1e-5);
  EXPECT_EQ(plane->getComponent<engine::MeshRenderer>()->sharedMaterial()->mainTexture(), settings->renderTexture);
}

TEST_F(PixelCameraTest, AgainstTheSandboxTheMonsterSightCameraIsLeftAlone) {
  // Krasue is the counter-example: there the sight camera must exist and share the small picture.
  for (Enemy enemy : {Enemy::Krasue, Enemy::Sandbox}) {
    GameState::currentMode = Mode::PIXEL;
    GameState::currentEnemy = enemy;
    load();
    runtime.stepFrames(3);
    auto* settings = object("Pixel Camera")->getComponent<PikselozaFixSettings>();
    auto* sight = runtime.findObjectOfType<EnemyCameraSettings>();
    if (enemy == Enemy::Sandbox) {
      // Against the Sandbox a missing sight camera passes too; if there is one, it must have no
      // target.
      if (sight) EXPECT_EQ(sight->getComponent<engine::Camera>()->targetTexture(), nullptr);
    } else {
      ASSERT_NE(sight, nullptr);
      EXPECT_EQ(sight->getComponent<engine::Camera>()->targetTexture(), settings->renderTexture);
    }
    EXPECT_EQ(playerCamera()->targetTexture(), settings->renderTexture);
  }
}

}  // namespace
}  // namespace game::test
