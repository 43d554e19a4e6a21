#pragma once
// The in-level tutorial of the first game in the Mansion.
//
// TutorialManager (the level's singleton) holds the five tip panels (Varnel, map, journal,
// movement, interaction). It marks the tutorial finished ("TUTORIAL_FINISHED") as soon as the
// level starts, so ShouldPlayTutorial (not finished and the level is the Mansion) is false from
// the first level start on: the HUD buttons that ask it behave normally, and only tips the scene
// opens itself appear. A tip pauses the game while it is open (OpenTip) and CloseTip, the panels'
// button, resumes and hides every panel. The movement tip (MoveControls, started by the scene)
// closes itself once the player has moved more than about 0.45 m (squared distance 0.2, checked
// every 0.3 s of game time): then the pause button works again, its image shows, the sprint
// button appears and MOVEMENT_TUTORIAL_COMPLETED is posted.
//
// TutorialInteractionCollider: a trigger zone that asks for the interaction tip when the player
// walks in, once (it deactivates its own object). TutorialTapIcon: a marker that turns to face the
// player's camera and pulses between its size and half of it (a triangle wave; with pulseSpeed 2
// one shrink and grow per second).
#include "core/custom_singleton.h"
#include "engine/scene/handle.h"
#include "engine/scene/math.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "level/interaction.h"

namespace engine {
class Button;
class Collider;
class Image;
class Transform;
}  // namespace engine

namespace game {

class TutorialManager : public CustomSingleton<TutorialManager> {
 public:
  engine::Ref<engine::Object> varnel, map, journal, moveControls, interaction;
  bool isTipOpen = false;
  engine::Ref<engine::Object> sprintButton;
  engine::Ref<engine::Button> pauseButton;
  engine::Ref<engine::Image> pauseImage;
  int howManyTipsTutorialContain = 5;  // not read
  int tipsRevealed = 0;
  int journalCounter = 0;

  static bool ShouldPlayTutorial();
  void TutorialCompleted();
  bool IsOpen() const { return isTipOpen; }
  void OpenTip();
  void CloseTip();
  void Interaction();
  void MoveControls();
  engine::Routine CheckIfPlayerHasMoved();

  void fields(engine::Fields& f) override;
  void onStart() override;
};

class TutorialInteractionCollider : public engine::Component {
 public:
  void onTriggerEnter(engine::Collider& other) override;
};

class TutorialTapIcon : public Interactable {
 public:
  engine::Ref<engine::Object> iconTransformToPulse;
  bool lookAtPlayerCamera = true;
  float pulseSpeed = 2;
  engine::Ref<engine::Object> playerCameraT;
  engine::Vec3 scaleStart{}, scaleEnd{};

  void ActivateTapIcon() {}

  void fields(engine::Fields& f) override;
  void onCreate() override;
  void onUpdate() override;

 private:
  // The pose versions of the icon after its last pulse and of the camera it last faced.
  unsigned long long iconPulsedAt_ = ~0ull, cameraSeenAt_ = ~0ull;
  const engine::Transform* facing_ = nullptr;
};

}  // namespace game
