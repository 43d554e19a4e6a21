/*
 * Checks capture requests and passes them to one process-wide handler, whose result is returned to
 * the caller. Both public calls share capture(): one varies the scale, the other the edge limit.
 */
#include "engine/render/screen_capture.h"

#include "engine/scene/log.h"

namespace engine {

namespace {

ScreenCapture::Handler& handler() {
  static ScreenCapture::Handler h;
  return h;
}

bool capture(const std::string& file, int superSize, int maxEdge) {
  if (file.empty()) {
    log::warn("Screen capture refused: no file name");
    return false;
  }
  // Out-of-range scales are corrected, not refused: 0 becomes 1 and 12 becomes 8.
  if (superSize < 1 || superSize > 8) {
    int fixed = superSize < 1 ? 1 : 8;
    log::warn("Screen capture size {} is out of range; using {}", superSize, fixed);
    superSize = fixed;
  }
  if (!handler()) {
    log::warn("Screen capture to {} skipped: nothing is drawn without the window backend", file);
    return false;
  }
  return handler()(file, superSize, maxEdge);
}

}  // namespace

// An edge limit of 0 means no cap.
bool ScreenCapture::captureToFile(const std::string& file, int superSize) { return capture(file, superSize, 0); }

bool ScreenCapture::captureToFileWithin(const std::string& file, int maxEdge) {
  if (maxEdge < 1) {
    log::warn("Screen capture edge limit {} is not a size; capturing at the screen's size", maxEdge);
    // A bad limit drops the cap, so the capture still goes ahead.
    maxEdge = 0;
  }
  return capture(file, 1, maxEdge);
}

void ScreenCapture::setHandler(Handler h) { handler() = std::move(h); }

bool ScreenCapture::available() { return static_cast<bool>(handler()); }

}  // namespace engine
