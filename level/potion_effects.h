#pragma once
// The potion effects that change how the level looks or how the player moves (level/potions.h
// starts and ends them). Each posts its message with true as it starts and false as it ends; the
// monsters stop seeing a cloaked player, the HUD shows the effect's icon.
//
//   CloakEffect          the world tinted dark blue (28, 52, 96)/255: fog of that colour at density
//                        0.23, `cam` / `cam2` clear to it; CLOAK_EFFECT. Ends 0.3 s after the posts.
//   DrunkEffect          the preset state "Drunk" on the controller, the footsteps and (first-person
//                        runs only) the camera; the third-person rig's "pois" animation; DRUNK_EFFECT.
//   LimitedVisionEffect  dark red (70, 23, 23)/255 fog at density 0.3 and camera backgrounds, and the
//                        shader global "_FalloffFactor" eased to 0.3 over 0.3 s; LIMITED_VISION_EFFECT.
//                        Its end eases the global back to the value read when the level started.
//   MoneyBagsVisionEffect  the bag camera on; BAGS_VISION_EFFECT.
//   ExtraVarnelsEffect   EXTRA_VARNELS_EFFECT (five Varnels, not counted as collected).
//
// The cloak and the limited vision end with black fog at `Numper` (the level's own density) and
// the cameras clearing to the sky with a white background.
//
// Scene fields: "duration" (all); CloakEffect and LimitedVisionEffect "cam", "cam2", "Numper";
// LimitedVisionEffect "limitedFallOffValue"; MoneyBagsVisionEffect "moneyBagsCamera".
#include "engine/input/first_person.h"
#include "engine/input/footsteps.h"
#include "engine/render/camera.h"
#include "engine/scene/math.h"
#include "level/potions.h"

namespace game {

// Fog and camera backgrounds of the tinted effects.
struct Tint {
  engine::Color colour;
  float fogDensity;
};

class CloakEffect : public PotionEffect {
 public:
  static constexpr Tint kTint{{28 / 255.f, 52 / 255.f, 96 / 255.f, 1}, 0.23f};

  engine::Ref<engine::Object> cam, cam2;
  float Numper = 0;

  engine::Routine StartEffect() override;
  engine::Routine EndEffect() override;
  void fields(engine::Fields& f) override;
};

class DrunkEffect : public PotionEffect {
 public:
  engine::Ref<engine::FirstPersonController> controller;
  engine::Ref<engine::FirstPersonCamera> playerCamera;
  engine::Ref<engine::Footsteps> footstepHandler;

  engine::Routine StartEffect() override;
  engine::Routine EndEffect() override;
  void onStart() override;

 private:
  void Switch(bool on);
};

class LimitedVisionEffect : public PotionEffect {
 public:
  static constexpr Tint kTint{{70 / 255.f, 23 / 255.f, 23 / 255.f, 1}, 0.3f};
  static constexpr const char* kFalloff = "_FalloffFactor";
  static constexpr float kFade = 0.3f;  // s

  float currentFallOffValue = 0;
  float limitedFallOffValue = 0.3f;
  float Numper = 0;
  engine::Ref<engine::Object> cam, cam2;

  engine::Routine StartEffect() override;
  engine::Routine EndEffect() override;
  void ChangeValue(float value);
  void fields(engine::Fields& f) override;
  void onStart() override;
};

class MoneyBagsVisionEffect : public PotionEffect {
 public:
  engine::Ref<engine::Object> moneyBagsCamera;

  engine::Object* GetEffectCamera() const { return moneyBagsCamera.get(); }
  engine::Routine StartEffect() override;
  engine::Routine EndEffect() override;
  void fields(engine::Fields& f) override;
};

class ExtraVarnelsEffect : public PotionEffect {
 public:
  engine::Routine StartEffect() override;
};

}  // namespace game
