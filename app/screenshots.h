#pragma once
// Pictures of a run: `horror --screenshots DIR` saves the frame at the moments that show how a
// run went, as DIR/NN-LABEL.png, numbered in the order they are taken.
//
// The recorder takes its pictures at the end of a frame (the runtime's FrameEnd phase, after the
// frame's scene loads), whatever loop runs the frames: the window, the headless run or the
// autoplay bot. Scene starts are taken by itself ("scene-NAME", 2 real seconds after the scene
// loaded, once its fade-in has shown it, or as it stands when it is left sooner); the game's other
// moments (the first bag, the monster sight, the death or escape, the score) are asked for with
// request() by whoever sees them happen (watchGameMoments).
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace app {

class ScriptRunner;

class ScreenshotRecorder {
 public:
  static constexpr double kSceneStartDelay = 2.0;  // real seconds

  // Draws the current frame into a PNG file; false when it could not.
  using Shooter = std::function<bool(const std::filesystem::path& file)>;

  // Makes `folder` when it is missing (logged when it cannot be made: no pictures then).
  ScreenshotRecorder(engine::Runtime& runtime, std::filesystem::path folder, Shooter shoot);
  ~ScreenshotRecorder();
  ScreenshotRecorder(const ScreenshotRecorder&) = delete;
  ScreenshotRecorder& operator=(const ScreenshotRecorder&) = delete;

  // A picture named `label` at the end of the frame `delaySeconds` real seconds from now (0: this
  // frame's end), if the scene is still the same then. Labels become file names: characters
  // other than letters, digits, '-' and '_' turn into '-'.
  void request(std::string label, double delaySeconds = 0);

  // The pictures written so far.
  const std::vector<std::filesystem::path>& files() const { return files_; }

  // The label as it appears in a file name.
  static std::string fileLabel(const std::string& label);

 private:
  struct Pending {
    std::string label;
    std::string scene;
    double due = 0;
  };
  // Takes the pictures that are due; when the scene is ending, all of that scene's at once.
  void takeDue(bool sceneEnding = false);

  engine::Runtime& runtime_;
  std::filesystem::path folder_;
  Shooter shoot_;
  bool usable_ = false;
  std::vector<Pending> pending_;
  std::vector<std::filesystem::path> files_;
  int frameHook_ = 0;
  int loadedHook_ = 0;
  int unloadingHook_ = 0;
};

// Adds the script command `screenshot FILE.png`: saves the frame drawn now through the screen
// capture (engine/render's ScreenCapture). `ensureDevice` is called first, so a headless script
// can open its offscreen renderer on the first picture.
void addScreenshotCommand(ScriptRunner& runner, std::function<void()> ensureDevice);

}  // namespace app
