#pragma once
// The application: quitting, opening links, what it runs on, its version and frame rate, and the
// focus and pause events of the device. One per process; events go to the current runtime.
//
// Links: only http and https links open. The scheme is read strictly (letters up to the first
// ':', compared without regard to case) and must be followed by "//" and a host; a link with a
// control character, a space, a bidirectional control (which shows the link other than it is) or
// bytes that are not UTF-8 anywhere, or longer than kMaxUrlBytes, is refused whole. Refusals are
// logged (escaped and cut) and nothing opens.
// Accepted links go to the opener: headless it logs the link; the window backend installs one
// that hands it to the system browser.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class DevicePlatform { Android, Ios, Windows, Mac, Linux };

class Application {
 public:
  // Asks the current runtime to quit (its components get onAppQuit; the main loop ends).
  static void quit();

  static constexpr std::size_t kMaxUrlBytes = 2048;
  // True when `url` may be opened (see above).
  static bool isOpenableUrl(std::string_view url);
  // Opens an http or https link through the opener; false (logged) when refused.
  static bool openUrl(std::string_view url);
  using UrlOpener = std::function<void(const std::string& url)>;
  // Replaces the opener; an empty function restores the headless one that logs.
  static void setUrlOpener(UrlOpener opener);

  // Starts the game again, as a fresh process: the relauncher does it (the executable installs
  // one that saves the stores and runs itself anew). Without one it logs and returns false.
  static bool relaunch();
  using Relauncher = std::function<void()>;
  static void setRelauncher(Relauncher relauncher);

  // What the game runs on: the build's system unless set (tests, or a settings override).
  static DevicePlatform platform();
  static void setPlatform(DevicePlatform platform);
  // "Android", "iOS", "Windows", "macOS" or "Linux".
  static std::string_view platformName();
  static bool isMobilePlatform();
  // The game has no authoring-tool build: always false.
  static bool isEditor() { return false; }

  // The version string the game reports: the build's (HORROR_APP_VERSION) unless settings set one.
  static const std::string& version();
  static void setVersion(std::string version);

  // Frames per second the main loop aims for; -1 (the default) lets the platform decide.
  static int targetFrameRate();
  static void setTargetFrameRate(int fps);

  // Device events, sent by the window backend: they update the state below and reach every
  // component of the current runtime (onAppFocus / onAppPause).
  static void sendFocus(bool focused);
  static void sendPause(bool paused);
  static bool isFocused();
  static bool isPaused();

  // Back to the defaults (tests).
  static void resetDefaults();
};

}  // namespace engine
