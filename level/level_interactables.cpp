/*
 * Each prop here follows one pattern: Clicked does the immediate work, calls InteractionEnd and
 * leaves anything timed to a coroutine. State flags such as isBlown, isPlaying and isLocked make
 * taps during a running effect do nothing more than end the interaction. The props touch the rest
 * of the level through MessageBus posts, singleton lookups and scene references, and nearly all of
 * those are null-checked so that a scene may omit them. The gramophone is split in two: Gramofon
 * handles taps and sound, while RecordPlayer polls one shared flag every frame and animates the
 * parts.
 */
#include "level/level_interactables.h"

#include <algorithm>

#include "core/custom_singleton.h"
#include "core/game_state.h"
#include "core/message_bus.h"
#include "core/new_sound_manger.h"
#include "core/script_localization.h"
#include "core/utils.h"
#include "engine/audio/sound_groups.h"
#include "engine/data/fields.h"
#include "engine/physics/shape_colliders.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "level/blackouts.h"
#include "level/prop_sound.h"

namespace game {
namespace {

// A prop without an audio source stays silent, so callers can pass source_ without checking it.
void play(const engine::Ref<engine::AudioSource>& source, std::string_view name) {
  if (source) NewSoundManger::PlayOnSource(name, *source);
}

}  // namespace

// ---------------------------------------------------------------- basement door and key

void BasementDoor::fields(engine::Fields& f) { f("dd", dd); }

// Tapping never opens the door; only KeyFound, called from BasementKey::Clicked, takes it away.
void BasementDoor::Clicked() {
  MessageBus::Post(Messages::FEEDBACK_LABEL, ScriptLocalization::YouNeedToFindAKey());
  InteractionEnd();
}

void BasementDoor::KeyFound() {
  object().setActive(false);
  if (dd) dd->setActive(false);
}

void BasementKey::onStart() { startRoutine(EnableCollider()); }

// A key whose collider is already enabled in the scene is tappable during the wait too, since
// nothing here disables it first.
engine::Routine BasementKey::EnableCollider() {
  co_await engine::wait::seconds(kReadySeconds);
  if (auto* box = getComponent<engine::BoxCollider>()) box->setEnabled(true);
}

void BasementKey::Clicked() {
  MessageBus::Post(Messages::BASEMENT_KEY_FOUND);
  MessageBus::Post(Messages::FEEDBACK_LABEL, ScriptLocalization::KeyFound());
  InteractionEnd();
  // The door is looked up at tap time, and a level without one still gets both messages and loses
  // the key.
  if (BasementDoor* door = CustomSingleton<BasementDoor>::Instance()) door->KeyFound();
  object().setActive(false);
}

// ---------------------------------------------------------------- the bathroom lamp

void Bathroom::fields(engine::Fields& f) {
  f("sparks", sparks);
  f("coll", coll);
}

void Bathroom::Prepare() { source_ = addPropSource(object()); }

void Bathroom::Clicked() {
  // The collider goes off before the routine starts, so a second press cannot start an overlapping
  // Flicker.
  if (coll) coll->setEnabled(false);
  InteractionEnd();
  startRoutine(Flicker());
}

// Runs the whole lamp sequence from one coroutine, alternating off and on with uneven gaps. The
// lights end the flicker switched off, and the "bulb_break" sound plays in that darkness for 1 s
// before they return. The manager is fetched once, and the two lambdas turn into no-ops when the
// level has none, so sounds and sparks still run.
engine::Routine Bathroom::Flicker() {
  BlackoutManager* lights = BlackoutManager::Instance();
  auto on = [lights] { if (lights) lights->On(); };
  auto off = [lights] { if (lights) lights->Off(); };
  play(source_, "bulb");
  off();
  co_await Diderivud::Utils::GetDelay(0.15f);
  on();
  co_await Diderivud::Utils::GetDelay(0.2f);
  off();
  co_await Diderivud::Utils::GetDelay(0.35f);
  on();
  co_await Diderivud::Utils::GetDelay(0.1f);
  off();
  co_await Diderivud::Utils::GetDelay(0.2f);
  on();
  co_await Diderivud::Utils::GetDelay(0.23f);
  off();
  co_await Diderivud::Utils::GetDelay(0.5f);
  // The "bulb" sound may still be running after the 1.73 s of flicker, so it is cut before the
  // break sound starts on the same source.
  if (source_ && source_->isPlaying()) source_->stop();
  play(source_, "bulb_break");
  co_await Diderivud::Utils::GetDelay(1);
  on();
  if (sparks) sparks->setActive(true);
  co_await Diderivud::Utils::GetDelay(1);
  if (sparks) sparks->setActive(false);
  // Hiding the lamp comes last because the steps above still use its sound source and sparks.
  object().setActive(false);
}

// ---------------------------------------------------------------- the telephone's handset

void Call::fields(engine::Fields& f) { f("phone", phone); }

// The first tap clears firstTime even when no phone is assigned; from then on a tap can only
// finish a call.
void Call::Clicked() {
  if (firstTime) {
    if (phone) phone->Call();
    firstTime = false;
  } else if (phone) {
    phone->FinishCall();
  }
  InteractionEnd();
}

// ---------------------------------------------------------------- candle and pumpkin

void Candle::fields(engine::Fields& f) { f("fire", fire); }

void Candle::Clicked() {
  // The source is created once and kept, so repeated taps do not stack up audio sources on the
  // candle.
  if (!source_) source_ = addPropSource(object());
  if (!isBlown) startRoutine(BlowOut());
  InteractionEnd();
}

// isBlown covers the whole cycle, not just the dark part: the flame returns after 0.5 + 3 = 3.5 s,
// and the last 0.5 s keeps the relit candle from being blown out at once.
engine::Routine Candle::BlowOut() {
  isBlown = true;
  if (fire) fire->stop();
  play(source_, "candleBreath");
  co_await engine::wait::seconds(0.5);
  co_await engine::wait::seconds(3);
  if (fire) fire->play();
  co_await engine::wait::seconds(0.5);
  isBlown = false;
}

void JackO::Clicked() {
  if (!isPlaying) startRoutine(Laugh());
  InteractionEnd();
}

// The 5 s lock is a fixed time and does not depend on the sound's length, so it holds even when no
// sound group manager is present.
engine::Routine JackO::Laugh() {
  isPlaying = true;
  if (auto* sounds = engine::SoundGroupManager::current()) sounds->playAt("JackO", object(), 1);
  co_await Diderivud::Utils::GetDelay(5);
  isPlaying = false;
}

// ---------------------------------------------------------------- gramophone

void Gramofon::fields(engine::Fields& f) { f("journalEntryGramofon", journalEntryGramofon); }

void Gramofon::onStart() {
  source_ = addPropSource(object());
  gramofon = getComponent<RecordPlayer>();
}

// The journal part sits outside the lock check, so the tap that unlocks the entry also switches
// the gramophone. For the on/off part, turnOn is the state taps toggle, and recordPlayerActive
// mirrors it for RecordPlayer to pick up in its next update.
void Gramofon::Clicked() {
  if (GameState::currentLevel == Level::Hospital && !journalEntryGramofon.IsUnlocked()) {
    journalEntryGramofon.Unlock();
    MessageBus::Post(Messages::FEEDBACK_LABEL, journalEntryGramofon.GetShortText());
    play(source_, "paper");
  }
  if (!isLocked) {
    if (turnOn) {
      if (gramofon) gramofon->recordPlayerActive = false;
      turnOn = false;
      if (source_ && source_->isPlaying()) source_->stop();
      startRoutine(SwitchOff());
    } else {
      if (gramofon) gramofon->recordPlayerActive = true;
      turnOn = true;
      startRoutine(SwitchOn());
    }
  }
  InteractionEnd();
}

engine::Routine Gramofon::SwitchOff() {
  isLocked = true;
  co_await Diderivud::Utils::GetDelay(static_cast<float>(kLockSeconds));
  isLocked = false;
}

// The song starts only once the lock ends, about when the arm reaches the record (30 degrees at 30
// degrees/s is 1 s). A tap to switch off is ignored until then, so it cannot come before the song
// and leave it playing on a stopped record.
engine::Routine Gramofon::SwitchOn() {
  isLocked = true;
  co_await Diderivud::Utils::GetDelay(static_cast<float>(kLockSeconds));
  isLocked = false;
  play(source_, "frenchSong");
}

void RecordPlayer::fields(engine::Fields& f) { f("recordPlayerActive", recordPlayerActive); }

void RecordPlayer::onStart() {
  // Either child may be absent; its handle then stays empty and onUpdate skips turning it.
  if (engine::Transform* t = transform().find("teller")) disc = &t->object();
  if (engine::Transform* t = transform().find("arm")) arm = &t->object();
  mode = 0;
  armAngle = discAngle = discSpeed = 0;
}

// A state machine driven by recordPlayerActive. A frame that changes mode because of the flag
// moves nothing, and the new mode acts from the next frame. Angles and speed carry over between
// modes, so an interrupted start turns back from where it was: after 0.5 s the arm is near 15
// degrees and the record near 40 degrees/s, and both take about 0.5 s to return.
void RecordPlayer::onUpdate() {
  const float dt = engine::Time::deltaTime();
  switch (mode) {
    case 0:
      if (recordPlayerActive) mode = 1;
      break;
    case 1:
      if (!recordPlayerActive) {
        mode = 3;
        break;
      }
      armAngle += kArmSpeed * dt;
      // Clamping stops a long frame from carrying the arm past the record. The record's speed
      // stops growing once mode 2 begins, so it settles near 80 degrees/s after the 1 s swing.
      if (armAngle >= kArmOnRecord) {
        armAngle = kArmOnRecord;
        mode = 2;
      }
      discAngle += discSpeed * dt;
      discSpeed += kSpinAcceleration * dt;
      break;
    case 2:
      if (!recordPlayerActive) {
        mode = 3;
        break;
      }
      discAngle += discSpeed * dt;
      break;
    case 3:
      if (recordPlayerActive) {
        mode = 1;
        break;
      }
      armAngle = std::max(0.0f, armAngle - kArmSpeed * dt);
      discAngle += discSpeed * dt;
      discSpeed -= kSpinAcceleration * dt;
      if (discSpeed <= 0) {
        discSpeed = 0;
        // Rest needs both the record stopped and the arm home; whichever finishes first waits at
        // zero for the other. The exact comparison works because std::max returns exactly 0 at the
        // lower limit.
        if (armAngle == 0) mode = 0;
      }
      break;
    default:
      break;
  }
  // At rest (most of a level) the angles stand and neither part is turned again.
  if (arm) armTurn_.setLocalEulerAngles(arm->transform(), {0, armAngle, 0});
  if (disc) discTurn_.setLocalEulerAngles(disc->transform(), {0, discAngle, 0});
}

}  // namespace game
