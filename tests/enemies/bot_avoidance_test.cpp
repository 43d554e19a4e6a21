// The autoplay bot keeps away from the monster: in the test level's hall, seen and chased from
// a few metres off, it stays alive where a player standing still is killed.
#include "app/autoplay.h"
#include "enemy_fixture.h"

namespace game::test {
namespace {

class BotAvoidanceTest : public MonsterTest {
 protected:
  // The awake monster in the hall's south lane, the player 6 m west of it in plain view, with the
  // pillar to run round and the west room behind.
  void meet() {
    loadLevel("MonsterYard");
    putPlayer({45, 0, -4});  // the sealed closet, while the monster wakes
    MessageBus::Post(Messages::MONSTER_ACTIVATED);
    ASSERT_TRUE(stepUntil(
        [&] {
          engine::Vec3 m = monsterPosition();
          return m.x > 24 && m.x < 34 && m.z < -8.5f;
        },
        120));
    engine::Vec3 m = monsterPosition();
    putPlayer({m.x - 6, 0, -10});
    ASSERT_TRUE(stepUntil([&] { return krasue()->GetState() == State::Chasing; }, 1));
  }
  // Steps `seconds` with the bot playing; true when the player is still alive.
  bool survive(double seconds, app::AutoplayBot* bot) {
    return !stepUntil(
        [&] {
          if (bot) bot->beforeFrame();
          return monsterPosts.count("DEATH") > 0;
        },
        seconds);
  }
};

TEST_F(BotAvoidanceTest, StandingStillThePlayerIsCaught) {
  meet();
  EXPECT_FALSE(survive(30, nullptr));
}

TEST_F(BotAvoidanceTest, TheBotRunsFromTheChasingMonster) {
  meet();
  app::AutoplayBot bot(runtime, input());
  EXPECT_TRUE(survive(30, &bot)) << "the monster caught the bot";
  EXPECT_GT(bot.walked(), 10) << "it ran";
}

}  // namespace
}  // namespace game::test
