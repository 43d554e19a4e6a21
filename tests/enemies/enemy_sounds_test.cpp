// Enemy sounds: silent until the monster wakes, only on the player's floor, breathing when close,
// loud during monster sight, and the recorded voice of the custom monster.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_groups.h"
#include "engine/nav/nav_mesh_agent.h"
#include "enemies/enemy_sounds.h"
#include "enemies/persistent_custom_krasue_audio.h"
#include "enemy_fixture.h"
#include "level/floor_manager.h"

namespace game::test {
namespace {

class EnemySoundsTest : public MonsterTest {
 protected:
  EnemySounds* sounds() { return object("Enemy_Krasue")->getComponent<EnemySounds>(); }
  engine::SoundGroupManager* groups() { return engine::SoundGroupManager::current(); }
  // Game time of the first frame (within `seconds`) on which `group` plays; -1 when it never does.
  double firstPlay(const char* group, double seconds) {
    double at = -1;
    stepUntil(
        [&] {
          if (groups()->activeVoices(group) > 0) at = now();
          return at >= 0;
        },
        seconds);
    return at;
  }
  // The monster held in the open hall, `metres` from the player.
  void standApart(float metres) {
    engine::Object* monster = object("Enemy_Krasue");
    monster->getComponent<engine::NavMeshAgent>()->setEnabled(false);
    monster->transform().setPosition({20, 0, -10});
    putPlayer({20 + metres, 0, -10});
  }
};

TEST_F(EnemySoundsTest, AsleepTheMonsterIsSilent) {
  loadLevel("MonsterYard");
  advance(0.5);
  MessageBus::Post(Messages::GHOST_VISION, true);
  EXPECT_LT(firstPlay("mmm", 8), 0);
  EXPECT_EQ(sounds()->SoundVariationName(), "mmm");
  EXPECT_FLOAT_EQ(sounds()->Interval(), 6.2f);
}

TEST_F(EnemySoundsTest, AwakeOnThePlayersFloorTheAmbientSoundKeepsItsInterval) {
  loadLevel("MonsterYard");
  advance(0.5);
  MessageBus::Post(Messages::MONSTER_ACTIVATED);
  standApart(14);  // beyond the 12 m of "close"
  const double first = firstPlay("mmm", 8);
  EXPECT_GT(first, 6.2) << "the first one waits for the game time to pass the interval";
  EXPECT_LT(first, 6.4);
  EXPECT_EQ(sounds()->lastBreathSoundStart, 0) << "no breathing while the monster is far";
  groups()->stopGroup("mmm");
  const double second = firstPlay("mmm", 8);
  EXPECT_NEAR(second - first, 6.2, 0.05);
}

TEST_F(EnemySoundsTest, OnAnotherFloorNothingPlaysEvenClose) {
  loadLevel("MonsterYard");
  advance(0.5);
  MessageBus::Post(Messages::MONSTER_ACTIVATED);
  standApart(4);
  // The monster's head (1.5 m) below the floor line, the player's camera (1.6 m) above it.
  FloorManager::Instance()->floor1 = 1.55f;
  EXPECT_LT(firstPlay("mmm", 10), 0);
  EXPECT_EQ(sounds()->lastBreathSoundStart, 0);
}

TEST_F(EnemySoundsTest, CloseThePlayerBreathesAtMostEveryTwoSeconds) {
  loadLevel("MonsterYard");
  advance(0.5);
  MessageBus::Post(Messages::MONSTER_ACTIVATED);
  standApart(6);
  std::vector<float> breaths{0};
  for (int frame = 0; frame < 60 * 7; ++frame) {
    runtime.step();
    if (sounds()->lastBreathSoundStart == breaths.back()) continue;
    breaths.push_back(sounds()->lastBreathSoundStart);
    EXPECT_TRUE(sounds()->Source()->isPlaying()) << "the breath plays on the component's own source";
  }
  ASSERT_GE(breaths.size(), 4u);  // three breaths in 7 s
  for (std::size_t i = 2; i < breaths.size(); ++i) EXPECT_GE(breaths[i] - breaths[i - 1], 2.0f);
}

TEST_F(EnemySoundsTest, MonsterSightMakesTheMonsterHeardFromAnywhere) {
  loadLevel("MonsterYard");
  advance(0.5);
  MessageBus::Post(Messages::MONSTER_ACTIVATED);
  runtime.step();
  MessageBus::Post(Messages::GHOST_VISION, true);
  EXPECT_GT(groups()->activeVoices("mmm"), 0) << "at once";
  EXPECT_FLOAT_EQ(sounds()->Source()->maxDistance(), 1000);
  MessageBus::Post(Messages::GHOST_VISION, false);
  EXPECT_EQ(groups()->activeVoices("mmm"), 0);
  EXPECT_FLOAT_EQ(sounds()->Source()->maxDistance(), 17);
}

TEST_F(EnemySoundsTest, TheCustomMonsterSpeaksWithTheRecordedVoice) {
  PersistentCustomKrasueAudio* voice = PersistentCustomKrasueAudio::Instance();
  runtime.step();  // the holder starts (empty) and is kept across the load
  voice->SetCustomKrasueSound(engine::AudioClip::tone(0.5, 440));
  GameState::currentEnemy = Enemy::Custom;
  loadLevel("MonsterYard");
  EXPECT_FALSE(sounds()->enabled()) << "the recorded voice takes over";
  EXPECT_TRUE(object("Enemy_Krasue")->getComponent<EnemyCustomSounds>()->enabled());
  advance(0.5);
  MessageBus::Post(Messages::MONSTER_ACTIVATED);
  standApart(14);
  const double first = firstPlay("CustomKrasue", 5);
  EXPECT_GT(first, 3.3);
  EXPECT_LT(first, 3.5);
  EXPECT_LT(firstPlay("mmm", 4), 0);
}

}  // namespace
}  // namespace game::test
