/*
 * Keeps the stock of Varnels and ties pickups, sound, icon and label together through MessageBus
 * instead of direct calls. A collected Varnel posts VARNEL_FOUND; VarnelsManager raises the count
 * and posts UPDATE_VARNELS_COUNTER, and the label then reads the number back from the manager's
 * singleton. The order matters: the count changes before the message goes out. Pickup placement
 * runs apart from this, as a draw into `list` followed a second later by ba, which turns drawn
 * slots into shown objects.
 */
#include "level/varnels.h"

#include <algorithm>
#include <string>

#include "core/custom_events.h"
#include "core/enums.h"
#include "core/game_state.h"
#include "core/internet_connection.h"
#include "core/message_bus.h"
#include "core/new_sound_manger.h"
#include "core/utils.h"
#include "engine/data/fields.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "level/floor_manager.h"
#include "level/player_manager.h"
#include "level/sound_slider.h"

namespace game {

// ---------------------------------------------------------------- VarnelsManager

void VarnelsManager::fields(engine::Fields& f) {
  f("varnelsAvailable", varnelsAvailable);
  f("EEE", EEE);
  f("array", array);
  f("list", list);
}

void VarnelsManager::onCreate() {
  MessageBus::AddObserver(Messages::VARNEL_FOUND, this, &VarnelsManager::AddVarnel);
  MessageBus::AddObserver(Messages::EXTRA_VARNELS_EFFECT, this, &VarnelsManager::ExtraVarnelsEffect);
}

void VarnelsManager::onStart() {
  // The manager shares its object with other managers that add sources of their own, so its
  // source and volume follower live on a child of their own.
  engine::Object* holder = runtime().createObject("Varnel Sounds", &object());
  audio_ = holder->addComponent<engine::AudioSource>();
  holder->addComponent<SoundSlider>();

  // Hiding comes before the placement routine starts, since ba only ever activates pickups and
  // never hides one. Empty slots in the array are allowed.
  for (auto& pickup : array)
    if (pickup) pickup->setActive(false);
  startRoutine(ResetAfterFirstSecond());
  spreadmoney();
  startRoutine(PlacePickups());
}

// Writes the text directly and posts no message, so observers of the counter hear of the reset
// only with the next change.
engine::Routine VarnelsManager::ResetAfterFirstSecond() {
  co_await Diderivud::Utils::GetDelay(1);
  if (EEE) EEE->setText("0");
  varnelsAvailable = 0;
}

engine::Routine VarnelsManager::PlacePickups() {
  spreadmoney();
  co_await Diderivud::Utils::GetDelay(1);
  // Read after the wait, so the difficulty in force one second into the level decides. The draw
  // above must be complete by then, because ba reads `list` as it stands.
  switch (GameState::currentDifficulty) {
    case Difficulty::Casual: ba(5); break;
    case Difficulty::Easy: ba(4); break;
    case Difficulty::Normal: ba(3); break;
    case Difficulty::Hard: ba(2); break;
    case Difficulty::Nightmare: break;
  }
}

// Redraws in place. A slot's old value still counts as taken while its new one is drawn, so a
// redraw always changes the slot, and the value it gives up becomes free for later slots. With n =
// 5 and slots 1 to 3 holding 3, 1, 4, only 2 is free: slot 1 takes 2, slot 2 then takes 3, slot 3
// takes 1.
void VarnelsManager::spreadmoney() {
  // Signed on purpose of the loop bound: with fewer than two pickups n - 2 is negative and the
  // loop does not run, where an unsigned size would wrap round.
  const int n = static_cast<int>(array.size());
  for (int i = 1; i <= n - 2; ++i) {
    if (i >= static_cast<int>(list.size())) {
      engine::log::warn("VarnelsManager: the placement list has {} slots for {} pickups", list.size(), n);
      return;
    }
    // The draw repeats until it finds an index the list does not hold yet; a list that holds
    // them all would never end it, so that case stops the spread instead.
    bool anyFree = false;
    for (int v = 1; v < n && !anyFree; ++v) anyFree = std::find(list.begin(), list.end(), v) == list.end();
    if (!anyFree) {
      engine::log::warn("VarnelsManager: the placement list leaves no pickup to draw");
      return;
    }
    do Rand = runtime().random().range(1, n);
    while (std::find(list.begin(), list.end(), Rand) != list.end());
    list[static_cast<std::size_t>(i)] = Rand;
    engine::log::info("{}", Rand);
  }
}

// The steps add up: a level runs its own block and those of the lower levels, so 4 shows 2 + 9 + 3
// slots. A level below 2 shows nothing.
void VarnelsManager::ba(int level) {
  // Goes through two tables: slot k holds an index, and that index picks the object, so list[2] =
  // 7 shows array[7]. Two slots with the same index show one pickup between them.
  auto show = [this](int k) {
    if (k >= static_cast<int>(list.size())) {
      engine::log::warnOnce("VarnelsManager list", "VarnelsManager: the placement list is too short");
      return;
    }
    const int index = list[static_cast<std::size_t>(k)];
    if (index < 0 || index >= static_cast<int>(array.size()) || !array[static_cast<std::size_t>(index)]) {
      engine::log::warnOnce("VarnelsManager array", "VarnelsManager: a placement names no pickup");
      return;
    }
    array[static_cast<std::size_t>(index)]->setActive(true);
  };
  if (level >= 2)
    for (int k = 0; k <= 1; ++k) show(k);
  if (level >= 3)
    for (int k = 2; k <= 10; ++k) show(k);
  if (level >= 4)
    for (int k = 11; k <= 13; ++k) show(k);
  if (level >= 5)
    for (int k = 14; k <= 15; ++k) show(k);
}

// The source is made in onStart but the observers are registered in onCreate; a Varnel found in
// between is counted without a sound.
void VarnelsManager::PlayVarnelSound() {
  if (audio_) NewSoundManger::PlayOnSource("varnel", *audio_);
}

void VarnelsManager::AddVarnel() {
  ++varnelsAvailable;
  PlayVarnelSound();
  MessageBus::Post(Messages::UPDATE_VARNELS_COUNTER);
  ++varnelsCollected;
  GameState::collectedVarnels = varnelsCollected;
  CustomEvents::SendEvent("Varnel collected");
  // Equality, not "at least": in ENDLESS pickups return and the total can pass 12, and the 13th
  // must not post again.
  if (varnelsCollected == varnelsToCollect) MessageBus::Post(Messages::ALL_VARNELS_COLLECTED);
}

void VarnelsManager::ExtraVarnelsEffect() {
  varnelsAvailable += kExtraVarnels;
  PlayVarnelSound();
  MessageBus::Post(Messages::UPDATE_VARNELS_COUNTER);
}

// Leaves firstUseOfVarnel and GameState::varnelsUsed alone, so the automatic flash does not cost
// the player the achievement for escaping without Varnels. Precondition: a Varnel is held, since
// the count is lowered without a test.
void VarnelsManager::SpendVarnelAtLevelStart() {
  --varnelsAvailable;
  MessageBus::Post(Messages::UPDATE_VARNELS_COUNTER);
}

void VarnelsManager::UseVarnel() {
  --varnelsAvailable;
  MessageBus::Post(Messages::UPDATE_VARNELS_COUNTER);
  if (firstUseOfVarnel) {
    firstUseOfVarnel = false;
    GameState::varnelsUsed = true;
    CustomEvents::SendEvent("First varnel used");
  }
  ++varnelsCounter;
}

// Assigns instead of adding: a player holding 2 ends with 3, not 5.
void VarnelsManager::AddRewardedVarnels() { varnelsAvailable = kRewardedVarnels; }

void VarnelsManager::AddRewardedVarnels2() { varnelsAvailable = 0; }

// ---------------------------------------------------------------- Varnel

void Varnel::fields(engine::Fields& f) {
  f("meshRenderer", meshRenderer);
  f("varnelCollider", varnelCollider);
}

void Varnel::onPointerDown() {
  if (InternetConnection::IsReachable()) Clicked();
}

void Varnel::Clicked() {
  MessageBus::Post(Messages::VARNEL_FOUND);
  // In ENDLESS the object itself stays active and Cooldown switches off just its renderer and
  // collider. InteractionEnd follows in both cases.
  if (GameState::currentMode == Mode::ENDLESS)
    startRoutine(Cooldown());
  else
    object().setActive(false);
  Interactable::InteractionEnd();
}

engine::Routine Varnel::Cooldown() {
  if (meshRenderer) meshRenderer->setEnabled(false);
  if (varnelCollider) varnelCollider->setEnabled(false);
  // The floors are compared only at the end of each full minute. A player who leaves the floor at
  // 70 s and is back by 120 s is missed, and the next look comes at 180 s. The pickup thus never
  // reappears on the floor the player is on at that moment.
  while (true) {
    co_await Diderivud::Utils::GetDelay(60);
    FloorManager* floors = FloorManager::Instance();
    engine::Object* heart = PlayerManager::Instance()->Heart();
    // With no floor manager or no heart there is nothing to compare, so the pickup stays hidden
    // for another minute.
    if (!floors || !heart) continue;
    if (floors->GetFloor(heart->transform().position()) != floors->GetFloor(transform().position())) break;
  }
  if (meshRenderer) meshRenderer->setEnabled(true);
  if (varnelCollider) varnelCollider->setEnabled(true);
}

// ---------------------------------------------------------------- VarnelHighlightHandler

void VarnelHighlightHandler::fields(engine::Fields& f) {
  f("animator", animator);
  f("meatAnimator", meatAnimator);
}

void VarnelHighlightHandler::onStart() {
  MessageBus::AddObserver(Messages::EXTRA_VARNELS_EFFECT, this, &VarnelHighlightHandler::HighlightVarnel);
  MessageBus::AddObserver(Messages::VARNEL_FOUND, this, &VarnelHighlightHandler::HighlightVarnel);
  if (GameState::currentEnemy == Enemy::Dog)
    MessageBus::AddObserver(Messages::MEAT_COLLECTED, this, &VarnelHighlightHandler::HighlightMeat);
  else if (meatAnimator)
    meatAnimator->object().setActive(false);
}

void VarnelHighlightHandler::HighlightVarnel() {
  if (animator) animator->setTrigger("highlight");
}

void VarnelHighlightHandler::HighlightMeat() {
  if (meatAnimator) meatAnimator->setTrigger("highlight");
}

// ---------------------------------------------------------------- VarnelsCounterLabel

void VarnelsCounterLabel::fields(engine::Fields& f) {
  f("labelVarnels", labelVarnels);
  f("labelMeat", labelMeat);
  f("addMoreVarnelsImage", addMoreVarnelsImage);
  f("addMoreVarnelsBackground", addMoreVarnelsBackground);
}

void VarnelsCounterLabel::onStart() {
  MessageBus::AddObserver(Messages::UPDATE_VARNELS_COUNTER, this, &VarnelsCounterLabel::UpdateCounterVarnels);
  MessageBus::AddObserver(Messages::MEAT_COLLECTED, this, &VarnelsCounterLabel::MeatCollected);
  MessageBus::AddObserver(Messages::MEAT_LEFT, this, &VarnelsCounterLabel::MeatLeft);
}

// The message carries no number; the manager must exist when it arrives. Until the first one the
// label keeps the text the scene gave it.
void VarnelsCounterLabel::UpdateCounterVarnels() {
  const int count = VarnelsManager::Instance()->varnelsAvailable;
  if (labelVarnels) labelVarnels->setText(std::to_string(count));
  if (addMoreVarnelsImage) addMoreVarnelsImage->setEnabled(count == 0);
  if (addMoreVarnelsBackground) addMoreVarnelsBackground->setEnabled(count == 0);
}

// The meat count lives here alone and follows the messages even when no label is set.
void VarnelsCounterLabel::MeatCollected() {
  ++meatCounter;
  if (labelMeat) labelMeat->setText(std::to_string(meatCounter));
}

void VarnelsCounterLabel::MeatLeft() {
  --meatCounter;
  if (labelMeat) labelMeat->setText(std::to_string(meatCounter));
}

}  // namespace game
