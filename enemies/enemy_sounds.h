#pragma once
// Enemy sounds: a monster is heard before it is seen.
//
// EnemySounds sits on each monster's object. Once the monster is active (MONSTER_ACTIVATED), and
// only on frames where the monster is on the player's floor (FloorManager's floor heights applied
// to enemyT), it plays the monster's ambient group at enemyT every `interval` seconds of game time
// (the first time once the game time passes the interval), and while the monster is within 12 m
// (FloorManager::IsEnemyClose) the chase warning (Blink) blinks every 0.25 s instead of 0.5 s and
// it plays the player's breathing, a random variation of the lookup's "breathe" groups, at most
// every 2 s. During monster sight (GHOST_VISION) the ambient group plays
// at once and its source is heard from 1000 m; when the view ends the group stops and the range
// is 17 m again.
//
// The ambient group and interval come from the object's name:
//   "Enemy_Krasue" "mmm" 6.2 s; "Enemy_Charlie" "Charlie" 12 s; "Enemy_Dog" "Dog" 4.2 s;
//   "Enemy_Witch" "Witch" 4.2 s; the other monsters' names "Charlie" 4.2 s; any other name none
//   (nothing ambient plays, the breathing still does).
//
// Against the Custom monster with a recorded voice, EnemySounds hands over to EnemyCustomSounds
// (enabled, and EnemySounds disabled: from then on it does nothing), which plays the recording
// (group "CustomKrasue", variation "customSound") every 3.3 s at the monster's head and the
// breathing through the sound-group manager at the player's heart; it ignores monster sight.
//
// The breathing and the sight range use the component's own audio source, which it adds when the
// scene starts on a child object named "Enemy Sounds" with its volume follower (so the follower of
// another source on the monster's object does not take it over).
//
// Scene fields: EnemySounds "enemyT", "enemyCustomSounds"; EnemyCustomSounds "enemyT".
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

namespace game {

class EnemyCustomSounds;

class EnemySounds : public engine::Component {
 public:
  static constexpr float kBreathInterval = 2.0f;  // s
  static constexpr float kVisionHearingDistance = 1000.0f;
  static constexpr float kHearingDistance = 17.0f;

  bool isActive = false;
  float lastMonsterSoundStart = 0;
  float lastBreathSoundStart = 0;

  void Activate();
  void EnemyVision(bool isEnemyVisionActive);

  const std::string& SoundVariationName() const { return soundVariationName; }
  float Interval() const { return interval; }
  engine::AudioSource* Source() const { return source_.get(); }

  void fields(engine::Fields& f) override;
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

 private:
  std::string soundVariationName;
  float interval = 0;
  engine::Ref<engine::Object> playerT;
  engine::Ref<EnemyCustomSounds> enemyCustomSounds;
  engine::Ref<engine::Object> enemyT;
  engine::Ref<engine::AudioSource> source_;
};

class EnemyCustomSounds : public engine::Component {
 public:
  float lastMonsterSoundStart = 0;
  float lastBreathSoundStart = 0;
  bool isActive = false;

  void Activate();

  void fields(engine::Fields& f) override;
  // Against Custom, observes the activation from creation on, so the level-start activation
  // (posted while the scene starts) is not missed by a component that starts later.
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

 private:
  float interval = 3.3f;
  engine::Ref<engine::Object> enemyT;
  engine::Ref<engine::Object> playerT;
  std::string soundGroupName = "CustomKrasue";
};

// The child object "Enemy Sounds" of `owner` with an audio source and its volume follower.
engine::AudioSource* AddEnemySoundSource(engine::Component& owner);

}  // namespace game
