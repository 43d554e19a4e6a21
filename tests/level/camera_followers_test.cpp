// What follows the player's camera from frame to frame: the copy of its pose (a second view) and
// the tap marker that faces it. Both skip their work while nothing moved; after any change, the
// next frame must show them caught up.
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/quaternion.h"
#include "engine/scene/scene.h"
#include "level/level_events.h"
#include "meta/tutorial.h"

namespace game::test {
namespace {

TEST(CameraFollowers, CatchUpWithTheCameraAfterEveryKindOfMove) {
  engine::Runtime rt;
  engine::Object* rig = rt.createObject("Rig");
  engine::Object* camera = rt.createObject("Camera", rig);
  camera->transform().setLocalPosition({0, 1.6f, 0});
  engine::Object* view = rt.createObject("View");
  auto* copy = view->addComponent<CopyPlayerCameraTransform>();
  engine::Object* marker = rt.createObject("Marker");
  marker->transform().setPosition({3, 1, 4});
  auto* tap = marker->addComponent<TutorialTapIcon>();
  copy->playerCameraT = camera;
  tap->playerCameraT = camera;

  const std::pair<const char*, std::function<void()>> moves[] = {
      {"nothing", [] {}},
      {"the camera moved", [&] { camera->transform().setLocalPosition({0.5f, 1.6f, 0}); }},
      {"nothing after a move", [] {}},
      {"the camera turned", [&] { camera->transform().setLocalRotation(engine::Quat::euler(10, 40, 0)); }},
      {"the rig walked", [&] { rig->transform().setPosition({-2, 0, 1}); }},
      {"the view moved by someone else", [&] { view->transform().setPosition({9, 9, 9}); }},
      {"the marker moved", [&] { marker->transform().setPosition({-5, 2, 3}); }},
      {"the marker turned by someone else", [&] { marker->transform().setRotation(engine::Quat::euler(0, 90, 0)); }},
      {"the view given another camera", [&] { copy->playerCameraT = rig; }},
  };
  for (const auto& [what, move] : moves) {
    move();
    rt.step();
    const engine::Transform& followed = copy->playerCameraT->transform();
    EXPECT_EQ(view->transform().position(), followed.position()) << what;
    EXPECT_EQ(view->transform().rotation(), followed.rotation()) << what;
    const engine::Vec3 toCamera = (camera->transform().position() - marker->transform().position()).normalized();
    const engine::Vec3 facing = marker->transform().forward();
    EXPECT_NEAR(facing.x, toCamera.x, 1e-5f) << what;
    EXPECT_NEAR(facing.y, toCamera.y, 1e-5f) << what;
    EXPECT_NEAR(facing.z, toCamera.z, 1e-5f) << what;
  }
}

}  // namespace
}  // namespace game::test
