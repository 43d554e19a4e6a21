#pragma once
// The score screen's share button: a picture of the escape for the player to send on.
//
// ShareResult works only when the device lets the game write pictures (the storage permission; on
// the desktop always): it shows the "PleaseWait" notice and, when this screen has no picture yet,
// takes one. Taking it hides the screen's buttons (the active ones of objectsToHide, remembered in
// objectsToActivate) and shows objectsToShow (the title the picture carries), and at the end of
// that frame draws the screen, at most 2048 pixels on its longer edge, into "shared-escape.png" in
// the data folder (written whole or not at all). Then the hidden objects come back, objectsToShow
// hide again, and the picture goes to the device's share sheet (the desktop logs its path); the
// score panel shrinks to 61 high. A capture that gives no picture (no window draws the frame, the
// file cannot be written) says so, shares nothing and leaves the screen as it was, so another tap
// tries again; after a picture was taken, a tap only shows the notice.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace engine {
class RectTransform;
}

namespace game {

class Share : public engine::Component {
 public:
  static constexpr const char* kStoragePermission = "android.permission.WRITE_EXTERNAL_STORAGE";
  static constexpr int kMaxSize = 2048;
  static constexpr const char* kFile = "shared-escape.png";

  std::vector<engine::Ref<engine::Object>> objectsToHide, objectsToShow, objectsToActivate;
  engine::Ref<engine::RectTransform> scorePanel;
  std::filesystem::path screenshot;  // the picture file, once taken
  bool screenshotAlreadyTaken = false;

  void ShareResult();
  bool IsStoragePermissionGranted() const;
  void TakeScreenshot();

  void fields(engine::Fields& f) override;

 private:
  engine::Routine Capture();
  void Restore();
  bool capturing_ = false;
};

}  // namespace game
