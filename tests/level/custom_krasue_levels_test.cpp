// The Krasue of every level on the level rig wears the custom Krasue's mask against Custom: the
// mask shown over the plain face, the jaw held shut; against the Krasue itself (which the Prison
// always plays) the detailed face and no mask.
#include "enemies/custom_krasue_face.h"
#include "level_fixture.h"

namespace game::test {
namespace {

struct FaceCase {
  const char* level;
  Enemy enemy;
  bool masked;
  const char* faceTexture;
};

class CustomKrasueLevelsTest : public LevelTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(CustomKrasueLevelsTest, TheKrasueWearsTheMaskOnlyAgainstCustom) {
  const FaceCase& c = GetParam();
  GameState::currentEnemy = c.enemy;
  load(c.level);
  auto* face = find<CustomKrasueFace>();
  ASSERT_NE(face, nullptr) << c.level << " has no custom Krasue face";
  ASSERT_TRUE(face->krasueMat && face->krasueMat->mainTexture());
  EXPECT_EQ(face->krasueMat->mainTexture()->name(), c.faceTexture);
  engine::Object* mask = face->customMask.get();
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->activeSelf(), c.masked);
  ASSERT_TRUE(face->mask && face->mask->mainTexture()) << "the mask shows a picture even without the player's file";
  EXPECT_EQ(runtime.findObjectOfType<ForceKrasueJawToShut>() != nullptr, c.masked);
}

INSTANTIATE_TEST_SUITE_P(Levels, CustomKrasueLevelsTest,
                         ::testing::Values(FaceCase{"Mansion", Enemy::Custom, true, "KrasueFacePlain"},
                                           FaceCase{"Hospital", Enemy::Custom, true, "KrasueFacePlain"},
                                           FaceCase{"School", Enemy::Custom, true, "KrasueFacePlain"},
                                           // The Prison always plays the Krasue itself.
                                           FaceCase{"Prison", Enemy::Custom, false, "KrasueFaceDetails"},
                                           FaceCase{"Mansion", Enemy::Krasue, false, "KrasueFaceDetails"}),
                         [](const auto& info) {
                           return std::string(info.param.level) + (info.param.enemy == Enemy::Custom ? "Custom" : "Krasue");
                         });

}  // namespace
}  // namespace game::test
