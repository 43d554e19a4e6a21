/*
 * Pins what LevelConfig::Build and GameConfig's static lookups give for chosen combinations of
 * difficulty, level, platform and enemy. The first two tests walk case tables and compare bag
 * counts, score keys and speeds with literals. The last two check that a built record refers to
 * the speed table itself, and that a combination without an entry yields an empty result and no
 * default.
 */
#include <gtest/gtest.h>

#include "core/game_config.h"

using namespace game;

TEST(GameConfig, LevelConfigPicksTheRunsEntries) {
  struct Case {
    Difficulty d;
    Level l;
    GameConfig::BagsPerFloor bags;
    int toCollect;
    const char* key;
  };
  // School at Hard is expected to answer with MANSION_HARD_TIME, so the prefix of a score key need
  // not match the level asked for.
  const Case cases[] = {
      {Difficulty::Easy, Level::Hospital, {7, 5, 7}, 12, "HOSPITAL_EASY_TIME"},
      {Difficulty::Normal, Level::Hospital, {10, 6, 9}, 20, "HOSPITAL_NORMAL_TIME"},
      {Difficulty::Casual, Level::Mansion, {12, 6, 12}, 6, "MANSION_CASUAL_TIME"},
      {Difficulty::Hard, Level::School, {12, 6, 12}, 30, "MANSION_HARD_TIME"},
      {Difficulty::Nightmare, Level::Mansion, {12, 6, 12}, 30, "MANSION_NIGHTMARE_TIME"},
  };
  for (const Case& c : cases) {
    auto config = LevelConfig::Build(c.d, c.l, Platform::Mobile, Enemy::Krasue);
    // The result may be empty, so the test must stop here before the dereferences below; the
    // streamed names tell which row failed.
    ASSERT_TRUE(config) << enumName(c.l) << "/" << enumName(c.d);
    EXPECT_EQ(config->GetBagsToActivate(), c.bags) << enumName(c.l) << "/" << enumName(c.d);
    EXPECT_EQ(config->GetBagsToCollect(), c.toCollect);
    EXPECT_EQ(config->GetBestScoreKey(), c.key);
  }
}

TEST(GameConfig, EnemySpeedsByPlatformEnemyAndDifficulty) {
  struct Case {
    Platform p;
    Enemy e;
    Difficulty d;
    float patrol, chase;
  };
  const Case cases[] = {
      {Platform::Mobile, Enemy::Charlie, Difficulty::Nightmare, 4.2f, 6.2f},
      {Platform::PC, Enemy::Krasue, Difficulty::Casual, 0.5f, 2.5f},
      {Platform::Mobile, Enemy::Double, Difficulty::Hard, 3, 4.5f},
      {Platform::PC, Enemy::Dog, Difficulty::Easy, 1, 1.7f},
  };
  for (const Case& c : cases) {
    const GameConfig::Speeds* s = GameConfig::GetEnemySpeed(c.p, c.e, c.d);
    ASSERT_NE(s, nullptr) << enumName(c.p) << "/" << enumName(c.e);
    // Index 0 is the patrol speed, index 1 the chase speed. There is no tolerance: the table must
    // hold the same float as the literal.
    EXPECT_EQ((*s)[0], c.patrol);
    EXPECT_EQ((*s)[1], c.chase);
  }
  EXPECT_EQ(GameConfig::GetEnemySpeed(Platform::Switch, Enemy::Krasue, Difficulty::Normal), nullptr);
  EXPECT_EQ(GameConfig::GetEnemySpeed(Platform::PC, Enemy::Sandbox, Difficulty::Normal), nullptr);
}

TEST(GameConfig, TheRecordTakesTheSpeedsOfThePlatformAskedButAlwaysSaysMobile) {
  auto config = LevelConfig::Build(Difficulty::Casual, Level::Mansion, Platform::PC, Enemy::Krasue);
  ASSERT_TRUE(config);
  EXPECT_EQ(config->platform, Platform::Mobile);
  EXPECT_EQ(config->GetEnemySpeed()[1], 2.5f) << "PC chase speed";
  EXPECT_EQ(&config->GetEnemySpeed(), GameConfig::GetEnemySpeed(Platform::PC, Enemy::Krasue, Difficulty::Casual))
      << "the record shares the table's array";
}

TEST(GameConfig, LookupsOutsideTheTablesBuildNothing) {
  struct Case {
    const char* why;
    Difficulty d;
    Level l;
    Platform p;
    Enemy e;
  };
  // Each row departs from Normal, Mansion, Mobile and Krasue in one argument, so a failure points
  // to the lookup of that argument.
  const Case cases[] = {
      {"a level without tables", Difficulty::Normal, Level::FOREST, Platform::Mobile, Enemy::Krasue},
      {"an enemy without speeds", Difficulty::Normal, Level::Mansion, Platform::Mobile, Enemy::Witch},
      {"a platform without speeds", Difficulty::Normal, Level::Mansion, Platform::Switch, Enemy::Krasue},
      {"a difficulty outside the enum", static_cast<Difficulty>(9), Level::Mansion, Platform::Mobile, Enemy::Krasue},
  };
  for (const Case& c : cases) EXPECT_FALSE(LevelConfig::Build(c.d, c.l, c.p, c.e)) << c.why;
  EXPECT_FALSE(GameConfig::GetBestScoreKey(Difficulty::Easy, Level::FOREST));
}
