/*
 * Plays a monster's ambient sound and the player's breathing, and sets the pace of the chase
 * warning by how close the monster is. The activation message only sets a flag; onUpdate then
 * works by comparing game time with the start of the last sound, and does nothing while the
 * monster is on another floor. EnemySounds decides in onStart whether a recorded voice takes over,
 * in which case it enables EnemyCustomSounds and disables itself, so that one of the two drives
 * the sounds and Blink. Both depend on FloorManager: without one they stay silent.
 */
#include "enemies/enemy_sounds.h"

#include <array>
#include <string_view>

#include "core/enums.h"
#include "core/game_state.h"
#include "core/custom_singleton.h"
#include "core/message_bus.h"
#include "core/new_sound_manger.h"
#include "engine/audio/sound_groups.h"
#include "engine/data/fields.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "enemies/enemy_manager.h"
#include "enemies/enemy_parent.h"
#include "enemies/persistent_custom_krasue_audio.h"
#include "level/floor_manager.h"
#include "level/level_events.h"
#include "level/player_manager.h"
#include "level/sound_slider.h"

namespace game {
namespace {

// An empty group means no ambient sound. The view points at string literals, so it stays valid
// after ambientFor returns.
struct AmbientSound {
  std::string_view group;
  float interval;
};

// The ambient sound of a monster by its object's name.
AmbientSound ambientFor(std::string_view name) {
  if (name == "Enemy_Krasue") return {"mmm", 6.2f};
  if (name == "Enemy_Charlie") return {"Charlie", 12.0f};
  if (name == "Enemy_Dog") return {"Dog", 4.2f};
  if (name == "Enemy_Witch") return {"Witch", 4.2f};
  // Names are compared whole and with case, so "lady" and "Doctor" match only in exactly this
  // form.
  static constexpr std::array<std::string_view, 11> kOthers = {
      "Enemy_skeleton", "Enemy_Sorcerer", "Enemy_GhostWhite", "Enemy_Scarecrow", "Enemy_Scorpion", "Enemy_Demon",
      "Enemy_Rat",      "Enemy_Freak",    "Enemy_Varnel",     "lady",            "Doctor"};
  for (std::string_view other : kOthers)
    if (name == other) return {"Charlie", 4.2f};
  // "Enemy_K1" .. "Enemy_K9", "Enemy_C1" .. "Enemy_C7", "Enemy_D1" .. "Enemy_D4".
  if (name.size() == 8 && name.substr(0, 6) == "Enemy_") {
    // "Enemy_K5" has 8 characters, with 'K' at index 6 and '5' at index 7, and matches. "Enemy_C8"
    // passes the length test but lies outside 1 to 7, so it gets no ambient sound.
    const char kind = name[6], digit = name[7];
    if ((kind == 'K' && digit >= '1' && digit <= '9') || (kind == 'C' && digit >= '1' && digit <= '7') ||
        (kind == 'D' && digit >= '1' && digit <= '4'))
      return {"Charlie", 4.2f};
  }
  return {"", 0.0f};
}

// The monster's floor is the player's floor (the floor manager's heights applied to `at`).
bool onPlayerFloor(const engine::Object& at) {
  FloorManager* floors = FloorManager::Instance();
  return floors && floors->GetFloor(at.transform().position()) == floors->playerFloor;
}

bool enemyClose() {
  FloorManager* floors = FloorManager::Instance();
  return floors && floors->IsEnemyClose();
}

}  // namespace

// The source belongs to the new child object; the caller gets a plain pointer to it and must not
// delete it.
engine::AudioSource* AddEnemySoundSource(engine::Component& owner) {
  engine::Object* holder = owner.runtime().createObject("Enemy Sounds", &owner.object());
  auto* source = holder->addComponent<engine::AudioSource>();
  holder->addComponent<SoundSlider>();
  return source;
}

// ---------------------------------------------------------------- EnemySounds

void EnemySounds::fields(engine::Fields& f) {
  f("enemyT", enemyT);
  f("enemyCustomSounds", enemyCustomSounds);
}

void EnemySounds::onCreate() {
  MessageBus::AddObserver(Messages::MONSTER_ACTIVATED, this, &EnemySounds::Activate);
  MessageBus::AddObserver(Messages::GHOST_VISION, this, &EnemySounds::EnemyVision);
  // The group and interval are fixed here from the object's name; renaming the object later has no
  // effect.
  AmbientSound ambient = ambientFor(object().name());
  soundVariationName = std::string(ambient.group);
  interval = ambient.interval;
}

void EnemySounds::onStart() {
  source_ = AddEnemySoundSource(*this);
  // This has to be decided at scene start: the enemy manager sets currentEnemy to Krasue 0.1 s
  // after its creation, and a later test would miss Custom.
  if (GameState::currentEnemy == Enemy::Custom && PersistentCustomKrasueAudio::Instance()->GetCustomKrasueSound()) {
    if (enemyCustomSounds) enemyCustomSounds->setEnabled(true);
    setEnabled(false);
    return;
  }
  playerT = PlayerManager::Instance()->Heart();
}

void EnemySounds::Activate() {
  // After the hand-over this component is disabled, and an activation that arrives then must not
  // mark it active.
  if (enabled()) isActive = true;
}

void EnemySounds::onUpdate() {
  if (!isActive || !enemyT) return;
  if (!onPlayerFloor(*enemyT)) return;
  const float now = static_cast<float>(engine::Time::time());
  // The last start is 0 at first. With an interval of 6.2, a monster woken at 3 s is first heard
  // just after 6.2 s, one woken at 20 s on its first frame on the player's floor. Time spent on
  // another floor counts too, so a sound that came due meanwhile plays on return.
  if (now > lastMonsterSoundStart + interval) {
    if (!soundVariationName.empty())
      if (auto* sounds = engine::SoundGroupManager::current()) sounds->playAt(soundVariationName, *enemyT);
    lastMonsterSoundStart = now;
  }
  if (!enemyClose()) {
    Blink::Instance()->blinkingInterval = Blink::kInterval;
    return;
  }
  Blink::Instance()->blinkingInterval = Blink::kCloseInterval;
  if (now > lastBreathSoundStart + kBreathInterval) {
    // The time is noted before the lookup, so when there is nothing to play the search is repeated
    // every 2 s and not on each frame.
    lastBreathSoundStart = now;
    NewSoundManger* lookup = CustomSingleton<NewSoundManger>::Instance();
    if (!lookup || !source_) return;
    // The loop does not stop at the first match: if several groups are named "breathe", each plays
    // one variation. A picked variation without a source or clip stays silent, and no other is
    // drawn in its place.
    for (const auto& group : lookup->all) {
      if (!group || group->name() != "breathe") continue;
      const auto& variations = group->transform().children();
      if (variations.empty()) continue;
      const int pick = runtime().random().range(0, static_cast<int>(variations.size()));
      auto* variation = variations[static_cast<std::size_t>(pick)]->object().getComponent<engine::AudioSource>();
      if (variation && variation->clip()) source_->playOneShot(variation->clip());
    }
  }
}

void EnemySounds::EnemyVision(bool isEnemyVisionActive) {
  if (!isActive || !enabled()) return;
  auto* sounds = engine::SoundGroupManager::current();
  if (isEnemyVisionActive) {
    if (source_) source_->setMaxDistance(kVisionHearingDistance);
    // Leaves lastMonsterSoundStart alone, so the regular rhythm carries on: with an interval of
    // 6.2 and a last sound at 100 s, a sight at 104 s plays at once and the next regular sound
    // still comes just after 106.2 s.
    if (sounds && enemyT && !soundVariationName.empty()) sounds->playAt(soundVariationName, *enemyT);
  } else {
    if (source_) source_->setMaxDistance(kHearingDistance);
    if (sounds && !soundVariationName.empty()) sounds->stopGroup(soundVariationName);
  }
}

// ---------------------------------------------------------------- EnemyCustomSounds

void EnemyCustomSounds::fields(engine::Fields& f) { f("enemyT", enemyT); }

void EnemyCustomSounds::onCreate() {
  if (GameState::currentEnemy == Enemy::Custom)
    MessageBus::AddObserver(Messages::MONSTER_ACTIVATED, this, &EnemyCustomSounds::Activate);
}

void EnemyCustomSounds::onStart() {
  if (GameState::currentEnemy != Enemy::Custom) return;
  playerT = PlayerManager::Instance()->Heart();
  EnemyParent* monster = EnemyManager::Instance()->CurrentEnemy();
  // Without a head object there is no place to play the recording, so the observer is removed and
  // a later activation cannot switch the component on.
  if (!monster || !monster->raycastOrigin) {
    engine::log::warn("EnemyCustomSounds: no monster to speak with");
    MessageBus::RemoveObserver(Messages::MONSTER_ACTIVATED, this, &EnemyCustomSounds::Activate);
    return;
  }
  // Replaces the object set in the scene, so the voice and the floor test follow the head of the
  // current monster.
  enemyT = monster->raycastOrigin;
  // Puts the recording into the group under the name onUpdate plays, so this must come before the
  // first playAt.
  if (auto* sounds = engine::SoundGroupManager::current())
    sounds->addVariation(soundGroupName, "customSound", PersistentCustomKrasueAudio::Instance()->GetCustomKrasueSound(),
                         1, 1);
}

// Has no test of enabled(), unlike EnemySounds: the activation may come before EnemySounds has
// enabled this component, and it must be remembered until then.
void EnemyCustomSounds::Activate() { isActive = true; }

void EnemyCustomSounds::onUpdate() {
  if (!isActive || !enemyT) return;
  if (!onPlayerFloor(*enemyT)) return;
  const float now = static_cast<float>(engine::Time::time());
  auto* sounds = engine::SoundGroupManager::current();
  // The next sound is timed from the frame that played the last one, not from a fixed grid, so the
  // gap is always slightly more than 3.3 s.
  if (now > lastMonsterSoundStart + interval) {
    if (sounds) sounds->playAt(soundGroupName, *enemyT);
    lastMonsterSoundStart = now;
  }
  if (!enemyClose()) {
    Blink::Instance()->blinkingInterval = Blink::kInterval;
    return;
  }
  Blink::Instance()->blinkingInterval = Blink::kCloseInterval;
  if (now > lastBreathSoundStart + EnemySounds::kBreathInterval) {
    // Noted even when the group manager or the heart is missing, so the next attempt comes 2 s
    // later.
    lastBreathSoundStart = now;
    if (sounds && playerT) sounds->playAt("breathe", *playerT);
  }
}

}  // namespace game
