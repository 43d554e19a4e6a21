#pragma once
// The game's window: an SDL window with an OpenGL 3.3 core context, shown on the desktop or kept
// offscreen. One at a time per process.
//
// Offscreen windows draw without a display: when neither DISPLAY nor WAYLAND_DISPLAY is set and
// SDL_VIDEODRIVER names no driver, SDL's "offscreen" driver is used (an EGL context on Mesa's
// software renderer is enough). Nothing is shown; the frame is read back for captures.
//
// Sizes are drawable pixels (the GL framebuffer), which can differ from window points on high
// density screens.
#include <memory>
#include <string>

namespace engine {

struct WindowOptions {
  std::string title = "horror";
  int width = 1280;
  int height = 720;
  bool offscreen = false;   // hidden window, drawn only to be read back
  bool resizable = true;
  bool fullScreen = false;  // desktop full screen
  int vSync = 1;            // swap interval: 0 off, 1 every refresh
};

class Window {
 public:
  // True when a desktop display is reachable (DISPLAY or WAYLAND_DISPLAY is set). A window can
  // still fail to open on one (logged by open()).
  static bool displayAvailable();

  // Opens the window and makes its context current; null with `error` set when SDL video, the
  // window or a 3.3 core context cannot be had, or the GL functions do not load.
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool offscreen() const { return offscreen_; }
  // Drawable size in pixels, as of the last refreshSize().
  int width() const { return width_; }
  int height() const { return height_; }
  // Reads the drawable size from SDL again (after a resize event); true when it changed.
  bool refreshSize();
  bool fullScreen() const;

  // Asks the system for a new size and full-screen state (desktop full screen, as the display
  // is). The outcome arrives as a resize; refreshSize() reads it.
  void requestMode(int width, int height, bool fullScreen);
  void setTitle(const std::string& title);
  void setVSync(int interval);
  // Relative mouse mode: the cursor is hidden and held, motion still arrives (mouse look).
  void setMouseLocked(bool locked);
  void setCursorVisible(bool visible);

  void makeCurrent();
  // Shows the default framebuffer's picture; does nothing offscreen.
  void swap();

  // The renderer and driver GL reports, e.g. "4.5 (Core Profile) Mesa 22.3.6 / llvmpipe".
  const std::string& glDescription() const { return glDescription_; }
  // SDL's video driver in use ("x11", "wayland", "offscreen").
  const std::string& videoDriver() const { return videoDriver_; }
  // The SDL window id, to match events to this window.
  unsigned id() const { return id_; }

 private:
  Window() = default;
  void* window_ = nullptr;   // SDL_Window
  void* context_ = nullptr;  // SDL_GLContext
  unsigned id_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool offscreen_ = false;
  std::string glDescription_;
  std::string videoDriver_;
};

}  // namespace engine
