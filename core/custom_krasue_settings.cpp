/*
 * Caches the mask file's path in a static string whose emptiness means "not built yet".
 */
#include "core/custom_krasue_settings.h"

#include "engine/platform/persistence.h"

namespace game {

const std::string& CustomKrasueSettings::Path() {
  if (_path.empty()) _path = engine::persistence().folder().string() + "/" + filename;
  return _path;
}

}  // namespace game
