#pragma once
// The screen fader: scenes start black and fade in; the escape and other transitions fade to
// black. Other parts of the game only set `fadeIn` (true: from the fade colour to clear; false: to
// the fade colour) and the fader runs the fade.
//
// The overlay is the camera overlay of engine/render (a unit quad at depth -12 in the material's
// colour, drawn after the camera's picture): a ScreenFadeControl on a camera adds it while enabled.
// A fade puts one on every camera of the scene and steps the material's alpha at the end of each
// frame, by the fixed simulation step per frame when `fixedDelta` (so a 2 s fade is 100 frames
// whatever the frame rate and time scale), else by the frame's delta.
//
// States: covered (`faded`) -> fade-in -> clear -> fade-out -> covered. The fader is created
// covered, and since `fadeIn` starts true and `lastFadeIn` false, the first frame of every scene
// starts a fade-in. A fade-out leaves its controls attached, so the screen stays covered until the
// next fade-in. A request during a fade starts a second fade beside it; the last to write wins.
#include <memory>
#include <vector>

#include "core/custom_singleton.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/scene/math.h"
#include "engine/scene/routine.h"

namespace game {

// Draws the fade overlay on its object's camera while enabled.
class ScreenFadeControl : public engine::Component {
 public:
  ScreenFadeControl() = default;
  explicit ScreenFadeControl(std::shared_ptr<engine::Material> material) : fadeMaterial(std::move(material)) {}

  std::shared_ptr<engine::Material> fadeMaterial;

  void fields(engine::Fields& f) override;
  void onEnable() override;
  void onDisable() override;

 private:
  engine::Ref<engine::Camera> camera_;
  int overlay_ = 0;
};

class ScreenFader : public CustomSingleton<ScreenFader> {
 public:
  bool fadeIn = true;  // requested direction
  float fadeTime = 2;  // seconds
  engine::Color fadeColor = engine::Color::black();
  std::shared_ptr<engine::Material> fadeMaterial;  // its colour is the overlay's colour (scene)
  bool faded = false;       // the screen is covered
  bool lastFadeIn = false;  // direction of the last fade started
  std::vector<engine::Ref<ScreenFadeControl>> fadeControls;
  bool fixedDelta = true;
  engine::Ref<engine::Camera> playerCamera;  // the player's camera, when the scene has a player

  // Covers the screen at once (no fade).
  void FadeOutFast();

  // Scene fields: fadeIn, fadeTime, fadeColor, fadeMaterial, fixedDelta.
  void fields(engine::Fields& f) override;
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

 private:
  engine::Routine Fade(bool in);
  void SetAlpha(float alpha);
  void AttachControls();
  void DisableControls();

  bool warnedNoMaterial_ = false;  // each fader says once that it has no material
};

}  // namespace game
