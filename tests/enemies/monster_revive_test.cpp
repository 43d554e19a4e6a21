// A revive never leaves a monster with two main loops, whenever it comes.
#include "engine/nav/nav_mesh_agent.h"
#include "enemy_fixture.h"
#include "level/revive_manager.h"

namespace game::test {
namespace {

class MonsterReviveTest : public MonsterTest {
 protected:
  void SetUp() override {
    loadLevel("MonsterYard");
    putPlayer({45, 0, -4});  // the sealed closet
    MessageBus::Post(Messages::MONSTER_ACTIVATED);
    advance(1);
  }
  // Shows the player in the open hall, 6 m from the monster, and counts the chases that start.
  int chasesWhenSeen() {
    const int before = monsterPosts.count("CHASE true");
    EXPECT_TRUE(stepUntil(
        [&] {
          engine::Vec3 m = monsterPosition();
          return m.x > 16 && m.x < 36 && m.z < -8.5f;
        },
        120));
    engine::Vec3 m = monsterPosition();
    putPlayer({m.x + 6 < 48 ? m.x + 6 : m.x - 6, 0, -10});
    stepUntil([&] { return krasue()->GetState() == State::Chasing; }, 1);
    advance(0.5);
    return monsterPosts.count("CHASE true") - before;
  }
};

TEST_F(MonsterReviveTest, RevivesWithoutAKillKeepOneLoop) {
  MessageBus::Post(Messages::REVIVE);
  advance(0.3);
  MessageBus::Post(Messages::REVIVE);
  advance(0.3);
  EXPECT_EQ(chasesWhenSeen(), 1) << "a second loop would start a second chase";
}

TEST_F(MonsterReviveTest, AReviveDuringTheKillIsNotUndoneByIt) {
  engine::Vec3 m = monsterPosition();
  putPlayer({m.x, 0, m.z - 0.6f < -11 ? m.z + 0.6f : m.z - 0.6f});
  ASSERT_TRUE(stepUntil([&] { return monsterPosts.count("DEATH") == 1; }, 5));
  advance(3.2);
  ASSERT_TRUE(find<ReviveManager>()->isOpen);
  find<ReviveManager>()->ShowAd();
  putPlayer({45, 0, -4});
  advance(2);  // past the kill's own end at 4 s
  EXPECT_EQ(krasue()->GetState(), State::Patrolling) << "the stopped kill does not idle the revived monster";
  EXPECT_EQ(chasesWhenSeen(), 1);
}

}  // namespace
}  // namespace game::test
