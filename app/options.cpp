/*
 * Turns the command line into an Options value, or into an exit code when the run should end at
 * once. Each flag is bound to a member of one Options object, so a member keeps its default when
 * its flag is absent. Validators attached to the flags refuse bad values during the parse, and the
 * catch blocks turn help and errors into output and an exit code.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "core/enums.h"

namespace app {
namespace {

template <class E>
std::vector<std::string> memberNames() {
  // The accepted words come from the enum's own name table, so a member added there is accepted
  // without a change here.
  std::vector<std::string> names;
  for (auto& [name, value] : game::enumNames<E>()) names.emplace_back(name);
  return names;
}

// A name, path or folder: the empty text would silently mean "the default" (the whole road, the
// user's data folder), which is not what was asked for.
const CLI::Validator kNotEmpty(
    [](std::string& text) { return text.empty() ? std::string("must not be empty") : std::string(); }, "TEXT");

// A whole number from 0 to `max`, read strictly: a sign, a fraction, an exponent or a value past
// `max` is refused (a seed of -1 would wrap, one of 2^64 saturate), with a short message.
template <class T>
CLI::Validator wholeNumber(T max = std::numeric_limits<T>::max()) {
  // max is captured by value because the validator runs later, during the parse, when this call
  // has returned.
  return CLI::Validator(
      [max](std::string& text) -> std::string {
        T value{};
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars stops at the first character it cannot use, so the end test catches trailing
        // text: "1.5" reads 1 and stops at the point. Overflow shows in ec. The minus test is
        // needed for signed types, which would otherwise read -1 as a number.
        if (text.empty() || text[0] == '-' || ec != std::errc() || end != text.data() + text.size() || value > max)
          return "\"" + text + "\" is not a whole number from 0 to " + std::to_string(max);
        // An empty string tells CLI11 that the value is accepted.
        return {};
      },
      "UINT");
}

}  // namespace

std::optional<Options> parseOptions(int argc, char** argv, int& exitCode) {
  Options o;
  CLI::App cli{"horror: a first-person horror game"};
  cli.add_flag("--headless", o.headless, "Run without a window, with a fixed frame step");
  cli.add_option("--scene", o.scene, "Start in the named scene")->check(kNotEmpty);
  cli.add_flag("--pc", o.pc, "Play the keyboard-and-mouse game: start in its main menu \"MainMenu\"");
  // Since -1 cannot be typed, a negative o.frames later means that the flag was absent; 0 is a
  // valid count.
  cli.add_option("--frames", o.frames, "Stop after this many frames")->check(wholeNumber<long long>());
  cli.add_option("--seed", o.seed, "Seed of the game's random source")->check(wholeNumber<std::uint64_t>());
  cli.add_option("--data-dir", o.dataDir, "Folder for preferences and save files")->check(kNotEmpty);
  cli.add_option("--script", o.script, "Run a script of commands against the game (see the README), then exit")
      ->check(CLI::ExistingFile);
  cli.add_option("--dump-scene", o.dumpScene, "Load the named scene, print it as a scene file and exit")->check(kNotEmpty);
  cli.add_option("--screenshots", o.screenshots, "Save a picture of each scene start and of the run's moments into this folder")
      ->check(kNotEmpty);
  cli.add_flag("--autoplay", o.autoplay,
               "Let the bot play the whole road from the menu and back (or, with --scene, that level alone) and report the run");
  // The match is exact, letter case included, and the empty text is not in the list, so an empty
  // o.difficulty means no flag was given.
  cli.add_option("--difficulty", o.difficulty, "Difficulty of the run: Casual, Easy, Normal, Hard or Nightmare")
      ->check(CLI::IsMember({"Casual", "Easy", "Normal", "Hard", "Nightmare"}));
  // The option is kept for its count after the parse: "--level Mansion" and no flag at all leave
  // the same text in o.level.
  CLI::Option* level = cli.add_option("--level", o.level, "The road's level, chosen in the menu (default Mansion)")
                           ->check(CLI::IsMember(memberNames<game::Level>()));
  cli.add_option("--enemy", o.enemy, "The monster: the road's, chosen in the menu, or the one a --scene level meets (default Krasue)")
      ->check(CLI::IsMember(memberNames<game::Enemy>()));
  cli.add_option("--mode", o.mode, "The road's mode, chosen in the menu (default STANDARD)")
      ->check(CLI::IsMember(memberNames<game::Mode>()));
  cli.add_option("--view", o.view, "Camera view of the levels: fps or third (the road sets it with the menu's view button)")
      ->check(CLI::IsMember({"fps", "third"}));
  cli.add_flag("--from-map", o.fromMap, "The road chooses its level by the level's pin on the menu's map instead of the list");
  try {
    cli.parse(argc, argv);
    o.levelGiven = level->count() > 0;
  } catch (const CLI::CallForHelp&) {
    // CallForHelp derives from ParseError, so it has to be caught first; in the other order --help
    // would print to stderr with code 2.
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
