#pragma once
// Everything the game registers before its first scene: component types, asset kinds and their
// loaders, and the scenes. The executable and the end-to-end tests share it, so both start the
// same game.
namespace engine {
class Runtime;
class SceneManager;
}

namespace app {

// The scene the game starts in when no --scene is given: the consent screen, which every run
// passes (a returning player straight through).
inline constexpr const char* kFirstScene = "Consent";
// The keyboard-and-mouse game's first scene (horror --pc).
inline constexpr const char* kPcFirstScene = "MainMenu";

// Registers every component type, asset kind and scene, and installs the runtime's systems.
void registerEverything(engine::SceneManager& scenes);
// The per-runtime systems and how they are joined: input, UI, physics with taps on colliders
// (not through UI), navigation. Called by registerEverything for the scene manager's runtime.
void installSystems(engine::Runtime& runtime);

}  // namespace app
