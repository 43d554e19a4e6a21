#pragma once
// Lights and blackouts: a level's lighting has two baked states, lamps lit (On) and blackout (Off).
//
// BlackoutManager (the scene's singleton) switches every blackout-aware component at once. When
// the scene starts it takes every BlackoutHandler of the scene, in scene order (handlers made later
// are never switched), and turns them On. Each handler decides what On and Off mean for it:
//   LightmapBlackoutHandler  the scene's lightmaps and light probes: "LightmapsOn" / "LightmapsOff"
//                            (textures, one per lightmap index once sorted in natural name order,
//                            so "…_2" comes before "…_10"), "lightProbesOn" / "lightProbesOff".
//                            The two lightmap lists are built once when the scene starts; a switch
//                            only hands the prepared list over, so a flicker makes nothing new.
//   Negatoscope              an X-ray viewer: "negatoscope" (its material) shows "darkTexture" in
//                            normal light and "lightTexture" lit from behind during a blackout.
// The last call wins: lights stay out until something turns them On.
//
// Flickers: BlackoutIfSameFloor, while the monster is on the player's floor (the floor tracking's
// ENEMY_ON_THE_SAME_FLOOR), flips the lights to a state drawn at random every 0.02 to 0.03 s of
// game time (the same state may come twice); the message saying it left turns them On at once.
// Lamp does the same, but only when the message finds the player on the top floor (2); any other
// answer turns the lights On.
//
// LightConfig only marks objects in the scene data (which light state an object belongs to).
#include <memory>
#include <vector>

#include "core/custom_singleton.h"
#include "engine/render/lightmaps.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace game {

class BlackoutHandler : public engine::Component {
 public:
  virtual void On() = 0;
  virtual void Off() = 0;
};

class BlackoutManager : public CustomSingleton<BlackoutManager> {
 public:
  std::vector<engine::Ref<BlackoutHandler>> blackoutHandlers;

  void On();
  void Off();
  void onStart() override;
};

// Natural order of lightmap records by the text of their colour texture (its name followed by its
// type): runs of digits compare as numbers ("02" equals "2"), other runs as text in the reading
// order people expect (letters before their case matters, lower case first on a tie); when one text
// runs out the shorter sorts first. Records without a texture compare equal to everything.
struct NaturalOrderLightmapComparer {
  static int Compare(const engine::LightmapData& x, const engine::LightmapData& y);
  bool operator()(const engine::LightmapData& x, const engine::LightmapData& y) const { return Compare(x, y) < 0; }
};
// The text form a texture is sorted by: "NAME (Texture2D)".
std::string lightmapSortText(const engine::Texture& texture);

class LightmapBlackoutHandler : public BlackoutHandler {
 public:
  std::vector<std::shared_ptr<engine::Texture>> LightmapsOn;
  std::vector<std::shared_ptr<engine::Texture>> LightmapsOff;
  std::shared_ptr<engine::LightProbes> lightProbesOn;
  std::shared_ptr<engine::LightProbes> lightProbesOff;
  engine::LightmapList LightmapsOnData;
  engine::LightmapList LightmapsOffData;

  void On() override;
  void Off() override;
  void fields(engine::Fields& f) override;
  void onStart() override;
};

class Negatoscope : public BlackoutHandler {
 public:
  std::shared_ptr<engine::Material> negatoscope;
  std::shared_ptr<engine::Texture> lightTexture;
  std::shared_ptr<engine::Texture> darkTexture;

  void On() override;
  void Off() override;
  void fields(engine::Fields& f) override;
};

// The timed coin flip both flickers share.
class FlickerOnSameFloor : public engine::Component {
 public:
  static constexpr float kMinStep = 0.02f, kMaxStep = 0.03f;  // s

  void onUpdate() override;

 protected:
  bool isEnemyOnTheSameFloor = false;
  float lastCheckTime = 0;
  float randomTime = 0;

 public:
  bool IsFlickering() const { return isEnemyOnTheSameFloor; }
};

class BlackoutIfSameFloor : public FlickerOnSameFloor {
 public:
  void IsEnemyOnTheSameFloor(bool same);
  void onStart() override;
};

class Lamp : public FlickerOnSameFloor {
 public:
  static constexpr int kTopFloor = 2;
  void IsEnemyOnTheSameFloor(bool same);
  void onStart() override;
};

class LightConfig : public engine::Component {
 public:
  enum class Type { OnlyNormal = 0, OnlySpecial = 1 };
  Type type = Type::OnlyNormal;
  void fields(engine::Fields& f) override;
};

}  // namespace game
