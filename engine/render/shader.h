#pragma once
// Shaders, by name. Here a shader is only what the engine and the game reason about: its name, its
// tags (e.g. "RenderType" = "Opaque", which replacement rendering matches on) and its level of
// detail. The window backend owns the programs behind the names.
//
// Built-in shaders (registerBuiltinShaders):
//   "Standard"                 lit, RenderType Opaque
//   "Unlit"                    colour and main texture, RenderType Opaque
//   "UI"                       canvases, RenderType Transparent
//   "Skybox"                   the sky material's shader, RenderType Background
//   "Custom/DiffuseHighlight"  lit with an outline ("_OutlineWidth"), RenderType Opaque
//   "Custom/Falloff"           lit, like "Standard" (every lit look draws the level's distance
//                              falloff and desaturation from the shader globals "_FalloffFactor",
//                              "_FalloffColor", "_DesaturationLevel" unless "TURN_OFF_FALLOFF" is on)
//   "Custom/Collectible"       unlit glow pulsing with the shader global "_CollectibleBlink"
//                              (0 .. 0.6: brightness 0.7 .. 1.3 times the colour), with the falloff
//   "Custom/MonsterSight"      the monster-sight replacement shader, RenderType Opaque; reads
//                              "_Brightness" and "_Bright"
//   "Custom/ScreenOverlay"     a colour quad over a camera's picture (camera overlays)
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/asset.h"

namespace engine {

class Shader : public Asset {
 public:
  static constexpr const char* kKind = "shader";
  static constexpr int kDefaultLod = 100;

  Shader() = default;
  Shader(std::string name, std::map<std::string, std::string, std::less<>> tags, int lod = kDefaultLod);

  // The value of a tag, or "" when the shader does not carry it.
  std::string_view tag(std::string_view key) const;
  const std::map<std::string, std::string, std::less<>>& tags() const { return tags_; }
  // Level of detail. A shader above ShaderGlobals::maximumLod() is drawn with the plain "Unlit"
  // program instead; every built-in shader is at the default, 100.
  int lod() const { return lod_; }

  // The shader of that name from the global asset registry, or null (logged) when unknown.
  static std::shared_ptr<Shader> find(std::string_view name);

 private:
  std::map<std::string, std::string, std::less<>> tags_;
  int lod_ = kDefaultLod;
};

// Adds the built-in shaders listed above to `registry` (kind "shader").
void registerBuiltinShaders(AssetRegistry& registry);

}  // namespace engine
