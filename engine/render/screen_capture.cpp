#include "engine/render/screen_capture.h"

#include "engine/scene/log.h"

namespace engine {

namespace {

ScreenCapture::Handler& handler() {
  static ScreenCapture::Handler h;
  return h;
}

}  // namespace

bool ScreenCapture::captureToFile(const std::string& file, int superSize) {
  if (file.empty()) {
    log::warn("Screen capture refused: no file name");
    return false;
  }
  if (superSize < 1 || superSize > 8) {
    int fixed = superSize < 1 ? 1 : 8;
    log::warn("Screen capture size {} is out of range; using {}", superSize, fixed);
    superSize = fixed;
  }
  if (!handler()) {
    log::warn("Screen capture to {} skipped: nothing is drawn without the window backend", file);
    return false;
  }
  return handler()(file, superSize);
}

void ScreenCapture::setHandler(Handler h) { handler() = std::move(h); }

bool ScreenCapture::available() { return static_cast<bool>(handler()); }

}  // namespace engine
