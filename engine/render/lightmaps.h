#pragma once
// Baked lighting: lightmaps and light-probe sets.
//
// A scene's lightmaps are a list of LightmapData; renderers pick one by Renderer::lightmapIndex().
// A LightProbes set holds the baked light at points in space (second-order spherical harmonics,
// nine RGB coefficients per probe) that moving objects are lit by. Both are swapped whole: the
// blackout switches between two prepared lists many times a second, so RenderWorld takes a shared,
// immutable list and assigning one copies nothing.
// Files: content/lightprobes/NAME.json (see registerRenderAssets).
#include <array>
#include <memory>
#include <vector>

#include "engine/data/asset.h"
#include "engine/render/texture.h"
#include "engine/scene/math.h"

namespace engine {

struct LightmapData {
  std::shared_ptr<Texture> color;      // the baked light
  std::shared_ptr<Texture> direction;  // dominant light direction; optional
};

using LightmapList = std::shared_ptr<const std::vector<LightmapData>>;

// A lightmap list with one record per colour texture, in the given order.
LightmapList makeLightmapList(const std::vector<std::shared_ptr<Texture>>& colorMaps);

struct LightProbe {
  Vec3 position{};
  std::array<Vec3, 9> sh{};  // RGB per coefficient, in the usual band order (L0, L1 x3, L2 x5)
};

class LightProbes : public Asset {
 public:
  static constexpr const char* kKind = "lightprobes";
  std::vector<LightProbe> probes;
};

}  // namespace engine
