// The money-bag manager holds every monster at the level's speed, frame after frame, whatever
// else sets the speed, and follows the monsters' agents when they are replaced.
#include <gtest/gtest.h>

#include "core/game_state.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/scene/scene.h"
#include "level/money_bags.h"

namespace game::test {
namespace {

TEST(MonsterSpeedHold, EveryMonsterKeepsTheHeldSpeedAsAgentsComeAndGo) {
  GameState::currentDifficulty = Difficulty::Normal;
  engine::Runtime rt;
  engine::Object* walker = rt.createObject("Walker");
  walker->setTag("Enemy");
  auto* first = walker->addComponent<engine::NavMeshAgent>();
  engine::Object* bare = rt.createObject("Bare");
  bare->setTag("Enemy");
  auto* manager = rt.createObject("Bags")->addComponent<MoneyBagsManager>();
  rt.step();
  manager->ACTIVE = true;
  manager->speed = 2.5f;

  first->speed = 9;  // what the monster's own routines do
  rt.step();
  EXPECT_EQ(first->speed, 2.5f);

  auto* joined = bare->addComponent<engine::NavMeshAgent>();  // an enemy without an agent gets one
  rt.step();
  EXPECT_EQ(joined->speed, 2.5f);

  rt.destroy(first);  // the agent replaced
  auto* second = walker->addComponent<engine::NavMeshAgent>();
  second->speed = 9;
  rt.step();
  EXPECT_EQ(second->speed, 2.5f);

  manager->allenemy = {engine::Ref<engine::Object>(bare), engine::Ref<engine::Object>(walker)};  // the list named anew
  joined->speed = second->speed = 9;
  rt.step();
  EXPECT_EQ(joined->speed, 2.5f);
  EXPECT_EQ(second->speed, 2.5f);
}

}  // namespace
}  // namespace game::test
