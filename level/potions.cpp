/*
 * Carries a potion from bottle to HUD over MessageBus. A tap posts POTION_CONSUMED; the manager
 * ends a running effect, picks the next, posts COUNTDOWN with its duration and starts it;
 * Countdown ticks down and posts COUNTDOWN_FINISHED, on which the manager ends the effect. The HUD
 * icons follow the effects' own messages, not the manager. `currentEffect` records what is running
 * and decides which slot the next potion takes. Apart from this, a pass over the bottles copies
 * each bottle's material to its model and skips itself while nothing has changed.
 */
#include "level/potions.h"

#include <algorithm>

#include "core/enums.h"
#include "engine/scene/frame_pass.h"
#include "core/game_state.h"
#include "core/message_bus.h"
#include "core/utils.h"
#include "engine/audio/sound_groups.h"
#include "engine/data/fields.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "level/floor_manager.h"
#include "level/player_manager.h"

namespace game {

// ---------------------------------------------------------------- PotionEffect

void PotionEffect::fields(engine::Fields& f) { f("duration", duration); }

// An effect that overrides only one of the two routines can still be started and awaited through
// the other.
engine::Routine PotionEffect::StartEffect() { co_await engine::wait::nextFrame(); }
engine::Routine PotionEffect::EndEffect() { co_await engine::wait::nextFrame(); }

// ---------------------------------------------------------------- Potion

void Potion::fields(engine::Fields& f) {
  f("id", id);
  f("projectile", projectile);
}

void Potion::onStart() {
  runtime_ = &runtime();
  engine::FramePass<Potion>::of(runtime()).join(*this);
  if (GameState::currentMode == Mode::ENDLESS) {
    isEndlessModeActive = true;
    potionCollider = getComponent<engine::Collider>();
  }
  // The bottle has already joined the pass, so without a prefab it can still be tapped; it just
  // has no model.
  if (!projectile) return;
  engine::InstantiateOptions at;
  at.parent = &object();
  at.position = transform().position();
  at.rotation = transform().rotation();
  if (engine::Object* model = projectile->instantiate(runtime(), at)) {
    gg = model;
    // Replaces the position given above with an offset in the bottle's own frame, so it follows
    // the bottle's rotation.
    model->transform().setLocalPosition({0, -0.2241f, -0.0014f});
    meshRenderer = model->getComponent<engine::MeshRenderer>();
  }
}

void Potion::passAll(engine::FramePass<Potion>& pass) {
  // No renderer's material has changed and nothing was made, destroyed or turned on or off since
  // every bottle at work was last in step: none of them has anything to do.
  PassState& last = pass.state;
  const engine::Runtime& runtime = pass.runtime();
  if (last.quiet && !pass.changed && last.materials == engine::Renderer::materialChanges() &&
      last.structure == runtime.structureVersion())
    return;
  // Cleared before the loop, so a change flagged while the loop runs is kept for the next frame.
  pass.changed = false;
  last.quiet = true;
  for (Potion* p : pass.members()) {
    if (!engine::FramePass<Potion>::atWork(*p)) continue;
    p->sync();
    // A bottle still without a renderer keeps the pass from going quiet, so the search is repeated
    // next frame.
    if (!p->synced_) last.quiet = false;
  }
  // Counted after the loop: the materials that sync() itself has just set must not look like new
  // changes next frame.
  last.materials = engine::Renderer::materialChanges();
  last.structure = runtime.structureVersion();
}

void Potion::onEnable() { engine::FramePass<Potion>::touched(*this); }

void Potion::onDisable() { engine::FramePass<Potion>::touched(*this); }

// The pass goes through plain pointers to its members, so a bottle has to leave before it is gone.
void Potion::onDestroy() { engine::FramePass<Potion>::left(*this); }

// Compares materials instead of being told of them, so it does not matter whether the manager
// colours the bottle before or after the model is made.
void Potion::sync() {
  // Each look below reaches into two renderers. Once the model shows the bottle's material,
  // nothing here can change until some renderer's material changes or something is destroyed
  // (both renderers stay alive until then): the look is skipped.
  if (synced_ && seenMaterials_ == engine::Renderer::materialChanges() && seenStructure_ == runtime_->structureVersion())
    return;
  // The manager colours the bottle's own renderer; the model shows that colour. The bottle's
  // first renderer stays its first while it lives (components only ever join after it).
  engine::Renderer* own = ownRenderer_.get();
  if (!own) ownRenderer_ = own = getComponent<engine::Renderer>();
  synced_ = own != nullptr;  // without one, the next frame looks for one again
  if (!own) return;
  // Both checks compare without taking a reference.
  if (!own->showsMaterial(mm.get(), 0)) mm = own->sharedMaterial(0);
  // The model already showing it is left alone: handing it over again changes nothing it draws.
  if (meshRenderer && mm && !meshRenderer->showsMaterial(mm.get(), 0)) meshRenderer->setMaterial(mm, 0);
  seenMaterials_ = engine::Renderer::materialChanges();
  seenStructure_ = runtime_->structureVersion();
}

void Potion::Clicked() {
  MessageBus::Post(Messages::POTION_CONSUMED, id);
  if (auto* sounds = engine::SoundGroupManager::current()) sounds->playAt("fx", object(), 1, "gulp");
  InteractionEnd();
  // In ENDLESS the object stays active and only its model and collider are switched off, so its
  // own routine can bring it back.
  if (isEndlessModeActive) startRoutine(ReturnWhenPlayerLeavesFloor());
  else object().setActive(false);
}

// Clicked() does not test the distance itself, so a press on the collider must do so here.
void Potion::onPointerDown() {
  if (InteractionManager::InReach(object())) Clicked();
}

engine::Routine Potion::ReturnWhenPlayerLeavesFloor() {
  if (meshRenderer) meshRenderer->setEnabled(false);
  if (potionCollider) potionCollider->setEnabled(false);
  FloorManager* floors = FloorManager::Instance();
  // False as well when there is no floor manager or no heart, in which case the bottle returns at
  // once. The test runs at 0, 60, 120 s and so on: a player who leaves at 70 s and is back at 110
  // s is not noticed at 120 s.
  auto sameFloor = [&] {
    engine::Object* heart = PlayerManager::Instance()->Heart();
    return floors && heart &&
           floors->GetFloor(heart->transform().position()) == floors->GetFloor(transform().position());
  };
  while (sameFloor()) co_await Diderivud::Utils::GetDelay(kReturnCheck);
  if (meshRenderer) meshRenderer->setEnabled(true);
  if (potionCollider) potionCollider->setEnabled(true);
}

// ---------------------------------------------------------------- PotionEffectManager

void PotionEffectManager::fields(engine::Fields& f) {
  f("basicEffects", basicEffects);
  f("compoundEffects", compoundEffects);
  f("redBottle", redBottle);
  f("greenBottle", greenBottle);
  f("redIcon", redIcon);
  f("greenIcon", greenIcon);
}

void PotionEffectManager::onStart() {
  // Also the row width of the `compoundEffects` table, so that list must be laid out for this
  // count.
  basicEffectsCount = static_cast<int>(basicEffects.size());
  MessageBus::AddObserver(Messages::COUNTDOWN_FINISHED, this, &PotionEffectManager::msg_PotionExpired);
  MessageBus::AddObserver(Messages::POTION_CONSUMED, this, &PotionEffectManager::msg_ActivatePotion);
  // The upper end is exclusive: 0 or 1. Drawn first because both the legend and the bottles are
  // coloured from it.
  legend = runtime().random().range(0, 2);
  ColourLegend();
  std::vector<engine::Object*> bottles = runtime().findAllWithTag("Potion");
  ThinBottles(bottles);
  for (engine::Object* bottle : bottles) {
    // Thinned bottles are still in the list, only inactive.
    if (!bottle->activeSelf()) continue;
    int kind = runtime().random().range(0, 2);
    if (auto* potion = bottle->getComponent<Potion>()) potion->SetId(kind);
    if (auto* r = bottle->getComponent<engine::Renderer>()) r->setMaterial(kind == legend ? greenBottle : redBottle);
  }
}

void PotionEffectManager::ColourLegend() {
  std::vector<engine::Object*> kind0 = runtime().findAllWithTag("Potion0");
  std::vector<engine::Object*> kind1 = runtime().findAllWithTag("Potion1");
  // Only whole pairs are coloured: a legend of one kind without its partner would tell nothing.
  if (kind0.size() != kind1.size())
    engine::log::warn("potions: " + std::to_string(kind0.size()) + " legend icons of kind 0 but " +
                      std::to_string(kind1.size()) + " of kind 1; only the pairs are coloured");
  std::size_t pairs = std::min(kind0.size(), kind1.size());
  for (std::size_t i = 0; i < pairs; ++i) {
    // Must agree with the bottles' `kind == legend` test: with legend 1, kind 1 is green and kind
    // 0 red, on icons and bottles alike; with legend 0 the two swap.
    if (auto* r = kind0[i]->getComponent<engine::Renderer>()) r->setMaterial(legend == 1 ? redIcon : greenIcon);
    if (auto* r = kind1[i]->getComponent<engine::Renderer>()) r->setMaterial(legend == 1 ? greenIcon : redIcon);
  }
}

// With 25 bottles, 5 must go, in at most 1250 draws. A draw that hits an inactive bottle counts
// too, which is what bounds the loop. With 20 or fewer `toRemove` is not positive and neither loop
// removes anything.
void PotionEffectManager::ThinBottles(std::vector<engine::Object*>& bottles) {
  int n = static_cast<int>(bottles.size());
  int toRemove = n - kMaxBottles;
  // Random draws, but a bounded number of them: the last few to go are taken in order.
  for (int draws = 0; toRemove > 0 && draws < 50 * n; ++draws) {
    engine::Object* pick = bottles[runtime().random().range(0, n)];
    if (!pick->activeSelf()) continue;
    pick->setActive(false);
    --toRemove;
  }
  for (engine::Object* bottle : bottles)
    if (toRemove > 0 && bottle->activeSelf()) {
      bottle->setActive(false);
      --toRemove;
    }
}

// An index out of range and an empty slot both give a warning and null, which the caller takes as
// no effect.
PotionEffect* PotionEffectManager::slot(const std::vector<engine::Ref<PotionEffect>>& list, int index) const {
  if (index < 0 || index >= static_cast<int>(list.size()) || !list[index]) {
    engine::log::warn("potions: no effect in slot " + std::to_string(index));
    return nullptr;
  }
  return list[index].get();
}

void PotionEffectManager::msg_ActivatePotion(int potionId) { startRoutine(ActivatePotionEffect(potionId)); }

// Does not wait for the ending: `currentEffect` is cleared at once, so a potion drunk meanwhile
// counts as a first one and starts a basic effect.
void PotionEffectManager::msg_PotionExpired() {
  if (PotionEffect* effect = currentEffect.get()) effect->startRoutine(effect->EndEffect());
  currentEffect = nullptr;
}

engine::Routine PotionEffectManager::ActivatePotionEffect(int potionId) {
  PotionEffect* next = nullptr;
  if (!currentEffect) {
    next = slot(basicEffects, potionId);
  } else {
    PotionEffect* running = currentEffect.get();
    // `currentEffect` stays set during this wait because the search below needs it. If the
    // countdown runs out meanwhile, msg_PotionExpired clears it, k stays -1 and the new kind's
    // basic effect is chosen.
    co_await running->startRoutine(running->EndEffect());
    int k = -1;
    for (int i = 0; i < basicEffectsCount && i < static_cast<int>(basicEffects.size()); ++i)
      if (currentEffect && basicEffects[i].get() == currentEffect.get()) k = i;
    // With two basic effects, running slot 1 and drinking kind 0 gives compound slot 1 * 2 + 0 =
    // 2. A running compound effect is normally not among the basic ones, so k is -1 and the chain
    // starts over.
    next = k == -1 ? slot(basicEffects, potionId) : slot(compoundEffects, k * basicEffectsCount + potionId);
  }
  currentEffect = next;
  if (!next) co_return;
  MessageBus::Post(Messages::COUNTDOWN, next->GetDuration());
  co_await next->startRoutine(next->StartEffect());
}

// ---------------------------------------------------------------- Countdown

void Countdown::fields(engine::Fields& f) { f("text", text); }

void Countdown::onCreate() { MessageBus::AddObserver(Messages::COUNTDOWN, this, &Countdown::StartCountdown); }

void Countdown::onStart() {
  if (text) text->setText("");
}

// Pads to two digits: 10 gives "O:10", 9 gives "0:09".
std::string Countdown::Label(int secondsLeft) { return (secondsLeft > 9 ? "O:" : "0:0") + std::to_string(secondsLeft); }

void Countdown::StartCountdown(int i) {
  t = i;
  if (begun_) {
    // Without this, two runs would both take from `t` and the count would go too fast.
    stopRoutine(countdownRoutine);
    if (text) text->setText("");
  }
  // Zero starts no run, so COUNTDOWN_FINISHED is not posted and the effect that sent it stays
  // current until another potion replaces it.
  if (i != 0) {
    countdownRoutine = startRoutine(Run());
    begun_ = true;
  }
}

// Lowers `t` before showing it: from 3 the label reads 0:02, 0:01 and 0:00 at 0, 1 and 2 s, and
// the end is posted at 3 s, so the full duration passes.
engine::Routine Countdown::Run() {
  for (;;) {
    if (t <= 0) {
      if (text) text->setText("");
      MessageBus::Post(Messages::COUNTDOWN_FINISHED);
      co_return;
    }
    --t;
    if (text) text->setText(Label(t));
    co_await Diderivud::Utils::GetDelay(1);
  }
}

// ---------------------------------------------------------------- PotionEffectButton

void PotionEffectButton::fields(engine::Fields& f) {
  f("drunk", drunk);
  f("moneyBags", moneyBags);
  f("limitedVision", limitedVision);
  f("cloak", cloak);
  f("circle", circle);
  f("counter", counter);
}

void PotionEffectButton::onStart() {
  MessageBus::AddObserver(Messages::DRUNK_EFFECT, this, &PotionEffectButton::Drunk);
  MessageBus::AddObserver(Messages::BAGS_VISION_EFFECT, this, &PotionEffectButton::BagsVision);
  MessageBus::AddObserver(Messages::LIMITED_VISION_EFFECT, this, &PotionEffectButton::LimitedVision);
  MessageBus::AddObserver(Messages::CLOAK_EFFECT, this, &PotionEffectButton::Cloak);
}

// The circle and counter are shared by the four icons, so the last message wins. A replaced effect
// therefore has to post its false before the new one posts true, which the manager's wait for
// EndEffect ensures.
void PotionEffectButton::TogglePotionEffect(bool active) {
  if (circle) circle->setEnabled(active);
  if (counter) counter->setEnabled(active);
}

void PotionEffectButton::Show(engine::Ref<engine::Object>& icon, bool active) {
  TogglePotionEffect(active);
  if (icon) icon->setActive(active);
}

}  // namespace game
