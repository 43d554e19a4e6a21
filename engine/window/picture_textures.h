#pragma once
// Textures drawn as pictures: content/textures/NAME.png is a texture named NAME with the
// picture's size and pixels (bilinear, repeated). A name without a picture file goes on to the
// texture loader set before (the JSON description of engine/render's registration), so both
// kinds live side by side. A picture file that cannot be decoded refuses the texture with the
// file in the message: it is checked whole at load (inspectPicture), its pixels decoded when
// they are first read (Texture::setPixelsOnDemand), which is when the backend first draws it.
//
// The decoding needs no window: a headless run that reads the pixels gets the same ones; one
// that draws nothing decodes nothing.
#include <filesystem>

#include "engine/data/asset.h"

namespace engine {

// Call after registerRenderAssets.
void registerPictureTextures(AssetRegistry& registry, const std::filesystem::path& contentDir);

}  // namespace engine
