/*
 * Ties component and asset kind names to the animation classes. Both asset loaders work alike:
 * readText() fetches the JSON, the class's own parse() builds the asset, and a failure returns
 * null with the reason in the error string.
 */
#include "engine/anim/register_anim.h"

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/data/asset_files.h"
#include "engine/data/component_registry.h"

namespace engine {

namespace {
constexpr std::size_t kMaxAnimFileBytes = 4u << 20;

// Path and text are assigned only after the read has succeeded; on failure the error is what the
// helper left in it.
bool readText(const std::filesystem::path& contentDir, std::string_view folder, std::string_view name, std::string& text,
              std::filesystem::path& path, std::string& error) {
  auto p = assetFilePath(contentDir, folder, name, ".json", error);
  std::vector<unsigned char> bytes;
  if (!p || !readAssetFile(*p, kMaxAnimFileBytes, bytes, error)) return false;
  path = *p;
  text.assign(bytes.begin(), bytes.end());
  return true;
}
}  // namespace

void registerAnimComponents(ComponentRegistry& registry) {
  registry.add<Animator>("Animator");
  registry.add<ClipPlayer>("Animation");
}

void registerAnimAssets(AssetRegistry& registry, const std::filesystem::path& contentDir) {
  // The content directory is captured by value, since the loader runs after this call has returned
  // and the caller's reference may be gone.
  registry.setLoader(AnimationClip::kKind, [contentDir](std::string_view name, std::string& error) -> std::shared_ptr<Asset> {
    std::string text, why;
    std::filesystem::path path;
    if (!readText(contentDir, "animators/clips", name, text, path, error)) return nullptr;
    auto clip = AnimationClip::parse(text, why);
    if (!clip) error = "animation clip " + path.string() + " refused: " + why;
    return clip;
  });
  // Controllers load their clips through this same registry, so the loader keeps its address; the
  // registry must stay in place for as long as the loader can run.
  AssetRegistry* clips = &registry;
  registry.setLoader(AnimatorController::kKind, [contentDir, clips](std::string_view name, std::string& error) -> std::shared_ptr<Asset> {
    std::string text, why;
    std::filesystem::path path;
    if (!readText(contentDir, "animators", name, text, path, error)) return nullptr;
    auto controller = AnimatorController::parse(text, *clips, why);
    if (!controller) error = "animator controller " + path.string() + " refused: " + why;
    return controller;
  });
}

}  // namespace engine
