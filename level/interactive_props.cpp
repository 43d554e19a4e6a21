/*
 * Each tapped prop starts its sound or movement in Clicked and leaves what comes later to a
 * routine, so Clicked itself returns at once. The latch set by TryInteract is released either in
 * Clicked or inside the routine, and whichever path a tap takes has to reach one of these
 * releases. The phone has no latch of its own: trigger entry and exit start and stop its ring, and
 * Call and FinishCall swap the sounds. Sounds go through the source each prop keeps from its
 * start, or looks up when tapped, and are skipped without one.
 */
#include "level/interactive_props.h"

#include "core/enums.h"
#include "core/game_state.h"
#include "core/new_sound_manger.h"
#include "engine/anim/tween.h"
#include "engine/audio/sound_groups.h"
#include "engine/data/fields.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"
#include "level/prop_sound.h"

namespace game {

// ---------------------------------------------------------------- MusicBox

void MusicBox::fields(engine::Fields& f) {
  f("openBox", openBox);
  f("playMusic", playMusic);
  f("closeBox", closeBox);
  f("meshRenderer", meshRenderer);
  f("materialAfterInteraction", materialAfterInteraction);
}

void MusicBox::onStart() {
  source_ = addPlainPropSource(object());
  anim = getComponent<engine::ClipPlayer>();
  // playClip addresses clips by name, so those the scene has set are given to the player first.
  if (anim)
    for (auto* clip : {&openBox, &playMusic, &closeBox})
      if (*clip) anim->addClip(*clip);
}

void MusicBox::playClip(const std::shared_ptr<engine::AnimationClip>& clip) {
  if (!anim || !clip) return;
  if (engine::ClipState* state = anim->state(clip->name())) state->speed = 1;
  anim->play(clip->name());
}

void MusicBox::Clicked() {
  if (firstTime) {
    if (meshRenderer && materialAfterInteraction) meshRenderer->setMaterial(materialAfterInteraction);
    firstTime = false;
  }
  // A press bypasses the latch, so it can land here in the first second, before Play has reached
  // its own InteractionEnd. Stopping the routine drops that release, hence the one made here.
  if (isPlaying) {
    stopRoutine(playing);
    StopMusic();
    InteractionEnd();
  } else {
    playing = startRoutine(Play());
  }
}

engine::Routine MusicBox::Play() {
  isPlaying = true;
  playClip(openBox);
  co_await engine::wait::seconds(kOpenSeconds);
  if (source_) NewSoundManger::PlayOnSource("musicBox", *source_);
  playClip(playMusic);
  // Released as the tune begins, not when it ends: a tap during the 28 s must get past TryInteract
  // to stop the music.
  InteractionEnd();
  co_await engine::wait::seconds(kTuneSeconds);
  StopMusic();
}

void MusicBox::StopMusic() {
  if (source_ && source_->isPlaying()) source_->stop();
  playClip(closeBox);
  isPlaying = false;
}

// ---------------------------------------------------------------- Phone

void Phone::fields(engine::Fields& f) { f("phoneCollider", phoneCollider); }

void Phone::onStart() { source_ = addPropSource(object()); }

void Phone::onTriggerEnter(engine::Collider& other) {
  if (!other.object().compareTag("Player")) return;
  // firstTime falls in Call, not when the ring starts, so a ring left unanswered comes again at
  // the next entry.
  if (firstTime && GameState::currentEnemy == Enemy::Krasue && GameState::currentMode == Mode::STANDARD)
    callRoutine = startRoutine(Ring());
}

void Phone::onTriggerExit(engine::Collider& other) {
  if (!other.object().compareTag("Player")) return;
  stopRoutine(callRoutine);
  if (phoneCollider) phoneCollider->setEnabled(false);
}

engine::Routine Phone::Ring() {
  co_await engine::wait::seconds(kRingDelay);
  if (source_) NewSoundManger::PlayOnSource("telephonering", *source_);
  if (phoneCollider) phoneCollider->setEnabled(true);
}

void Phone::Call() {
  // Silences the ringing before the answer plays; FinishCall cuts the prank call short in the same
  // way.
  if (auto* sounds = engine::SoundGroupManager::current()) sounds->stopAllAt(object());
  if (source_) NewSoundManger::PlayOnSource("prankcall", *source_);
  firstTime = false;
}

void Phone::FinishCall() {
  if (auto* sounds = engine::SoundGroupManager::current()) sounds->stopAllAt(object());
  if (source_) NewSoundManger::PlayOnSource("phonePutDown", *source_);
  if (phoneCollider) phoneCollider->setEnabled(false);
}

// ---------------------------------------------------------------- Piano

void Piano::Clicked() {
  // A refused tap leaves the latch to the Sound begun less than 0.5 s earlier, which releases it
  // at its 5 s mark.
  if (!can) return;
  startRoutine(Sound());
  can = false;
  startRoutine(Rearm());
}

engine::Routine Piano::Sound() {
  if (auto* source = getComponent<engine::AudioSource>()) NewSoundManger::PlayRandomOfGroup("Piano", *source);
  co_await engine::wait::seconds(kHold);
  InteractionEnd();
}

engine::Routine Piano::Rearm() {
  co_await engine::wait::seconds(kGuard);
  can = true;
}

// ---------------------------------------------------------------- Printer

void Printer::fields(engine::Fields& f) {
  f("coll", coll);
  f("page", page);
  f("pageAnimation", pageAnimation);
}

void Printer::onStart() {
  source_ = addPropSource(object());
  if (page) page->setActive(false);
}

void Printer::Clicked() {
  // Goes off before anything else, so neither the tap ray nor a press can start a second print
  // during the 5.5 s wait.
  if (coll) coll->setEnabled(false);
  if (source_) NewSoundManger::PlayOnSource("printer", *source_);
  startRoutine(Print());
  InteractionEnd();
}

engine::Routine Printer::Print() {
  co_await engine::wait::seconds(kPrintSeconds);
  if (page) page->setActive(true);
  if (pageAnimation) pageAnimation->play();
}

// ---------------------------------------------------------------- Wardrobe

void Wardrobe::fields(engine::Fields& f) { f("angle", angle); }

void Wardrobe::Clicked() {
  if (turned_) {  // it turns once: a later press on its collider changes nothing
    InteractionEnd();
    return;
  }
  turned_ = true;
  engine::tween::rotateAround(transform(), engine::Vec3::up(), static_cast<float>(angle), 1).setEase(engine::Ease::InOutQuad);
  if (auto* sounds = engine::SoundGroupManager::current()) sounds->playAt("fx", object(), 1, "cupboardOpen");
  InteractionEnd();
  // Off the "Interactable" layer the tap ray no longer finds the door, but a press ignores layers,
  // which is why turned_ is kept too.
  object().setLayer(0);
}

}  // namespace game
