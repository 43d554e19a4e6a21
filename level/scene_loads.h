#pragma once
// Scene changes asked by level play. Both go through the scene manager of the running game and
// take effect at the end of the frame; a scene that does not exist is logged by the scene manager
// ("Escene Not Found") and the level carries on. Without a scene manager (a bare runtime in a
// tool) the request is logged and dropped.
#include <string_view>

namespace game {

// Replaces the level with the scene `nameOrPath` (a name, or a path such as
// "content/scenes/PostGameAd.json").
void LoadLevelScene(std::string_view nameOrPath);
// The same as a background load that activates as soon as it is ready.
void LoadLevelSceneInBackground(std::string_view nameOrPath);

// The after-game scene's asset path, which some level exits use instead of its name.
inline constexpr std::string_view kPostGameAdPath = "content/scenes/PostGameAd.json";

}  // namespace game
