#pragma once
// Textures drawn as pictures: content/textures/NAME.png is a texture named NAME with the
// picture's size and pixels (bilinear, repeated). A name without a picture file goes on to the
// texture loader set before (the JSON description of engine/render's registration), so both
// kinds live side by side. A picture file that cannot be decoded refuses the texture with the
// file in the message.
//
// The decoding needs no window: headless runs load the same pixels (the lightmaps the blackout
// swaps are pictures like these).
#include <filesystem>

#include "engine/data/asset.h"

namespace engine {

// Call after registerRenderAssets.
void registerPictureTextures(AssetRegistry& registry, const std::filesystem::path& contentDir);

}  // namespace engine
