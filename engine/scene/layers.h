#pragma once
// Layer names. An object's layer is a number 0..31; names are given to numbers once (the engine's
// defaults below, then the game's from content) and masks are built from names.
// Defaults: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;

struct Layers {
  // Names layer `index` (0..31); an empty name clears it.
  static void define(int index, std::string_view name);
  // Layer number of a name, or -1 when no layer has that name.
  static int nameToLayer(std::string_view name);
  // Name of a layer number, or "" when unnamed.
  static const std::string& layerToName(int index);
  // Mask with the bits of the named layers; unknown names add nothing (logged once).
  static LayerMask mask(std::initializer_list<std::string_view> names);
  static LayerMask mask(std::string_view name) { return mask({name}); }
  // The same from a scene field's list of names.
  static LayerMask mask(const std::vector<std::string>& names);
};

}  // namespace engine
