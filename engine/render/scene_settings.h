#pragma once
// Scene-level render data, as components that scene files carry once per scene. Each applies its
// values to the RenderWorld when the scene wakes (its create hook); later changes to its fields
// do nothing until the next scene. A scene without them keeps the defaults (RenderWorld resets
// them when a scene unloads).
//
// "RenderSettings" fields: fog (false), fogColor (grey 0.5), fogDensity (0.01, not below 0),
//   ambientLight (0.2 grey), skybox (a material; none).
// "LightmapSettings" fields: lightmaps (list of textures, the colour maps, in lightmap index
//   order), lightProbes (a "lightprobes" asset; none).
#include <memory>
#include <vector>

#include "engine/render/lightmaps.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace engine {

class RenderSettingsComponent : public Component {
 public:
  void fields(Fields& f) override;
  void onCreate() override;

  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  float fogDensity = 0.01f;
  Color ambientLight{0.2f, 0.2f, 0.2f, 1};
  std::shared_ptr<Material> skybox;
};

class LightmapSettings : public Component {
 public:
  void fields(Fields& f) override;
  void onCreate() override;

  std::vector<std::shared_ptr<Texture>> lightmaps;
  std::shared_ptr<LightProbes> lightProbes;
};

}  // namespace engine
