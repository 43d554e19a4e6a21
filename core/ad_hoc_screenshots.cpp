#include "core/ad_hoc_screenshots.h"

#include <filesystem>
#include <string>

#include "engine/input/input.h"
#include "engine/platform/persistence.h"
#include "engine/render/screen_capture.h"

namespace game {

void AdHocScreenshots::onUpdate() {
  if (!engine::Input::current().keyDown(engine::KeyCode::Z)) return;
  std::string name = "room_" + std::to_string(screenshotIndex) + ".png";
  // Relative names would land wherever the game was started from; the data folder is ours.
  const std::filesystem::path& folder = engine::persistence().folder();
  engine::ScreenCapture::captureToFile(folder.empty() ? name : (folder / name).string(), 5);
  ++screenshotIndex;
}

}  // namespace game
