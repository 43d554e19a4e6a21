/*
 * Builds the window, renderer, event pump and UI layer in order of dependence and hooks them into
 * the static Screen, Application and ScreenCapture state. The hooks hold plain pointers into the
 * device, so the destructor takes them out again. Each frame, pollEvents brings input and the
 * sleep setting up to date, and draw renders and shows the result; captures go through the same
 * renderer at a size of their own.
 */
#include "engine/window/game_window.h"

#include "engine/window/sdl_window_library.h"

#include "engine/render/application.h"
#include "engine/render/quality.h"
#include "engine/render/screen.h"
#include "engine/render/screen_capture.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"

namespace engine {

namespace {

// Reads the first display only. SDL reports a refresh rate of 0 when it is unknown, which counts
// as 60 here. Modes that differ only in pixel format would appear twice, so repeats are dropped.
std::vector<Resolution> displayModes() {
  std::vector<Resolution> out;
  int display = 0;
  int count = sdlWindow().SDL_GetNumDisplayModes(display);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode{};
    if (sdlWindow().SDL_GetDisplayMode(display, i, &mode) != 0) continue;
    Resolution r{mode.w, mode.h, mode.refresh_rate > 0 ? mode.refresh_rate : 60};
    if (std::find(out.begin(), out.end(), r) == out.end()) out.push_back(r);
  }
  return out;
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::open(const WindowOptions& options, std::string& error) {
  std::unique_ptr<GameWindow> device(new GameWindow());
  device->window_ = Window::open(options, error);
  // An early return destroys the half-built device, so the destructor has to cope with members
  // that are still null.
  if (!device->window_) return nullptr;
  device->renderer_ = std::make_unique<GlRenderer>();
  if (!device->renderer_->init(error)) return nullptr;
  device->events_ = std::make_unique<EventPump>(*device->window_);
  device->ui_ = std::make_unique<UiLayer>(*device->renderer_, HORROR_UI_FONT, HORROR_TITLE_FONT);
  device->renderer_->addLayer(device->ui_.get());

  Window* window = device->window_.get();
  Screen::report(window->width(), window->height(), window->fullScreen());
  if (!options.offscreen) {
    std::vector<Resolution> modes = displayModes();
    if (!modes.empty()) Screen::setResolutions(std::move(modes));
    Application::setUrlOpener([](const std::string& url) {
      // The link was checked by Application::openUrl (http or https, no spaces or controls).
      if (sdlWindow().SDL_OpenURL(url.c_str()) != 0) log::warn("Could not open the link in a browser: {}", sdlWindow().SDL_GetError());
    });
  }
  Screen::setResolutionHandler([window](int width, int height, bool fullScreen) {
    // Sizes below 1 are raised to 1. The size reported afterwards is the one the window really
    // has, not the one requested; offscreen, full screen is reported as asked.
    window->requestMode(std::max(width, 1), std::max(height, 1), fullScreen);
    window->refreshSize();
    Screen::report(window->width(), window->height(), window->fullScreen() || (window->offscreen() && fullScreen));
  });
  // Stays valid after the return: moving the unique_ptr does not move the object.
  GameWindow* self = device.get();
  ScreenCapture::setHandler([self](const std::string& file, int superSize, int maxEdge) {
    Runtime* runtime = Runtime::currentOrNull();
    if (!runtime) {
      log::warn("Screen capture to {} skipped: no game is running", file);
      return false;
    }
    return self->captureToFile(*runtime, file, superSize, maxEdge);
  });
  // The starting point for applySleepTimeout, which touches the screen saver only when the setting
  // differs from the last one seen.
  device->sleepTimeout_ = Screen::kSystemSetting;
  return device;
}

GameWindow::~GameWindow() {
  // Must come before the members go: ui_ is declared after renderer_ and so is destroyed first,
  // while the renderer would still list it. Both are null if open failed early.
  if (renderer_ && ui_) renderer_->removeLayer(ui_.get());
  ScreenCapture::setHandler({});
  Screen::setResolutionHandler({});
  Application::setUrlOpener({});
  sdlWindow().SDL_EnableScreenSaver();
}

void GameWindow::pollEvents(Runtime& runtime) {
  // The result is not needed, as a quit also reaches the runtime through runtime.quit().
  events_->poll(runtime);
  applySleepTimeout();
}

void GameWindow::applySleepTimeout() {
  int timeout = Screen::sleepTimeout();
  if (timeout == sleepTimeout_) return;
  sleepTimeout_ = timeout;
  if (timeout == Screen::kNeverSleep) sdlWindow().SDL_DisableScreenSaver();
  else sdlWindow().SDL_EnableScreenSaver();
}

void GameWindow::draw(Runtime& runtime) {
  // vSync_ starts at -1, so a count of 0 or more is applied on the first draw and later only when
  // it changes.
  if (QualitySettings::vSyncCount() != vSync_) {
    vSync_ = QualitySettings::vSyncCount();
    if (!window_->offscreen()) window_->setVSync(vSync_);
  }
  renderer_->renderFrame(runtime);
  if (window_->offscreen()) return;
  renderer_->present(window_->width(), window_->height());
  window_->swap();
}

Picture GameWindow::capture(Runtime& runtime, int superSize, int maxEdge) {
  superSize = std::clamp(superSize, 1, 8);
  // Example: a 1920 x 1080 screen at superSize 2 asks for 3840 x 2160; with maxEdge 1920 the scale
  // is 0.5 and the picture is 1920 x 1080 again.
  int width = Screen::width() * superSize, height = Screen::height() * superSize;
  if (maxEdge > 0 && std::max(width, height) > maxEdge) {
    const double scale = static_cast<double>(maxEdge) / std::max(width, height);
    // Rounding down could take a very thin picture to 0, hence the minimum of 1.
    width = std::max(1, static_cast<int>(width * scale));
    height = std::max(1, static_cast<int>(height * scale));
  }
  return renderer_->renderPicture(runtime, width, height);
}

bool GameWindow::captureToFile(Runtime& runtime, const std::filesystem::path& file, int superSize, int maxEdge) {
  Picture image = capture(runtime, superSize, maxEdge);
  if (image.empty()) {
    log::warn("Screen capture to {} failed: the frame could not be drawn", file.string());
    return false;
  }
  return writePng(file, image);
}

}  // namespace engine
