/*
 * Plays the chat cutscenes before and after a level and picks the scene that follows. Both
 * components work alike: onStart selects the chat to show, subscribes MuteSound to the
 * typewriter's finish message and starts a timed routine, and the player's tap then loads the next
 * scene. They take their input from GameState, which ChatOutro also updates before it moves on to
 * the score screen.
 */
#include "meta/chat.h"

#include "core/enums.h"
#include "core/game_state.h"
#include "core/message_bus.h"
#include "core/utils.h"
#include "engine/audio/sound_groups.h"
#include "engine/data/fields.h"
#include "engine/render/screen.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "meta/game_settings.h"

namespace game {
namespace {

// Without a scene manager the request is dropped with a warning, and the current scene stays.
void load(std::string_view scene) {
  if (auto* scenes = engine::SceneManager::currentOrNull()) scenes->loadScene(scene);
  else engine::log::warn("No scene manager: \"{}\" is not loaded", scene);
}

// Sounds are tied to a group and an object, so a later stop has to name the same pair. Without a
// sound manager nothing is played.
void play(std::string_view group, engine::Object& at, std::string_view variation) {
  if (auto* sounds = engine::SoundGroupManager::current()) sounds->playAt(group, at, 1, variation);
}

void stop(std::string_view group, engine::Object& at) {
  if (auto* sounds = engine::SoundGroupManager::current()) sounds->stopGroupAt(group, at);
}

// The levels whose outro goes straight to the score screen.
bool outroGoesToWin(Level2 l) {
  switch (l) {
    case Level2::FOREST: case Level2::Hospital: case Level2::HOSPITALv2: case Level2::Factory:
    case Level2::Schoolv2: case Level2::MonsterHospital: case Level2::MonsterCastle:
    case Level2::DesertedForest: case Level2::OldVillage: case Level2::SkullsVillage:
    case Level2::TheNewHospital: case Level2::MilitaryDistrict: case Level2::oldcity: case Level2::garge:
      return true;
    default:
      // Relies on Map1 to Map10 having consecutive values in Level2; a value placed between them
      // would count as a map. A level with neither a case nor a place in this range gives false.
      return static_cast<int>(l) >= static_cast<int>(Level2::Map1) && static_cast<int>(l) <= static_cast<int>(Level2::Map10);
  }
}

}  // namespace

// ---------------------------------------------------------------- Chat

void Chat::fields(engine::Fields& f) {
  f("chatText", chatText);
  f("tapToContinue", tapToContinue);
  f("mansion", mansion);
  f("hospital", hospital);
}

void Chat::onStart() {
  const bool isHospital = GameState::currentLevel == Level::Hospital;
  if (hospital) hospital->setActive(isHospital);
  if (mansion) mansion->setActive(!isHospital);
  // Subscribed before the routine starts the typing sound, so a finish message sent from then on
  // can stop it.
  MessageBus::AddObserver(Messages::TYPEWRITER_FINISHED, this, &Chat::MuteSound);
  engine::Screen::setSleepTimeout(engine::Screen::kNeverSleep);
  ApplyMusicVolume();
  // The handle is kept because Loading has to stop the routine.
  chat = startRoutine(ChatSequence());
}

engine::Routine Chat::ChatSequence() {
  play("Intro", object(), "typing");
  co_await Diderivud::Utils::GetDelay(1);
  if (tapToContinue) tapToContinue->setActive(true);
  canBeSkipped = true;
}

// Stops the routine as well as the sound, so a tap in the first second leaves no pending step to
// switch on tapToContinue while the next scene loads.
void Chat::Loading() {
  MuteSound();
  stopRoutine(chat);
  load("Loading");
}

void Chat::MuteSound() { stop("Intro", object()); }

// ---------------------------------------------------------------- ChatOutro

void ChatOutro::fields(engine::Fields& f) {
  f("chatText", chatText);
  f("krasue", krasue);
  f("charlie", charlie);
  f("goodBoy", goodBoy);
  f("tapToContinue", tapToContinue);
}

void ChatOutro::onStart() {
  // Enemies other than Krasue and Charlie share the goodBoy chat.
  engine::Ref<engine::Object> variant = GameState::currentEnemy == Enemy::Krasue    ? krasue
                                        : GameState::currentEnemy == Enemy::Charlie ? charlie
                                                                                    : goodBoy;
  if (variant) {
    variant->setActive(true);
    // Points chatText at the text inside the chosen variant, replacing the assigned one; without a
    // variant the assigned text stays.
    chatText = variant->getComponentInChildren<engine::Text>();
  }
  MessageBus::AddObserver(Messages::TYPEWRITER_FINISHED, this, &ChatOutro::MuteSound);
  engine::Screen::setSleepTimeout(engine::Screen::kNeverSleep);
  ApplyMusicVolume();
  startRoutine(OutroSequence());
}

engine::Routine ChatOutro::OutroSequence() {
  play("Chat", object(), "typing");
  co_await Diderivud::Utils::GetDelay(1);
  if (tapToContinue) tapToContinue->setActive(true);
  // Counted from the end of the first delay, so the closing sound comes about 14 seconds after the
  // start. The goodBoy variant has none.
  co_await Diderivud::Utils::GetDelay(13);
  if (GameState::currentEnemy == Enemy::Krasue) play("Chat", object(), "mmm");
  else if (GameState::currentEnemy == Enemy::Charlie) play("Chat", object(), "mmmCharlie");
}

// Works on the whole "Chat" group at this object, which holds the closing sounds as well as the
// typing.
void ChatOutro::MuteSound() { stop("Chat", object()); }

void ChatOutro::LoadMenu() {
  if (outroGoesToWin(GameState::chosenLevel)) {
    // chosenLevel is a Level2 while currentLevel is a Level, hence the conversion. The other
    // branch leaves GameState as it is.
    GameState::currentLevel = toLevel(GameState::chosenLevel);
    GameState::levelFinished = false;
    GameState::quitFromPause = false;
    load("Win");
  } else {
    load("PostGameAd");
  }
}

}  // namespace game
