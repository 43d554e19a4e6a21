/*
 * Checks how materials are shared between renderers, copied for one of them and loaded from JSON
 * files. A renderer hands out the material it was given until someone asks for its own; then it
 * makes a copy, keeps it and leaves the shared one alone. The file tests write small JSON files
 * into a folder of their own, load them through an asset registry and read either the finished
 * material or the error text.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/data/asset.h"
#include "engine/data/fields.h"
#include "engine/render/material.h"
#include "engine/render/registration.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

using namespace engine;

TEST(Material, RendererInstancesAreIndependentOfTheirSharedMaterial) {
  Runtime rt;
  auto shared = std::make_shared<Material>();
  shared->setName("Bottle");
  shared->setColor({0, 1, 0, 1});
  shared->setMainTexture(std::make_shared<Texture>(4, 4));
  auto* a = rt.createObject("A")->addComponent<MeshRenderer>();
  auto* b = rt.createObject("B")->addComponent<MeshRenderer>();
  a->setMaterial(shared);
  b->setMaterial(shared);

  // Calling material() has a side effect: the first call replaces the shared material in the slot
  // with a private copy. Use sharedMaterial() for a look that must not cause this.
  std::shared_ptr<Material> mine = a->material();
  EXPECT_NE(mine, shared);
  EXPECT_EQ(mine->name(), "Bottle (Instance)");
  EXPECT_EQ(mine->color(), (Color{0, 1, 0, 1})) << "the copy starts with every value";
  EXPECT_EQ(mine->mainTexture(), shared->mainTexture()) << "textures are shared, not copied";
  EXPECT_EQ(a->material(), mine) << "later calls return the same copy";
  // After the copy is made, sharedMaterial() returns the copy as well, so it no longer leads back
  // to the original.
  EXPECT_EQ(a->sharedMaterial(), mine);

  // Changing an existing value, an offset and a property that the original lacks covers three ways
  // in which the copy could still be tied to it.
  mine->setColor({1, 0, 0, 1});
  mine->setMainTextureOffset({0.25f, 0.5f});
  mine->setFloat("_OutlineWidth", 0.0045f);
  EXPECT_EQ(shared->color(), (Color{0, 1, 0, 1}));
  EXPECT_EQ(shared->mainTextureOffset(), (Vec2{0, 0}));
  EXPECT_FALSE(shared->hasProperty("_OutlineWidth"));
  // The other renderer made no copy and still shows the original.
  EXPECT_EQ(b->sharedMaterial(), shared);

  shared->setColor({0, 0, 1, 1});
  EXPECT_EQ(mine->color(), (Color{1, 0, 0, 1})) << "the copy does not follow the shared material";

  // Handing the renderer a material again makes the next copy from that one.
  a->setMaterial(shared);
  // The old copy is dropped, so its red is gone and the next copy starts from the blue that the
  // shared material has by now.
  EXPECT_EQ(a->sharedMaterial(), shared);
  EXPECT_EQ(a->material()->color(), (Color{0, 0, 1, 1}));
  EXPECT_EQ(shared->color(), (Color{0, 0, 1, 1}));
}

TEST(Material, ARendererWithoutAMaterialGetsADefaultCopyInsteadOfNothing) {
  Runtime rt;
  auto* r = rt.createObject("Bare")->addComponent<MeshRenderer>();
  // Callers may use the result for slot 0 without a null check, even on a renderer that never got
  // a material.
  ASSERT_NE(r->material(), nullptr);
  EXPECT_EQ(r->material()->color(), Color::white());
  log::Capture capture;
  // A slot that does not exist is different: it gives null and a message, and no default is made
  // for it.
  EXPECT_EQ(r->material(3), nullptr);
  EXPECT_TRUE(capture.contains("material slot 3 does not exist"));
}

TEST(Material, ShowsMaterialAnswersAsTheSharedMaterialWouldForEverySlot) {
  Runtime rt;
  // The candidates cover a material set on the renderer, one that comes from the mesh, one used
  // nowhere, a private copy and null.
  auto set = std::make_shared<Material>(), ownPart = std::make_shared<Material>(), stranger = std::make_shared<Material>();
  auto mesh = Mesh::cube();
  mesh->partMaterials = {std::make_shared<Material>(), ownPart, nullptr};  // three parts, the last without a material
  auto* r = rt.createObject("Model")->addComponent<MeshRenderer>();
  r->setMesh(mesh);
  // Only slot 0 is set, so slot 1 shows the mesh's ownPart and slot 2 has no material, which must
  // match the null candidate.
  r->setMaterial(set, 0);
  auto* copied = rt.createObject("Copied")->addComponent<MeshRenderer>();
  copied->setMaterial(set, 0);
  // The copy replaces set in this renderer's slot 0, so the answer for set has to turn to no
  // there. Keeping the shared pointer also keeps the raw pointer in the list below valid.
  auto instance = copied->material(0);
  const Material* candidates[] = {nullptr, set.get(), ownPart.get(), stranger.get(), instance.get()};
  // Slots -1 and 3 lie just outside the three parts of the mesh. Two renderers, five slots and
  // five candidates make 50 comparisons against the slower sharedMaterial().
  for (Renderer* renderer : {static_cast<Renderer*>(r), static_cast<Renderer*>(copied)})
    for (int slot = -1; slot <= 3; ++slot)
      for (const Material* m : candidates)
        EXPECT_EQ(renderer->showsMaterial(m, slot), renderer->sharedMaterial(slot).get() == m)
            << renderer->object().name() << " slot " << slot;
}

// Code that skips its look at renderers while the count stands still would miss any change below.
TEST(Material, EveryChangeOfWhatARendererSharesMovesTheChangeCount) {
  Runtime rt;
  auto* r = rt.createObject("Model")->addComponent<MeshRenderer>();
  auto material = std::make_shared<Material>();
  auto mesh = Mesh::cube();
  mesh->partMaterials = {std::make_shared<Material>()};
  // The order matters, as each change works on the state the last one left. The copy in the fourth
  // row, for example, is only made because setMaterials has just put the shared material back into
  // slot 0.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"a material set", [&] { r->setMaterial(material, 0); }},
      {"a slot added", [&] { r->setMaterial(material, 1); }},
      {"the materials replaced", [&] { r->setMaterials({material}); }},
      {"a copy made", [&] { r->material(0); }},
      {"a mesh set", [&] { r->setMesh(mesh); }},
      {"the scene fields", [&] { listFields(*r); }},
  };
  for (const auto& [what, change] : changes) {
    // Only a difference is required, not a step of one, since a single call may count more than
    // once. Listing the scene fields has to move the count too, although this test writes nothing
    // through them.
    const std::uint64_t before = Renderer::materialChanges();
    change();
    EXPECT_NE(Renderer::materialChanges(), before) << what;
  }
}

TEST(Material, ColoursAndVectorsShareOneValuePerName) {
  Material m;
  // A colour is stored as four numbers, so it can be read back as a vector under the same name;
  // whole numbers and floats share in the same way.
  m.setColor("_Tint", {0.1f, 0.2f, 0.3f, 0.4f});
  EXPECT_EQ(m.getVector("_Tint"), (Vec4{0.1f, 0.2f, 0.3f, 0.4f}));
  m.setInt("_Steps", 3);
  EXPECT_EQ(m.getFloat("_Steps"), 3.0f);
  // Reading an unknown name gives a neutral value and does not fail: 0 for a float, and a scale of
  // 1 so that a texture keeps its size.
  EXPECT_EQ(m.getFloat("_Missing"), 0.0f);
  EXPECT_EQ(m.textureScale("_Missing"), (Vec2{1, 1}));
}

class MaterialFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's files. Clearing the folder first removes what an earlier test in this process left.
    dir = std::filesystem::path(HORROR_BINARY_DIR) / ("test_render_content." + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "materials");
    std::filesystem::create_directories(dir / "textures");
    registerRenderAssets(registry, dir);
  }
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the registry reads it.
  void write(const std::string& relative, const std::string& text) { std::ofstream(dir / relative) << text; }
  // Drops the asset and returns only the reason for a failure.
  std::string load(std::string_view kind, std::string_view name) {
    std::string error;
    registry.find(kind, name, error);
    return error;
  }

  std::filesystem::path dir;
  AssetRegistry registry;
};

TEST_F(MaterialFiles, TheShippedGreyMaterialLoads) {
  AssetRegistry shipped;
  // Uses the real content folder instead of the fixture's, so a change to the shipped file can
  // break this test.
  registerRenderAssets(shipped, HORROR_CONTENT_DIR);
  auto grey = shipped.find<Material>("Grey");
  ASSERT_NE(grey, nullptr);
  EXPECT_EQ(grey->color(), (Color{0.5f, 0.5f, 0.5f, 1}));
  ASSERT_NE(grey->shader(), nullptr);
  EXPECT_EQ(grey->shader()->name(), "Standard");
}

TEST_F(MaterialFiles, AFileSetsEveryKindOfValue) {
  // The texture has to be on disk before the material is looked up, because loading the material
  // also loads the textures it names.
  write("textures/wood.json", R"({"width": 64, "height": 32, "filter": "Point"})");
  write("materials/Door.json", R"({
    "shader": "Custom/DiffuseHighlight", "color": [1, 0.5, 0],
    "floats": {"_OutlineWidth": 0.002}, "vectors": {"_Wind": [1, 2]},
    "colors": {"_EmissionColor": [0, 0, 0, 1]},
    "textures": {"_MainTex": {"texture": "wood", "offset": [0.5, 0], "scale": [2, 2]}, "_Detail": "wood"}})");
  // find needs a string for its error; the lambda supplies one and lets it go. A failed load gives
  // null, which the cast passes on to the assertion below.
  auto door = std::dynamic_pointer_cast<Material>([&] {
    std::string error;
    return registry.find("material", "Door", error);
  }());
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->shader()->name(), "Custom/DiffuseHighlight");
  // The file gives three numbers, and the missing alpha becomes 1. A vector is filled up with
  // zeros instead, so [1, 2] turns into (1, 2, 0, 0).
  EXPECT_EQ(door->color(), (Color{1, 0.5f, 0, 1}));
  EXPECT_FLOAT_EQ(door->getFloat("_OutlineWidth"), 0.002f);
  EXPECT_EQ(door->getVector("_Wind"), (Vec4{1, 2, 0, 0}));
  ASSERT_NE(door->mainTexture(), nullptr);
  EXPECT_EQ(door->mainTexture()->width(), 64);
  EXPECT_EQ(door->mainTexture()->filterMode(), FilterMode::Point);
  EXPECT_EQ(door->mainTextureOffset(), (Vec2{0.5f, 0}));
  EXPECT_EQ(door->mainTextureScale(), (Vec2{2, 2}));
  // One entry is an object with offset and scale and the other a bare name. Both must lead to the
  // same texture, not to two loads of one file.
  EXPECT_EQ(door->getTexture("_Detail"), door->mainTexture()) << "one texture asset, shared";
}

TEST_F(MaterialFiles, BrokenFilesAndUnsafeNamesAreRefusedWithTheirReason) {
  write("materials/BadJson.json", "{ \"color\": [1, 1");
  write("materials/Typo.json", R"({"colour": [1, 1, 1]})");
  write("materials/ShortColour.json", R"({"color": [1, 1]})");
  write("materials/NoShader.json", R"({"shader": "Custom/Nowhere"})");
  write("materials/NoTexture.json", R"({"textures": {"_MainTex": "missing"}})");
  write("materials/BadFloat.json", R"({"floats": {"_Glossiness": "high"}})");
  write("textures/Huge.json", R"({"width": 100000, "height": 4})");
  write("textures/Flat.json", R"({"width": 4, "height": 4, "depth": 16})");
  struct Case {
    std::string_view kind, name, reason;
  };
  // The last three material rows are refused for the name itself: a step to the parent folder, an
  // absolute path and an empty path segment. The Flat texture has a valid size and fails only
  // because it asks for depth without being a render texture.
  const Case cases[] = {
      {"material", "Missing", "file not found"},
      {"material", "BadJson", "not a JSON object"},
      {"material", "Typo", "\"colour\": unknown key"},
      {"material", "ShortColour", "\"color\": expected 3 to 4 numbers"},
      {"material", "NoShader", "\"shader\": no shader asset named \"Custom/Nowhere\""},
      {"material", "NoTexture", "\"_MainTex\":"},
      {"material", "BadFloat", "\"_Glossiness\": expected a number"},
      {"material", "../materials/Grey", "is not a usable material name"},
      {"material", "/etc/passwd", "is not a usable material name"},
      {"material", "sub//Grey", "is not a usable material name"},
      {"texture", "Huge", "\"width\": expected a whole number from 1 to 8192"},
      {"texture", "Flat", "\"depth\": only render textures have a depth buffer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error = load(c.kind, c.name);
    // Just a part of the message is compared, so its wording around the reason may change.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_FALSE(registry.contains(c.kind, c.name)) << "nothing half-loaded stays behind";
  }
}

TEST_F(MaterialFiles, ARenderTextureFileMakesARenderTexture) {
  write("textures/Pixel.json", R"({"width": 80, "height": 45, "renderTexture": true, "depth": 16, "filter": "Point"})");
  std::string error;
  auto rt = std::dynamic_pointer_cast<RenderTexture>(registry.find("texture", "Pixel", error));
  ASSERT_NE(rt, nullptr) << error;
  EXPECT_EQ(rt->depthBits(), 16);
  // Loading only describes the render texture; create() is still to be called.
  EXPECT_FALSE(rt->isCreated());
}
