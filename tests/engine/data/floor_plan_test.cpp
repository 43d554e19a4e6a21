// Floor plans: a text grid per floor becomes floors, walls, stairs and markers.
#include <gtest/gtest.h>

#include "engine/data/scene_file.h"
#include "engine/scene/scene.h"
#include "test_components.h"

using namespace engine;

namespace {

// Stand-ins with the fields the physics and render modules give these types.
struct FakeBox : Component {
  // A unit size lets the object's scale alone give the collider its extent: a slab scaled to (4,
  // 0.2, 2) keeps size (1, 1, 1) here and still covers the whole slab.
  Vec3 center{}, size{1, 1, 1};
  bool isTrigger = false;
  void fields(Fields& f) override {
    f("center", center);
    f("size", size);
    f("isTrigger", isTrigger);
  }
};
// The kind has to equal the string SetUp passes to assets.add, because assets are looked up by
// kind and name together.
struct FakeMaterial : Asset {
  static constexpr const char* kKind = "material";
};
// The plan loader fills these fields by name, so the strings given to f are the contract and the
// member names are not. An index of -1 stays in place unless the plan is lightmapped.
struct FakeRenderer : Component {
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<FakeMaterial> material;
  int lightmapIndex = -1;
  bool lightmapFromWorld = false;
  Vec4 lightmapScaleOffset{1, 1, 0, 0};
  void fields(Fields& f) override {
    f("mesh", mesh);
    f("material", material);
    f("lightmapIndex", lightmapIndex);
    f("lightmapFromWorld", lightmapFromWorld);
    f("lightmapScaleOffset", lightmapScaleOffset);
  }
};

// Each test gets its own component and asset registries, reached through context, so a test can
// choose exactly which types and materials exist. The runtime is declared after the registries and
// is therefore destroyed before them.
class FloorPlans : public ::testing::Test {
 protected:
  void SetUp() override {
    datatest::registerTestTypes();
    // These registered names are the ones the plan loader asks for; the bare test further down
    // expects a warning for each when they are absent.
    components.add<FakeBox>("BoxCollider");
    components.add<FakeRenderer>("MeshRenderer");
    components.add<datatest::Lamp>("Lamp");
    registerBuiltinMeshes(assets);
    // Grey is what a plan gets when it names no material, and Brick is there to be chosen. Any
    // other name has to fail, which the Marble case relies on.
    for (const char* name : {"Grey", "Brick"}) {
      auto m = std::make_shared<FakeMaterial>();
      m->setName(name);
      assets.add("material", m);
    }
    context.components = &components;
    context.assets = &assets;
  }
  // Wraps the plan in a scene with one object called House, so paths start with "House/" and
  // errors with object 0 "House". A context passed in use replaces the fixture's own. Nothing here
  // empties the runtime, so a test that loads twice works on the same one.
  bool load(const std::string& plan, const LoadContext* use = nullptr) {
    std::string text = R"({"objects": [{"name": "House", "floorPlan": )" + plan + "}]}";
    error.clear();
    return loadSceneText(runtime, text, "house.json", error, nullptr, use ? *use : context);
  }
  // Searching backwards from position 0 can only match at the start of the name. Callers keep the
  // space in "Wall " so that they match the kind word followed by a cell.
  std::vector<Object*> named(std::string_view prefix) {
    std::vector<Object*> out;
    for (Object* o : runtime.allObjects())
      if (o->name().rfind(prefix, 0) == 0) out.push_back(o);
    return out;
  }
  ComponentRegistry components;
  AssetRegistry assets;
  LoadContext context;
  Runtime runtime;
  std::string error;
};

}  // namespace

TEST_F(FloorPlans, ARoomBecomesOneFloorSlabAndMergedWallsWithCollidersAndRenderers) {
  ASSERT_TRUE(load(R"({"cellSize": 2, "floorHeight": 3, "floors": [[
      "####",
      "#..#",
      "####"]]})")) << error;
  auto floors = named("Floor ");
  auto walls = named("Wall ");
  ASSERT_EQ(floors.size(), 1u);
  EXPECT_EQ(walls.size(), 4u);  // the top row, the two side cells, the bottom row
  // A piece is named after the first cell of its rectangle, column before row, as "Stair 3,0"
  // below shows for column 3 of row 0.
  Object* slab = floors[0];
  EXPECT_EQ(slab->name(), "Floor 1,1");
  // Cells (1,1)-(2,1): x from 2 to 6, z from -2 to -4; top at y = 0.
  EXPECT_EQ(slab->transform().position(), (Vec3{4, -0.1f, -3}));
  // Two cells of 2 give 4 along x and one row gives 2 along z. The thickness is 0.2 when the plan
  // sets no "slab", so a top at 0 puts the centre at -0.1.
  EXPECT_EQ(slab->transform().localScale(), (Vec3{4, 0.2f, 2}));
  EXPECT_TRUE(slab->isNavigationStatic());
  ASSERT_NE(slab->getComponent<FakeBox>(), nullptr);
  EXPECT_EQ(slab->getComponent<FakeBox>()->size, (Vec3{1, 1, 1}));
  ASSERT_NE(slab->getComponent<FakeRenderer>(), nullptr);
  EXPECT_EQ(slab->getComponent<FakeRenderer>()->mesh->name(), "Cube");
  EXPECT_EQ(slab->getComponent<FakeRenderer>()->material->name(), "Grey");
  for (Object* w : walls) {
    EXPECT_TRUE(w->isNavigationStatic());
    // A wall stands on its floor's level and fills the floor height: 0 to 3, centred at 1.5.
    EXPECT_FLOAT_EQ(w->transform().position().y, 1.5f);
    EXPECT_FLOAT_EQ(w->transform().localScale().y, 3);
  }
  EXPECT_NE(runtime.find("House/F0"), nullptr);
}

// With no sizes given, a cell is 1 and a floor 3 high. The block of 3 columns by 2 rows then spans
// x from 0 to 3 and z from 0 to -2, because rows advance towards negative z.
TEST_F(FloorPlans, NeighbouringWallCellsMergeIntoRectangles) {
  ASSERT_TRUE(load(R"({"floors": [[
      "###",
      "###",
      "..."]]})")) << error;
  auto walls = named("Wall ");
  ASSERT_EQ(walls.size(), 1u);
  EXPECT_EQ(walls[0]->transform().localScale(), (Vec3{3, 3, 2}));
  EXPECT_EQ(walls[0]->transform().position(), (Vec3{1.5f, 1.5f, -1}));
}

TEST_F(FloorPlans, AStairRunRisesOneFloorFromItsLowEdgeToItsHighEdge) {
  // The spaces on the upper floor are cells with no slab, which leaves the stairwell open. Its
  // slab therefore starts at column 6, just where the run over columns 3 to 5 arrives.
  ASSERT_TRUE(load(R"({"cellSize": 1, "floorHeight": 3, "slab": 0.2, "floors": [
      ["...>>>..."],
      ["      ..."]]})")) << error;
  auto stairs = named("Stair ");
  ASSERT_EQ(stairs.size(), 1u);
  // Mapping points of the unit cube through the transform checks position, rotation and scale
  // together; the tilted block's centre alone would not show where its top edges lie.
  Transform& t = stairs[0]->transform();
  EXPECT_EQ(stairs[0]->name(), "Stair 3,0");
  // The top face's centre line runs from (3, 0) to (6, 3) along x.
  Vec3 lowTop = t.transformPoint({-0.5f, 0.5f, 0});
  Vec3 highTop = t.transformPoint({0.5f, 0.5f, 0});
  EXPECT_NEAR(lowTop.x, 3, 1e-4);
  EXPECT_NEAR(lowTop.y, 0, 1e-4);
  EXPECT_NEAR(highTop.x, 6, 1e-4);
  EXPECT_NEAR(highTop.y, 3, 1e-4);
  EXPECT_NEAR(lowTop.z, -0.5f, 1e-4);
  // The upper floor's slab has its top at y = 3.
  EXPECT_NEAR(runtime.find("House/F1/Floor 6,0")->transform().position().y, 2.9f, 1e-4);
}

TEST_F(FloorPlans, StairsTowardsTheFarSideRiseAlongZ) {
  // Rows 1 and 2 hold the run, so it spans z from -1 to -3. The low end is at -3, the high end at
  // -1, and the rise is the default 3.
  ASSERT_TRUE(load(R"({"floors": [[".", "^", "^", "."], ["."]]})")) << error;
  Transform& t = named("Stair ")[0]->transform();
  Vec3 nearTop = t.transformPoint({0, 0.5f, -0.5f});  // the low end, towards the near side (-Z)
  Vec3 farTop = t.transformPoint({0, 0.5f, 0.5f});
  EXPECT_NEAR(nearTop.z, -3, 1e-4);
  EXPECT_NEAR(nearTop.y, 0, 1e-4);
  EXPECT_NEAR(farTop.z, -1, 1e-4);
  EXPECT_NEAR(farTop.y, 3, 1e-4);
}

TEST_F(FloorPlans, MarkersAreNamedObjectsOnTheirCellsAndCanCarryComponents) {
  // A marker sits at the centre of its cell on the floor's level. "A" is column 0, row 1 of floor
  // 0: x = 1, z = -3, y = 0. "E" is column 0, row 0 of floor 1: x = 1, z = -1, y = 4.
  ASSERT_TRUE(load(R"({"cellSize": 2, "floorHeight": 4, "floors": [["..", "A."], ["E."]],
      "legend": {"A": "MonsterStart",
                 "E": {"name": "Exit", "tag": "Exit", "components": [{"type": "Lamp", "fields": {"intensity": 2}}]}}})"))
      << error;
  Object* start = runtime.find("House/F0/MonsterStart");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->transform().position(), (Vec3{1, 0, -3}));
  // A legend entry that is just a string gives a name and nothing else; the object form is needed
  // for a tag or components.
  EXPECT_TRUE(start->components().empty());
  Object* exit = runtime.find("Exit");
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->tag(), "Exit");
  EXPECT_EQ(exit->transform().position(), (Vec3{1, 4, -1}));
  EXPECT_FLOAT_EQ(exit->getComponent<datatest::Lamp>()->intensity, 2);
  // A marker cell is floor too: the first floor's two rows merge into one slab.
  EXPECT_EQ(named("Floor ").size(), 2u);
}

TEST_F(FloorPlans, MaterialsComeFromThePlanAndAMissingOneIsALoadError) {
  ASSERT_TRUE(load(R"({"material": "Brick", "floors": [["#."]]})")) << error;
  EXPECT_EQ(named("Wall ")[0]->getComponent<FakeRenderer>()->material->name(), "Brick");
  EXPECT_FALSE(load(R"({"wallMaterial": "Marble", "floors": [["#."]]})"));
  // The message names the renderer's field "material", not the plan's key "wallMaterial", so the
  // failure is reported where the value is finally set.
  EXPECT_NE(error.find("field \"material\": no material asset named \"Marble\""), std::string::npos) << error;
}

TEST_F(FloorPlans, WithoutColliderAndRendererTypesTheGeometryIsMadeBareWithOneWarningEach) {
  ComponentRegistry empty;
  LoadContext bare;
  bare.components = &empty;
  bare.assets = &assets;
  // The capture has to exist before the load to see its messages. The plan makes several pieces,
  // yet each absent type may be reported only once.
  log::Capture capture;
  ASSERT_TRUE(load(R"({"floors": [["#.#", "..."]]})", &bare)) << error;
  EXPECT_EQ(capture.count("\"BoxCollider\" is not registered"), 1);
  EXPECT_EQ(capture.count("\"MeshRenderer\" is not registered"), 1);
  for (Object* o : named("Wall ")) {
    EXPECT_TRUE(o->components().empty());
    EXPECT_TRUE(o->isNavigationStatic());
  }
}

TEST_F(FloorPlans, BadPlansAreRefusedWithThePlace) {
  EXPECT_FALSE(load(R"({"floors": [["#X#"]]})"));
  // Floor, row and column count from 0, so the X in "#X#" is at column 1.
  EXPECT_NE(error.find("house.json: object 0 \"House\": floor plan: floor 0 row 0 column 1: 'X' is neither"), std::string::npos) << error;
  EXPECT_FALSE(load(R"({"cellSize": -1, "floors": [["."]]})"));
  EXPECT_NE(error.find("\"cellSize\" expects a positive number"), std::string::npos) << error;
  EXPECT_FALSE(load(R"({"floors": [["."]], "colour": 1})"));
  EXPECT_NE(error.find("unknown key \"colour\""), std::string::npos) << error;
  // All three loads used the same runtime, so one check at the end catches leftovers from any of
  // them.
  EXPECT_EQ(runtime.objectCount(), 0u);
}

TEST_F(FloorPlans, ALightmappedPlanMapsEachFloorTopDownOntoItsOwnLightmap) {
  // The load helper has no place for a transform, so the scene is written out here. The offset
  // from the origin matters: the mapping must come from world positions, not from positions within
  // the house.
  std::string text = R"({"objects": [{"name": "House", "transform": {"position": [10, 0, -4]}, "floorPlan":
      {"cellSize": 2, "lightmapped": true, "floors": [["####", "#..#", "####"], ["####", "#..#", "####"]]}}]})";
  ASSERT_TRUE(loadSceneText(runtime, text, "house.json", error, nullptr, context)) << error;
  for (int k : {0, 1}) {
    Object* wall = runtime.find("House/F" + std::to_string(k) + "/Wall 0,0");
    ASSERT_NE(wall, nullptr);
    auto* r = wall->getComponent<FakeRenderer>();
    EXPECT_EQ(r->lightmapIndex, k);
    EXPECT_TRUE(r->lightmapFromWorld);
    // The grid's far-left corner (10, -4) is (u, v) = (0, 1); its near-right corner (18, -10) is (1, 0).
    Vec4 st = r->lightmapScaleOffset;
    // x and z of the vector are scale and offset for u, y and w those for v. The grid is 8 wide
    // and 6 deep, so u = x / 8 - 1.25 and v = z / 6 + 5 / 3. Both floors share these values and
    // differ only in the index.
    EXPECT_NEAR(10 * st.x + st.z, 0, 1e-5);
    EXPECT_NEAR(-4 * st.y + st.w, 1, 1e-5);
    EXPECT_NEAR(18 * st.x + st.z, 1, 1e-5);
    EXPECT_NEAR(-10 * st.y + st.w, 0, 1e-5);
  }
  // The key takes a boolean, and the number 1 does not count as true.
  EXPECT_FALSE(load(R"({"lightmapped": 1, "floors": [["#"]]})"));
  EXPECT_NE(error.find("lightmapped"), std::string::npos) << error;
}
