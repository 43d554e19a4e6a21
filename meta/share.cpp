/*
 * Takes and shares the score picture in two stages: the screen is rearranged at once, then a
 * routine captures it at the end of the frame and puts the screen back. capturing_ blocks a second
 * run while one is under way, and screenshotAlreadyTaken, set only after a success, blocks later
 * ones from ShareResult.
 */
#include "meta/share.h"

#include "core/script_localization.h"
#include "core/utils.h"
#include "engine/data/fields.h"
#include "engine/platform/persistence.h"
#include "engine/render/screen_capture.h"
#include "engine/scene/log.h"
#include "engine/services/sharing.h"
#include "engine/ui/rect_transform.h"

namespace game {

void Share::fields(engine::Fields& f) {
  f("objectsToHide", objectsToHide);
  f("objectsToShow", objectsToShow);
  f("scorePanel", scorePanel);
}

bool Share::IsStoragePermissionGranted() const { return engine::Sharing::current().permissionGranted(kStoragePermission); }

void Share::ShareResult() {
  if (!IsStoragePermissionGranted()) return;
  Diderivud::Utils::ShowToast(ScriptLocalization::PleaseWait());
  if (!screenshotAlreadyTaken) TakeScreenshot();
}

void Share::TakeScreenshot() {
  if (capturing_) return;  // a tap while the picture is being taken waits for that one
  capturing_ = true;
  // Only objects active now are remembered, so Restore() does not switch on one that was hidden
  // before. This relies on the capturing_ check: a second run would clear the list and find the
  // buttons already inactive.
  objectsToActivate.clear();
  for (auto& o : objectsToHide)
    if (o && o->activeSelf()) {
      objectsToActivate.push_back(o);
      o->setActive(false);
    }
  for (auto& o : objectsToShow)
    if (o) o->setActive(true);
  startRoutine(Capture());
}

engine::Routine Share::Capture() {
  // The screen is drawn once more without the buttons before the picture is taken.
  co_await Diderivud::Utils::WaitForEndOfFrame;
  const std::filesystem::path& folder = engine::persistence().folder();
  bool taken = false;
  if (folder.empty()) engine::log::warn("No data folder: the escape is not captured");
  else taken = engine::ScreenCapture::captureToFileWithin((folder / kFile).string(), kMaxSize);
  // Runs before the result is looked at, so a failed capture also brings the buttons back.
  Restore();
  capturing_ = false;
  if (!taken) {
    engine::log::warn("The escape could not be captured; nothing is shared");
    co_return;
  }
  screenshot = folder / kFile;
  screenshotAlreadyTaken = true;
  if (scorePanel) scorePanel->setSizeWithCurrentAnchors(engine::UiAxis::Vertical, 61);
  engine::Sharing::current().sharePicture(screenshot, ScriptLocalization::GameTitle());
}

void Share::Restore() {
  for (auto& o : objectsToActivate)
    if (o) o->setActive(true);
  for (auto& o : objectsToShow)
    if (o) o->setActive(false);
}

}  // namespace game
