#pragma once
// The game's device: the window, its renderer and its event pump together, wired into the
// engine's device state while it lives:
//  - Screen: the drawable size is reported at start and on every resize; resolution requests
//    (Screen::setResolution) resize the window; the display's modes are the resolutions;
//  - Application: links open in the system browser (desktop windows only); focus changes and
//    minimising send focus and pause events;
//  - ScreenCapture: captures draw the current frame again at the asked size into a PNG;
//  - the screen's sleep timeout keeps the screen saver off while it is kNeverSleep.
// Closing it puts the headless behaviour back. One at a time.
//
//   std::string error;
//   auto device = GameWindow::open(options, error);    // null: no window here (error says why)
//   while (!runtime.quitRequested()) {
//     device->pollEvents(runtime);                     // before the frame
//     runtime.step(delta);
//     device->draw(runtime);                           // the frame on the screen
//   }
#include <filesystem>
#include <memory>
#include <string>

#include "engine/window/event_pump.h"
#include "engine/window/gl_renderer.h"
#include "engine/window/picture.h"
#include "engine/window/ui_layer.h"
#include "engine/window/window.h"

namespace engine {

class Runtime;

class GameWindow {
 public:
  static std::unique_ptr<GameWindow> open(const WindowOptions& options, std::string& error);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  Window& window() { return *window_; }
  GlRenderer& renderer() { return *renderer_; }
  UiLayer& ui() { return *ui_; }
  EventPump& events() { return *events_; }

  // Feeds the device events that arrived since the last call into `runtime` (see EventPump).
  void pollEvents(Runtime& runtime);
  // Draws the runtime's frame and shows it (offscreen: draws it only, for captures).
  void draw(Runtime& runtime);
  // The runtime's frame drawn at `superSize` times the screen size, read back.
  // `maxEdge` > 0 scales the picture down (proportions kept) until neither edge is longer.
  Picture capture(Runtime& runtime, int superSize = 1, int maxEdge = 0);
  // The same, written as a PNG; false (logged) when it cannot be drawn or written.
  bool captureToFile(Runtime& runtime, const std::filesystem::path& file, int superSize = 1, int maxEdge = 0);

 private:
  GameWindow() = default;
  void applySleepTimeout();

  std::unique_ptr<Window> window_;
  std::unique_ptr<GlRenderer> renderer_;
  std::unique_ptr<EventPump> events_;
  std::unique_ptr<UiLayer> ui_;
  int sleepTimeout_ = 0;
  int vSync_ = -1;
};

}  // namespace engine
