/*
 * Keeps the process-wide screen state in one static object that the Screen functions read and
 * write. A resolution request goes to the handler when one is set; otherwise it goes straight to
 * report(), which stores the size and full-screen state.
 */
#include "engine/render/screen.h"

#include <algorithm>

#include "engine/scene/log.h"

namespace engine {

namespace {

struct ScreenState {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  int refreshRate = 60;
  bool fullScreen = false;
  int sleepTimeout = Screen::kSystemSetting;
  std::vector<Resolution> resolutions{{Screen::kDefaultWidth, Screen::kDefaultHeight, 60}, {1920, 1080, 60}};
  Screen::ResolutionHandler handler;
};

// Built on the first call, so it is ready even for callers running during static initialisation.
ScreenState& state() {
  static ScreenState s;
  return s;
}

}  // namespace

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }

void Screen::report(int width, int height, bool fullScreen) {
  if (width < 1 || height < 1) {
    log::warn("Screen size {}x{} is not usable; using at least 1x1", width, height);
    width = std::max(width, 1);
    height = std::max(height, 1);
  }
  state().width = width;
  state().height = height;
  state().fullScreen = fullScreen;
}

bool Screen::fullScreen() { return state().fullScreen; }
void Screen::setFullScreen(bool on) { setResolution(state().width, state().height, on); }

Resolution Screen::currentResolution() { return {state().width, state().height, state().refreshRate}; }
const std::vector<Resolution>& Screen::resolutions() { return state().resolutions; }

void Screen::setResolutions(std::vector<Resolution> list) {
  // Ordered by pixel count: 1280 x 720 (921600) comes before 1920 x 1080 (2073600). The stable
  // sort keeps equal sizes, such as one size at two refresh rates, in the order given.
  std::stable_sort(list.begin(), list.end(), [](const Resolution& a, const Resolution& b) {
    return a.width * a.height < b.width * b.height;
  });
  state().resolutions = std::move(list);
}

void Screen::setResolution(int width, int height, bool fullScreen) {
  // With a handler the stored state is left alone here, so width() keeps the old value until
  // report() is called.
  if (state().handler) {
    state().handler(width, height, fullScreen);
    return;
  }
  report(width, height, fullScreen);
}

void Screen::setResolutionHandler(ResolutionHandler handler) { state().handler = std::move(handler); }

int Screen::sleepTimeout() { return state().sleepTimeout; }

void Screen::setSleepTimeout(int timeout) {
  // The two named constants are negative and must be let through first; 0 or -5 is replaced, 30 is
  // kept.
  if (timeout != kNeverSleep && timeout != kSystemSetting && timeout <= 0) {
    log::warn("Screen sleep timeout {} is not valid; following the system setting", timeout);
    timeout = kSystemSetting;
  }
  state().sleepTimeout = timeout;
}

// This drops the handler too, so later resolution requests apply at once.
void Screen::resetDefaults() { state() = ScreenState{}; }

}  // namespace engine
