#pragma once
// The small components a level's scene carries beside its big systems.
//
// FalloffSettings (one per level) writes the level's darkness into the shader globals when it is
// created: "_FalloffFactor" (falloffFactor, 0.1), "_FalloffColor" (falloffColor, opaque black),
// "_DesaturationLevel" (desaturationLevel, 0.3); the main camera's background becomes the falloff
// colour, and the keywords "TURN_OFF_FALLOFF" and "TURN_OFF_LIGHTMAP" go off, so the falloff and
// the lightmaps are drawn. Written once; a scene without one keeps what the last scene left.
//
// Blink (the scene's singleton) is the chase warning: while a monster chases the player (CHASE)
// its `run` label blinks, flipping every `blinkingInterval` s of game time (0.5; the monster's
// sounds make it 0.25 while the monster is close), and it is hidden at once when the chase ends.
// Against two monsters (the Double choice, read when the scene starts) it counts the chasers: the
// warning stays until the last one stops; the count never goes below zero, so a monster that stops
// a chase it never began (a revive posts CHASE false) cannot jam the warning on.
//
// EatingRats: a trigger zone; the player walking in hears the rats eat ("eatingRats" clips of the
// sound lookup on the zone's own 3D source), and a second later every rat in `rats` has its patrol
// switched on and the zone is gone, so the scare happens once. Anything else entering only makes
// sure the zone has its source.
//
// HalloweenManager: when the scene starts sets GameState::halloweenMultiplier to 1 and, outside the
// HALLOWEEN mode, hides every object tagged "Halloween". HideForHospital hides its object on the
// Hospital level. MobileOnly marks mobile-only objects (it leaves its object as it is).
// DeleteOnStart destroys its object when the scene starts.
//
// MeanderGirl bobs `objectToMeander` about its starting local position: x + rs sin(fs t),
// y + ru cos(fu t) (t in game seconds). CollectibleBlink pulses the shader global
// "_CollectibleBlink" = 0.3 sin(5 t) + 0.3 every frame. CopyPlayerCameraTransform puts its object
// where the player's camera is after each frame's movement. DestroyRenderTexture releases its
// render texture when its object goes.
//
// Marker components that only carry scene data: ControlConfig, NotchScreenOffsets (screen shifts
// for phones with a notch), HighlightedAsNonStatic, Girl.
#include <memory>
#include <vector>

#include "core/custom_singleton.h"
#include "engine/audio/audio_source.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/ui/text.h"

namespace game {

class FalloffSettings : public engine::Component {
 public:
  float falloffFactor = 0.1f;
  engine::Color falloffColor{0, 0, 0, 1};
  float desaturationLevel = 0.3f;

  void fields(engine::Fields& f) override;
  void onCreate() override;
};

class Blink : public CustomSingleton<Blink> {
 public:
  static constexpr float kInterval = 0.5f, kCloseInterval = 0.25f;

  engine::Ref<engine::Text> run;
  bool isChasing = false;
  float blinkingInterval = kInterval;
  int monsterCounter = 0;
  float t = 0;

  void ToggleBlink(bool chasing);

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;

 private:
  bool twoMonsters_ = false;
};

class EatingRats : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Object>> rats;

  void fields(engine::Fields& f) override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine Scare();
  engine::Ref<engine::AudioSource> source_;
  bool scared_ = false;
};

class HalloweenManager : public engine::Component {
 public:
  void onStart() override;
};

class HideForHospital : public engine::Component {
 public:
  void onStart() override;
};

class MobileOnly : public engine::Component {
 public:
  void onCreate() override;
};

class DeleteOnStart : public engine::Component {
 public:
  void onStart() override;
};

class MeanderGirl : public engine::Component {
 public:
  engine::Ref<engine::Object> objectToMeander;
  float meanderRadiusSideways = 0.25f;
  float meanderRadiusUpDown = 0.25f;
  float meanderFreqSideways = 3;
  float meanderFreqUpDown = 2.5f;
  engine::Vec3 startingPos{};

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;
};

class CollectibleBlink : public engine::Component {
 public:
  static constexpr const char* kGlobal = "_CollectibleBlink";
  void onUpdate() override;
};

class CopyPlayerCameraTransform : public engine::Component {
 public:
  engine::Ref<engine::Object> playerCameraT;
  void onStart() override;
  void onLateUpdate() override;

 private:
  // The camera last copied and its pose version then, and this object's pose version after.
  const engine::Transform* copiedFrom_ = nullptr;
  unsigned long long fromSeenAt_ = ~0ull, copiedAt_ = ~0ull;
};

class DestroyRenderTexture : public engine::Component {
 public:
  std::shared_ptr<engine::RenderTexture> renderTexture;
  void fields(engine::Fields& f) override;
  void onDestroy() override;
};

class ControlConfig : public engine::Component {
 public:
  enum class ControlConfigPlatform { Standalone = 0, Mobile = 1 };
  ControlConfigPlatform platform = ControlConfigPlatform::Standalone;
  void fields(engine::Fields& f) override;
};

class NotchScreenOffsets : public engine::Component {
 public:
  int shiftXLandscapeLeft = 0, shiftXLandscapeRight = 0, shiftY = 0;
  void fields(engine::Fields& f) override;
};

class HighlightedAsNonStatic : public engine::Component {
 public:
  std::shared_ptr<engine::Material> material;
  void fields(engine::Fields& f) override;
};

class Girl : public engine::Component {};

}  // namespace game
