// The custom Krasue's face in the level: the mask file on the mask material, the face texture for
// Custom and for the other monsters, and a missing or corrupt file keeping the default face.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <cmath>
#include <fstream>

#include "core/custom_krasue_settings.h"
#include "core/game_state.h"
#include "enemies/custom_krasue_face.h"
#include "engine/scene/runtime.h"
#include "engine/window/picture.h"

namespace game::test {
namespace {

// Gives each test a mask folder of its own. The settings and the current enemy are static, so the
// destructor puts them back for the tests that follow.
class CustomKrasueFaceTest : public ::testing::Test {
 protected:
  CustomKrasueFaceTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "horror-face-XXXXXX").string();
    // mkdtemp writes the unique name over the X characters in place, hence the named, mutable
    // string.
    folder = ::mkdtemp(pattern.data());
    CustomKrasueSettings::ResetPath((folder / CustomKrasueSettings::filename).string());
    // These values differ from a material's defaults, so a test can tell whether the config was
    // applied: the mask is expected at offset (-0.25, 0) with scale 2.
    CustomKrasueSettings::TextureUVConfig.Set(0.25f, 0.5f, 2, 2);
  }
  ~CustomKrasueFaceTest() override {
    CustomKrasueSettings::ResetPath();
    CustomKrasueSettings::TextureUVConfig = {};
    GameState::currentEnemy = Enemy::Krasue;
    // With an error code, remove_all reports a file system failure instead of throwing, and a
    // throw from a destructor would end the test program.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  // Binary mode keeps the bytes as given, and the temporary stream closes the file at the end of
  // the statement, before a model can read it.
  void writeMask(const std::string& bytes) {
    std::ofstream(CustomKrasueSettings::Path(), std::ios::binary) << bytes;
  }
  void writeGoodMask() {
    engine::Picture p;
    p.width = 4;
    p.height = 2;
    // 4 x 2 pixels of 4 bytes each make 32 bytes. The width of 4 sets this picture apart from the
    // 2 x 2 scene texture.
    p.rgba.assign(4 * 2 * 4, 128);
    ASSERT_TRUE(engine::writePng(CustomKrasueSettings::Path(), p));
  }
  // Starts a Krasue model against `enemy`.
  void start(Enemy enemy) {
    GameState::currentEnemy = enemy;
    // The model stays inactive until the component's fields are filled in; activating it earlier
    // could start the face without its materials.
    engine::Object* model = runtime.createObject("krasue", nullptr, false);
    // Starts hidden, so a test that finds it active knows the face turned it on.
    maskMesh = runtime.createObject("mask", model, false);
    jaw = runtime.createObject("jaw", model);
    jaw->addComponent<ForceKrasueJawToShut>();
    auto* face = model->addComponent<CustomKrasueFace>();
    face->mask = mask;
    face->krasueMat = faceMat;
    face->krasueFaceWithDetails = detailed;
    face->krasueFaceWithoutDetails = plain;
    face->customMask = maskMesh;
    model->setActive(true);
    runtime.step(0.02);
  }

  std::filesystem::path folder;
  engine::Runtime runtime;
  // The three textures have the same size and are told apart by pointer.
  std::shared_ptr<engine::Texture> sceneMask = std::make_shared<engine::Texture>(2, 2);
  std::shared_ptr<engine::Texture> detailed = std::make_shared<engine::Texture>(2, 2);
  std::shared_ptr<engine::Texture> plain = std::make_shared<engine::Texture>(2, 2);
  // Must stay below sceneMask: members are initialised in declaration order, and this initialiser
  // reads it.
  std::shared_ptr<engine::Material> mask = [this] {
    auto m = std::make_shared<engine::Material>();
    m->setMainTexture(sceneMask);
    return m;
  }();
  std::shared_ptr<engine::Material> faceMat = std::make_shared<engine::Material>();
  engine::Object* maskMesh = nullptr;
  engine::Object* jaw = nullptr;
};

TEST_F(CustomKrasueFaceTest, AgainstCustomTheFaceWearsTheMaskAndTheJawStaysShut) {
  writeGoodMask();
  start(Enemy::Custom);
  EXPECT_EQ(faceMat->mainTexture(), plain);
  EXPECT_TRUE(maskMesh->activeSelf());
  ASSERT_NE(mask->mainTexture(), sceneMask);
  EXPECT_EQ(mask->mainTexture()->width(), 4);
  EXPECT_FLOAT_EQ(mask->mainTextureOffset().x, -0.25f);
  EXPECT_FLOAT_EQ(mask->mainTextureOffset().y, 0);
  EXPECT_FLOAT_EQ(mask->mainTextureScale().x, 2);
  EXPECT_TRUE(jaw->activeSelf());
  jaw->transform().setLocalEulerAngles({0, 0, 0});  // as an animation would pose it
  runtime.step(0.02);
  const engine::Vec3 pose = jaw->transform().localEulerAngles();
  const engine::Quat want = engine::Quat::euler(ForceKrasueJawToShut::kShutPose);
  // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1; the
  // absolute value accepts both.
  EXPECT_NEAR(std::abs(engine::dot(jaw->transform().localRotation(), want)), 1, 1e-4) << pose.x << " " << pose.y;
}

TEST_F(CustomKrasueFaceTest, AnotherMonsterKeepsTheDetailedFaceButStillLoadsTheMask) {
  writeGoodMask();
  start(Enemy::Charlie);
  EXPECT_EQ(faceMat->mainTexture(), detailed);
  EXPECT_FALSE(maskMesh->activeSelf());
  EXPECT_FALSE(jaw->activeSelf());
  EXPECT_NE(mask->mainTexture(), sceneMask);
}

TEST_F(CustomKrasueFaceTest, AMissingOrCorruptMaskKeepsTheSceneTexture) {
  for (const char* bytes : {"", "\x89PNG\r\n\x1a\n truncated", "not a picture at all"}) {
    SCOPED_TRACE(std::string("file: ") + (*bytes ? bytes : "missing"));
    // Clears the previous round's file. The mask material is shared by the rounds too, so a
    // texture wrongly applied in one would also show in the next.
    std::filesystem::remove(CustomKrasueSettings::Path());
    if (*bytes) writeMask(bytes);
    start(Enemy::Custom);
    EXPECT_EQ(mask->mainTexture(), sceneMask);
    // A failed load must leave the config's scale of 2 unapplied as well.
    EXPECT_EQ(mask->mainTextureScale().x, 1);
    EXPECT_EQ(faceMat->mainTexture(), plain);
    EXPECT_TRUE(maskMesh->activeSelf());
  }
}

}  // namespace
}  // namespace game::test
