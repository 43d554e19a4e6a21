// horror: the game's executable. Parses the command line, starts the runtime, registers the
// scenes and runs the frames (or a script, or a scene dump).
#include <iostream>

#include "app/demo_scene.h"
#include "app/game_setup.h"
#include "app/options.h"
#include "app/script_runner.h"
#include "engine/data/scene_dump.h"
#include "engine/platform/http.h"
#include "engine/platform/persistence.h"
#include "engine/platform/settings.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/local_services.h"

int main(int argc, char** argv) {
  int exitCode = 0;
  auto options = app::parseOptions(argc, argv, exitCode);
  if (!options) return exitCode;

  // Settings and the stores first: the first scene already reads preferences. Without a data
  // folder the game still runs, keeping its progress in memory only (logged).
  auto dataFolder = engine::resolveDataFolder(options->dataDir);
  engine::configureSettings(HORROR_CONTENT_DIR, dataFolder ? *dataFolder : std::filesystem::path{});
  if (dataFolder) engine::persistence().open(*dataFolder, engine::settings());
  engine::http().configureFromSettings(engine::settings());
  engine::installLocalServices(engine::settings(), HORROR_CONTENT_DIR, dataFolder ? *dataFolder : std::filesystem::path{});

  engine::RuntimeOptions runtimeOptions;
  runtimeOptions.seed = options->seed;
  engine::Runtime runtime(runtimeOptions);
  engine::attachPreferences(runtime);
  engine::attachHttp(runtime);
  engine::SceneManager scenes(runtime);
  app::registerEverything(scenes);

  if (!options->dumpScene.empty()) {
    std::string error;
    if (!scenes.loadSceneNow(options->dumpScene, &error)) {
      std::cerr << "horror: " << error << "\n";
      return 1;
    }
    std::cout << engine::formatSceneJson(engine::dumpScene(runtime)) << "\n";
    return 0;
  }

  // A missing first scene is logged ("Escene Not Found") and the game carries on without one.
  scenes.loadSceneNow(options->scene.empty() ? app::kFirstScene : options->scene);

  if (!options->script.empty()) {
    app::ScriptRunner runner(runtime, scenes, std::cout, std::cerr);
    int code = runner.runFile(options->script);
    engine::log::info("Script {} ended with exit code {} after {} frames", options->script, code, runtime.time().frameCount());
    return code;
  }

  long long frames = options->frames >= 0 ? options->frames : 300;
  engine::log::info("Running {} frames headless", frames);
  for (long long i = 0; i < frames && !runtime.quitRequested(); ++i) runtime.step();
  std::cout << app::demoSummary(runtime) << "\n";
  return 0;
}
