/*
 * A puzzle of choosing portraits in a shuffled order. PortraitsMinigame lays out sketches that
 * show the order; each Portrait reports its index with PORTRAIT_CHOSEN, and the minigame judges
 * the list once it is full. A match slides the wardrobe and unlocks the room, while a mismatch
 * posts RESET_PORTRAITS back to the portraits.
 */
#include "level/portraits.h"

#include <algorithm>

#include "core/message_bus.h"
#include "core/utils.h"
#include "engine/data/fields.h"
#include "engine/scene/layers.h"
#include "engine/scene/time.h"

namespace game {

// ---------------------------------------------------------------- Portrait

void Portrait::fields(engine::Fields& f) {
  f("interactable", interactable);
  f("nonInteractable", nonInteractable);
  f("portraitIndex", portraitIndex);
  f("journalEntry", journalEntry);
  f("endRotation", endRotation);
}

void Portrait::onStart() {
  MessageBus::AddObserver(Messages::RESET_PORTRAITS, this, &Portrait::Reset);
  startRotation = transform().rotation();
  mesh = object().getComponentInChildren<engine::Renderer>();
}

void Portrait::Clicked() {
  if (isRotated) {  // chosen already in this attempt
    InteractionEnd();
    return;
  }
  if (!journalEntry.IsUnlocked()) {
    MessageBus::Post(Messages::FEEDBACK_LABEL, journalEntry.GetShortText());
    journalEntry.Unlock();
  }
  if (mesh && nonInteractable) mesh->setMaterial(nonInteractable);
  object().setLayer(engine::Layers::nameToLayer("Default"));
  MessageBus::Post(Messages::PORTRAIT_CHOSEN, portraitIndex);
  startRoutine(Turn());
  InteractionEnd();
}

// Turn toggles, so this brings a portrait back only when isRotated is true; one not yet turned
// would turn forward instead.
void Portrait::Reset() {
  if (mesh && interactable) mesh->setMaterial(interactable);
  object().setLayer(engine::Layers::nameToLayer("Interactable"));
  startRoutine(Turn());
}

engine::Routine Portrait::Turn() {
  const double start = engine::Time::time();
  // Without an endRotation both ends are the same, so the portrait stays still, yet isRotated
  // still changes and the choice counts.
  const engine::Quat turned = endRotation ? endRotation->transform().rotation() : startRotation;
  const engine::Quat from = isRotated ? turned : startRotation;
  const engine::Quat to = isRotated ? startRotation : turned;
  isRotated = !isRotated;
  while (engine::Time::time() < start + kTurnSeconds) {
    // The factor 2 completes the turn in 0.5 s: 0.2 s in, t is 0.4.
    const float t = static_cast<float>((engine::Time::time() - start) * 2);
    transform().setRotation(engine::slerp(from, to, std::clamp(t, 0.0f, 1.0f)));
    co_await engine::wait::nextFrame();
  }
}

// ---------------------------------------------------------------- PortraitsMinigame

void PortraitsMinigame::fields(engine::Fields& f) {
  f("sketches", sketches);
  f("slots", slots);
  f("wardrobe", wardrobe);
  f("wardrobeEnd", wardrobeEnd);
  f("secretRoom", secretRoom);
}

void PortraitsMinigame::onStart() {
  portraitsOrder = {0, 1, 2, 3};
  Diderivud::Utils::Shuffle(portraitsOrder);
  MessageBus::AddObserver(Messages::PORTRAIT_CHOSEN, this, &PortraitsMinigame::PortraitChosen);
  // portraitsOrder[i] is both the sketch put at slot i and the index expected as choice i. With
  // {2, 0, 3, 1}, sketch 2 goes to slot 0 and portrait 2 must be chosen first, so portraitIndex
  // and the order of `sketches` have to agree.
  for (std::size_t i = 0; i < portraitsOrder.size() && i < slots.size(); ++i) {
    const auto sketch = static_cast<std::size_t>(portraitsOrder[i]);
    if (sketch < sketches.size() && sketches[sketch] && slots[i])
      sketches[sketch]->transform().setPosition(slots[i]->transform().position());
  }
  portraitsChosen.clear();
  if (wardrobe) wardrobeStartPosition = wardrobe->transform().position();
}

// Nothing is judged before the last choice, so an early mistake gives no sign. After a solve the
// list is kept full: any further choice makes it too long and returns at the size test.
void PortraitsMinigame::PortraitChosen(int index) {
  portraitsChosen.push_back(index);
  if (portraitsChosen.size() != kPortraits) return;
  if (portraitsChosen == portraitsOrder) {
    startRoutine(SlideWardrobe());
    MessageBus::Post(Messages::PORTRAITS_MINIGAME_SOLVED);
    if (!secretRoom.IsUnlocked()) secretRoom.Unlock();
  } else {
    MessageBus::Post(Messages::RESET_PORTRAITS);
    portraitsChosen.clear();
  }
}

engine::Routine PortraitsMinigame::SlideWardrobe() {
  if (!wardrobe) co_return;
  const double start = engine::Time::time();
  // Without a wardrobeEnd the wardrobe stays where it is. The solved message and the unlock do not
  // depend on the slide.
  const engine::Vec3 end = wardrobeEnd ? wardrobeEnd->transform().position() : wardrobeStartPosition;
  while (engine::Time::time() < start + kSlideSeconds) {
    const float t = std::clamp(static_cast<float>((engine::Time::time() - start) * 2), 0.0f, 1.0f);
    wardrobe->transform().setPosition(wardrobeStartPosition + (end - wardrobeStartPosition) * t);
    co_await engine::wait::nextFrame();
  }
}

}  // namespace game
