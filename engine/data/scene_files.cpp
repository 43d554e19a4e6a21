// Scene files as scenes of the scene manager.
#include <algorithm>

#include <fmt/format.h>

#include "engine/data/scene_file.h"
#include "engine/scene/log.h"

namespace engine {
namespace {

// Loading has two stages: the first advance() reads and parses the file into plan_, and later
// calls make the components. While plan_ is null, ready() is false and progress() is 0.
class FileScene : public PreparedScene {
 public:
  FileScene(std::filesystem::path path, std::string label, LoadContext context, std::size_t slice)
      : path_(std::move(path)), label_(std::move(label)), context_(std::move(context)), slice_(slice) {}

  bool advance(bool whole, std::string& error) override {
    if (!plan_) {
      auto doc = readSceneDocument(path_, error, context_, label_);
      if (!doc) return false;
      plan_ = std::make_unique<ScenePlan>(doc, context_);
      if (!whole) return true;  // reading and parsing is this frame's slice
    }
    // 0 asks the plan for everything that is left, so a `whole` call parses and finishes in one
    // go.
    if (!plan_->advance(whole ? 0 : slice_)) {
      error = plan_->error();
      return false;
    }
    return true;
  }
  bool ready() const override { return plan_ && plan_->done(); }
  // Parsing counts as the first fifth: with 100 of 400 objects built this gives 0.2 + 0.8 * 0.25 =
  // 0.4.
  float progress() const override { return plan_ ? 0.2f + 0.8f * plan_->progress() : 0.0f; }
  // Needs plan_, so a successful advance() must come first; a plan that is not done logs an error
  // and creates nothing.
  void build(Runtime& runtime) override { plan_->instantiate(runtime); }

 private:
  std::filesystem::path path_;
  std::string label_;
  LoadContext context_;
  std::size_t slice_;
  std::unique_ptr<ScenePlan> plan_;
};

}  // namespace

std::unique_ptr<PreparedScene> prepareSceneFile(std::filesystem::path path, std::string label, LoadContext context,
                                                std::size_t objectsPerSlice) {
  // At least 1, because ScenePlan::advance() takes 0 as "no limit" and would build the whole scene
  // in one slice.
  return std::make_unique<FileScene>(std::move(path), std::move(label), std::move(context), std::max<std::size_t>(1, objectsPerSlice));
}

int registerSceneFiles(SceneManager& scenes, const std::filesystem::path& contentDir, LoadContext context,
                       std::string_view pathPrefix) {
  std::error_code ec;
  std::filesystem::path dir = contentDir / "scenes";
  if (!std::filesystem::is_directory(dir, ec)) return 0;
  std::vector<std::filesystem::path> files;
  for (auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory iteration has no specified order; sorting makes the registration order repeatable.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::string name = file.stem().string();
    std::string path = fmt::format("{}/scenes/{}.json", pathPrefix, name);
    // No file is read here, only when the lambda runs. It captures copies because it outlives this
    // loop.
    scenes.registerScene(name, path, [file, path, context] { return prepareSceneFile(file, path, context); });
  }
  return static_cast<int>(files.size());
}

}  // namespace engine
