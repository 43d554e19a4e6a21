/*
 * Runs two find-and-unlock puzzles whose parts talk through the message bus instead of holding
 * references to each other. Tapped fragments post SAFE_CODE_FOUND, which Safe counts until it
 * unlocks; the tapped saw posts SAW_FOUND, which sets a flag on the door. Safe and SecretRoomDoor
 * draw the hiding places in onStart, so the layout differs from run to run. Each Clicked also
 * calls InteractionEnd, whatever the outcome of the tap.
 */
#include "level/safe.h"

#include <algorithm>

#include "core/message_bus.h"
#include "core/new_sound_manger.h"
#include "core/script_localization.h"
#include "engine/data/fields.h"
#include "engine/render/renderer.h"
#include "engine/scene/log.h"
#include "engine/scene/random.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "level/prop_sound.h"

namespace game {

// ---------------------------------------------------------------- Safe

void Safe::fields(engine::Fields& f) {
  f("bag", bag);
  f("safeCollider", safeCollider);
  f("endTransform", endTransform);
  f("codeFragmentMesh", codeFragmentMesh);
  f("safe", safe);
}

void Safe::onStart() {
  // The lines are read once, here, and kept in the order in which SafeCodeFound shows them.
  safeCodeFoundMessage = {ScriptLocalization::safe_code_1(), ScriptLocalization::safe_code_2(),
                          ScriptLocalization::safe_code_3(), ScriptLocalization::safe_code_4()};
  MessageBus::AddObserver(Messages::SAFE_CODE_FOUND, this, &Safe::SafeCodeFound);
  if (bag) bag->setEnabled(false);
  PlaceFragments();
}

void Safe::PlaceFragments() {
  std::vector<engine::Object*> spots = runtime().findAllWithTag("SafeFragment");
  for (engine::Object* spot : spots) spot->setActive(false);
  if (spots.size() < kFragments)
    engine::log::warn("Safe: the level has {} places for the {} pieces of the code; the safe cannot be opened",
                      spots.size(), kFragments);
  // Each piece goes to a spot drawn among those still empty: the same draw as picking at random
  // until an empty spot comes up, without the endless draw when there are too few spots.
  for (int i = 0; i < kFragments && !spots.empty(); ++i) {
    // The upper bound must be exclusive, since the result is used as an index: six spots give 0 to
    // 5, then 0 to 4 for the next piece.
    const int k = engine::Random::range(0, static_cast<int>(spots.size()));
    engine::Object* spot = spots[static_cast<std::size_t>(k)];
    // Removing the spot from the list keeps two pieces from sharing it; the object itself is
    // untouched.
    spots.erase(spots.begin() + k);
    spot->setActive(true);
    // A missing mesh leaves the spot with the look it already has, and the piece still counts.
    if (i < static_cast<int>(codeFragmentMesh.size()) && codeFragmentMesh[static_cast<std::size_t>(i)])
      if (auto* look = spot->getComponentInChildren<engine::MeshRenderer>()) look->setMesh(codeFragmentMesh[static_cast<std::size_t>(i)]);
  }
}

void Safe::SafeCodeFound() {
  // The counter is read before it is raised: the first piece shows entry 0, the fourth entry 3.
  // The check keeps any later message from reading past the end.
  if (codesCounter < static_cast<int>(safeCodeFoundMessage.size()))
    MessageBus::Post(Messages::FEEDBACK_LABEL, safeCodeFoundMessage[static_cast<std::size_t>(codesCounter)]);
  ++codesCounter;
  // Testing for equality rather than "at least" makes the unlock happen once, even if more
  // messages arrive.
  if (codesCounter == kFragments) {
    isLocked = false;
    safe.Unlock();
  }
}

void Safe::Clicked() {
  if (isLocked) {
    MessageBus::Post(Messages::FEEDBACK_LABEL, ScriptLocalization::SafeLocked());
  } else {
    startTransforn = &object();
    // Turned off before the routine starts, so a second tap cannot start another turn alongside
    // this one.
    if (safeCollider) safeCollider->setEnabled(false);
    startRoutine(Open());
  }
  InteractionEnd();
}

engine::Routine Safe::Open() {
  const double start = engine::Time::time();
  while (engine::Time::time() < start + kOpenSeconds) {
    // Doubling the elapsed time takes t from 0 to 1 over the 0.5 s; kOpenSeconds and this factor
    // must change together. Each slerp starts from the current pose, so the turn depends on the
    // frame rate: frames 0.1 s apart use t = 0, 0.2, 0.4, 0.6 and 0.8, leaving about 4% of the
    // angle.
    const float t = static_cast<float>((engine::Time::time() - start) * 2);
    if (endTransform)
      transform().setRotation(engine::slerp(transform().rotation(), endTransform->transform().rotation(), std::clamp(t, 0.0f, 1.0f)));
    co_await engine::wait::nextFrame();
  }
  // Reached after the full wait even without an endTransform, so the bag can still be taken.
  if (bag) bag->setEnabled(true);
}

// ---------------------------------------------------------------- the pieces of the code

void SafeCode::Clicked() {
  MessageBus::Post(Messages::SAFE_CODE_FOUND);
  InteractionEnd();
  // Hiding the piece keeps it from being tapped and counted twice.
  object().setActive(false);
}

// ---------------------------------------------------------------- the saw and the planks

void Saw::onStart() { source_ = addPlainPropSource(object()); }

void Saw::Clicked() {
  MessageBus::Post(Messages::SAW_FOUND);
  if (source_) NewSoundManger::PlayOnSource("takeIt", *source_);
  MessageBus::Post(Messages::FEEDBACK_LABEL, ScriptLocalization::ThisSawMight());
  InteractionEnd();
  object().setActive(false);
}

void SecretRoomDoor::fields(engine::Fields& f) {
  f("capsuleCollider", capsuleCollider);
  f("doorCollider", doorCollider);
  f("planks", planks);
}

void SecretRoomDoor::onStart() {
  source_ = addPropSource(object());
  MessageBus::AddObserver(Messages::SAW_FOUND, this, &SecretRoomDoor::SawFound);
  std::vector<engine::Object*> saws = runtime().findAllWithTag("Saw");
  for (engine::Object* saw : saws) saw->setActive(false);
  if (saws.empty()) {
    engine::log::warn("SecretRoomDoor: the level has no saw; the planks stay");
    // Leaving here also avoids drawing an index from an empty list.
    return;
  }
  saws[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(saws.size())))]->setActive(true);
}

void SecretRoomDoor::Clicked() {
  // Called first so that the early return below ends the interaction too.
  InteractionEnd();
  if (!hasPlayerASaw) {
    MessageBus::Post(Messages::FEEDBACK_LABEL, ScriptLocalization::YouNeedASaw());
    return;
  }
  if (source_) NewSoundManger::PlayOnSource("saw", *source_);
  if (doorCollider) doorCollider->setEnabled(true);
  if (planks) planks->setActive(false);
  // With this collider off, the planks take no further taps.
  if (capsuleCollider) capsuleCollider->setEnabled(false);
}

}  // namespace game
