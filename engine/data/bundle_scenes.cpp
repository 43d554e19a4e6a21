// Bundle scenes and objects: parsed and checked like the game's own scene files.
#include "engine/data/bundle_scenes.h"

#include <fmt/format.h>

#include "engine/data/prefab.h"
#include "engine/scene/scene_manager.h"

namespace engine {

namespace {

// One load of a parsed bundle scene, done in steps. The document is shared between loads, while
// the plan, which holds the progress, belongs to this object alone.
class DocumentScene : public PreparedScene {
 public:
  DocumentScene(std::shared_ptr<const SceneDocument> document, LoadContext context)
      : document_(std::move(document)), context_(std::move(context)) {}
  bool advance(bool whole, std::string& error) override {
    // The plan is made on the first step, so a scene object that is never advanced costs no
    // planning. Until then ready() is false and progress() is 0.
    if (!plan_) plan_ = std::make_unique<ScenePlan>(document_, context_);
    if (!plan_->advance(whole ? 0 : 256)) {
      error = plan_->error();
      return false;
    }
    return true;
  }
  bool ready() const override { return plan_ && plan_->done(); }
  float progress() const override { return plan_ ? plan_->progress() : 0.0f; }
  // Needs an earlier advance(), since the plan is used here without a null check.
  void build(Runtime& runtime) override { plan_->instantiate(runtime); }

 private:
  std::shared_ptr<const SceneDocument> document_;
  LoadContext context_;
  std::unique_ptr<ScenePlan> plan_;
};

}  // namespace

// Only the last dot is cut, and a leading dot does not count as an extension: "scenes/a.b.json"
// gives "a.b" and ".json" stays ".json". Folders are dropped, so files of the same name in two
// folders share one scene name.
std::string bundleSceneName(std::string_view path) {
  std::size_t slash = path.rfind('/');
  std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  std::size_t dot = file.rfind('.');
  return std::string(dot == std::string_view::npos || dot == 0 ? file : file.substr(0, dot));
}

// Works in two passes: the first parses and checks all scenes, the second registers them.
// Registering inside the first loop would leave some scenes behind when a later one is refused.
bool registerBundleScenes(SceneManager& scenes, const std::shared_ptr<const ContentBundle>& bundle, std::string& error,
                          const LoadContext& context) {
  std::vector<std::pair<std::string, std::shared_ptr<const SceneDocument>>> parsed;
  for (const std::string& path : bundle->scenePaths()) {
    const std::string* text = bundle->file(path);
    const std::string label = fmt::format("bundle:{}/{}", bundle->name(), path);
    auto document = text ? parseSceneDocument(*text, label, error, context) : nullptr;
    if (!document) {
      if (!text) error = label + ": missing";
      return false;
    }
    // Every reference, component and asset is resolved now, so a bad scene is refused here and
    // not when it is loaded.
    ScenePlan check(document, context);
    if (!check.build()) {
      error = check.error();
      return false;
    }
    parsed.emplace_back(label, std::move(document));
  }
  for (std::size_t i = 0; i < parsed.size(); ++i) {
    auto document = parsed[i].second;
    // Entry i of `parsed` belongs to scene path i, because the first pass adds one entry for each
    // path or returns. The factory holds the document and a copy of the context, and makes a fresh
    // DocumentScene on each call.
    scenes.registerScene(bundleSceneName(bundle->scenePaths()[i]), parsed[i].first,
                         [document, context] { return std::make_unique<DocumentScene>(document, context); });
  }
  return true;
}

Object* placeBundleObject(Runtime& runtime, const ContentBundle& bundle, std::string_view asset, std::string& error,
                          Object* parent, const LoadContext& context) {
  const std::string* text = bundle.asset(asset);
  if (!text) {
    error = fmt::format("bundle \"{}\" has no object \"{}\"", bundle.name(), asset);
    return nullptr;
  }
  auto document = parseSceneDocument(*text, fmt::format("bundle:{}/{}", bundle.name(), bundle.assetPath(asset)), error, context);
  if (!document) return nullptr;
  // Checked before the runtime is touched, as the caller gets a single object back and would have
  // no handle on further roots.
  if (document->rootCount() != 1) {
    error = fmt::format("bundle \"{}\": the object \"{}\" needs exactly one root", bundle.name(), asset);
    return nullptr;
  }
  ScenePlan plan(document, context);
  if (!plan.build()) {
    error = plan.error();
    return nullptr;
  }
  auto roots = plan.instantiate(runtime, parent);
  return roots.empty() ? nullptr : roots.front();
}

}  // namespace engine
