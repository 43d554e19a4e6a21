#pragma once
// A small built-in scene that shows the engine running: a few objects with update hooks and
// routines. It stands in as the first scene until the game's own scenes exist.
#include <string>

namespace engine {
class Runtime;
class ComponentRegistry;
}

namespace app {

// Registers the demo's component types ("Walker", "Blinker"), so scene files and scripts can use them.
void registerDemoComponents(engine::ComponentRegistry& registry);
// Builds the demo scene into `runtime`. demoSummary says what ran, in one line: the scene, the
// frames, game time and objects, plus the demo's own figures when the demo ran.
void buildDemoScene(engine::Runtime& runtime);
std::string demoSummary(engine::Runtime& runtime);

}  // namespace app
