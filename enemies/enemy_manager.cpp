/*
 * Sets a level up for the chosen monster and character: which models are active, which clips the
 * sound sources hold, and whether the first-person or third-person body shows. The choices come
 * from GameState and are applied once, in onCreate(). A routine 0.1 s later overwrites the stored
 * enemy with the Krasue and applies the camera view again. enemySoundOf() and VoiceSetOf() turn a
 * choice into indices or a clip list, which giveClip() and SetVoices() put on the sources. After
 * that, each frame only refreshes one model handle and the prison override.
 */
#include "enemies/enemy_manager.h"

#include <optional>
#include <string>

#include "core/enums.h"
#include "core/game_state.h"
#include "core/utils.h"
#include "engine/data/fields.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "enemies/enemy_parent.h"
#include "level/dead_point.h"

namespace game {
namespace {

// The text is part of the key, so a warning repeated every frame appears once, while messages
// naming different slots or monsters each get their own line.
void warnOnce(const std::string& what) { engine::log::warnOnce("EnemyManager " + what, "EnemyManager: " + what); }

// Where a monster's sounds go: the source of enemysound[slot] gets ENE[clip], and when `second`
// is set the source of enemysound2[5] gets ENE2[second].
struct EnemySound {
  // Index into enemysound; the table below uses 0 and 1.
  int slot;
  // Index into ENE; the table runs from 0 to 34, so the scene list needs 35 clips to serve every
  // row.
  int clip;
  int second;  // -1: none
};

// An empty result tells ch2() to leave the sources as the scene set them.
std::optional<EnemySound> enemySoundOf(Enemy e) {
  switch (e) {
    case Enemy::Krasue: return EnemySound{0, 0, -1};
    case Enemy::Charlie: return EnemySound{1, 1, -1};
    case Enemy::Dog: return EnemySound{1, 2, -1};
    // From this row on, second is clip minus 3. Varnel, for example, puts ENE[3] on the source of
    // enemysound[1] and ENE2[0] on the source of enemysound2[5]. A new row that keeps the pattern
    // adds one clip to the end of both lists.
    case Enemy::Varnel: return EnemySound{1, 3, 0};
    case Enemy::Freak: return EnemySound{0, 4, 1};
    case Enemy::GhostW: return EnemySound{1, 5, 2};
    case Enemy::Rat: return EnemySound{1, 6, 3};
    case Enemy::Scarecrow: return EnemySound{0, 7, 4};
    case Enemy::sceleton: return EnemySound{0, 8, 5};
    case Enemy::Scorpion: return EnemySound{0, 9, 6};
    case Enemy::Sorcerer: return EnemySound{1, 10, 7};
    case Enemy::Witch: return EnemySound{1, 11, 8};
    case Enemy::Demon: return EnemySound{1, 12, 9};
    case Enemy::lady: return EnemySound{0, 13, 10};
    case Enemy::Doctor: return EnemySound{0, 14, 11};
    case Enemy::Enemy_K1: return EnemySound{0, 15, 12};
    case Enemy::Enemy_K2: return EnemySound{0, 16, 13};
    case Enemy::Enemy_C1: return EnemySound{1, 17, 14};
    case Enemy::Enemy_D1: return EnemySound{1, 18, 15};
    case Enemy::Enemy_K3: return EnemySound{0, 19, 16};
    case Enemy::Enemy_C2: return EnemySound{1, 20, 17};
    case Enemy::Enemy_K4: return EnemySound{0, 21, 18};
    case Enemy::Enemy_C3: return EnemySound{1, 22, 19};
    case Enemy::Enemy_D2: return EnemySound{1, 23, 20};
    case Enemy::Enemy_K5: return EnemySound{0, 24, 21};
    case Enemy::Enemy_C4: return EnemySound{1, 25, 22};
    case Enemy::Enemy_K6: return EnemySound{0, 26, 23};
    case Enemy::Enemy_D3: return EnemySound{1, 27, 24};
    case Enemy::Enemy_C5: return EnemySound{1, 28, 25};
    case Enemy::Enemy_K7: return EnemySound{0, 29, 26};
    case Enemy::Enemy_C6: return EnemySound{1, 30, 27};
    case Enemy::Enemy_K8: return EnemySound{0, 31, 28};
    case Enemy::Enemy_K9: return EnemySound{0, 32, 29};
    case Enemy::Enemy_D4: return EnemySound{1, 33, 30};
    case Enemy::Enemy_C7: return EnemySound{1, 34, 31};
    default: return std::nullopt;  // Custom, Sandbox, Double: the scene's clips stay
  }
}

// The clip `index` of `clips` goes to the audio source of `holders[slot]`.
void giveClip(const EnemyManager::Objects& holders, int slot, const EnemyManager::Clips& clips, int index) {
  // A negative index turns into a huge unsigned value here and so fails the same size checks as
  // one past the end.
  const auto s = static_cast<std::size_t>(slot), i = static_cast<std::size_t>(index);
  engine::AudioSource* source =
      s < holders.size() && holders[s] ? holders[s]->getComponent<engine::AudioSource>() : nullptr;
  if (!source || i >= clips.size()) {
    warnOnce("no enemy sound source " + std::to_string(slot) + " or clip " + std::to_string(index));
    return;
  }
  source->setClip(clips[i]);
}

DeadPoint* deadPoint(engine::Runtime& runtime) {
  // The scene's own switch only: a made-up one would size the player's body from empty fields.
  DeadPoint* point = runtime.findObjectOfType<DeadPoint>();
  if (!point) warnOnce("the scene has no DeadPoint");
  return point;
}

}  // namespace

// The strings are the keys of the scene data and must keep their spelling, odd or not.
void EnemyManager::fields(engine::Fields& f) {
  f("krasue", krasue);
  f("charlie", charlie);
  f("dog", dog);
  f("sceleton", sceleton);
  f("witch", witch);
  f("Sorcerer", Sorcerer);
  f("Ghostw", Ghostw);
  f("Scarecrow", Scarecrow);
  f("Scorpion", Scorpion);
  f("Demon", Demon);
  f("Rats", Rats);
  f("Freak", Freak);
  f("Varnel", Varnel);
  f("Lady", Lady);
  f("doctor", doctor);
  f("Enemy_K1", Enemy_K1);
  f("Enemy_K2", Enemy_K2);
  f("Enemy_C1", Enemy_C1);
  f("Enemy_D1", Enemy_D1);
  f("Enemy_K3", Enemy_K3);
  f("Enemy_C2", Enemy_C2);
  f("Enemy_K4", Enemy_K4);
  f("Enemy_C3", Enemy_C3);
  f("Enemy_D2", Enemy_D2);
  f("Enemy_K5", Enemy_K5);
  f("Enemy_C4", Enemy_C4);
  f("Enemy_K6", Enemy_K6);
  f("Enemy_D3", Enemy_D3);
  f("Enemy_C5", Enemy_C5);
  f("Enemy_K7", Enemy_K7);
  f("Enemy_C6", Enemy_C6);
  f("Enemy_K8", Enemy_K8);
  f("Enemy_K9", Enemy_K9);
  f("Enemy_D4", Enemy_D4);
  f("Enemy_C7", Enemy_C7);
  f("girl", girl);
  f("boy", boy);
  // Differs only by case from "Girl2" below: this one is a model object, the other a list of voice
  // clips.
  f("girl2", girl2);
  f("boy2", boy2);
  f("aud", aud);
  f("cat", cat);
  f("knight", knight);
  f("soldier", soldier);
  f("BusinessMan", BusinessMan);
  f("Girl2", Girl2);
  f("Prisoner", Prisoner);
  f("Rebel", Rebel);
  f("woriar", woriar);
  f("craft", craft);
  // The voice clips of the character ch; the monster object is "charlie" above.
  f("charly", charly);
  f("kraser", kraser);
  f("Character1", Character1);
  f("Character2", Character2);
  f("Character3", Character3);
  f("Character4", Character4);
  f("Character5", Character5);
  f("Character6", Character6);
  f("Character7", Character7);
  f("Character8", Character8);
  f("Character9", Character9);
  f("Character10", Character10);
  f("Character11", Character11);
  f("sours", sours);
  f("Mainplayers", Mainplayers);
  f("players", players);
  f("players2", players2);
  f("enemysound", enemysound);
  f("enemysound2", enemysound2);
  f("ENE", ENE);
  f("ENE2", ENE2);
  f("disaple", disaple);
  f("prison", prison);
}

// The order matters. ApplyPrison() comes first because ch2() and ShowMonsters() read the enemy it
// may replace. ch() comes before ApplyCameraView(), which in first-person view hides the extra
// character model ch() has just shown; the other way round, that model would stay visible.
void EnemyManager::onCreate() {
  ApplyPrison();
  ch2();
  ch();
  startRoutine(AfterStart());
  ApplyCameraView(false);
  ShowMonsters();
}

void EnemyManager::onUpdate() {
  // Entry 1 is the second model of the character whose value is 3, as ch() subtracts 2 from the
  // value.
  if (players2.size() >= 2) {
    // The same object as a find by name every frame; the handle is set again only when it changes.
    engine::Object* girl = secondGirl_.byName(runtime(), kSecondGirlModelName);
    if (players2[1].get() != girl) players2[1] = girl;
  } else {
    warnOnce("players2 has no entry 1");
  }
  // Repeated every frame, so in a prison scene a later change to the enemy or level lasts only
  // until the next update.
  ApplyPrison();
}

void EnemyManager::ApplyPrison() {
  if (!prison) return;
  GameState::currentEnemy = Enemy::Krasue;
  GameState::currentLevel = Level::Prison;
}

// From this point GameState no longer tells which monster was chosen. Code that depends on the
// choice has to read it before the 0.1 s are over, as the setup in onCreate() does.
engine::Routine EnemyManager::AfterStart() {
  co_await Diderivud::Utils::GetDelay(0.1f);
  GameState::currentEnemy = Enemy::Krasue;
  ApplyCameraView(true);
}

// In third-person view the models ch() showed are left alone and the flag has no effect. In
// first-person view the extra characters are hidden on both calls, but girl and boy only on the
// delayed one, so a default model shown by ch() stays active for the first 0.1 s.
void EnemyManager::ApplyCameraView(bool hideDefaultModels) {
  if (GameState::mkmkmkmkm == cam::third) {
    if (DeadPoint* point = deadPoint(runtime())) point->thirdperson = true;
    if (Mainplayers) Mainplayers->setActive(false);
    return;
  }
  for (auto& model : players)
    if (model) model->setActive(false);
  if (hideDefaultModels) {
    if (girl) girl->setActive(false);
    if (boy) boy->setActive(false);
  }
  if (Mainplayers) Mainplayers->setActive(true);
}

// The search runs again only while no live monster is held. When several are active, as for
// Double, this returns just one of them and keeps to it.
EnemyParent* EnemyManager::CurrentEnemy() {
  if (!currentMonster) currentMonster = runtime().findObjectOfType<EnemyParent>();
  return currentMonster.get();
}

void EnemyManager::Show(engine::Ref<engine::Object>& o, const char* what) {
  if (o)
    o->setActive(true);
  else
    warnOnce(std::string("no monster object ") + what);
}

// Only switches objects on. Monsters that were not chosen keep their scene state, so they need to
// be inactive in the scene.
void EnemyManager::ShowMonsters() {
  switch (GameState::currentEnemy) {
    case Enemy::Krasue:
    case Enemy::Custom: Show(krasue, "krasue"); break;
    case Enemy::Charlie: Show(charlie, "charlie"); break;
    case Enemy::Dog: Show(dog, "dog"); break;
    case Enemy::Sandbox: break;
    // Two monsters at once, sharing the objects of the single choices Enemy_K1 and Enemy_K2.
    case Enemy::Double:
      Show(Enemy_K1, "Enemy_K1");
      Show(Enemy_K2, "Enemy_K2");
      break;
    case Enemy::Witch: Show(witch, "witch"); break;
    case Enemy::sceleton: Show(sceleton, "sceleton"); break;
    case Enemy::Sorcerer: Show(Sorcerer, "Sorcerer"); break;
    case Enemy::Scarecrow: Show(Scarecrow, "Scarecrow"); break;
    case Enemy::Scorpion: Show(Scorpion, "Scorpion"); break;
    case Enemy::Demon: Show(Demon, "Demon"); break;
    case Enemy::Freak: Show(Freak, "Freak"); break;
    case Enemy::Varnel: Show(Varnel, "Varnel"); break;
    case Enemy::Doctor: Show(doctor, "doctor"); break;
    case Enemy::GhostW: Show(Ghostw, "Ghostw"); break;
    case Enemy::Rat: Show(Rats, "Rats"); break;
    case Enemy::lady: Show(Lady, "Lady"); break;
    // This choice brings out three ordinary monsters together, though its sounds come from its own
    // single row in enemySoundOf().
    case Enemy::Enemy_D1:
      Show(krasue, "krasue");
      Show(charlie, "charlie");
      Show(dog, "dog");
      break;
    case Enemy::Enemy_K1: Show(Enemy_K1, "Enemy_K1"); break;
    case Enemy::Enemy_K2: Show(Enemy_K2, "Enemy_K2"); break;
    case Enemy::Enemy_C1: Show(Enemy_C1, "Enemy_C1"); break;
    case Enemy::Enemy_K3: Show(Enemy_K3, "Enemy_K3"); break;
    case Enemy::Enemy_C2: Show(Enemy_C2, "Enemy_C2"); break;
    case Enemy::Enemy_K4: Show(Enemy_K4, "Enemy_K4"); break;
    case Enemy::Enemy_C3: Show(Enemy_C3, "Enemy_C3"); break;
    case Enemy::Enemy_D2: Show(Enemy_D2, "Enemy_D2"); break;
    case Enemy::Enemy_K5: Show(Enemy_K5, "Enemy_K5"); break;
    case Enemy::Enemy_C4: Show(Enemy_C4, "Enemy_C4"); break;
    case Enemy::Enemy_K6: Show(Enemy_K6, "Enemy_K6"); break;
    case Enemy::Enemy_D3: Show(Enemy_D3, "Enemy_D3"); break;
    case Enemy::Enemy_C5: Show(Enemy_C5, "Enemy_C5"); break;
    case Enemy::Enemy_K7: Show(Enemy_K7, "Enemy_K7"); break;
    case Enemy::Enemy_C6: Show(Enemy_C6, "Enemy_C6"); break;
    case Enemy::Enemy_K8: Show(Enemy_K8, "Enemy_K8"); break;
    case Enemy::Enemy_K9: Show(Enemy_K9, "Enemy_K9"); break;
    case Enemy::Enemy_D4: Show(Enemy_D4, "Enemy_D4"); break;
    case Enemy::Enemy_C7: Show(Enemy_C7, "Enemy_C7"); break;
  }
}

void EnemyManager::ch2() {
  auto sound = enemySoundOf(GameState::currentEnemy);
  if (!sound) return;
  giveClip(enemysound, sound->slot, ENE, sound->clip);
  // The second clip goes to entry 5 whatever the monster, so enemysound2 needs at least six
  // entries. Krasue, Charlie and Dog have -1 and skip this.
  if (sound->second >= 0) giveClip(enemysound2, 5, ENE2, sound->second);
}

void EnemyManager::SetVoices(const Clips& clips) {
  // Source i takes clip i for eight voices. A gap skips that voice alone and the remaining ones
  // are still set.
  for (std::size_t i = 0; i < 8; ++i) {
    if (i >= sours.size() || !sours[i] || i >= clips.size()) {
      warnOnce("the voice sources or their clips are incomplete");
      continue;
    }
    sours[i]->setClip(clips[i]);
  }
}

void EnemyManager::maleaudio() { SetVoices(aud); }

// Null means the sources are not to be touched. The pointer leads to this component's own list, so
// it is valid only as long as the component.
EnemyManager::Clips* EnemyManager::VoiceSetOf(int character) {
  switch (static_cast<charcter>(character)) {
    case charcter::male: return &aud;
    case charcter::BusinessMan: return &BusinessMan;
    case charcter::Girl2: return &Girl2;
    case charcter::Prisoner: return &Prisoner;
    case charcter::Rebel: return &Rebel;
    case charcter::Soldier_Gas: return &soldier;
    case charcter::Knight: return &knight;
    case charcter::Warrior: return &woriar;
    case charcter::Witchcraft: return &craft;
    case charcter::catgirl: return &cat;
    // Some characters borrow a set: newgirl and korean use the male clips, santa the knight's.
    case charcter::newgirl: return &aud;
    case charcter::santa: return &knight;
    case charcter::korean: return &aud;
    case charcter::ch: return &charly;
    case charcter::Character1: return &Character1;
    case charcter::Character2: return &Character2;
    case charcter::Character3: return &Character3;
    case charcter::Character4: return &Character4;
    case charcter::Character5: return &Character5;
    case charcter::Character6: return &Character6;
    case charcter::Character7: return &Character7;
    case charcter::Character8: return &Character8;
    case charcter::Character9: return &Character9;
    case charcter::Character10: return &Character10;
    case charcter::Character11: return &Character11;
    default: return nullptr;  // female and soon keep the scene's clips; kr has its own mix
  }
}

void EnemyManager::ch() {
  const charcter who = GameState::chchchc;
  // Leaves before anything is changed: no model is shown, DeadPoint keeps its third, and the
  // voices stay.
  if (who == charcter::soon) return;

  // The models: the default pair, or the extra character's index (its value minus 2).
  engine::Ref<engine::Object> shown, second;
  if (who == charcter::female) {
    shown = girl;
    second = girl2;
  } else if (who == charcter::male) {
    shown = boy;
    second = boy2;
  } else {
    // A value of 5 gives index 3. A value below 2 would wrap to a huge index and fail both size
    // checks, leaving the handles empty.
    const auto index = static_cast<std::size_t>(static_cast<int>(who) - 2);
    if (index < players.size()) shown = players[index];
    if (index < players2.size()) second = players2[index];
  }
  if (shown)
    shown->setActive(true);
  else
    warnOnce("no model for character " + enumName(who));
  if (second) second->setActive(true);
  // Hands over the main model only, never the second one; without a model the handle passed on is
  // empty.
  if (DeadPoint* point = deadPoint(runtime())) point->third = shown;

  // The voices.
  if (who == charcter::kr) {
    // Source 0 takes clip 1, and sources 2 to 7 take the clip of their own number.
    for (std::size_t i = 0; i < 8; ++i) {
      if (i == 1) continue;  // source 1 keeps its scene clip
      if (i >= sours.size() || !sours[i] || i >= kraser.size()) {
        warnOnce("the voice sources or their clips are incomplete");
        continue;
      }
      sours[i]->setClip(kraser[i == 0 ? 1 : i]);
    }
  } else if (Clips* voices = VoiceSetOf(static_cast<int>(who))) {
    SetVoices(*voices);
  }
  // These two characters also silence the sources listed in disaple; for others the list is not
  // touched.
  if (who == charcter::kr || who == charcter::ch)
    for (auto& source : disaple)
      if (source) source->setEnabled(false);
}

}  // namespace game
