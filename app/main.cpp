// horror: the game's executable. Parses the command line, starts the runtime and runs the frames.
#include <iostream>

#include "app/demo_scene.h"
#include "app/options.h"
#include "engine/scene/scene.h"

int main(int argc, char** argv) {
  int exitCode = 0;
  auto options = app::parseOptions(argc, argv, exitCode);
  if (!options) return exitCode;

  engine::RuntimeOptions runtimeOptions;
  runtimeOptions.seed = options->seed;
  engine::Runtime runtime(runtimeOptions);
  app::buildDemoScene(runtime);

  long long frames = options->frames >= 0 ? options->frames : 300;
  engine::log::info("Running {} frames headless", frames);
  for (long long i = 0; i < frames && !runtime.quitRequested(); ++i) runtime.step();
  std::cout << app::demoSummary(runtime) << "\n";
  return 0;
}
