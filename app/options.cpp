#include "app/options.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <string>
#include <vector>

#include "core/enums.h"

namespace app {
namespace {

template <class E>
std::vector<std::string> memberNames() {
  std::vector<std::string> names;
  for (auto& [name, value] : game::enumNames<E>()) names.emplace_back(name);
  return names;
}

}  // namespace

std::optional<Options> parseOptions(int argc, char** argv, int& exitCode) {
  Options o;
  CLI::App cli{"horror: a first-person horror game"};
  cli.add_flag("--headless", o.headless, "Run without a window, with a fixed frame step");
  cli.add_option("--scene", o.scene, "Start in the named scene");
  cli.add_flag("--pc", o.pc, "Play the keyboard-and-mouse game: start in its main menu \"MainMenu\"");
  cli.add_option("--frames", o.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
  cli.add_option("--seed", o.seed, "Seed of the game's random source");
  cli.add_option("--data-dir", o.dataDir, "Folder for preferences and save files");
  cli.add_option("--script", o.script, "Run a script of commands against the game (see the README), then exit")
      ->check(CLI::ExistingFile);
  cli.add_option("--dump-scene", o.dumpScene, "Load the named scene, print it as a scene file and exit");
  cli.add_option("--screenshots", o.screenshots, "Save a picture of each scene start and of the run's moments into this folder");
  cli.add_flag("--autoplay", o.autoplay,
               "Let the bot play the whole road from the menu and back (or, with --scene, that level alone) and report the run");
  cli.add_option("--difficulty", o.difficulty, "Difficulty of the run: Casual, Easy, Normal, Hard or Nightmare")
      ->check(CLI::IsMember({"Casual", "Easy", "Normal", "Hard", "Nightmare"}));
  cli.add_option("--level", o.level, "The road's level, chosen in the menu (default Mansion)")
      ->check(CLI::IsMember(memberNames<game::Level>()));
  cli.add_option("--enemy", o.enemy, "The road's monster, chosen in the menu (default Krasue)")
      ->check(CLI::IsMember(memberNames<game::Enemy>()));
  cli.add_option("--mode", o.mode, "The road's mode, chosen in the menu (default STANDARD)")
      ->check(CLI::IsMember(memberNames<game::Mode>()));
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
