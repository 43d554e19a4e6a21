#pragma once
// Everything the game registers before its first scene: component types, asset kinds and their
// loaders, and the scenes. The executable and the end-to-end tests share it, so both start the
// same game.
namespace engine {
class SceneManager;
}

namespace app {

// The scene the game starts in when no --scene is given.
inline constexpr const char* kFirstScene = "Demo";

void registerEverything(engine::SceneManager& scenes);

}  // namespace app
