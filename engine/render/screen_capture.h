#pragma once
// Screen capture: saving the rendered frame to a PNG file. One per process; main thread only.
//
// The picture comes from the window backend, which installs a handler when it starts (and removes
// it when it closes). Headless, with no handler, a capture logs that no picture is drawn and
// writes nothing. `superSize` multiplies the screen's size (1 = as the screen shows it); the
// backend draws the frame again at that size for the file. `maxEdge` (when above 0) caps the
// picture's longer edge, scaling it down with its proportions kept.
#include <functional>
#include <string>

namespace engine {

class ScreenCapture {
 public:
  // Saves the current frame to `file` at `superSize` times the screen size (1..8; others are
  // clamped, logged). False (logged) when nothing could be written.
  static bool captureToFile(const std::string& file, int superSize = 1);
  // Saves the current frame at the screen's size, or smaller so that neither edge is over
  // `maxEdge` pixels. False (logged) when nothing could be written.
  static bool captureToFileWithin(const std::string& file, int maxEdge);
  using Handler = std::function<bool(const std::string& file, int superSize, int maxEdge)>;
  // Replaces the handler; an empty one restores the headless refusal.
  static void setHandler(Handler handler);
  static bool available();
};

}  // namespace engine
