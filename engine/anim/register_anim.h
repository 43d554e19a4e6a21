#pragma once
// Registration of the animation module with the engine's registries.
#include <filesystem>

namespace engine {

class ComponentRegistry;
class AssetRegistry;

// "Animator" (Animator) and "Animation" (ClipPlayer).
void registerAnimComponents(ComponentRegistry& registry);

// Loaders for animator controllers ("animator": contentDir/animators/NAME.json) and animation
// clips ("animation": contentDir/animators/clips/NAME.json). Files over 4 MB are refused.
void registerAnimAssets(AssetRegistry& registry, const std::filesystem::path& contentDir);

}  // namespace engine
