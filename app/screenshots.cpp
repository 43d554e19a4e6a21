/*
 * Keeps a queue of wanted pictures and empties it from runtime hooks: request() stamps an entry
 * with the current scene and a due time, and takeDue() hands the due ones to the shooter callback,
 * which does the drawing. Times run on the unscaled clock, so the time scale does not delay a
 * picture. When the folder cannot be used, no hook is added and request() drops what it is given.
 * The script command at the end stands apart: it captures directly and uses neither the queue nor
 * the numbering.
 */
#include "app/screenshots.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <system_error>

#include "app/script_runner.h"
#include "engine/render/screen_capture.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"

namespace app {

ScreenshotRecorder::ScreenshotRecorder(engine::Runtime& runtime, std::filesystem::path folder, Shooter shoot)
    : runtime_(runtime), folder_(std::move(folder)), shoot_(std::move(shoot)) {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  usable_ = !ec && std::filesystem::is_directory(folder_, ec);
  if (!usable_) {
    engine::log::error("Screenshots: the folder {} cannot be made ({}); no pictures are saved", folder_.string(), ec.message());
    return;
  }
  engine::log::info("Screenshots: pictures of the run go to {}", folder_.string());
  frameHook_ = runtime_.addPhaseHook(engine::Phase::FrameEnd, [this] { takeDue(); });
  loadedHook_ = runtime_.addSceneHook(engine::SceneEvent::Loaded, [this] { request("scene-" + runtime_.sceneName(), kSceneStartDelay); });
  // A scene left before its picture was due (the bot passes the menus and the score quickly) is
  // pictured as it stands when it goes, so every scene of the run has its picture.
  unloadingHook_ = runtime_.addSceneHook(engine::SceneEvent::Unloading, [this] { takeDue(true); });
}

ScreenshotRecorder::~ScreenshotRecorder() {
  // An id of 0 means the hook was never added, as after an unusable folder. The hooks capture
  // this, so they must be gone before the members are.
  if (frameHook_) runtime_.removePhaseHook(frameHook_);
  if (loadedHook_) runtime_.removeSceneHook(loadedHook_);
  if (unloadingHook_) runtime_.removeSceneHook(unloadingHook_);
}

std::string ScreenshotRecorder::fileLabel(const std::string& label) {
  std::string out;
  for (char c : label) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    // Works byte by byte: "Level 1" becomes "Level-1", and a letter of two UTF-8 bytes becomes two
    // dashes.
    out += plain ? c : '-';
  }
  // Nothing that reads as a hidden file or a path step, and no endless names.
  if (out.size() > 60) out.resize(60);
  return out.empty() ? "picture" : out;
}

void ScreenshotRecorder::request(std::string label, double delaySeconds) {
  if (!usable_) return;
  pending_.push_back({std::move(label), runtime_.sceneName(), runtime_.time().unscaledTime() + std::max(0.0, delaySeconds)});
}

void ScreenshotRecorder::takeDue(bool sceneEnding) {
  if (pending_.empty()) return;
  // When the scene ends, everything still waiting for it is due now.
  double now = sceneEnding ? std::numeric_limits<double>::infinity() : runtime_.time().unscaledTime();
  std::vector<Pending> due;
  const std::string& scene = runtime_.sceneName();
  // Due entries move to the front and both groups keep their order, so pictures are numbered as
  // they were requested. At a scene's end the time test passes for every entry and the scene name
  // alone decides.
  auto firstLater = std::stable_partition(pending_.begin(), pending_.end(), [&](const Pending& p) {
    return p.due <= now + 1e-9 && (!sceneEnding || p.scene == scene);
  });
  // The due entries leave pending_ before the first shot, so a request made while shooting cannot
  // disturb the loop below.
  due.assign(pending_.begin(), firstLater);
  pending_.erase(pending_.begin(), firstLater);
  for (const Pending& p : due) {
    if (p.scene != runtime_.sceneName()) continue;  // that scene is gone; its moment with it
    // The number follows the pictures written, not those tried: with two on disk the next is
    // 03-death.png, and if that shot fails the next one takes 03 again.
    auto file = folder_ / fmt::format("{:02}-{}.png", files_.size() + 1, fileLabel(p.label));
    if (shoot_(file)) {
      files_.push_back(file);
      engine::log::info("Screenshots: {}", file.string());
    }
  }
}

void addScreenshotCommand(ScriptRunner& runner, std::function<void()> ensureDevice) {
  runner.addCommand("screenshot", "screenshot FILE.png",
                    [ensureDevice = std::move(ensureDevice)](ScriptContext&, const std::vector<ScriptWord>& w) -> std::string {
                      if (w.size() != 1) return "usage";
                      const std::string& file = w[0].text;
                      if (file.size() < 5 || file.substr(file.size() - 4) != ".png") return "screenshot: the file name must end in .png";
                      // Must come before available(), since this call may be what creates the
                      // device that is asked about.
                      if (ensureDevice) ensureDevice();
                      if (!engine::ScreenCapture::available()) return "screenshot: no picture can be drawn here (no OpenGL)";
                      if (!engine::ScreenCapture::captureToFile(file)) return "screenshot: " + file + " could not be written";
                      return "";
                    });
}

}  // namespace app
