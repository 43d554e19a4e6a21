#pragma once
// Potions: bottles of two kinds, the effect each kind starts, and the HUD that shows it.
//
// Each bottle is kind 0 or 1, and each kind has a colour, red or green, drawn anew every run;
// legend objects tagged "Potion0" and "Potion1" show which colour is which kind. Tapping a bottle
// (POTION_CONSUMED with its kind) starts the kind's effect for its duration, counted down on the
// HUD. Effects never stack: drinking while one runs ends it and starts the compound effect of the
// pair (running kind, new kind); drinking during a compound effect starts the new kind's own
// effect. Times are game seconds.
//
// PotionEffect is the base of every effect (level/potion_effects.h, level/sprint.h); which effect
// fills which slot of PotionEffectManager is scene data. Each effect sits on its own object so a
// scene reference to it is never ambiguous.
//
// Level start of the manager: draw the legend a (0 or 1); "Potion0" legend i gets the red icon
// when a is 1 (else green) and "Potion1" legend i the other, for the pairs that exist; the bottles
// tagged "Potion" are thinned to 20 by deactivating random active ones (at most a bounded number
// of draws, then the first active ones in order); every bottle left gets a kind b and is green when
// b equals a, red otherwise.
//
// Countdown: COUNTDOWN(i) shows "O:" + (i-1) at once, one value less every second ("0:0" from 9
// down), clears one second after 0 and posts COUNTDOWN_FINISHED; i = 0 only clears the label.
//
// Scene fields: PotionEffect "duration"; Potion "projectile" (the bottle model prefab);
// PotionEffectManager "basicEffects", "compoundEffects", "redBottle", "greenBottle", "redIcon",
// "greenIcon"; Countdown "text"; PotionEffectButton "drunk", "moneyBags", "limitedVision",
// "cloak", "circle", "counter".
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/custom_singleton.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/data/prefab.h"
#include "engine/scene/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "level/interaction.h"

namespace engine {
template <class T>
class FramePass;
}  // namespace engine

namespace game {

class PotionEffect : public engine::Component {
 public:
  int duration = 0;

  // The base routines wait one frame.
  virtual engine::Routine StartEffect();
  virtual engine::Routine EndEffect();
  virtual int GetDuration() const { return duration; }

  void fields(engine::Fields& f) override;
};

class Potion : public Interactable {
 public:
  static constexpr float kReturnCheck = 60;  // s between the ENDLESS checks for the player's floor

  int id = 0;
  engine::Ref<engine::MeshRenderer> meshRenderer;  // the model's renderer
  engine::Ref<engine::Collider> potionCollider;    // ENDLESS only
  bool isEndlessModeActive = false;
  engine::Ref<engine::Object> gg;  // the model
  std::shared_ptr<engine::Prefab> projectile;
  std::shared_ptr<engine::Material> mm;

  void Clicked() override;
  void SetId(int i) { id = i; }

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void onPointerDown() override;
  // No onUpdate: a level has about twenty bottles, looked at together once a frame
  // (core/frame_pass.h). What the last pass saw: whether every bottle at work was in step with
  // its renderers, and the material change count and structure version then.
  struct PassState {
    bool quiet = false;
    std::uint64_t materials = 0, structure = 0;
  };
  static void passAll(engine::FramePass<Potion>& pass);

 private:
  // One frame's work: the model shows the bottle's material.
  void sync();
  engine::Routine ReturnWhenPlayerLeavesFloor();
  engine::Ref<engine::Renderer> ownRenderer_;  // the bottle's own, found on the first frame
  // What the last look at the renderers saw: the material change count and the runtime's
  // structure version (a destroy moves it), and whether the bottle had a renderer then.
  const engine::Runtime* runtime_ = nullptr;
  std::uint64_t seenMaterials_ = 0, seenStructure_ = 0;
  bool synced_ = false;
};

class PotionEffectManager : public CustomSingleton<PotionEffectManager> {
 public:
  static constexpr int kMaxBottles = 20;

  std::vector<engine::Ref<PotionEffect>> basicEffects;
  std::vector<engine::Ref<PotionEffect>> compoundEffects;  // index running × basicEffectsCount + new
  std::shared_ptr<engine::Material> redBottle, greenBottle, redIcon, greenIcon;
  engine::Ref<PotionEffect> currentEffect;
  int basicEffectsCount = 0;
  int legend = 0;  // a: 1 when kind 0 is red

  // POTION_CONSUMED.
  void msg_ActivatePotion(int potionId);
  // COUNTDOWN_FINISHED.
  void msg_PotionExpired();

  void fields(engine::Fields& f) override;
  void onStart() override;

 private:
  engine::Routine ActivatePotionEffect(int potionId);
  PotionEffect* slot(const std::vector<engine::Ref<PotionEffect>>& list, int index) const;
  void ColourLegend();
  void ThinBottles(std::vector<engine::Object*>& bottles);
};

class Countdown : public engine::Component {
 public:
  int t = 0;
  engine::Ref<engine::Text> text;
  engine::RoutineHandle countdownRoutine;

  // COUNTDOWN.
  void StartCountdown(int i);
  // The label for `secondsLeft`: "O:" above 9, "0:0" otherwise.
  static std::string Label(int secondsLeft);

  void fields(engine::Fields& f) override;
  void onCreate() override;
  void onStart() override;

 private:
  engine::Routine Run();
  bool begun_ = false;
};

class PotionEffectButton : public engine::Component {
 public:
  engine::Ref<engine::Object> drunk, moneyBags, limitedVision, cloak;
  engine::Ref<engine::Image> circle;
  engine::Ref<engine::Text> counter;

  void Drunk(bool active) { Show(drunk, active); }
  void BagsVision(bool active) { Show(moneyBags, active); }
  void LimitedVision(bool active) { Show(limitedVision, active); }
  void Cloak(bool active) { Show(cloak, active); }

  void fields(engine::Fields& f) override;
  void onStart() override;

 private:
  void TogglePotionEffect(bool active);
  void Show(engine::Ref<engine::Object>& icon, bool active);
};

}  // namespace game
