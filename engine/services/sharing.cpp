/*
 * Holds the one sharing service of the process, made on first use, and a local version that lists
 * and logs the pictures it is given.
 */
#include "engine/services/sharing.h"

#include <system_error>

#include "engine/scene/log.h"

namespace engine {
namespace {
std::shared_ptr<Sharing>& installed() {
  static std::shared_ptr<Sharing> service;
  return service;
}
}  // namespace

Sharing& Sharing::current() {
  auto& s = installed();
  if (!s) s = std::make_shared<LocalSharing>();
  return *s;
}

// Null is stored as it is; the next current() then makes a new LocalSharing with nothing denied.
void Sharing::install(std::shared_ptr<Sharing> service) { installed() = std::move(service); }

bool LocalSharing::permissionGranted(std::string_view permission) const { return !denied_.contains(permission); }

bool LocalSharing::sharePicture(const std::filesystem::path& file, std::string_view text) {
  std::error_code ec;
  // With the error_code a failed lookup gives false instead of throwing.
  if (!std::filesystem::is_regular_file(file, ec)) {
    log::warn("Nothing to share: {} is not a picture file", file.string());
    return false;
  }
  shared_.push_back(file);
  log::info("Shared picture: {} ({})", file.string(), log::printable(text));
  return true;
}

}  // namespace engine
