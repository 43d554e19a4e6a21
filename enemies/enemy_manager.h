#pragma once
// EnemyManager: the level's scene singleton that brings the run's monster and character on stage.
//
// Every level holds all monsters and all player characters, hidden. When the manager is created
// it, in this order: (prison levels) plays Krasue on Prison whatever was chosen; gives the enemy
// sound sources the clips of the run's monster (ch2); shows the chosen character's models and
// gives the player's 8 voice sources that character's clips (ch); starts a 0.1 s routine; switches
// between the first-person rig and the third-person models by the camera view; shows the monster
// object(s) of GameState::currentEnemy (Double shows Enemy_K1 and Enemy_K2, Enemy_D1 shows
// krasue, charlie and dog, Sandbox none).
//
// 0.1 s after creation GameState::currentEnemy is set to Krasue for the rest of the level, whatever
// monster was chosen: everything that decides by the monster kind decides when the scene starts.
//
// CurrentEnemy is the current monster: the cached one, or the first active EnemyParent of the
// scene; null when the scene has none.
//
// Scene data is checked as it is used: a reference the run needs that is missing (a monster
// object, a model, a voice clip or source, the third-person switch DeadPoint) is logged once and
// skipped; the rest of the set-up goes on.
//
// Scene fields: the monster objects ("krasue", "charlie", "dog", "sceleton", "witch", "Sorcerer",
// "Ghostw", "Scarecrow", "Scorpion", "Demon", "Rats", "Freak", "Varnel", "Lady", "doctor",
// "Enemy_K1" .. "Enemy_C7"), the models "girl", "boy", "girl2", "boy2", "Mainplayers" (the
// first-person rig), "players" and "players2" (the extra characters' models, index 0 .. 24), the
// 8-clip voice sets ("aud", "cat", "knight", "soldier", "BusinessMan", "Girl2", "Prisoner",
// "Rebel", "woriar", "craft", "charly", "kraser", "Character1" .. "Character11"), "sours" (the 8
// voice sources), "enemysound" and "enemysound2" (objects with an audio source), "ENE" and "ENE2"
// (enemy clips), "disaple" (sources silenced for two characters), "prison".
#include <memory>
#include <string>
#include <vector>

#include "core/custom_singleton.h"
#include "core/kept_find.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace game {

class EnemyParent;

class EnemyManager : public CustomSingleton<EnemyManager> {
 public:
  using Clips = std::vector<std::shared_ptr<engine::AudioClip>>;
  using Objects = std::vector<engine::Ref<engine::Object>>;

  static constexpr const char* kSecondGirlModelName = "1-Girl_01_h";

  EnemyParent* CurrentEnemy();

  // Character models and voices, by GameState::chchchc.
  void ch();
  // Enemy sound clips, by GameState::currentEnemy.
  void ch2();
  // Voice source i's clip = aud[i], i = 0 .. 7.
  void maleaudio();

  engine::Ref<engine::Object> girl, boy, girl2, boy2;
  Clips aud, cat, knight, soldier, BusinessMan, Girl2, Prisoner, Rebel, woriar, craft, charly, kraser;
  Clips Character1, Character2, Character3, Character4, Character5, Character6, Character7, Character8, Character9,
      Character10, Character11;
  std::vector<engine::Ref<engine::AudioSource>> sours;
  engine::Ref<engine::Object> Mainplayers;
  Objects players, players2;
  Objects enemysound, enemysound2;
  Clips ENE, ENE2;
  std::vector<engine::Ref<engine::AudioSource>> disaple;
  bool prison = false;

  void fields(engine::Fields& f) override;
  void onCreate() override;
  void onUpdate() override;

 private:
  engine::Routine AfterStart();
  void ApplyCameraView(bool hideDefaultModels);
  void ShowMonsters();
  void ApplyPrison();
  void SetVoices(const Clips& clips);
  void Show(engine::Ref<engine::Object>& o, const char* what);
  Clips* VoiceSetOf(int character);

  KeptFind secondGirl_;  // the object named kSecondGirlModelName, looked up every frame

  engine::Ref<EnemyParent> currentMonster;
  engine::Ref<engine::Object> krasue, charlie, dog, sceleton, witch, Sorcerer, Ghostw, Scarecrow, Scorpion, Demon, Rats,
      Freak, Varnel, Lady, doctor;
  engine::Ref<engine::Object> Enemy_K1, Enemy_K2, Enemy_C1, Enemy_D1, Enemy_K3, Enemy_C2, Enemy_K4, Enemy_C3, Enemy_D2,
      Enemy_K5, Enemy_C4, Enemy_K6, Enemy_D3, Enemy_C5, Enemy_K7, Enemy_C6, Enemy_K8, Enemy_K9, Enemy_D4, Enemy_C7;
};

}  // namespace game
