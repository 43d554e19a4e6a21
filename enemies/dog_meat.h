#pragma once
// The dog's meat: against the Dog the level holds pieces of meat that the player picks up with a
// tap, carries (any number) and throws ahead with the HUD meat button. A piece the dog reaches
// while it can see the piece is eaten: MEAT_CONSUMED is posted and the piece disappears 2 s later.
// Against any other monster the meat lying in the level vanishes 7 s after the start. A piece
// lies asleep where it was laid until something touches it. The dog's
// own hunt takes no notice of the meat: the piece only reads the dog's sight origin.
//
// Meat (a tappable prop on the piece): a tap, or a press on its collider, takes a piece that can
// still be collected: MEAT_COLLECTED, the "meatCollect" variation on the piece's own source (only
// outside dog runs has it one), the piece hidden. Every tap ends the interaction.
//
// MeatDogTrigger (the piece's trigger zone): a collider tagged "Enemy" whose own object carries
// DogManager entering the zone eats the piece when a ray from the piece towards the dog's sight
// origin, at most 4 m, first hits something on the layer "Enemy". A piece is eaten once: a dog
// coming back within the last 2 s eats nothing more.
//
// MeatManager (one per level): counts the pieces carried. The first pickup of the scene shows the
// hint "PressTheMeatButton". LeaveMeat throws one: a copy of the meat prefab 1 m ahead of the
// player and 1 m up, unrotated, pushed by a force of 150 along the player's forward for one
// physics step; MEAT_LEFT, and 0.4 s later the "meatThrow" variation on the manager's own source.
// With no meat nothing happens. The thrower is the first-person player, or in third-person view
// the body tagged "player".
//
// Scene fields: Meat "parent" (the whole piece); MeatDogTrigger "parent", "layerMask" (layer
// names), "meatInteraction"; MeatManager "meat" (the prefab thrown).
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/data/prefab.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/layers.h"
#include "engine/scene/routine.h"
#include "level/interaction.h"

namespace game {

class Meat : public Interactable {
 public:
  static constexpr float kExpiry = 7.0f;  // s, outside dog runs

  engine::Ref<engine::Object> parent;
  bool canBeCollected = true;

  void Clicked() override;

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onPointerDown() override { Clicked(); }

 private:
  engine::Routine Expire();
  engine::Ref<engine::AudioSource> source_;
};

class MeatDogTrigger : public engine::Component {
 public:
  static constexpr float kSightReach = 4.0f;  // m
  static constexpr float kEatenFor = 2.0f;    // s before the eaten piece disappears

  engine::Ref<engine::Object> parent;
  engine::LayerMask layerMask = 0;
  engine::Ref<Meat> meatInteraction;
  engine::Vec3 dirVector{};

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine HideLater();
  std::vector<std::string> layerNames_;
};

class MeatManager : public engine::Component {
 public:
  static constexpr float kThrowForce = 150.0f;
  static constexpr float kThrowSoundDelay = 0.4f;  // s

  int meatCounter = 0;
  std::shared_ptr<engine::Prefab> meat;
  engine::Ref<engine::Object> playerT;
  bool firstTime = true;

  // The HUD meat button.
  void LeaveMeat();
  int GetAvailableMeat() const { return meatCounter; }
  // Observer of MEAT_COLLECTED.
  void CollectMeat();

  void fields(engine::Fields& f) override;
  void onStart() override;

 private:
  engine::Routine ThrowSound();
  engine::Ref<engine::AudioSource> source_;
};

}  // namespace game
