/*
 * Holds LoadPNG apart from the other helpers, giving back either a filled texture or null.
 */
#include "core/utils.h"

#include <filesystem>

#include "engine/render/texture.h"
#include "engine/window/picture.h"

namespace Diderivud {

std::shared_ptr<engine::Texture> Utils::LoadPNG(const std::string& path) {
  std::error_code ec;
  // With an error code the check does not throw; a failed query counts as a missing file.
  if (!std::filesystem::exists(path, ec)) return nullptr;
  auto texture = std::make_shared<engine::Texture>(2, 2);
  if (!engine::loadTextureFile(path, *texture)) return nullptr;  // logged by the loader
  return texture;
}

}  // namespace Diderivud
