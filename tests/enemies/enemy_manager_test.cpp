// The enemy manager on a stage made in code: which monsters and models it shows, which clips it
// hands out, and the switch of the run's monster to Krasue 0.1 s in.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/data/fields.h"
#include "engine/scene/runtime.h"
#include "enemies/enemy_manager.h"
#include "enemies/krasue_manager.h"

namespace game::test {
namespace {

// Builds a stage of hidden objects in code and checks what the enemy manager does to it on waking.
// A test sets the run's choices in GameState first, then constructs a Stage, then calls start(),
// because the manager reads those choices as it wakes. After that the test reads back which
// objects are active and which clip a source holds. The names below serve both as object names and
// as field names on the manager, so they must match its fields letter for letter, and their order
// is the order in which shown monsters are listed.
const char* const kMonsterFields[] = {
    "krasue",   "charlie",  "dog",      "sceleton", "witch",    "Sorcerer", "Ghostw",   "Scarecrow", "Scorpion",
    "Demon",    "Rats",     "Freak",    "Varnel",   "Lady",     "doctor",   "Enemy_K1", "Enemy_K2",  "Enemy_C1",
    "Enemy_D1", "Enemy_K3", "Enemy_C2", "Enemy_K4", "Enemy_C3", "Enemy_D2", "Enemy_K5", "Enemy_C4",  "Enemy_K6",
    "Enemy_D3", "Enemy_C5", "Enemy_K7", "Enemy_C6", "Enemy_K8", "Enemy_K9", "Enemy_D4", "Enemy_C7"};

// Every monster object (named after its field), the models, the voice and enemy sound sources and
// clips, all hidden, and a manager wired to them; nothing wakes until start().
class Stage {
 public:
  // Makes the scene objects first, then an inactive holder with the manager on it, then fills the
  // manager's fields. The objects must exist before the wiring, and the wiring must be complete
  // before start(), or the manager would wake to empty fields.
  Stage() {
    for (const char* name : kMonsterFields) monsters[name] = hidden(name);
    for (int i = 0; i < 25; ++i) {
      players.push_back(hidden("player " + std::to_string(i)));
      players2.push_back(hidden("player2 " + std::to_string(i)));
    }
    // These keys are passed to set() as field names too, so a renamed model here needs a manager
    // field of the same name.
    for (const char* name : {"girl", "boy", "girl2", "boy2", "Mainplayers"}) models[name] = hidden(name);
    for (int i = 0; i < 8; ++i) voices.push_back(source("voice " + std::to_string(i)));
    for (int i = 0; i < 2; ++i) enemySound.push_back(&sourceObject(i, "enemy sound "));
    for (int i = 0; i < 6; ++i) enemySound2.push_back(&sourceObject(i, "enemy sound 2 "));
    // The tests compare clips by identity, so the sound itself doesn't matter and short silence
    // will do. The counts reach the highest indexes the tests expect: 34 in ENE and 31 in ENE2.
    for (int i = 0; i < 35; ++i) ene.push_back(engine::AudioClip::silence(0.1, 8000, "ENE " + std::to_string(i)));
    for (int i = 0; i < 32; ++i) ene2.push_back(engine::AudioClip::silence(0.1, 8000, "ENE2 " + std::to_string(i)));
    for (int i = 0; i < 8; ++i) {
      aud.push_back(engine::AudioClip::silence(0.1, 8000, "aud " + std::to_string(i)));
      kraser.push_back(engine::AudioClip::silence(0.1, 8000, "kraser " + std::to_string(i)));
      girl2Voice.push_back(engine::AudioClip::silence(0.1, 8000, "Girl2 " + std::to_string(i)));
    }
    disabled = source("disaple 0");

    // Created inactive, so adding the component doesn't wake it before the fields below are set.
    holder = runtime.createObject("Managers", nullptr, false);
    manager = holder->addComponent<EnemyManager>();
    for (auto& [name, o] : monsters) set(name, o);
    for (auto& [name, o] : models) set(name, o);
    setList("players", players);
    setList("players2", players2);
    // Cleared before filling, so index i in the manager's list is the same source as index i in
    // the Stage's own list.
    manager->sours.clear();
    for (auto* v : voices) manager->sours.emplace_back(v);
    manager->enemysound.clear();
    for (auto* o : enemySound) manager->enemysound.emplace_back(o);
    manager->enemysound2.clear();
    for (auto* o : enemySound2) manager->enemysound2.emplace_back(o);
    manager->ENE = ene;
    manager->ENE2 = ene2;
    manager->aud = aud;
    manager->kraser = kraser;
    manager->Girl2 = girl2Voice;
    manager->disaple = {disabled};
  }
  // Activating the holder wakes the manager. Whatever must be in place by then, such as the prison
  // flag or an extra component on a monster, goes between the constructor and this call.
  void start() { holder->setActive(true); }

  // at() throws on a name that is not in the table, where operator[] would insert a null pointer
  // and crash on the call.
  bool shown(const std::string& name) { return monsters.at(name)->activeSelf(); }
  // Walks the name table and not the map, whose order is alphabetical, so an expected list must
  // follow the table: krasue, charlie, dog.
  std::vector<std::string> shownMonsters() {
    std::vector<std::string> out;
    for (const char* name : kMonsterFields)
      if (shown(name)) out.push_back(name);
    return out;
  }
  engine::AudioSource* soundOf(std::vector<engine::Object*>& list, int i) {
    return list[static_cast<std::size_t>(i)]->getComponent<engine::AudioSource>();
  }

  // The pointers below come from this runtime and the Stage doesn't delete them; they are meant
  // for use only while the Stage lives.
  engine::Runtime runtime;
  std::map<std::string, engine::Object*> monsters, models;
  std::vector<engine::Object*> players, players2, enemySound, enemySound2;
  std::vector<engine::AudioSource*> voices;
  engine::AudioSource* disabled = nullptr;
  EnemyManager::Clips ene, ene2, aud, kraser, girl2Voice;
  engine::Object* holder = nullptr;
  EnemyManager* manager = nullptr;

 private:
  engine::Object* hidden(const std::string& name) { return runtime.createObject(name, nullptr, false); }
  // Gives the source a clip named after itself, so a test can tell a source the manager left alone
  // from one it gave a new clip. Source "voice 1" starts with "scene clip of voice 1".
  engine::AudioSource* source(const std::string& name) {
    engine::Object* o = runtime.createObject(name);
    auto* s = o->addComponent<engine::AudioSource>();
    s->setClip(engine::AudioClip::silence(0.1, 8000, "scene clip of " + name));
    return s;
  }
  engine::Object& sourceObject(int i, const std::string& prefix) {
    return source(prefix + std::to_string(i))->object();
  }
  // Finds the manager's field by name and points it at the object. ASSERT_TRUE returns from this
  // function only, so an unknown name fails the test but the constructor goes on with the next
  // field.
  void set(const std::string& field, engine::Object* o) {
    engine::FieldRef f;
    ASSERT_TRUE(engine::findField(*manager, field, f)) << field;
    f.assignObject(o);
  }
  // Only "players" selects the first list; any other name fills players2.
  void setList(const std::string& field, const std::vector<engine::Object*>& list) {
    auto& target = field == "players" ? manager->players : manager->players2;
    target.clear();
    for (auto* o : list) target.emplace_back(o);
  }
};

// GameState is static and outlives a Stage, so it is reset on both sides of a test. Nothing resets
// it between two Stages inside one test, where earlier values carry over unless set again.
class EnemyManagerTest : public ::testing::Test {
 protected:
  EnemyManagerTest() { GameState::ResetToProcessStart(); }
  ~EnemyManagerTest() override { GameState::ResetToProcessStart(); }
};

TEST_F(EnemyManagerTest, ShowsTheMonstersOfTheRunsChoice) {
  // Custom shares the krasue object, Sandbox shows nothing, and Double and Enemy_D1 show several
  // monsters at once.
  const std::vector<std::pair<Enemy, std::vector<std::string>>> cases = {
      {Enemy::Krasue, {"krasue"}},
      {Enemy::Custom, {"krasue"}},
      {Enemy::Sandbox, {}},
      {Enemy::Double, {"Enemy_K1", "Enemy_K2"}},
      {Enemy::Enemy_D1, {"krasue", "charlie", "dog"}},
      {Enemy::GhostW, {"Ghostw"}},
      {Enemy::Rat, {"Rats"}},
      {Enemy::lady, {"Lady"}},
      {Enemy::Doctor, {"doctor"}},
      {Enemy::Enemy_C7, {"Enemy_C7"}},
  };
  for (const auto& [enemy, expected] : cases) {
    GameState::currentEnemy = enemy;
    // A new Stage for each case, so a monster shown for the previous one can't appear in this
    // list.
    Stage stage;
    stage.start();
    EXPECT_EQ(stage.shownMonsters(), expected) << enumName(enemy);
  }
}

TEST_F(EnemyManagerTest, GivesTheEnemySoundSourcesTheMonstersClips) {
  // slot is the index in enemysound that gets ENE[clip], and -1 means both keep their scene clips.
  // For Enemy_D1, slot 1 gets ENE 18, slot 0 keeps "scene clip of enemy sound 0", and
  // enemysound2[5] gets ENE2 15.
  struct Case {
    Enemy enemy;
    int slot, clip, second;  // second: ENE2 index on enemysound2[5], -1 none
  } cases[] = {{Enemy::Krasue, 0, 0, -1}, {Enemy::Enemy_D1, 1, 18, 15}, {Enemy::Enemy_K2, 0, 16, 13},
               {Enemy::Enemy_C7, 1, 34, 31}, {Enemy::Double, -1, -1, -1}};
  for (const Case& c : cases) {
    GameState::currentEnemy = c.enemy;
    Stage stage;
    stage.start();
    for (int slot = 0; slot < 2; ++slot) {
      auto clip = stage.soundOf(stage.enemySound, slot)->clip();
      if (slot == c.slot)
        EXPECT_EQ(clip, stage.ene[static_cast<std::size_t>(c.clip)]) << enumName(c.enemy);
      else
        EXPECT_EQ(clip->name(), "scene clip of enemy sound " + std::to_string(slot)) << enumName(c.enemy);
    }
    auto second = stage.soundOf(stage.enemySound2, 5)->clip();
    if (c.second >= 0)
      EXPECT_EQ(second, stage.ene2[static_cast<std::size_t>(c.second)]) << enumName(c.enemy);
    else
      EXPECT_EQ(second->name(), "scene clip of enemy sound 2 5") << enumName(c.enemy);
  }
}

TEST_F(EnemyManagerTest, CharacterModelsAndVoices) {
  {
    GameState::chchchc = charcter::kr;
    Stage stage;
    stage.start();
    // Source 0 takes clip 1, not clip 0; from source 2 on, the clip index equals the source index.
    EXPECT_EQ(stage.voices[0]->clip(), stage.kraser[1]);
    EXPECT_EQ(stage.voices[1]->clip()->name(), "scene clip of voice 1") << "source 1 keeps its clip";
    for (std::size_t i = 2; i < 8; ++i) EXPECT_EQ(stage.voices[i]->clip(), stage.kraser[i]);
    EXPECT_FALSE(stage.disabled->enabled());
  }
  {
    GameState::chchchc = charcter::Girl2;
    // The next block doesn't set the view again, so its first-person check rests on this value
    // still holding.
    GameState::mkmkmkmkm = cam::fps;
    Stage stage;
    stage.start();
    EXPECT_FALSE(stage.players[1]->activeSelf()) << "shown as the character, hidden again for the first-person rig";
    EXPECT_TRUE(stage.players2[1]->activeSelf());
    EXPECT_TRUE(stage.models["Mainplayers"]->activeSelf());
    EXPECT_EQ(stage.voices[3]->clip(), stage.girl2Voice[3]);
    EXPECT_TRUE(stage.disabled->enabled());
  }
  {
    GameState::chchchc = charcter::male;
    Stage stage;
    stage.start();
    EXPECT_TRUE(stage.models["boy"]->activeSelf());
    EXPECT_TRUE(stage.models["boy2"]->activeSelf());
    EXPECT_EQ(stage.voices[7]->clip(), stage.aud[7]);
    // Steps past the 0.1 s mark, since the default models are still shown right after start().
    stage.runtime.stepSeconds(0.2);
    EXPECT_FALSE(stage.models["boy"]->activeSelf()) << "0.1 s in the first-person view hides the default models";
    EXPECT_TRUE(stage.models["boy2"]->activeSelf());
  }
}

TEST_F(EnemyManagerTest, TheRunsMonsterReadsKrasueFromATenthOfASecondIn) {
  GameState::currentEnemy = Enemy::Charlie;
  Stage stage;
  stage.start();
  EXPECT_TRUE(stage.shown("charlie"));
  // Stops short of 0.1 s to prove the switch is delayed; the next step brings the total to 0.15 s,
  // past it.
  stage.runtime.stepSeconds(0.05);
  EXPECT_EQ(GameState::currentEnemy, Enemy::Charlie);
  stage.runtime.stepSeconds(0.1);
  EXPECT_EQ(GameState::currentEnemy, Enemy::Krasue);
  EXPECT_TRUE(stage.shown("charlie")) << "the monster on stage stays";
}

TEST_F(EnemyManagerTest, APrisonScenePlaysKrasueOnPrison) {
  GameState::currentEnemy = Enemy::Dog;
  Stage stage;
  // Set before start(), because the checks below run without a single step and so see only what
  // waking did.
  stage.manager->prison = true;
  stage.start();
  EXPECT_EQ(GameState::currentEnemy, Enemy::Krasue);
  EXPECT_EQ(GameState::currentLevel, Level::Prison);
  EXPECT_TRUE(stage.shown("krasue"));
  EXPECT_FALSE(stage.shown("dog"));
}

TEST_F(EnemyManagerTest, TheCurrentEnemyIsTheMonsterOnStage) {
  GameState::currentEnemy = Enemy::Charlie;
  Stage stage;
  // Both monsters carry the component, so the manager has to pick by which one is shown, not by
  // which one has a KrasueManager.
  stage.monsters["krasue"]->addComponent<KrasueManager>();
  auto* charlie = stage.monsters["charlie"]->addComponent<KrasueManager>();
  stage.start();
  EXPECT_EQ(stage.manager->CurrentEnemy(), charlie) << "the hidden krasue is not the current monster";
}

}  // namespace
}  // namespace game::test
