// The Double as the Mansion places it: DoubleEX blinds the second Krasue a frame after the two come
// within 5 m, pushes them apart below minDistance except for 4 s after an attack, and a revive puts
// both at the same farthest node.
#include "core/game_state.h"
#include "engine/nav/nav_mesh_agent.h"
#include "enemies/double_krasue.h"
#include "enemy_fixture.h"

namespace game::test {
namespace {

class DoubleKrasueTest : public MonsterTest {
 protected:
  void SetUp() override {
    GameState::currentEnemy = Enemy::Double;
    loadLevel("Mansion");
    advance(0.2);
    first = runtime.find("Enemy_K1")->getComponent<KrasueManagerDul>();
    second = runtime.find("Enemy_K2")->getComponent<KrasueManagerDul>();
    pair = find<DoubleEX>();
    ASSERT_TRUE(first && second && pair);
  }
  // Puts the two on the ground floor's hall, `apart` metres from each other along x.
  void standApart(float apart) {
    first->transform().setPosition({19, 0, -5});
    second->transform().setPosition({19 + apart, 0, -5});
  }
  bool blind(KrasueManagerDul* m) {
    return m->raycastOrigin->transform().localPosition() == KrasueManagerDul::kFarAway;
  }

  KrasueManagerDul* first = nullptr;
  KrasueManagerDul* second = nullptr;
  DoubleEX* pair = nullptr;
};

TEST_F(DoubleKrasueTest, TheSecondGoesBlindAFrameAfterComingWithinFiveMetresAndTheFirstNever) {
  standApart(12);
  runtime.step();
  runtime.step();
  ASSERT_FALSE(blind(second));
  standApart(4.9f);
  runtime.step();
  EXPECT_FALSE(blind(second)) << "the decision lags the distance by a frame";
  runtime.step();
  EXPECT_TRUE(blind(second));
  EXPECT_FALSE(blind(first));
  EXPECT_FALSE(second->RaycastPlayer()) << "blind even with the player in plain view";
  standApart(5.0f);
  runtime.step();
  EXPECT_TRUE(blind(second));
  runtime.step();
  EXPECT_FALSE(blind(second)) << "at 5.0 m it sees again";
  EXPECT_EQ(second->raycastOrigin->transform().localPosition(), KrasueManagerDul::kHead);
}

TEST_F(DoubleKrasueTest, BelowMinDistanceTheyArePushedApartUntilOneAttacks) {
  // Off their agents, which would steer them round each other: only the push moves them.
  for (KrasueManagerDul* m : {first, second}) m->getComponent<engine::NavMeshAgent>()->setEnabled(false);
  standApart(1.0f);
  runtime.step();
  const float before = engine::distance(first->transform().position(), second->transform().position());
  advance(0.5);
  const float pushed = engine::distance(first->transform().position(), second->transform().position());
  EXPECT_GT(pushed, before + 0.5f * pair->speed) << "each moves sideways at speed";

  second->state = State::Attack;
  runtime.step();
  EXPECT_FALSE(pair->yes1);
  second->state = State::Inactive;
  standApart(1.0f);
  runtime.step();
  const engine::Vec3 a = first->transform().position();
  advance(2);
  EXPECT_LT(engine::distance(first->transform().position(), a), 0.05f) << "no push for 4 s after an attack";
  advance(2.5);
  EXPECT_TRUE(pair->yes1);
  EXPECT_GT(engine::distance(first->transform().position(), a), 0.2f) << "the push comes back while they are close";
}

TEST_F(DoubleKrasueTest, AReviveSendsBothToTheSameFarthestNodeAndBringsThePlayerBackToSight) {
  MessageBus::Post(Messages::MONSTER_ACTIVATED);
  advance(0.5);
  player()->setLayer(engine::Layers::nameToLayer("Default"));
  MessageBus::Post(Messages::REVIVE);
  runtime.step();
  // The farthest node from the player, the first of equals.
  engine::Vec3 farthest{};
  float best = 0;
  for (engine::Object* node : runtime.findAllWithTag("node")) {
    const float d = engine::sqrDistance(node->transform().position(), player()->transform().position());
    if (d > best) best = d, farthest = node->transform().position();
  }
  for (KrasueManagerDul* m : {first, second})
    EXPECT_LT(engine::distance(m->transform().position(), farthest), 1.0f) << m->object().name();
  EXPECT_EQ(player()->layer(), engine::Layers::nameToLayer("LocalPlayer"));
  EXPECT_EQ(first->GetState(), State::Patrolling);
  EXPECT_EQ(second->GetState(), State::Patrolling);
}

TEST_F(DoubleKrasueTest, AfterRevivesEachKrasueRunsOneLoop) {
  MessageBus::Post(Messages::MONSTER_ACTIVATED);
  advance(0.5);
  for (int k = 0; k < 2; ++k) {  // revives neither of them killed for
    MessageBus::Post(Messages::REVIVE);
    advance(0.3);
  }
  second->object().setActive(false);
  first->getComponent<engine::NavMeshAgent>()->warp({25, 0, -15});
  putPlayer({27, 0, -15});
  const int before = monsterPosts.count("CHASE true");
  advance(0.4);
  EXPECT_EQ(monsterPosts.count("CHASE true") - before, 1) << "a second loop would start a second chase";
}

}  // namespace
}  // namespace game::test
