/*
 * Keeps the process-wide application state in one static object that the static methods read and
 * write. A link passes the length, character, scheme and host checks before it reaches the
 * installed opener. Focus and pause changes are stored first and then forwarded to the current
 * runtime, if there is one. Quitting and relaunching are handed on as well, to the runtime and to
 * an installed callback.
 */
#include "engine/render/application.h"

#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/utf8.h"

#ifndef HORROR_APP_VERSION
#define HORROR_APP_VERSION "0.0.0"
#endif

namespace engine {

namespace {

// HORROR_IOS has to be tested before plain __APPLE__, which is defined for both Apple systems; the
// other order would report every iOS build as Mac.
constexpr DevicePlatform buildPlatform() {
#if defined(__ANDROID__)
  return DevicePlatform::Android;
#elif defined(__APPLE__) && defined(HORROR_IOS)
  return DevicePlatform::Ios;
#elif defined(__APPLE__)
  return DevicePlatform::Mac;
#elif defined(_WIN32)
  return DevicePlatform::Windows;
#else
  return DevicePlatform::Linux;
#endif
}

void logOpener(const std::string& url) { log::info("Opening link {}", log::printable(url)); }

struct AppState {
  DevicePlatform platform = buildPlatform();
  std::string version = HORROR_APP_VERSION;
  int targetFrameRate = -1;
  bool focused = true;
  bool paused = false;
  Application::UrlOpener opener = logOpener;
  Application::Relauncher relauncher;
};

// Built on first use, so a call made during another file's static initialisation still finds the
// defaults in place.
AppState& state() {
  static AppState s;
  return s;
}

// Only `a` is folded, so `b` must be given in lower case: "HTTP" against "http" matches, the
// reverse does not.
bool asciiEqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

void Application::quit() {
  if (Runtime* rt = Runtime::currentOrNull()) rt->quit();
  else log::warn("Quit asked with no runtime running");
}

bool Application::isOpenableUrl(std::string_view url) {
  if (url.size() > kMaxUrlBytes) return false;
  std::uint32_t cp = 0;
  for (std::size_t i = 0, n = 0; i < url.size(); i += n) {
    n = utf8::decode(url, i, cp);
    // A decode length of zero has to end the loop here, since `i` would otherwise never advance.
    if (!n || cp <= 0x20 || (cp >= 0x7f && cp < 0xa0) || utf8::isLayoutControl(cp)) return false;
  }
  std::size_t colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  std::string_view scheme = url.substr(0, colon);
  if (!asciiEqualNoCase(scheme, "http") && !asciiEqualNoCase(scheme, "https")) return false;
  std::string_view rest = url.substr(colon + 1);
  if (rest.substr(0, 2) != "//") return false;
  // Without a '/', '?' or '#' the search gives npos, and the count, still huge after subtracting
  // 2, is cut to the end of the text.
  std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
  std::size_t at = authority.rfind('@');
  // User information before the last '@' is not the host: "//a@b:80/x" leaves "b:80", while "//a@"
  // and "//:80" leave no host and are refused.
  std::string_view hostAndPort = at == std::string_view::npos ? authority : authority.substr(at + 1);
  return !hostAndPort.empty() && hostAndPort.front() != ':';
}

bool Application::openUrl(std::string_view url) {
  if (url.empty()) {
    log::warn("Refused to open an empty link");
    return false;
  }
  if (!isOpenableUrl(url)) {
    log::warn("Refused to open the link \"{}\": only http and https links of at most {} bytes open", log::printable(url),
              kMaxUrlBytes);
    return false;
  }
  state().opener(std::string(url));
  return true;
}

// An empty function never gets stored, because openUrl calls the opener without testing it and an
// empty std::function throws.
void Application::setUrlOpener(UrlOpener opener) { state().opener = opener ? std::move(opener) : UrlOpener(logOpener); }

bool Application::relaunch() {
  if (!state().relauncher) {
    log::warn("The game cannot start itself again here; it carries on");
    return false;
  }
  log::info("Starting the game again");
  state().relauncher();
  return true;
}

void Application::setRelauncher(Relauncher relauncher) { state().relauncher = std::move(relauncher); }

DevicePlatform Application::platform() { return state().platform; }
void Application::setPlatform(DevicePlatform platform) { state().platform = platform; }

std::string_view Application::platformName() {
  switch (state().platform) {
    case DevicePlatform::Android: return "Android";
    case DevicePlatform::Ios: return "iOS";
    case DevicePlatform::Windows: return "Windows";
    case DevicePlatform::Mac: return "macOS";
    case DevicePlatform::Linux: return "Linux";
  }
  return "Linux";
}

bool Application::isMobilePlatform() { return state().platform == DevicePlatform::Android || state().platform == DevicePlatform::Ios; }

const std::string& Application::version() { return state().version; }
void Application::setVersion(std::string version) { state().version = std::move(version); }

int Application::targetFrameRate() { return state().targetFrameRate; }
// Zero and every negative rate collapse to -1, so readers have a single value to test for
// "platform decides".
void Application::setTargetFrameRate(int fps) { state().targetFrameRate = fps > 0 ? fps : -1; }

void Application::sendFocus(bool focused) {
  // Stored before the event goes out, so a component that asks isFocused() in its handler sees the
  // new value; it is also kept when no runtime exists.
  state().focused = focused;
  if (Runtime* rt = Runtime::currentOrNull()) rt->sendAppFocus(focused);
}

void Application::sendPause(bool paused) {
  state().paused = paused;
  if (Runtime* rt = Runtime::currentOrNull()) rt->sendAppPause(paused);
}

bool Application::isFocused() { return state().focused; }
bool Application::isPaused() { return state().paused; }

// This also drops an installed opener and relauncher, not just the plain values.
void Application::resetDefaults() { state() = AppState{}; }

}  // namespace engine
