#include "app/options.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace app {

std::optional<Options> parseOptions(int argc, char** argv, int& exitCode) {
  Options o;
  CLI::App cli{"horror: a first-person horror game"};
  cli.add_flag("--headless", o.headless, "Run without a window, with a fixed frame step");
  cli.add_option("--scene", o.scene, "Start in the named scene");
  cli.add_option("--frames", o.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
  cli.add_option("--seed", o.seed, "Seed of the game's random source");
  cli.add_option("--data-dir", o.dataDir, "Folder for preferences and save files");
  cli.add_option("--script", o.script, "Run a script of commands against the game (see the README), then exit")
      ->check(CLI::ExistingFile);
  cli.add_option("--dump-scene", o.dumpScene, "Load the named scene, print it as a scene file and exit");
  cli.add_option("--screenshots", o.screenshots, "Save a picture of each scene start and of the run's moments into this folder");
  cli.add_flag("--autoplay", o.autoplay, "Let the bot play the level (--scene, default Mansion) and report the run");
  cli.add_option("--difficulty", o.difficulty, "Difficulty of the run: Casual, Easy, Normal, Hard or Nightmare")
      ->check(CLI::IsMember({"Casual", "Easy", "Normal", "Hard", "Nightmare"}));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << cli.help();
    exitCode = 0;
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    std::cerr << "horror: " << e.what() << "\n\n" << cli.help();
    exitCode = 2;
    return std::nullopt;
  }
  exitCode = 0;
  return o;
}

}  // namespace app
