// The enemy base: sight, activation, speeds, doors, and the guards for thin scene data.
#include <string>

#include "core/game_state.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/platform/files.h"
#include "engine/scene/log.h"
#include "enemy_fixture.h"

namespace game::test {
namespace {

class EnemyBaseTest : public MonsterTest {
 protected:
  engine::NavMeshAgent* agent() { return object("Enemy_Krasue")->getComponent<engine::NavMeshAgent>(); }
  // The test level with every `from` in its file replaced by `to`, loaded as "Variant".
  void loadVariant(const std::string& from, const std::string& to) {
    engine::ReadResult file = engine::readFile(std::string(ENEMIES_TEST_CONTENT) + "/scenes/MonsterYard.json");
    ASSERT_TRUE(file.ok());
    std::string text = file.bytes;
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // cannot loop forever.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
    // The loader keeps its own copy of the text because it stays registered after this function
    // returns.
    scenes.registerScene("Variant", [text](engine::Runtime& rt) {
      std::string error;
      EXPECT_TRUE(engine::loadSceneText(rt, text, "Variant", error)) << error;
    });
    loadLevel("Variant");
  }
  // The agent's speed once a patrol leg is under way.
  float legSpeed() {
    // A leg that does not start within 2 s is not reported here; the speed of 0 is returned and
    // fails the caller's check.
    stepUntil([&] { return agent()->speed > 0; }, 2);
    return agent()->speed;
  }
};

// The monster is never activated here; its sight is asked directly. The hall rows bracket the
// limit, 37 - 20 = 17 m seen and 39 - 20 = 19 m not, and the doorway and wall rows share a
// distance of 6 m, so only the wall can decide them.
TEST_F(EnemyBaseTest, SeesThePlayerOnlyInAFreeLineWithin18MetresUncloaked) {
  loadLevel("MonsterYard");
  KrasueManager* monster = krasue();
  ASSERT_NE(monster, nullptr);
  struct Case {
    const char* what;
    engine::Vec3 monster, player;
    bool cloaked, seen;
  } cases[] = {
      {"5 m in the open hall", {20, 0, -10}, {25, 0, -10}, false, true},
      {"the same, cloaked", {20, 0, -10}, {25, 0, -10}, true, false},
      {"19 m down the hall", {20, 0, -10}, {39, 0, -10}, false, false},
      {"17 m down the hall", {20, 0, -10}, {37, 0, -10}, false, true},
      {"through the doorway", {10, 0, -7}, {16, 0, -7}, false, true},
      {"through the wall beside it", {10, 0, -3}, {16, 0, -3}, false, false},
  };
  for (const Case& c : cases) {
    agent()->warp(c.monster);
    putPlayer(c.player);
    // Posted for the uncloaked rows too, since the cloak of an earlier row would otherwise last
    // into them.
    MessageBus::Post(Messages::CLOAK_EFFECT, c.cloaked);
    runtime.step();
    EXPECT_EQ(monster->RaycastPlayer(), c.seen) << c.what;
  }
}

TEST_F(EnemyBaseTest, OnlyTheFirstActivationCounts) {
  loadLevel("MonsterYard");
  // In the closet the player is out of sight, so no chase disturbs the patrol.
  putPlayer({45, 0, -4});
  MessageBus::Post(Messages::MONSTER_ACTIVATED);
  EXPECT_EQ(krasue()->GetState(), State::Patrolling);
  advance(1);
  // Moves the monster to a known place in the hall, so that a second warp to a starting position
  // would show as a jump.
  agent()->warp({20, 0, -10});
  const engine::Vec3 here = monsterPosition();
  MessageBus::Post(Messages::MONSTER_ACTIVATED);
  // No frame runs between the post and this check, so walking cannot account for a difference.
  EXPECT_LT(engine::distance(monsterPosition(), here), 0.01f) << "no second warp to the starting position";
}

TEST_F(EnemyBaseTest, PatrolSpeedFromTheTablesAndItsRaises) {
  struct Case {
    Difficulty difficulty;
    Mode mode;
    Level level;
    // A negative aMinuteLater skips the second check.
    float atActivation, aMinuteLater;
  } cases[] = {
      {Difficulty::Normal, Mode::STANDARD, Level::Mansion, 1.6f, 1.7f},
      {Difficulty::Casual, Mode::STANDARD, Level::Mansion, 0.5f, 0.5f},
      {Difficulty::Casual, Mode::ENDLESS, Level::Mansion, 0.8f, 1.1f},
      // No table entry: 0 plus the raises (a leg at 0.1 m/s outlasts the minute, so only the first).
      {Difficulty::Normal, Mode::STANDARD, Level::FOREST, 0.1f, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(enumName(c.difficulty) + " " + enumName(c.mode) + " " + enumName(c.level));
    // The three settings are in place before the level loads. The scene is the same for each row,
    // so the speeds differ through these settings alone.
    GameState::currentDifficulty = c.difficulty;
    GameState::currentMode = c.mode;
    GameState::currentLevel = c.level;
    loadLevel("MonsterYard");
    putPlayer({45, 0, -4});
    if (c.mode == Mode::ENDLESS) {
      advance(1.1);
      EXPECT_EQ(monsterPosts.count("MONSTER_ACTIVATED"), 1) << "ENDLESS wakes the monster 1 s in";
    } else {
      MessageBus::Post(Messages::MONSTER_ACTIVATED);
    }
    EXPECT_FLOAT_EQ(legSpeed(), c.atActivation);
    if (c.aMinuteLater > 0) {
      // A raise shows only when a new leg begins, so the limit of 90 s leaves half a minute for
      // the current leg to end.
      EXPECT_TRUE(stepUntil([&] { return std::abs(agent()->speed - c.aMinuteLater) < 1e-4f; }, 90))
          << "the next legs after a minute go at " << c.aMinuteLater;
    }
    // The next loadLevel registers the recorder again, so it is removed first. The old posts must
    // go as well: the first two rows each post an activation, and the ENDLESS row would count 3
    // instead of 1.
    monsterPosts.forget();
    monsterPosts.posts.clear();
  }
}

TEST_F(EnemyBaseTest, ADoorStopsOnlyTheMonsterItNames) {
  loadLevel("MonsterYard");
  putPlayer({45, 0, -4});
  MessageBus::Post(Messages::MONSTER_ACTIVATED);
  // The monster must be walking first, or the speed of 0 expected below would prove nothing.
  ASSERT_GT(legSpeed(), 0);
  MessageBus::Post(Messages::DOOR_DETECTED, "Enemy_Charlie");
  EXPECT_GT(agent()->speed, 0);
  MessageBus::Post(Messages::DOOR_DETECTED, "Enemy_Krasue");
  EXPECT_EQ(agent()->speed, 0);
  EXPECT_TRUE(stepUntil([&] { return agent()->speed > 0; }, 2)) << "the door ends the leg; the next one walks again";
}

TEST_F(EnemyBaseTest, WithoutStartingPositionsOrNodesTheMonsterLogsAndStaysIdle) {
  {
    // Each half captures its own log, so a message from the first cannot satisfy the second.
    engine::log::Capture log;
    // The quotes are part of the search, so only the whole value is replaced. The objects stay in
    // the scene but no longer carry the tag.
    loadVariant("\"StartingPosition\"", "\"Untagged\"");
    const engine::Vec3 placed = monsterPosition();
    MessageBus::Post(Messages::MONSTER_ACTIVATED);
    advance(3);
    EXPECT_TRUE(log.contains("has no starting position and stays idle"));
    EXPECT_LT(engine::distance(monsterPosition(), placed), 0.01f);
  }
  {
    engine::log::Capture log;
    loadVariant("\"node\"", "\"Untagged\"");
    MessageBus::Post(Messages::MONSTER_ACTIVATED);
    advance(3);
    EXPECT_TRUE(log.contains("has no patrol nodes and stays idle"));
    EXPECT_EQ(krasue()->GetState(), State::Inactive);
    MessageBus::Post(Messages::REVIVE);  // nowhere to go: it stays where it is
    // One message covers both the activation and the revive: the revive adds no second one.
    EXPECT_EQ(log.count("has no patrol nodes"), 1);
  }
}

}  // namespace
}  // namespace game::test
