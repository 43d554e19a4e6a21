/*
 * Keeps one process-wide table of 32 layer names and turns names into numbers and bit masks. The
 * mask builders go through the same name lookup as everyone else, so a mask reflects the names
 * defined at the moment it is built.
 */
#include "engine/scene/layers.h"

#include <array>

#include "engine/scene/log.h"

namespace engine {
namespace {

std::array<std::string, 32>& table() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}

}  // namespace

void Layers::define(int index, std::string_view name) {
  if (index < 0 || index > 31) {
    log::error("Layer number {} is outside 0..31", index);
    return;
  }
  table()[index] = std::string(name);
}

int Layers::nameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so without this test an empty name would match the first of
  // them (3 by default).
  if (name.empty()) return -1;
  auto& t = table();
  // If two layers share a name, the lower number wins.
  for (int i = 0; i < 32; ++i)
    if (t[i] == name) return i;
  return -1;
}

const std::string& Layers::layerToName(int index) {
  static const std::string none;
  return index < 0 || index > 31 ? none : table()[index];
}

namespace {

// Water (4) and UI (5) give 16 | 32 = 48; the unsigned 1u keeps layer 31 a valid shift.
template <class Names>
LayerMask maskOf(const Names& names) {
  LayerMask m = 0;
  for (std::string_view n : names) {
    int l = Layers::nameToLayer(n);
    if (l < 0)
      log::warnOnce(std::string("layer:") + std::string(n), "No layer is named \"" + std::string(n) + "\"");
    else
      m |= 1u << l;
  }
  return m;
}

}  // namespace

LayerMask Layers::mask(std::initializer_list<std::string_view> names) { return maskOf(names); }
LayerMask Layers::mask(const std::vector<std::string>& names) { return maskOf(names); }

}  // namespace engine
