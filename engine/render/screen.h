#pragma once
// The screen the game shows on: its size, full-screen state, resolutions and sleep timeout.
// One per process. Headless, the screen is 1280 x 720 pixels, windowed, with that size and
// 1920 x 1080 as its resolutions; the window backend reports the real values through report()
// and setResolutions() and carries out resolution requests through a handler.
// Main thread only.
#include <functional>
#include <vector>

namespace engine {

struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 60;  // Hz
  constexpr bool operator==(const Resolution&) const = default;
};

class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;
  // Sleep timeouts: never dim or sleep while the game runs, or follow the device's setting.
  // Positive values are seconds.
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;

  // Size of the drawing area in pixels.
  static int width();
  static int height();
  // For the backend: the drawing area's size and whether it fills the display. Values below 1
  // become 1 (logged). setSize keeps the full-screen state.
  static void report(int width, int height, bool fullScreen);
  static void setSize(int width, int height) { report(width, height, fullScreen()); }

  static bool fullScreen();
  static void setFullScreen(bool on);
  // The current size with the refresh rate of the display.
  static Resolution currentResolution();
  // Resolutions the display supports, smallest first.
  static const std::vector<Resolution>& resolutions();
  static void setResolutions(std::vector<Resolution> list);
  // Asks for a size and full-screen state. Headless it applies at once; with a handler set
  // (the backend) the handler carries it out and reports the outcome through report().
  static void setResolution(int width, int height, bool fullScreen);
  using ResolutionHandler = std::function<void(int width, int height, bool fullScreen)>;
  static void setResolutionHandler(ResolutionHandler handler);

  static int sleepTimeout();
  // kNeverSleep, kSystemSetting or seconds; other values become kSystemSetting (logged).
  static void setSleepTimeout(int timeout);

  // Back to the headless defaults (tests).
  static void resetDefaults();
};

}  // namespace engine
