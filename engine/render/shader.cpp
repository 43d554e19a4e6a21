/*
 * Describes shaders by name, tags and level of detail, and looks them up in the global asset
 * registry. find() sees a built-in shader once registerBuiltinShaders() has filled that registry.
 */
#include "engine/render/shader.h"

#include "engine/scene/log.h"

namespace engine {

Shader::Shader(std::string name, std::map<std::string, std::string, std::less<>> tags, int lod)
    : tags_(std::move(tags)), lod_(lod) {
  setName(std::move(name));
}

// The view points into this shader's own tag map, so it must not outlive the shader. A missing tag
// and one set to "" read the same.
std::string_view Shader::tag(std::string_view key) const {
  auto it = tags_.find(key);
  return it == tags_.end() ? std::string_view{} : std::string_view{it->second};
}

std::shared_ptr<Shader> Shader::find(std::string_view name) {
  std::string error;
  // An asset that is not a Shader casts to null and is reported as not found.
  auto shader = std::dynamic_pointer_cast<Shader>(AssetRegistry::global().find(kKind, name, error));
  if (!shader) log::warn("Shader \"{}\" not found", name);
  return shader;
}

void registerBuiltinShaders(AssetRegistry& registry) {
  struct Builtin {
    const char* name;
    const char* renderType;
  };
  static constexpr Builtin kBuiltins[] = {
      {"Standard", "Opaque"},
      {"Unlit", "Opaque"},
      {"UI", "Transparent"},
      {"Skybox", "Background"},
      {"Custom/DiffuseHighlight", "Opaque"},
      {"Custom/Falloff", "Opaque"},
      {"Custom/Collectible", "Opaque"},
      {"Custom/MonsterSight", "Opaque"},
      {"Custom/ScreenOverlay", "Overlay"},
  };
  // Each built-in gets one tag, RenderType, and the default level of detail.
  for (const Builtin& b : kBuiltins)
    registry.add(Shader::kKind, std::make_shared<Shader>(b.name, std::map<std::string, std::string, std::less<>>{{"RenderType", b.renderType}}));
}

}  // namespace engine
