#pragma once
// The portraits puzzle: four portraits on a wall and four sketches in four hint slots that show,
// from the first slot to the last, the order in which the portraits must be chosen (shuffled for
// every run). Each portrait tapped turns to its `endRotation` pose over 0.5 s (each frame a slerp
// by the elapsed fraction, stopping just short), takes its `nonInteractable` look, leaves the layer
// "Interactable" (out of the tap's reach) and posts PORTRAIT_CHOSEN with its `portraitIndex`; its
// first tap ever also shows and unlocks its journal entry. After the fourth choice the puzzle
// either slides the wardrobe to `wardrobeEnd` over 0.5 s, uncovering the passage, posts
// PORTRAITS_MINIGAME_SOLVED and unlocks `secretRoom`; or posts RESET_PORTRAITS, and every portrait
// turns back, takes its `interactable` look and can be chosen again. Once solved, later choices are
// ignored.
//
// A chosen portrait (turned) ignores further taps, also the presses on its collider, which the
// layer change does not stop: a portrait counts once per attempt.
//
// Scene fields: Portrait "interactable", "nonInteractable" (materials), "portraitIndex" (0..3),
// "journalEntry" (a journal record), "endRotation"; PortraitsMinigame "sketches" (4: sketch k
// shows portrait k), "slots" (4, first to last), "wardrobe", "wardrobeEnd", "secretRoom".
#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/handle.h"
#include "engine/scene/quaternion.h"
#include "engine/scene/routine.h"
#include "level/interaction.h"
#include "level/journal_data.h"

namespace game {

class Portrait : public Interactable {
 public:
  static constexpr double kTurnSeconds = 0.5;

  std::shared_ptr<engine::Material> interactable;
  std::shared_ptr<engine::Material> nonInteractable;
  int portraitIndex = 0;
  engine::Ref<engine::Renderer> mesh;
  JournalData journalEntry;
  engine::Quat startRotation{};
  engine::Ref<engine::Object> endRotation;
  bool isRotated = false;

  void Clicked() override;
  // Handler of RESET_PORTRAITS.
  void Reset();

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onPointerDown() override { Press(); }

 private:
  engine::Routine Turn();
};

class PortraitsMinigame : public engine::Component {
 public:
  static constexpr int kPortraits = 4;
  static constexpr double kSlideSeconds = 0.5;

  std::vector<int> portraitsChosen;
  std::vector<int> portraitsOrder;
  std::vector<engine::Ref<engine::Object>> sketches;
  std::vector<engine::Ref<engine::Object>> slots;
  engine::Ref<engine::Object> wardrobe;
  engine::Vec3 wardrobeStartPosition{};
  engine::Ref<engine::Object> wardrobeEnd;
  JournalData secretRoom;

  // Handler of PORTRAIT_CHOSEN.
  void PortraitChosen(int index);

  void fields(engine::Fields& f) override;
  void onStart() override;

 private:
  engine::Routine SlideWardrobe();
};

}  // namespace game
