// Models: the shapes they are made of face outwards, parts keep their materials, the renderer
// draws a part with its own material until told otherwise, and model files are checked whole.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/data/asset.h"
#include "engine/data/mesh.h"
#include "engine/render/material.h"
#include "engine/render/registration.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

// Every triangle's front (clockwise winding) agrees with the normals of its corners, and the
// normals point away from `inside`: what the renderer culls as back faces is really the back.
void expectFacesOutwards(const Mesh& m, Vec3 inside, const char* what) {
  SCOPED_TRACE(what);
  // An ASSERT leaves only this helper and not the test that called it, so the checks after the
  // call still run. It is needed here because the loop reads a normal for each position.
  ASSERT_EQ(m.normals.size(), m.positions.size());
  ASSERT_FALSE(m.indices.empty());
  int wrong = 0;
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
    // The cross product of the two edges points out of the front for clockwise triangles in this
    // engine's axes, and its length is twice the triangle's area.
    Vec3 face = cross(b - a, c - a);
    if (face.length() < 1e-6f) continue;  // the slivers at a closed pole
    Vec3 n = m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
    Vec3 centre = (a + b + c) * (1.0f / 3);
    // The first check catches normals that disagree with the winding, the second a shape that is
    // inside out in both. The second needs a shape whose faces can all be seen from `inside`, so a
    // ring cannot be tested here.
    if (dot(face, n) <= 0 || dot(face, centre - inside) <= 0) ++wrong;
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace

TEST(ModelShapes, LathesTubesAndMovedCopiesFaceOutwards) {
  // The profile lists radius and height from bottom to top. It starts and ends at radius 0, which
  // closes both ends and produces the slivers skipped above. The single radius given to the tube
  // below serves for all of its points.
  expectFacesOutwards(*Mesh::lathe({{0, -0.5f}, {0.4f, -0.3f}, {0.2f, 0.2f}, {0.3f, 0.4f}, {0, 0.5f}}, 12), {0, 0, 0}, "a closed lathe");
  expectFacesOutwards(*Mesh::tube({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}, {0.2f}, 8, false), {0, 1, 0}, "a straight tube with caps");
  std::vector<Vec3> ring;
  // Twelve points 30 degrees apart on a circle of radius 1. The first is not repeated at the end,
  // as the closed tube joins the ends itself.
  for (int i = 0; i < 12; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / 12;
    ring.push_back({std::cos(a), 0, std::sin(a)});
  }
  auto loop = Mesh::tube(ring, {0.1f}, 6, true);
  // A ring has no single inside point; each face must point away from the ring's own axis line.
  for (std::size_t i = 0; i + 2 < loop->indices.size(); i += 3) {
    Vec3 a = loop->positions[loop->indices[i]], b = loop->positions[loop->indices[i + 1]], c = loop->positions[loop->indices[i + 2]];
    Vec3 centre = (a + b + c) * (1.0f / 3);
    // This is the nearest point on the ring's centre line: drop the height, then stretch to length
    // 1, the radius of the ring.
    Vec3 axis = Vec3{centre.x, 0, centre.z}.normalized();
    ASSERT_GT(dot(cross(b - a, c - a), centre - axis), 0) << "ring face " << i / 3;
  }
  // Each circle has 6 sides plus a second vertex at the seam, so 7, and the first of the 12
  // circles is repeated at the end: 13 * 7 = 91.
  EXPECT_EQ(loop->positions.size(), 13u * 7u) << "the ring closes on its first point and has no caps";

  Mesh moved;
  // Uneven scale together with a turn tests the normals as well as the positions, as the two do
  // not transform alike. The sphere's centre moves to (5, 0, 0), which is therefore the inside
  // point.
  moved.append(*Mesh::sphere(), Mat4::trs({5, 0, 0}, Quat::euler(0, 30, 0), {2, 0.5f, 1}));
  expectFacesOutwards(moved, {5, 0, 0}, "a squashed, turned sphere");
  Mesh mirrored;
  // Scaling by -1 on one axis turns clockwise triangles into counter-clockwise ones, so append has
  // to reverse their order for this to pass.
  mirrored.append(*Mesh::cube(), Mat4::scaling({-1, 1, 1}));
  expectFacesOutwards(mirrored, {0, 0, 0}, "a mirrored cube keeps its faces outside");
}

TEST(ModelShapes, PartsSplitTheIndexListAndSlotsPastTheLastDrawTheLast) {
  Mesh plain;
  plain.append(*Mesh::cube(), Mat4::identity());
  EXPECT_EQ(plain.subMeshCount(), 1);
  // A cube has 12 triangles, so 36 indices. Slot 3 does not exist here, and the whole mesh is the
  // only part to fall back on.
  EXPECT_EQ(plain.subMeshForSlot(3).indexCount, 36u) << "a mesh without parts draws whole";

  auto red = std::make_shared<Material>();
  Mesh model;
  model.append(*Mesh::quad(), Mat4::identity());  // before any part: becomes part 0, no material
  model.beginPart(red);
  model.append(*Mesh::cube(), Mat4::identity());
  model.append(*Mesh::quad(), Mat4::identity());
  // Starting a part without adding shapes leaves it empty, but it still counts as a slot with a
  // material entry.
  model.beginPart();
  ASSERT_EQ(model.subMeshCount(), 3);
  ASSERT_EQ(model.partMaterials.size(), 3u);
  EXPECT_EQ(model.partMaterials[0], nullptr);
  EXPECT_EQ(model.partMaterials[1], red);
  EXPECT_EQ(model.subMeshForSlot(0).indexCount, 6u);
  // The quad takes indices 0 to 5. The cube and second quad after it give part 1 its 36 + 6 = 42,
  // which makes 48 in all.
  EXPECT_EQ(model.subMeshForSlot(1).firstIndex, 6u);
  EXPECT_EQ(model.subMeshForSlot(1).indexCount, 42u);
  EXPECT_EQ(model.subMeshForSlot(2).indexCount, 0u) << "an empty last part";
  // Slot 9 is beyond the three parts and gets the last one.
  EXPECT_EQ(model.subMeshForSlot(9).firstIndex, model.subMeshForSlot(2).firstIndex);
  model.subMeshes[1].indexCount = 1000;  // a part running past the indices is cut to them
  // Part 1 starts at 6 of 48 indices, so at most 42 are left for it.
  EXPECT_EQ(model.subMeshForSlot(1).indexCount, 42u);
}

TEST(ModelShapes, ARendererUsesThePartsMaterialsUntilASlotIsSet) {
  Runtime rt;
  auto body = std::make_shared<Material>(), eyes = std::make_shared<Material>(), scene = std::make_shared<Material>();
  body->setColor({0.5f, 0.3f, 0.1f, 1});
  auto model = std::make_shared<Mesh>();
  model->beginPart(body);
  model->append(*Mesh::sphere(), Mat4::identity());
  model->beginPart(eyes);
  model->append(*Mesh::sphere(), Mat4::identity());
  auto* r = rt.createObject("Monster")->addComponent<MeshRenderer>();
  r->setMesh(model);
  // The renderer was given no material itself; both slots come from the mesh.
  EXPECT_EQ(r->materialCount(), 2);
  EXPECT_EQ(r->sharedMaterial(0), body);
  EXPECT_EQ(r->sharedMaterial(1), eyes);

  // The copy goes into the renderer's own slot 0 and the mesh keeps body, so other renderers of
  // this model would not turn red.
  std::shared_ptr<Material> own = r->material(0);
  EXPECT_NE(own, body);
  EXPECT_EQ(own->color(), body->color()) << "the renderer's copy starts from the part's colour, not white";
  own->setColor({1, 0, 0, 1});
  EXPECT_EQ(body->color(), (Color{0.5f, 0.3f, 0.1f, 1})) << "the model's material is shared and stays as it was";

  r->setMaterial(scene, 1);
  EXPECT_EQ(r->sharedMaterial(1), scene);
  // Setting slot 1 must not disturb slot 0, which still holds the copy made earlier.
  EXPECT_EQ(r->sharedMaterials(), (std::vector<std::shared_ptr<Material>>{own, scene}));
}

class ModelFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::path(HORROR_BINARY_DIR) / ("test_model_content." + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "materials");
    std::filesystem::create_directories(dir / "models");
    // Gives the model texts below one material they can name; "Blue" is deliberately absent.
    std::ofstream(dir / "materials/Red.json") << R"({"color": [1, 0, 0]})";
    // The built-in meshes are registered before the render assets, in the same order as in load
    // and in the test of the shipped models.
    registerBuiltinMeshes(registry);
    registerRenderAssets(registry, dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string load(const std::string& text) {
    // Each call overwrites the same file, so the test cases can all use the name M.
    std::ofstream(dir / "models/M.json") << text;
    // Clearing the registry drops the model that an earlier text left under this name, so that
    // find has to read the new file. It empties the rest too, hence the two calls that register
    // everything again.
    registry.clear();
    registerBuiltinMeshes(registry);
    registerRenderAssets(registry, dir);
    std::string error;
    // mesh is assigned on each call, so after a failed load it is null and not the model from the
    // call before.
    mesh = std::dynamic_pointer_cast<Mesh>(registry.find(Mesh::kKind, "M", error));
    return error;
  }

  std::filesystem::path dir;
  AssetRegistry registry;
  std::shared_ptr<Mesh> mesh;
};

TEST_F(ModelFiles, EveryShippedModelLoadsWithAMaterialOnEachPart) {
  AssetRegistry shipped;
  registerBuiltinMeshes(shipped);
  registerRenderAssets(shipped, HORROR_CONTENT_DIR);
  int models = 0;
  // Takes its list from the folder, so a new model file is tested without a change here. The file
  // name without its extension is the asset name.
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(HORROR_CONTENT_DIR) / "models")) {
    std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    std::string error;
    auto m = std::dynamic_pointer_cast<Mesh>(shipped.find(Mesh::kKind, name, error));
    // The reason for a failed load goes into the message, and stopping here avoids using the null
    // mesh below.
    ASSERT_NE(m, nullptr) << error;
    EXPECT_GT(m->triangleCount(), 0u);
    for (int part = 0; part < m->subMeshCount(); ++part) {
      EXPECT_GT(m->subMeshForSlot(part).indexCount, 0u) << "part " << part;
      // partMaterials holds a more general asset type, so the cast proves both that there is an
      // entry and that it is a material.
      EXPECT_NE(std::dynamic_pointer_cast<Material>(m->partMaterials[static_cast<std::size_t>(part)]), nullptr) << "part " << part;
    }
    ++models;
  }
  EXPECT_GE(models, 4) << "the money bag, the Krasue, the Varnel and the exit door";
  EXPECT_TRUE(shipped.find<Mesh>("Cube")) << "the built-in shapes still come first";
}

TEST_F(ModelFiles, ShapesAreMovedAndRepeated) {
  // The text begins with a comment line, which the reader has to accept in front of the JSON.
  ASSERT_EQ(load(R"(// two parts
    {"parts": [
      {"material": "Red", "shapes": [{"shape": "cube", "position": [0, 2, 0], "scale": [1, 2, 1]}]},
      {"material": "Red", "shapes": [{"shape": "cube", "position": [3, 0, 0], "repeat": 4, "turn": [0, 90, 0]}]}]})"),
            "");
  ASSERT_EQ(mesh->subMeshCount(), 2);
  // Each of the four copies adds a whole cube to the same part; repeating does not create new
  // parts.
  EXPECT_EQ(mesh->subMeshForSlot(1).indexCount, 4u * 36u);
  Bounds b = mesh->bounds();
  // The first cube is centred at height 2 and stretched to a height of 2, so it reaches from 1 to
  // 3.
  EXPECT_NEAR(b.max().y, 3, 1e-4);
  // Each copy is turned 90 degrees further about the origin, so the cube at x = 3 also appears at
  // z = -3, x = -3 and z = 3. Half a cube's width on top gives -3.5 and 3.5.
  EXPECT_NEAR(b.min().x, -3.5f, 1e-4) << "the fourth copy went round to the other side";
  EXPECT_NEAR(b.max().z, 3.5f, 1e-4);
}

TEST_F(ModelFiles, ABadFileIsRefusedWithTheKeyThatIsWrong) {
  struct Case {
    const char* text;
    const char* message;
  };
  // The rows with spheres keep each "repeat" at its limit of 64, so only the total of 256 copies
  // can break the vertex limit; that takes at least 391 vertices in a sphere. The tube rows give
  // no radius at all, then one radius for two points.
  const Case cases[] = {
      {R"({"parts": []})", "\"parts\": expected 1 to 16 parts"},
      {R"({"parts": [{"shapes": [{"shape": "cube"}]}]})", "\"material\": missing"},
      {R"({"parts": [{"material": "Blue", "shapes": [{"shape": "cube"}]}]})", "\"material\""},
      {R"({"parts": [{"material": "Red", "shapes": [{"shape": "teapot"}]}]})", "unknown shape \"teapot\""},
      {R"({"parts": [{"material": "Red", "shapes": [{"shape": "cube", "scale": [1, 0, 1]}]}]})", "\"scale\": expected sizes above zero"},
      {R"({"parts": [{"material": "Red", "shapes": [{"shape": "cube", "repeat": 1000}]}]})", "\"repeat\": expected a whole number from 1 to 64"},
      {R"({"parts": [{"material": "Red", "shapes": [{"shape": "cube", "colour": 1}]}]})", "\"colour\": unknown key"},
      {R"({"parts": [{"material": "Red", "shapes": [{"shape": "lathe", "profile": [[1, 0]]}]}]})", "\"profile\": expected 2 to 128 points"},
      {R"({"parts": [{"material": "Red", "shapes": [{"shape": "tube", "points": [[0, 0, 0], [0, 1, 0]]}]}]})", "give either \"radius\" or \"radii\""},
      {R"({"parts": [{"material": "Red", "shapes": [{"shape": "tube", "points": [[0, 0, 0], [0, 1, 0]], "radii": [1]}]}]})",
       "expected one radius for each point"},
      {R"({"parts": [{"material": "Red", "shapes": [{"shape": "lathe", "segments": 2, "profile": [[0, 0], [1, 1]]}]}]})",
       "\"segments\": expected a whole number from 3 to 64"},
      {R"({"parts": [{"material": "Red", "shapes": [{"shape": "sphere", "repeat": 64},
          {"shape": "sphere", "repeat": 64}, {"shape": "sphere", "repeat": 64}, {"shape": "sphere", "repeat": 64}]}]})",
       "more than 100000 vertices"},
      {"{\"parts\": [", "not a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error = load(c.text);
    // A refused file must not leave a partly built mesh, even when the parts before the error were
    // fine.
    EXPECT_EQ(mesh, nullptr);
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_NE(error.find("M.json"), std::string::npos) << "the message names the file: " << error;
  }
  std::string error;
  // The path would lead from the models folder to Red.json, which does exist, so the refusal has
  // to come from the name and not from a missing file.
  EXPECT_EQ(registry.find(Mesh::kKind, "../materials/Red", error), nullptr);
  EXPECT_NE(error.find("not a usable model name"), std::string::npos) << error;
}
