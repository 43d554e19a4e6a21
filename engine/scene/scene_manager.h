#pragma once
// Scenes by name: registration, whole and background loads, the active scene.
//
// A scene is registered by name, with a build function (scenes made in code: tests, the built-in
// demo) or with a path and a factory of PreparedScene (scene files: engine/data registers every
// content/scenes/NAME.json under NAME and under the path "content/scenes/NAME.json"). Loads take
// a name or a registered path.
//
// A load replaces the scene at a safe point: the end of the frame it was asked in (a FrameEnd
// hook), never inside another hook. The sequence:
//   1. the new scene is prepared whole (a file is read and checked); a failure is logged and the
//      game carries on in the current scene, untouched
//   2. SceneEvent::Unloading; every object not kept on load is destroyed (its disable and
//      destroy hooks run)
//   3. in one activation batch: the new scene's objects are created; the active scene's name is
//      set; SceneEvent::Built (the navigation mesh is built here); the batch closes: every create,
//      then enable, in scene order, then every start
//   4. SceneEvent::Loaded
// Loads asked in one frame: a whole load wins over a background load; of two of the same kind,
// the last one asked wins. A whole load also ends a background load still running (its handle
// reads done and failed). A scene that is not registered logs "Escene Not Found"; nothing changes.
//
// Background loads prepare over several frames (a budget of work per frame) and create nothing of
// the new scene before activation. Progress runs 0..0.9 while preparing, stays at 0.9 until
// activation is allowed, and reads 1 (done) once the scene is active.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Runtime;

// A scene being made ready to be created.
class PreparedScene {
 public:
  virtual ~PreparedScene() = default;
  // Does more of the preparation: a slice of it (background), or all that is left when `whole`.
  // False with `error` set when the scene cannot be loaded (nothing of it has been created).
  virtual bool advance(bool whole, std::string& error) = 0;
  virtual bool ready() const = 0;
  // Fraction of the preparation done, 0..1.
  virtual float progress() const = 0;
  // Creates the scene's objects; called once, when ready, inside the load's activation batch.
  virtual void build(Runtime& runtime) = 0;
};
using SceneFactory = std::function<std::unique_ptr<PreparedScene>()>;

// The handle of a background load.
class SceneLoad {
 public:
  // 0..0.9 while preparing, 0.9 while activation is held back, 1 once the scene is active.
  float progress() const { return progress_; }
  // True once the scene is active, or the load failed or was overtaken.
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }
  bool allowActivation() const { return allowActivation_; }
  void setAllowActivation(bool allow) { allowActivation_ = allow; }
  const std::string& sceneName() const { return scene_; }

 private:
  friend class SceneManager;
  std::string scene_;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
  bool allowActivation_ = true;
};

class SceneManager {
 public:
  // The fixed message logged when a scene to load does not exist.
  static constexpr const char* kNotFound = "Escene Not Found";

  explicit SceneManager(Runtime& runtime);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // The most recently made scene manager that still lives (null when none).
  static SceneManager* currentOrNull();
  // The same; aborts (logged) when there is none.
  static SceneManager& current();

  Runtime& runtime() const { return runtime_; }

  // ---- Registration (a name registered again replaces the earlier one) ----
  void registerScene(std::string name, std::function<void(Runtime&)> build);
  void registerScene(std::string name, std::string path, SceneFactory factory);
  // The registered name of a scene name or path; "" when neither is registered.
  std::string resolve(std::string_view nameOrPath) const;
  bool contains(std::string_view nameOrPath) const { return !resolve(nameOrPath).empty(); }
  std::vector<std::string> sceneNames() const;
  // The path a scene was registered with ("" for scenes made in code).
  std::string pathOf(std::string_view name) const;

  // ---- Loading ----
  // Replaces the scene with `nameOrPath`, whole, at the end of this frame.
  void loadScene(std::string_view nameOrPath);
  // Loads in the background from the end of this frame on. A missing scene gives a handle that is
  // already done and failed.
  std::shared_ptr<SceneLoad> loadSceneInBackground(std::string_view nameOrPath, bool allowActivation = true);
  // Replaces the scene at once. Only between frames (the app's start, the script runner, tests);
  // asked from inside a hook it becomes loadScene. False when the scene is missing or bad
  // (`error` tells why); the current scene then stays.
  bool loadSceneNow(std::string_view nameOrPath, std::string* error = nullptr);
  // A whole load or background load asked and not yet carried out or finished.
  bool loadPending() const { return !pendingWhole_.empty() || pendingBackground_ || running_; }

  // Name of the active scene ("" before the first load).
  const std::string& activeScene() const;

 private:
  struct Entry {
    std::string path;
    SceneFactory factory;
  };
  void frameEnd();
  bool performLoad(const std::string& name, PreparedScene& scene, std::string& error);
  void finishRunning(bool failed);
  void notFound(std::string_view nameOrPath) const;

  Runtime& runtime_;
  SceneManager* previous_ = nullptr;
  int hook_ = 0;
  std::map<std::string, Entry, std::less<>> scenes_;
  std::map<std::string, std::string, std::less<>> paths_;  // path -> name
  std::string pendingWhole_;
  std::shared_ptr<SceneLoad> pendingBackground_;
  std::shared_ptr<SceneLoad> running_;
  std::unique_ptr<PreparedScene> runningScene_;
  bool loading_ = false;  // inside performLoad
};

}  // namespace engine
