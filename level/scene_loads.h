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

// A level scene started by its name rather than through the menu (the command line, a script's
// load): the run plays that scene's level from its first component on, as the menu would have
// set it, instead of reading as the Mansion until the money-bag manager starts. A level the menu
// chose keeps playing under its own scene; scenes that name no level change nothing.
void PlayLevelOfScene(std::string_view scene);

// The after-game scene's asset path, which some level exits use instead of its name.
inline constexpr std::string_view kPostGameAdPath = "content/scenes/PostGameAd.json";

}  // namespace game
