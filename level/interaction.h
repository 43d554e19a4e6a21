#pragma once
// Tap interaction: the player acts on props by tapping them on the screen.
//
// Interactable is the base of every tappable prop. One interaction runs at a time, through the
// process-wide latch `isAnyActive`: TryInteract sets it and runs Clicked, and the prop releases it
// with InteractionEnd when its action is over (at once, or at the end of its own timed sequence).
// Every override of Clicked ends the interaction, also when it refuses the tap.
//
// InteractionManager (scene singleton; every level carries one) turns each new touch into a
// short sphere cast from the main camera: radius 0.1 m, at most 1.7 m, against the layer
// "Interactable" (plus reachExtra in third person). Touches are looked at in index order; the first that hits something ends the
// frame's search. A hit on an object tagged "InteractableBlocker" is skipped; otherwise, 0.25 s of
// game time after the last handled tap, the hit object's Interactable gets TryInteract. While
// INPUT_OFF holds (pause, death, monster sight) taps are ignored. The latch is cleared when a
// level's manager is made, so a prop whose sequence died with the last scene cannot leave every
// prop of the next level untappable.
//
// Some props also answer a press on their collider directly (the engine's pointer callback);
// those presses bypass the latch, the layer and the distance, except where the prop asks
// InteractionManager::InReach first (a money bag is taken from no farther than a tap reaches).
// One touch reaches such a prop twice in its frame, as a press (input phase) and through the tap
// ray (update): a prop that calls Press from its pointer hook acts once for it, on the press, so a
// door is not opened and shut again by one finger; and the tap ray skips the frame of such a press
// altogether, so the touch that opens a cupboard does not also take the bag it uncovers.
//
// InteractableHighlight outlines a prop while the player's heart is close to it, on the two
// easiest difficulties: squared distance d2 < 70 switches the renderer's material to the shader
// "Custom/DiffuseHighlight" with "_OutlineWidth" = (70 - d2) / 10000; farther away the shader it
// had at start comes back. On other difficulties it does nothing. A level carries sixty of them
// and nearly all stand far from the player: they are looked at together once a frame
// (FramePass), after the update pass and its routines, so every prop is outlined by where the
// player stands when the frame is drawn.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/custom_singleton.h"
#include "engine/scene/frame_pass.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/layers.h"

namespace game {

class Interactable : public engine::Component {
 public:
  // An interaction is running (process-wide; outlives scenes).
  static inline bool isAnyActive = false;

  // Runs Clicked unless another interaction is running.
  virtual void TryInteract();
  // The prop's action; overrides end it with InteractionEnd. Nothing in the base.
  virtual void Clicked() {}
  // The release of an on-screen button, for props that react to it. Nothing in the base.
  virtual void ButtonUp() {}

  static void InteractionEnd() { isAnyActive = false; }

  // A direct press on the prop's collider: runs Clicked outside the latch, once per frame (the
  // tap ray of the same touch then does nothing).
  void Press();
  // A prop took a press in this frame.
  static bool PressedThisFrame();

 private:
  static inline std::int64_t anyPressFrame_ = -1;
  std::int64_t pressedFrame_ = -1;
};

class InteractionManager : public CustomSingleton<InteractionManager> {
 public:
  static constexpr float kRadius = 0.1f;       // m, of the cast sphere
  static constexpr float kDistance = 1.7f;     // m, the reach of a tap
  static constexpr float kCooldown = 0.25f;    // game seconds between two handled taps
  // Metres added to the reach while the camera sits behind the player (third person): a tap
  // reaches as far from the character as from the eyes. 0 when a level's manager is made.
  static inline float reachExtra = 0;

  bool isInputOn = true;
  engine::LayerMask layerMask = 0;  // the layer "Interactable", set when the scene starts
  engine::Ref<engine::Camera> mainCamera;
  float lastInteraction = 0;  // game time of the last handled tap

  // Whether a tap could reach `prop`: the tap's sphere cast from the main camera towards it hits
  // it first, within kDistance. False without a main camera.
  static bool InReach(engine::Object& prop);

  void InputOn() { isInputOn = true; }
  void InputOff() { isInputOn = false; }

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
};

class InteractableHighlight : public engine::Component {
 public:
  static inline std::shared_ptr<engine::Shader> highlightShader;  // found again by each that starts

  std::shared_ptr<engine::Material> material;
  std::shared_ptr<engine::Shader> originalShader;
  engine::Ref<engine::Object> playerHeart;
  bool highlightEnabled = false;

  // What the frame's pass keeps of each prop. A prop that stood far off at its last look, showing
  // its own shader, is not looked at again while neither it moved nor the heart came nearer than
  // `reach` of where it stood then: the outline could not have changed (nothing but the outline
  // sets these materials' shaders).
  struct Look {
    InteractableHighlight* prop = nullptr;
    const engine::Transform* at = nullptr;  // the prop's transform
    const engine::Object* heartObject = nullptr;  // its heart, alive while the structure stands
    bool resting = false;
    unsigned long long pose = 0;  // the prop's pose version at its last look
    engine::Vec3 heart{};         // where the heart stood then
    float reach = 0;              // m the heart may move from there; squared
  };
  struct PassState {
    std::vector<Look> looks;  // one per member at work, in the members' order
    std::uint64_t structure = 0;
  };
  static void passAll(engine::FramePass<InteractableHighlight>& pass);

  void onStart() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  // One frame's work, the heart standing at `heart`: the prop's look, told in `look`.
  void glow(engine::Vec3 heart, Look& look);
};

}  // namespace game
