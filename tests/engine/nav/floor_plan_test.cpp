// A scene file's floor plan, loaded by the scene manager: its tilted stair slab, under an opening
// in the gallery's floor, joins the floors into one navigation mesh, and an agent walks up.
#include "engine/data/component_registry.h"
#include "engine/data/scene_file.h"
#include "engine/nav/nav_components.h"
#include "engine/physics/physics_components.h"
#include "engine/scene/scene_manager.h"
#include "nav_fixture.h"

namespace engine::test {
namespace {

// In both floors the fourth row has columns 5 and 6 special: ">>" below and two blanks above, so
// the opening lies right over the stair. Move one and the other must follow.
constexpr const char* kHouse = R"({"objects": [
  {"name": "House", "floorPlan": {"cellSize": 2, "floorHeight": 3, "floors": [
    ["#########",
     "#.......#",
     "#.A.....#",
     "#....>>.#",
     "#.......#",
     "#########"],
    ["#########",
     "#.....B.#",
     "#.......#",
     "#....  .#",
     "#.......#",
     "#########"]],
    "legend": {"A": "Start", "B": "Gallery"}}},
  {"name": "Monster", "transform": {"position": [5, 0, -5]}, "components": [{"type": "NavMeshAgent"}]}
]})";

TEST(FloorPlanNavigation, TheStairJoinsTheFloorsAndAnAgentClimbsIt) {
  Runtime rt;
  SceneManager scenes(rt);
  ComponentRegistry components;
  registerPhysicsComponents(components);
  registerNavComponents(components);
  AssetRegistry assets;
  LoadContext context{&components, &assets, {}};
  // The callback runs inside loadSceneNow and captures the context by reference, which itself
  // points at both registries, so all three must outlive that call.
  scenes.registerScene("House", [&](Runtime& r) {
    std::string error;
    ASSERT_TRUE(loadSceneText(r, kHouse, "house.json", error, nullptr, context)) << error;
  });
  NavWorld& nav = NavWorld::of(rt);
  ASSERT_TRUE(scenes.loadSceneNow("House"));
  // A failed ASSERT in the callback leaves only the callback; this check stands before the find()
  // results are dereferenced.
  ASSERT_TRUE(nav.hasMesh());

  Vec3 start = rt.find("House/F0/Start")->transform().position();
  Vec3 gallery = rt.find("House/F1/Gallery")->transform().position();
  // Floor index 1 times floorHeight 3 gives y = 3.
  EXPECT_NEAR(gallery.y, 3, 1e-3f);
  NavPath path;
  ASSERT_TRUE(nav.calculatePath(start, gallery, path));
  // calculatePath also returns true for a partial path, so only the status proves the floors are
  // joined.
  EXPECT_EQ(path.status, NavPathStatus::Complete);

  auto* agent = rt.find("Monster")->getComponent<NavMeshAgent>();
  ASSERT_TRUE(agent->isOnNavMesh());
  agent->setDestination(gallery);
  walkUntilStill(rt, *agent);
  // The distance counts height: an agent stuck below would be about 3 off.
  EXPECT_LT(distance(agent->transform().position(), gallery), 0.2f);
}

}  // namespace
}  // namespace engine::test
