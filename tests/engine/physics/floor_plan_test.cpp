// The player's capsule in a floor plan's grey box: under and over a stair that is open at its sides,
// as the stairs in the game's buildings are. The ground floor goes on under the stair, so a
// player who walks in beside its high end (where the capsule fits under it) stands on it.
#include "engine/data/component_registry.h"
#include "engine/data/scene_file.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_components.h"
#include "engine/scene/scene_manager.h"
#include "physics_fixture.h"

namespace engine::test {
namespace {

// 2 m cells, 3 m storeys: the stair rises east over x 6..12 at z -4..-6; beside it, floor.
constexpr const char* kHall = R"({"objects": [
  {"name": "Hall", "floorPlan": {"cellSize": 2, "floorHeight": 3, "floors": [
    ["#########",
     "#.......#",
     "#..>>>..#",
     "#.......#",
     "#########"],
    ["#########",
     "#.......#",
     "#..   ..#",
     "#.......#",
     "#########"]]}}
]})";

struct Case {
  const char* what;
  Vec3 start;  // the capsule's feet
  Vec3 direction;
  float metres;
  float floor;  // the height the feet must end on
};

TEST(FloorPlanWalking, TheCapsuleEndsOnTheFloorItReachesAndNeverBelowIt) {
  const Case cases[] = {
      {"dropped under the stair's high end", {11, 0.05f, -5}, {1, 0, 0}, 0, 0},
      {"walks in beside the high end, under the stair", {11, 0.05f, -7}, {0, 0, 1}, 3, 0},
      {"walks along under the stair towards its high end", {11, 0.05f, -5}, {1, 0, 0}, 3, 0},
      {"climbs the stair onto the upper floor", {3, 0.05f, -5}, {1, 0, 0}, 14, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Runtime rt;
    SceneManager scenes(rt);
    ComponentRegistry components;
    registerPhysicsComponents(components);
    AssetRegistry assets;
    LoadContext context{&components, &assets, {}};
    scenes.registerScene("Hall", [&](Runtime& r) {
      std::string error;
      ASSERT_TRUE(loadSceneText(r, kHall, "hall.json", error, nullptr, context)) << error;
    });
    ASSERT_TRUE(scenes.loadSceneNow("Hall"));

    // The player's capsule, moved in small strides with a little gravity as the player's update does.
    Object* player = makeObject(rt, "Player", c.start);
    auto* controller = player->addComponent<CharacterController>();
    controller->height = 1.8f;
    controller->radius = 0.35f;
    controller->center = {0, 0.9f, 0};
    for (int i = 0; i < static_cast<int>(c.metres / 0.05f); ++i)
      controller->move(c.direction.normalized() * 0.05f + Vec3{0, -0.05f, 0});
    for (int i = 0; i < 100; ++i) controller->move({0, -0.1f, 0});

    EXPECT_NEAR(player->transform().position().y, c.floor, 0.05f) << player->transform().position().x << " " << player->transform().position().z;
    EXPECT_TRUE(controller->isGrounded());
  }
}

}  // namespace
}  // namespace engine::test
