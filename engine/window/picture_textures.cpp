/*
 * Puts a loader for PNG files in front of the texture loader already registered, passing on names
 * that have no usable file.
 */
#include "engine/window/picture_textures.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/data/asset_files.h"
#include "engine/render/texture.h"
#include "engine/window/picture.h"

namespace engine {

void registerPictureTextures(AssetRegistry& registry, const std::filesystem::path& contentDir) {
  // Fetched before setLoader replaces it; read later, it would no longer be the earlier loader.
  AssetRegistry::Loader described = registry.loader(Texture::kKind);
  registry.setLoader(Texture::kKind, [described, dir = contentDir / "textures"](std::string_view name, std::string& error)
                                         -> std::shared_ptr<Asset> {
    std::filesystem::path file = dir / (std::string(name) + ".png");
    std::error_code ec;
    // The name is tested first, so the disk is not queried for an unsafe one. The error_code form
    // reports failure without throwing.
    if (!isSafeAssetName(name) || !std::filesystem::is_regular_file(file, ec)) {
      if (described) return described(name, error);
      error = "no texture named \"" + std::string(name) + "\"";
      return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Catches a file that exists but could not be opened.
    if (!in.good() && !in.eof()) {
      error = file.string() + ": cannot be read";
      return nullptr;
    }
    // Checked whole now, decoded when first drawn (or read): a headless run decodes none.
    auto texture = std::make_shared<Texture>();
    if (!setPictureOnDemand(std::move(bytes), *texture, error)) {
      error = file.string() + ": " + error;
      return nullptr;
    }
    return texture;
  });
}

}  // namespace engine
