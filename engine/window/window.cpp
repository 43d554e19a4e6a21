/*
 * Opens an SDL window with its OpenGL context and wraps later window requests as calls through the
 * sdlWindow() table. open() runs in a fixed order: load the SDL library, pick a driver, start
 * video, set the GL attributes, create window and context, then load the GL functions. The Window
 * object exists before its handles do, so its destructor can release a partly opened window. The
 * offscreen flag stored there later turns mouse, cursor and swap calls into no-ops.
 */
#include "engine/window/window.h"

#include "engine/window/sdl_window_library.h"

#include <cstdlib>

#include "engine/scene/log.h"
#include "engine/window/gl_api.h"

namespace engine {

namespace {

// A variable that is set but empty counts as unset.
bool envSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

SDL_Window* sdl(void* w) { return static_cast<SDL_Window*>(w); }

}  // namespace

bool Window::displayAvailable() { return envSet("DISPLAY") || envSet("WAYLAND_DISPLAY"); }

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
  // The library has to load first, since the SDL calls below go through sdlWindow().
  if (std::string why; !SdlWindowLibrary::load(why)) {
    error = "SDL video does not start: " + why;
    return nullptr;
  }
  // An offscreen window needs no display; SDL's own choice would try X11 or Wayland first.
  // An explicit SDL_VIDEODRIVER wins, so tests and users can still pick a driver.
  if (options.offscreen && !envSet("SDL_VIDEODRIVER")) sdlWindow().SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  else sdlWindow().SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
  if (sdlWindow().SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL video does not start: ") + sdlWindow().SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window());
  w->offscreen_ = options.offscreen;
  // SDL returns null when no driver is active; a std::string must not be built from that.
  w->videoDriver_ = sdlWindow().SDL_GetCurrentVideoDriver() ? sdlWindow().SDL_GetCurrentVideoDriver() : "?";

  // SDL reads these attributes when it creates the window and context, so setting them after
  // SDL_CreateWindow would come too late.
  sdlWindow().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  sdlWindow().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  sdlWindow().SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  sdlWindow().SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  sdlWindow().SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.offscreen) flags |= SDL_WINDOW_HIDDEN;
  if (options.resizable && !options.offscreen) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullScreen && !options.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Each side falls back separately: 800x0 opens as 800x720.
  int width = options.width > 0 ? options.width : 1280;
  int height = options.height > 0 ? options.height : 720;
  SDL_Window* window = sdlWindow().SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window) {
    error = std::string("no window opens: ") + sdlWindow().SDL_GetError();
    sdlWindow().SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  w->window_ = window;
  w->id_ = sdlWindow().SDL_GetWindowID(window);
  SDL_GLContext context = sdlWindow().SDL_GL_CreateContext(window);
  if (!context) {
    error = std::string("no OpenGL 3.3 core context: ") + sdlWindow().SDL_GetError();
    return nullptr;  // the destructor closes the window and SDL video
  }
  w->context_ = context;
  // The context must be current before gl::load() and the GetString calls below, because GL
  // answers only for the current context.
  sdlWindow().SDL_GL_MakeCurrent(window, context);
  if (!gl::load()) {
    error = "the OpenGL driver lacks functions the game draws with";
    return nullptr;
  }
  auto text = [](GLenum name) {
    const GLubyte* s = gl::api.GetString(name);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  w->glDescription_ = text(GL_VERSION) + " / " + text(GL_RENDERER);
  w->setVSync(options.offscreen ? 0 : options.vSync);
  // Fills width_ and height_ with the real drawable size, which may differ from the size
  // requested; the log line below prints it.
  w->refreshSize();
  log::info("Window: {}x{} {} through SDL \"{}\", OpenGL {}", w->width_, w->height_, options.offscreen ? "offscreen" : "on the desktop",
            w->videoDriver_, w->glDescription_);
  return w;
}

// Releases in reverse order of creation: the context, the window it belongs to, then SDL video.
// Null handles are skipped, which covers an open() that failed between those steps.
Window::~Window() {
  if (context_) sdlWindow().SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) sdlWindow().SDL_DestroyWindow(sdl(window_));
  sdlWindow().SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::refreshSize() {
  int w = 0, h = 0;
  sdlWindow().SDL_GL_GetDrawableSize(sdl(window_), &w, &h);
  // Falls back to the window size in points when SDL reports no usable drawable size.
  if (w < 1 || h < 1) sdlWindow().SDL_GetWindowSize(sdl(window_), &w, &h);
  bool changed = w != width_ || h != height_;
  width_ = w;
  height_ = h;
  return changed;
}

// SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this test also
// recognises the mode requestMode() sets.
bool Window::fullScreen() const { return (sdlWindow().SDL_GetWindowFlags(sdl(window_)) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::requestMode(int width, int height, bool fullScreen) {
  if (offscreen_) {
    // Nothing to negotiate with: the hidden window takes the size as asked.
    sdlWindow().SDL_SetWindowSize(sdl(window_), width, height);
    return;
  }
  // Passing 0 returns to a normal window. A refusal is only logged, and the caller learns the
  // actual state from fullScreen().
  if (sdlWindow().SDL_SetWindowFullscreen(sdl(window_), fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    log::warn("Window: full screen {} refused: {}", fullScreen ? "on" : "off", sdlWindow().SDL_GetError());
  // The size applies only to a normal window, as desktop full screen takes the display's size. It
  // follows the mode switch so that the window has already left full screen.
  if (!fullScreen) sdlWindow().SDL_SetWindowSize(sdl(window_), width, height);
}

void Window::setTitle(const std::string& title) { sdlWindow().SDL_SetWindowTitle(sdl(window_), title.c_str()); }

void Window::setVSync(int interval) {
  // Intervals above 1 are treated as 1, and negative ones as 0. Failing to turn sync off is not
  // reported.
  if (sdlWindow().SDL_GL_SetSwapInterval(interval > 0 ? 1 : 0) != 0 && interval > 0)
    log::info("Window: vertical sync is not available here ({})", sdlWindow().SDL_GetError());
}

void Window::setMouseLocked(bool locked) {
  if (offscreen_) return;
  sdlWindow().SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

void Window::setCursorVisible(bool visible) {
  if (offscreen_) return;
  sdlWindow().SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void Window::makeCurrent() { sdlWindow().SDL_GL_MakeCurrent(sdl(window_), static_cast<SDL_GLContext>(context_)); }

void Window::swap() {
  if (!offscreen_) sdlWindow().SDL_GL_SwapWindow(sdl(window_));
}

}  // namespace engine
