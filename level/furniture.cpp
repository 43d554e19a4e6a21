/*
 * Runs the opening and closing of tappable pieces. A tap enters the piece's own Clicked, which
 * starts the movement routine and then hands over to Furniture::Clicked for the toggle and the
 * shared effects. Movement and toggle share isOpen, so the routine has to start first. At scene
 * start Prepare records the closed pose that later movements start from or return to.
 */
#include "level/furniture.h"

#include <algorithm>

#include "core/message_bus.h"
#include "core/new_sound_manger.h"
#include "engine/audio/sound_groups.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "level/prop_sound.h"

namespace game {
namespace {

// Elapsed fraction of a movement, clamped to 0..1.
float fraction(double start, float total) {
  // A zero or negative duration counts as finished, which also keeps the division away from zero.
  // With a total of 0.5, a call 0.2 s after the start gives 0.4.
  if (total <= 0) return 1;
  return std::clamp(static_cast<float>((engine::Time::time() - start) / total), 0.0f, 1.0f);
}

}  // namespace

// ---------------------------------------------------------------- Furniture

void Furniture::fields(engine::Fields& f) {
  f("soundGroupName", soundGroupName);
  f("totalTime", totalTime);
  f("materialAfterInteraction", materialAfterInteraction);
  f("contentCollider", contentCollider);
}

void Furniture::onStart() {
  Prepare();
  // The piece's own renderer; a piece whose look sits on a child (a door leaf hung off its hinge)
  // takes that one.
  furnitureRenderer = object().getComponentInChildren<engine::Renderer>();
  // Matches isOpen, which starts false: the contents stay out of reach until the first tap opens
  // the piece.
  if (contentCollider) contentCollider->setEnabled(false);
}

void Furniture::Clicked() {
  if (furnitureRenderer && materialAfterInteraction) furnitureRenderer->setMaterial(materialAfterInteraction);
  isOpen = !isOpen;
  if (contentCollider) contentCollider->setEnabled(isOpen);
  InteractionEnd();
  if (!soundGroupName.empty())
    if (auto* sounds = engine::SoundGroupManager::current()) sounds->playAt(soundGroupName, object(), 1);
}

// ---------------------------------------------------------------- swinging pieces

void SwingingFurniture::fields(engine::Fields& f) {
  Furniture::fields(f);
  f("endTransform", endTransform);
}

void SwingingFurniture::Prepare() {
  rigidb = getComponent<engine::Rigidbody>();
  // The closed pose is read from the body when there is one, because Swing writes its poses to
  // that same body.
  startRotation = rigidb ? rigidb->rotation() : transform().rotation();
  furnitureCollider = getComponent<engine::Collider>();
}

engine::Routine SwingingFurniture::Swing() {
  if (furnitureCollider) furnitureCollider->setEnabled(false);
  const double start = engine::Time::time();
  // Both ends are fixed once per movement. Without an endTransform they are equal, so the piece
  // stays in place while its collider still goes off and on again.
  const engine::Quat open = endTransform ? endTransform->transform().rotation() : startRotation;
  // isOpen still holds the state before the tap: false means this swing goes from closed to open.
  const engine::Quat from = isOpen ? open : startRotation;
  const engine::Quat to = isOpen ? startRotation : open;
  while (engine::Time::time() - start < totalTime) {
    const engine::Quat pose = engine::slerp(from, to, fraction(start, totalTime));
    if (rigidb) rigidb->setRotation(pose);
    else transform().setRotation(pose);
    co_await engine::wait::nextFrame();
  }
  if (furnitureCollider) furnitureCollider->setEnabled(true);
}

// ---------------------------------------------------------------- Cupboard, Suitcase

void Cupboard::fields(engine::Fields& f) {
  SwingingFurniture::fields(f);
  f("Waitclick", Waitclick);
}

void Cupboard::Prepare() {
  source_ = addPropSource(object(), kSourceMinDistance, kSourceMaxDistance);
  SwingingFurniture::Prepare();
}

void Cupboard::Clicked() {
  // Must come before Furniture::Clicked: Swing picks its direction from isOpen, and after the
  // toggle it would run the wrong way.
  startRoutine(Swing());
  if (source_) NewSoundManger::PlayRandomOfGroup("cupboard", *source_);
  Furniture::Clicked();
}

// The can flag limits presses only; Clicked does not look at it.
void Cupboard::onPointerDown() {
  if (!Waitclick) {
    Press();
  } else if (can) {
    Press();
    can = false;  // nothing sets it back: only the first press of a waiting cupboard counts
  }
}

void Suitcase::fields(engine::Fields& f) {
  Cupboard::fields(f);
  f("suitcase", suitcase);
}

void Suitcase::Clicked() {
  // The unlocked state keeps later taps from showing the text again.
  if (!suitcase.IsUnlocked()) {
    MessageBus::Post(Messages::FEEDBACK_LABEL, suitcase.GetShortText());
    suitcase.Unlock();
  }
  Cupboard::Clicked();
}

// ---------------------------------------------------------------- Cupboard2, Freezer

void Cupboard2::fields(engine::Fields& f) {
  SwingingFurniture::fields(f);
  f("variationName", variationName);
}

void Cupboard2::Prepare() {
  SwingingFurniture::Prepare();
  // Replaces the scene's soundGroupName, so the shared step plays this name; an empty one plays
  // nothing.
  soundGroupName = variationName;
}

void Cupboard2::Clicked() {
  startRoutine(Swing());
  Furniture::Clicked();
}

void Freezer::fields(engine::Fields& f) {
  SwingingFurniture::fields(f);
  f("journalEntry", journalEntry);
}

void Freezer::Prepare() {
  SwingingFurniture::Prepare();
  soundGroupName = "freezer";
}

void Freezer::Clicked() {
  startRoutine(Swing());
  Furniture::Clicked();
  if (!journalEntry.IsUnlocked()) {
    journalEntry.Unlock();
    MessageBus::Post(Messages::FEEDBACK_LABEL, journalEntry.GetShortText());
    if (auto* sounds = engine::SoundGroupManager::current()) sounds->playAt("fx", object(), 1, "paper");
  }
}

// ---------------------------------------------------------------- Drawer

void Drawer::fields(engine::Fields& f) {
  Furniture::fields(f);
  f("endTransform", endTransform);
}

void Drawer::Prepare() {
  source_ = addPropSource(object(), kSourceMinDistance, kSourceMaxDistance);
  startPosition = transform().position();
  rigidb = getComponent<engine::Rigidbody>();
}

void Drawer::Clicked() {
  // A refused tap still has to end the interaction, or the latch would stay held; isOpen and the
  // position are left alone.
  if (!can) {
    InteractionEnd();
    return;
  }
  startRoutine(Slide());
  if (source_) NewSoundManger::PlayRandomOfGroup("cupboard", *source_);
  Furniture::Clicked();
  // Closed until Rearm opens it again: after a tap accepted at 2 s, the next one counts from about
  // 2.5 s.
  can = false;
  startRoutine(Rearm());
}

engine::Routine Drawer::Slide() {
  const double start = engine::Time::time();
  const engine::Vec3 out = endTransform ? endTransform->transform().position() : startPosition;
  // The slide starts from the recorded end position for the current state, not from where the
  // drawer happens to be.
  const engine::Vec3 from = isOpen ? out : startPosition;
  const engine::Vec3 to = isOpen ? startPosition : out;
  while (engine::Time::time() - start < totalTime) {
    const engine::Vec3 pose = from + (to - from) * fraction(start, totalTime);
    if (rigidb) rigidb->setPosition(pose);
    else transform().setPosition(pose);
    co_await engine::wait::nextFrame();
  }
}

engine::Routine Drawer::Rearm() {
  co_await engine::wait::seconds(kGuard);
  can = true;
}

}  // namespace game
