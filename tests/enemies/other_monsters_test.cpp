// The other monsters as the Mansion places them: each choice brings its own monster on stage (and
// only that one), Charlie's portal stays for the choices that come through portals, and each kind
// shouts its own variation at the kill.
#include "core/game_state.h"
#include "engine/audio/audio_source.h"
#include "enemies/charlie_dog_witch.h"
#include "enemies/double_krasue.h"
#include "enemies/new_custom_enemy.h"
#include "enemy_fixture.h"

namespace game::test {
namespace {

class OtherMonstersTest : public MonsterTest {
 protected:
  void loadMansionAgainst(Enemy enemy) {
    GameState::currentEnemy = enemy;
    loadLevel("Mansion");
  }
  bool shown(std::string_view name) {
    engine::Object* o = runtime.find(name);
    return o && o->activeInHierarchy();
  }
};

TEST_F(OtherMonstersTest, EachChoiceShowsItsOwnMonsterOfItsOwnKind) {
  struct Case {
    Enemy enemy;
    std::vector<std::string_view> shownObjects;
    bool (*kind)(engine::Object&);
  };
  const Case cases[] = {
      {Enemy::Charlie, {"Enemy_Charlie"}, [](engine::Object& o) { return o.getComponent<CharlieManager>() != nullptr; }},
      {Enemy::Dog, {"Enemy_Dog"}, [](engine::Object& o) { return o.getComponent<DogManager>() != nullptr; }},
      {Enemy::Witch, {"Enemy_Witch"}, [](engine::Object& o) { return o.getComponent<WitchManager>() != nullptr; }},
      {Enemy::Double, {"Enemy_K1", "Enemy_K2"}, [](engine::Object& o) { return o.getComponent<KrasueManagerDul>() != nullptr; }},
      {Enemy::Enemy_D2, {"Hunter A", "Hunter B"}, [](engine::Object& o) { return o.getComponent<NewCustomEnemy>() != nullptr; }},
  };
  const char* const all[] = {"Enemy_Krasue", "Enemy_Charlie", "Enemy_Dog", "Enemy_Witch", "Enemy_K1", "Enemy_K2", "Hunter A"};
  for (const Case& c : cases) {
    SCOPED_TRACE(enumName(c.enemy));
    loadMansionAgainst(c.enemy);
    for (std::string_view name : c.shownObjects) {
      EXPECT_TRUE(shown(name)) << name;
      if (engine::Object* o = runtime.find(name)) {
        EXPECT_TRUE(c.kind(*o)) << name;
      }
    }
    for (std::string_view name : all)
      if (std::find(c.shownObjects.begin(), c.shownObjects.end(), name) == c.shownObjects.end())
        EXPECT_FALSE(shown(name)) << name << " is not this run's monster";
  }
}

TEST_F(OtherMonstersTest, CharliesPortalStaysOnlyForThePortalMonsters) {
  const std::pair<Enemy, bool> cases[] = {{Enemy::Krasue, false}, {Enemy::Dog, false}, {Enemy::Witch, false},
                                          {Enemy::Double, true},  {Enemy::Charlie, true}, {Enemy::Enemy_C6, true},
                                          {Enemy::Enemy_C7, false}};
  for (auto [enemy, stays] : cases) {
    loadMansionAgainst(enemy);
    advance(0.2);  // past the level's switch of the monster kind to the Krasue
    EXPECT_EQ(shown("Charlie Portal"), stays) << enumName(enemy);
  }
}

// Wakes the run's monster, stands the player at arm's length in front of its head and waits for the
// kill. Each case has a game of its own: the sound lookup outlives scene loads.
struct ShoutCase {
  Enemy enemy;
  const char* monster;
  const char* shout;
  bool present;  // the level's sound lookup has the shout
};

class MonsterShoutTest : public OtherMonstersTest, public ::testing::WithParamInterface<ShoutCase> {
 protected:
  // The monster's shout source: the audio source its scene start adds.
  engine::AudioSource* killAndListen(std::string_view monster) {
    MessageBus::Post(Messages::MONSTER_ACTIVATED);
    advance(0.5);
    engine::Object* m = runtime.find(monster);
    EnemyParent* enemy = m->getComponent<EnemyParent>();
    const engine::Vec3 head = enemy->raycastOrigin->transform().position();
    putPlayer({head.x + 0.7f, m->transform().position().y, head.z});
    EXPECT_TRUE(stepUntil([&] { return monsterPosts.count("DEATH") == 1; }, 5)) << monster << " did not kill";
    return m->getComponents<engine::AudioSource>().front();
  }
  // Takes a variation out of the sound lookup, as a level without that clip would be.
  void removeVariation(std::string_view name) {
    for (engine::Object* o = runtime.find(name); o; o = runtime.find(name)) runtime.destroy(o);
    runtime.step();
  }
};

TEST_P(MonsterShoutTest, EachKindShoutsItsOwnVariationAndWithoutItTheKillIsSilent) {
  const ShoutCase& c = GetParam();
  loadMansionAgainst(c.enemy);
  // The other kinds' shouts go, so only the right name can make a sound.
  for (const char* other : {"charlieShout", "attackdog", "witchShout", "shout", "krasueShout"})
    if (!c.present || std::string_view(other) != c.shout) removeVariation(other);
  if (c.enemy == Enemy::Double) runtime.find("Enemy_K2")->setActive(false);  // K1 alone comes for the player
  engine::AudioSource* shout = killAndListen(c.monster);
  EXPECT_EQ(shout->isPlaying(), c.present);
  EXPECT_GE(monsterPosts.count("INPUT_OFF"), 1) << "the rest of the kill happens all the same";
}

INSTANTIATE_TEST_SUITE_P(Kinds, MonsterShoutTest,
                         ::testing::Values(ShoutCase{Enemy::Charlie, "Enemy_Charlie", "charlieShout", true},
                                           ShoutCase{Enemy::Dog, "Enemy_Dog", "attackdog", true},
                                           ShoutCase{Enemy::Dog, "Enemy_Dog", "attackdog", false},
                                           ShoutCase{Enemy::Witch, "Enemy_Witch", "witchShout", true},
                                           ShoutCase{Enemy::Witch, "Enemy_Witch", "witchShout", false},
                                           ShoutCase{Enemy::Double, "Enemy_K1", "shout", true}));

}  // namespace
}  // namespace game::test
