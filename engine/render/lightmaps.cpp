/*
 * Builds one record per colour texture, keeping order and null entries, and leaves every direction
 * null.
 */
#include "engine/render/lightmaps.h"

namespace engine {

LightmapList makeLightmapList(const std::vector<std::shared_ptr<Texture>>& colorMaps) {
  auto list = std::make_shared<std::vector<LightmapData>>();
  list->reserve(colorMaps.size());
  for (const auto& map : colorMaps) list->push_back({map, nullptr});
  return list;
}

}  // namespace engine
