#pragma once
// Varnels: the charges of monster sight (level/monster_sight.h), their pickups and their HUD.
//
// VarnelsManager (scene singleton) counts the Varnels the player holds. A pickup tapped gives 1
// (VARNEL_FOUND), the extra-Varnels potion 5 (EXTRA_VARNELS_EFFECT; not counted as collected),
// the more-Varnels video sets 3 (AddRewardedVarnels), each use of the sight takes 1. Every change
// but the video's posts UPDATE_VARNELS_COUNTER; a pickup or potion also plays the "varnel" sound.
// Pickups tapped are counted as collected (GameState::collectedVarnels, the event "Varnel
// collected"); the 12th posts ALL_VARNELS_COLLECTED once. The first use of the sight in a run sets
// GameState::varnelsUsed and sends "First varnel used".
//
// Level start: the pickups in `array` are hidden; `list` is drawn twice (spreadmoney: slot 0
// keeps its scene value, slots 1 .. n-2 get distinct indexes 1 .. n-1 not yet in the list); 1 s
// later the pickups array[list[k]] are shown for k < 16 (Casual), 14 (Easy), 11 (Normal), 2
// (Hard), none on Nightmare. Also 1 s after the start the count is set to 0 and `EEE` reads "0",
// whatever was collected or spent in that second.
//
// A Varnel pickup is collected by a tap (through the interaction manager), or by a press on its
// collider while the device is online. In ENDLESS a collected pickup only goes invisible and
// untappable, and comes back at the first 60 s mark at which the player is on another floor;
// otherwise it hides for the run.
//
// VarnelHighlightHandler flashes the Varnel icon (trigger "highlight") on each pickup and potion,
// and, in the dog level only, the meat icon on each meat collected (elsewhere the meat icon hides).
// VarnelsCounterLabel shows the count, with the "get more" hint exactly at 0, and the dog level's
// meat count.
//
// Scene data is checked as it is used: a `list` too short, or an index outside `array`, is logged
// and skipped.
//
// Scene fields: VarnelsManager "varnelsAvailable", "EEE", "array", "list"; Varnel "meshRenderer",
// "varnelCollider"; VarnelHighlightHandler "animator", "meatAnimator"; VarnelsCounterLabel
// "labelVarnels", "labelMeat", "addMoreVarnelsImage", "addMoreVarnelsBackground".
#include <vector>

#include "core/custom_singleton.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "level/interaction.h"

namespace game {

class VarnelsManager : public CustomSingleton<VarnelsManager> {
 public:
  static constexpr int kVarnelsToCollect = 12;
  static constexpr int kExtraVarnels = 5;
  static constexpr int kRewardedVarnels = 3;

  int varnelsAvailable = 0;
  engine::Ref<engine::Text> EEE;
  std::vector<engine::Ref<engine::Object>> array;
  int Rand = 0;
  std::vector<int> list;

  // VARNEL_FOUND: one more, counted as collected.
  void AddVarnel();
  // EXTRA_VARNELS_EFFECT: five more.
  void ExtraVarnelsEffect();
  // A use of the sight by the player: one less; the run's first use is recorded.
  void UseVarnel();
  // The charge the level-start sight flash spends: one less, not a use by the player.
  void SpendVarnelAtLevelStart();
  int GetAvailableVarnels() const { return varnelsAvailable; }
  // After the more-Varnels video: 3.
  void AddRewardedVarnels();
  // After the level-start sight flash: 0.
  void AddRewardedVarnels2();
  // Draws slots 1 .. n-2 of `list`.
  void spreadmoney();
  // Shows the pickups for a level of 2 (Hard) to 5 (Casual).
  void ba(int level);

  void fields(engine::Fields& f) override;
  void onCreate() override;
  void onStart() override;

 private:
  engine::Routine ResetAfterFirstSecond();
  engine::Routine PlacePickups();
  void PlayVarnelSound();

  int varnelsToCollect = kVarnelsToCollect;
  int varnelsCollected = 0;
  bool firstUseOfVarnel = true;
  int varnelsCounter = 0;
  engine::Ref<engine::AudioSource> audio_;
};

class Varnel : public Interactable {
 public:
  engine::Ref<engine::MeshRenderer> meshRenderer;
  engine::Ref<engine::Collider> varnelCollider;

  void Clicked() override;
  // A press on its collider counts only while the device is online.
  void onPointerDown() override;

  void fields(engine::Fields& f) override;

 private:
  engine::Routine Cooldown();
};

class VarnelHighlightHandler : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Animator> meatAnimator;

  void HighlightVarnel();
  void HighlightMeat();

  void fields(engine::Fields& f) override;
  void onStart() override;
};

class VarnelsCounterLabel : public engine::Component {
 public:
  engine::Ref<engine::Text> labelVarnels;
  engine::Ref<engine::Text> labelMeat;
  engine::Ref<engine::Image> addMoreVarnelsImage;
  engine::Ref<engine::Image> addMoreVarnelsBackground;
  int meatCounter = 0;

  void UpdateCounterVarnels();
  void MeatCollected();
  void MeatLeft();

  void fields(engine::Fields& f) override;
  void onStart() override;
};

}  // namespace game
