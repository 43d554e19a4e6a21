// One scripted run on the test level, at the fixed frame rate and seed: the Krasue patrols, sees
// the player, chases, loses them, searches, kills, is revived away and hunts again, and stops for
// good when the player escapes.
#include <set>

#include "engine/input/first_person.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/camera.h"
#include "core/screen_fader.h"
#include "enemy_fixture.h"
#include "level/revive_manager.h"

namespace game::test {
namespace {

constexpr engine::Vec3 kCloset{45, 0, -4};  // sealed: unseen and out of reach
const std::vector<std::pair<std::string, engine::Vec3>> kNodes = {
    {"Node West", {5, 0, -5}}, {"Node Hall", {18, 0, -9}}, {"Node Middle", {30, 0, -5}}, {"Node Far", {46, 0, -10}}};

float flatDistance(engine::Vec3 a, engine::Vec3 b) {
  a.y = b.y = 0;
  return engine::distance(a, b);
}

class MonsterRoadTest : public MonsterTest {
 protected:
  engine::NavMeshAgent* agent() { return object("Enemy_Krasue")->getComponent<engine::NavMeshAgent>(); }
  engine::Camera* playerCamera() { return object("Player/Player Camera")->getComponent<engine::Camera>(); }
  // The monster stands in the hall's open south lane (south of the pillar and the closet), where
  // a player 6 m away along the hall is in plain view.
  bool monsterInOpenHall() {
    engine::Vec3 p = monsterPosition();
    return p.x > 16 && p.x < 36 && p.z < -8.5f;
  }
  // The player 6 m from the monster along the hall's south side, in a free line.
  void putPlayerInView() {
    engine::Vec3 m = monsterPosition();
    float x = m.x + 6 < 48 ? m.x + 6 : m.x - 6;
    putPlayer({x, 0, -10});
  }
  void waitForOpenHall() {
    ASSERT_TRUE(stepUntil([&] { return monsterInOpenHall(); }, 120)) << "the monster never came into the hall";
  }
};

TEST_F(MonsterRoadTest, PatrolSightChaseSearchKillReviveWin) {
  loadLevel("MonsterYard");
  KrasueManager* monster = krasue();
  ASSERT_NE(monster, nullptr);
  putPlayer(kCloset);
  runtime.step();

  // Awake: at the starting position, patrolling from node to node, never seeing the hidden player.
  MessageBus::Post(Messages::MONSTER_ACTIVATED);
  EXPECT_LT(flatDistance(monsterPosition(), {44, 0, -9}), 0.5f);
  EXPECT_EQ(monster->GetState(), State::Patrolling);
  std::set<std::string> reached;
  stepUntil(
      [&] {
        for (auto& [name, at] : kNodes)
          if (flatDistance(monsterPosition(), at) < 0.8f) reached.insert(name);
        return reached.size() >= 3;
      },
      240);
  EXPECT_GE(reached.size(), 3u) << "patrol legs end at nodes and new ones begin";
  EXPECT_EQ(monsterPosts.count("CHASE true"), 0) << "no sight through the closet's walls";

  // Seen in a free line within 18 m: a chase.
  waitForOpenHall();
  putPlayerInView();
  ASSERT_TRUE(stepUntil([&] { return monster->GetState() == State::Chasing; }, 1));
  EXPECT_EQ(monsterPosts.count("CHASE true"), 1);

  // Lost: the search walks to where the player is when it starts, then the patrol goes on.
  putPlayer(kCloset);
  ASSERT_TRUE(stepUntil([&] { return monster->GetState() == State::CheckLastKnownLocation; }, 1));
  EXPECT_EQ(monsterPosts.count("CHASE false"), 1);
  EXPECT_LT(flatDistance(agent()->destination(), kCloset), 0.5f) << "the search heads for the player's place";
  ASSERT_TRUE(stepUntil([&] { return monster->GetState() == State::Patrolling; }, 60));
  EXPECT_EQ(monsterPosts.count("CHASE true"), 1);

  // Cloaked, the player is not seen even in plain view.
  MessageBus::Post(Messages::CLOAK_EFFECT, true);
  waitForOpenHall();
  putPlayerInView();
  EXPECT_FALSE(stepUntil([&] { return monster->GetState() == State::Chasing; }, 2));
  MessageBus::Post(Messages::CLOAK_EFFECT, false);
  ASSERT_TRUE(stepUntil([&] { return monster->GetState() == State::Chasing; }, 1));

  // The kill: DEATH and INPUT_OFF at once, then the camera steps on their timeline.
  ASSERT_TRUE(stepUntil([&] { return monsterPosts.count("DEATH") == 1; }, 20)) << "the chase reaches the player";
  const double death = monsterPosts.first("DEATH");
  auto atDeath = monsterPosts.since(death);
  ASSERT_GE(atDeath.size(), 3u);
  EXPECT_EQ(atDeath[0], "CHASE false");
  EXPECT_EQ(atDeath[1], "DEATH");
  EXPECT_EQ(atDeath[2], "INPUT_OFF");
  EXPECT_EQ(monsterPosts.first("INPUT_OFF", death), death) << "the input goes in the kill's own frame";
  EXPECT_TRUE(monster->IsPlayerDead());
  EXPECT_FALSE(agent()->enabled());
  EXPECT_FALSE(object("Player/Player Camera")->getComponent<engine::FirstPersonCamera>()->enabled());
  ASSERT_TRUE(find<ReviveManager>()->joy);
  EXPECT_FALSE(find<ReviveManager>()->joy->activeSelf()) << "the joystick hides";

  advance(0.55);
  EXPECT_FLOAT_EQ(playerCamera()->fieldOfView(), 40) << "the zoom ends at 40 after 0.5 s";
  const engine::Vec3 face = object("Enemy_Krasue/Face")->transform().position();
  EXPECT_NEAR(engine::distance(face, object("Player/Player Camera")->transform().position()), 1.0f, 0.01f)
      << "the face sits 1 m in front of the camera";
  advance(1.9 - (now() - death));
  EXPECT_TRUE(ScreenFader::Instance()->fadeIn);
  advance(2.1 - (now() - death));
  EXPECT_FALSE(ScreenFader::Instance()->fadeIn) << "the fade to black starts at 2 s";
  advance(2.95 - (now() - death));
  EXPECT_FALSE(find<ReviveManager>()->isOpen);
  EXPECT_EQ(monster->GetState(), State::Attack);
  advance(3.1 - (now() - death));
  EXPECT_TRUE(find<ReviveManager>()->isOpen) << "the revive window opens 3 s after the death";
  advance(4.1 - (now() - death));
  EXPECT_EQ(monster->GetState(), State::Inactive);

  // The revive: the monster goes to the node farthest from the player and hunts again.
  const engine::Vec3 body = player()->transform().position();
  engine::Vec3 farthest{};
  float best = 0;
  for (auto& [name, at] : kNodes)
    if (engine::sqrDistance(at, body) > best) best = engine::sqrDistance(at, body), farthest = at;
  const double revived = now();
  find<ReviveManager>()->ShowAd();
  EXPECT_EQ(monsterPosts.count("REVIVE"), 1);
  EXPECT_LT(flatDistance(monsterPosition(), farthest), 0.5f);
  auto afterRevive = monsterPosts.since(revived);
  EXPECT_NE(std::find(afterRevive.begin(), afterRevive.end(), "INPUT_ON"), afterRevive.end());
  EXPECT_EQ(afterRevive.back(), "CHASE false");
  EXPECT_FALSE(monster->IsPlayerDead());
  EXPECT_FLOAT_EQ(playerCamera()->fieldOfView(), 60);
  EXPECT_TRUE(object("Player/Player Camera")->getComponent<engine::FirstPersonCamera>()->enabled());
  EXPECT_TRUE(agent()->enabled());
  EXPECT_EQ(monster->GetState(), State::Patrolling);

  const int chasesBefore = monsterPosts.count("CHASE true");
  waitForOpenHall();
  putPlayerInView();
  ASSERT_TRUE(stepUntil([&] { return monster->GetState() == State::Chasing; }, 1));
  advance(0.5);
  EXPECT_EQ(monsterPosts.count("CHASE true"), chasesBefore + 1) << "one main loop, one chase";

  // The escape, in the middle of that chase, ends it and stops the monster for the rest of the scene.
  const int chaseEnds = monsterPosts.count("CHASE false");
  MessageBus::Post(Messages::WIN);
  EXPECT_EQ(monster->GetState(), State::Inactive);
  EXPECT_EQ(monsterPosts.count("CHASE false"), chaseEnds + 1) << "the chase the win cut short ends";
  EXPECT_EQ(monsterPosts.posts.back().what, "CHASE false");
  putPlayer(kCloset);
  advance(1);  // the stopped agent brakes at its acceleration
  const engine::Vec3 stopped = monsterPosition();
  const int posts = static_cast<int>(monsterPosts.posts.size());
  advance(5);
  EXPECT_LT(flatDistance(monsterPosition(), stopped), 0.05f);
  EXPECT_EQ(static_cast<int>(monsterPosts.posts.size()), posts);
  EXPECT_EQ(monster->GetState(), State::Inactive);
}

}  // namespace
}  // namespace game::test
