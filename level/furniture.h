#pragma once
// Furniture the player opens and closes by tapping it: cupboards, freezers and suitcases swing
// their door, drawers slide out.
//
// Every accepted tap ends with the shared step (Furniture::Clicked): the piece's renderer takes
// `materialAfterInteraction` for good, `isOpen` toggles, the contents' collider (a money bag or a
// note inside) is enabled exactly while the piece is open, the interaction ends, and the sound
// group `soundGroupName` plays in 3D at the piece.
//
// The movement runs as a routine of its own that reads `isOpen` before the tap toggles it:
//  - swing: the rigid body's rotation is slerped from the closed pose (taken when the scene
//    starts) to the rotation of `endTransform` (or back) over `totalTime`, one pose a frame, with
//    the piece's own collider off meanwhile; the last frame's pose stays (no snap to the end).
//  - slide (Drawer): the rigid body's position is lerped to `endTransform`'s position (or back).
// A tap during a movement starts a second one; both write every frame until their time is up.
//
// The family, and how each answers a press on its collider (which bypasses the tap latch):
//   Cupboard   own 3D source (0.91 .. 1.67 m) with a random "cupboard" clip on every tap; with
//              `Waitclick` only its first press counts, without it every press does
//   Cupboard2  plays `variationName` as its group; every press counts
//   Freezer    plays "freezer"; its first opening unlocks `journalEntry` (feedback text and the
//              "fx"/"paper" sound); no press
//   Suitcase   a Cupboard whose first tap shows and unlocks `suitcase`; every press counts
//   Drawer     slides; a tap within 0.5 s of the last accepted one is refused (the latch is
//              released all the same); presses count within that guard
//
// Scene fields: "soundGroupName", "totalTime" (0.5 s), "materialAfterInteraction",
// "contentCollider" (optional), "endTransform"; Cupboard "Waitclick" (true); Cupboard2
// "variationName"; Freezer "journalEntry"; Suitcase "suitcase" (journal records, journal_data.h).
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/handle.h"
#include "engine/scene/quaternion.h"
#include "engine/scene/routine.h"
#include "engine/scene/transform.h"
#include "level/interaction.h"
#include "level/journal_data.h"

namespace game {

class Furniture : public Interactable {
 public:
  static constexpr float kSourceMinDistance = 0.91f;  // m, of the sources cupboards and drawers add
  static constexpr float kSourceMaxDistance = 1.67f;

  std::string soundGroupName;
  float totalTime = 0.5f;
  bool isOpen = false;
  engine::Ref<engine::Renderer> furnitureRenderer;
  std::shared_ptr<engine::Material> materialAfterInteraction;
  engine::Ref<engine::Collider> contentCollider;

  // The shared last step of every accepted tap.
  void Clicked() override;

  void fields(engine::Fields& f) override;
  void onStart() override;

 protected:
  // What each class sets up for itself when the scene starts, before the shared part.
  virtual void Prepare() {}
};

// The swinging pieces' shared movement.
class SwingingFurniture : public Furniture {
 public:
  engine::Ref<engine::Object> endTransform;  // its pose is the open pose
  engine::Quat startRotation{};
  engine::Ref<engine::Rigidbody> rigidb;
  engine::Ref<engine::Collider> furnitureCollider;

  void fields(engine::Fields& f) override;

 protected:
  void Prepare() override;
  engine::Routine Swing();
};

class Cupboard : public SwingingFurniture {
 public:
  bool Waitclick = true;
  bool can = true;

  void Clicked() override;
  void fields(engine::Fields& f) override;
  void onPointerDown() override;

 protected:
  void Prepare() override;
  engine::Ref<engine::AudioSource> source_;
};

class Cupboard2 : public SwingingFurniture {
 public:
  std::string variationName;

  void Clicked() override;
  void fields(engine::Fields& f) override;
  void onPointerDown() override { Press(); }

 protected:
  void Prepare() override;
};

class Freezer : public SwingingFurniture {
 public:
  JournalData journalEntry;

  void Clicked() override;
  void fields(engine::Fields& f) override;

 protected:
  void Prepare() override;
};

class Suitcase : public Cupboard {
 public:
  JournalData suitcase;

  void Clicked() override;
  void fields(engine::Fields& f) override;
  void onPointerDown() override { Press(); }
};

class Drawer : public Furniture {
 public:
  static constexpr float kGuard = 0.5f;  // s between two accepted taps

  engine::Ref<engine::Object> endTransform;  // its pose is the open pose
  engine::Vec3 startPosition{};
  engine::Ref<engine::Rigidbody> rigidb;
  bool can = true;

  void Clicked() override;
  void fields(engine::Fields& f) override;
  void onPointerDown() override { Press(); }

 protected:
  void Prepare() override;

 private:
  engine::Routine Slide();
  engine::Routine Rearm();
  engine::Ref<engine::AudioSource> source_;
};

}  // namespace game
