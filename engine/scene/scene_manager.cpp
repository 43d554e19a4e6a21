/*
 * Loads asked for during a frame are only recorded, as pendingWhole_ or pendingBackground_, and
 * carried out by the FrameEnd hook that the constructor installs. That hook makes a whole load, or
 * starts or continues the one background load kept in running_ and runningScene_; both kinds, like
 * loadSceneNow, end in performLoad, which swaps the scenes. While performLoad runs hooks loading_
 * is true, so a loadSceneNow asked from one is queued instead of nesting. Names are resolved when
 * a load is asked, and scenes_ never loses an entry, so the later at() calls find theirs.
 */
#include "engine/scene/scene_manager.h"

#include <cstdlib>

#include "engine/scene/log.h"
#include "engine/scene/runtime.h"

namespace engine {
namespace {

SceneManager* g_current = nullptr;

// A scene made in code: nothing to prepare.
class BuiltScene : public PreparedScene {
 public:
  explicit BuiltScene(std::function<void(Runtime&)> build) : build_(std::move(build)) {}
  bool advance(bool, std::string&) override { return true; }
  bool ready() const override { return true; }
  float progress() const override { return 1.0f; }
  void build(Runtime& runtime) override {
    if (build_) build_(runtime);
  }

 private:
  std::function<void(Runtime&)> build_;
};

// Strips a leading "./" so that "./content/scenes/A.json" and "content/scenes/A.json" agree.
std::string_view plainPath(std::string_view p) {
  while (p.size() > 2 && p[0] == '.' && p[1] == '/') p.remove_prefix(2);
  return p;
}

}  // namespace

SceneManager::SceneManager(Runtime& runtime) : runtime_(runtime) {
  // Managers stack: the newest is current, and destroying it puts the one it replaced back.
  previous_ = g_current;
  g_current = this;
  hook_ = runtime_.addPhaseHook(Phase::FrameEnd, [this] { frameEnd(); });
}

SceneManager::~SceneManager() {
  // The hook captured this, so it has to go before the manager does.
  runtime_.removePhaseHook(hook_);
  if (g_current == this) g_current = previous_;
}

SceneManager* SceneManager::currentOrNull() { return g_current; }

SceneManager& SceneManager::current() {
  if (!g_current) {
    log::error("No scene manager exists");
    std::abort();
  }
  return *g_current;
}

void SceneManager::registerScene(std::string name, std::function<void(Runtime&)> build) {
  // Each load gets a fresh BuiltScene holding a copy of the function, so the scene can be loaded
  // again; the empty path keeps it out of paths_.
  registerScene(std::move(name), "", [build = std::move(build)] { return std::make_unique<BuiltScene>(build); });
}

void SceneManager::registerScene(std::string name, std::string path, SceneFactory factory) {
  if (!path.empty()) paths_[std::string(plainPath(path))] = name;
  scenes_[std::move(name)] = {std::move(path), std::move(factory)};
}

std::string SceneManager::resolve(std::string_view nameOrPath) const {
  // Names win over paths when a string is registered as both.
  if (scenes_.count(nameOrPath)) return std::string(nameOrPath);
  if (auto it = paths_.find(plainPath(nameOrPath)); it != paths_.end()) return it->second;
  return {};
}

std::vector<std::string> SceneManager::sceneNames() const {
  std::vector<std::string> out;
  for (auto& [name, entry] : scenes_) out.push_back(name);
  return out;
}

std::string SceneManager::pathOf(std::string_view name) const {
  auto it = scenes_.find(name);
  return it == scenes_.end() ? std::string() : it->second.path;
}

const std::string& SceneManager::activeScene() const { return runtime_.sceneName(); }

void SceneManager::notFound(std::string_view nameOrPath) const {
  log::error(kNotFound);
  log::info("No scene is registered under the name or path \"{}\"", log::printable(nameOrPath));
}

void SceneManager::loadScene(std::string_view nameOrPath) {
  std::string name = resolve(nameOrPath);
  if (name.empty()) return notFound(nameOrPath);
  pendingWhole_ = name;  // the last one asked wins
}

std::shared_ptr<SceneLoad> SceneManager::loadSceneInBackground(std::string_view nameOrPath, bool allowActivation) {
  auto load = std::make_shared<SceneLoad>();
  load->allowActivation_ = allowActivation;
  std::string name = resolve(nameOrPath);
  if (name.empty()) {
    notFound(nameOrPath);
    load->scene_ = std::string(nameOrPath);
    load->done_ = load->failed_ = true;
    return load;
  }
  load->scene_ = name;
  if (pendingBackground_) pendingBackground_->done_ = pendingBackground_->failed_ = true;  // overtaken
  pendingBackground_ = load;
  return load;
}

bool SceneManager::loadSceneNow(std::string_view nameOrPath, std::string* error) {
  std::string name = resolve(nameOrPath);
  if (name.empty()) {
    notFound(nameOrPath);
    if (error) *error = std::string(kNotFound) + ": \"" + std::string(nameOrPath) + "\"";
    return false;
  }
  if (loading_) {
    // True here means queued: the scene changes at a later frame end, and a failure there is only
    // logged.
    loadScene(name);
    return true;
  }
  // Ended before the new scene is prepared, so the background load is lost even if this one then
  // fails. Requests still pending are left for the next frame end.
  if (running_) finishRunning(true);
  std::unique_ptr<PreparedScene> scene = scenes_.at(name).factory();
  std::string why;
  if (!performLoad(name, *scene, why)) {
    if (error) *error = why;
    return false;
  }
  return true;
}

bool SceneManager::performLoad(const std::string& name, PreparedScene& scene, std::string& error) {
  if (!scene.ready() && !scene.advance(true, error)) {
    log::error("The scene \"{}\" could not be loaded: {}", name, log::printable(error, 1000));
    return false;
  }
  loading_ = true;
  runtime_.sendSceneEvent(SceneEvent::Unloading);
  runtime_.destroySceneObjects();
  runtime_.beginActivationBatch();
  scene.build(runtime_);
  runtime_.setActiveScene(name);
  runtime_.sendSceneEvent(SceneEvent::Built);
  runtime_.endActivationBatch();
  // What the new scene's start hooks let go of (a template copied into its pages) goes before the
  // load ends: the first frame would otherwise tear it down, and lay the screens out once more.
  runtime_.flushDestroys();
  runtime_.sendSceneEvent(SceneEvent::Loaded);
  loading_ = false;
  return true;
}

// The flags are set before the handle is let go, since the caller may still hold it and poll them;
// on failure progress_ keeps its last value.
void SceneManager::finishRunning(bool failed) {
  if (!running_) return;
  running_->done_ = true;
  running_->failed_ = failed;
  if (!failed) running_->progress_ = 1.0f;
  running_.reset();
  runningScene_.reset();
}

void SceneManager::frameEnd() {
  // Take this frame's requests first: loads asked by the hooks of a load wait for the next frame.
  std::string whole = std::move(pendingWhole_);
  // A moved-from string has no guaranteed value, so it is emptied by hand.
  pendingWhole_.clear();
  std::shared_ptr<SceneLoad> background = std::move(pendingBackground_);
  pendingBackground_.reset();

  if (!whole.empty()) {
    if (background) background->done_ = background->failed_ = true;  // a whole load wins
    finishRunning(true);
    std::unique_ptr<PreparedScene> scene = scenes_.at(whole).factory();
    std::string error;
    performLoad(whole, *scene, error);
    return;
  }
  if (background) {
    // A new background load ends the running one as failed, then starts its own preparation in
    // this same frame.
    finishRunning(true);
    running_ = background;
    runningScene_ = scenes_.at(background->scene_).factory();
  }
  if (!running_) return;
  std::string error;
  if (!runningScene_->ready() && !runningScene_->advance(false, error)) {
    log::error("The scene \"{}\" could not be loaded: {}", running_->scene_, log::printable(error, 1000));
    finishRunning(true);
    return;
  }
  // Preparation fills the first 0.9: a scene half prepared reads 0.45. While activation is held
  // back, each frame end comes through here again and leaves it at 0.9.
  running_->progress_ = 0.9f * (runningScene_->ready() ? 1.0f : runningScene_->progress());
  if (runningScene_->ready() && running_->allowActivation_) {
    // running_ is emptied before the swap, so hooks see no running load; the local copy keeps the
    // handle, and the name passed by reference, alive until the end. The result of performLoad is
    // not needed: the scene is ready, so its failing branch is skipped.
    std::shared_ptr<SceneLoad> load = running_;
    std::unique_ptr<PreparedScene> scene = std::move(runningScene_);
    running_.reset();
    performLoad(load->scene_, *scene, error);
    load->progress_ = 1.0f;
    load->done_ = true;
  }
}

}  // namespace engine
