#pragma once
// The command line of `horror`.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  std::string scene;        // empty: the game's first scene
  bool pc = false;          // --pc: the keyboard-and-mouse game, from its "MainMenu"
  long long frames = -1;    // -1: until the game quits
  std::uint64_t seed = 0x5eed;
  std::string dataDir;      // empty: the user's data folder
  std::string script;       // --script FILE: run this script against the game, then exit
  std::string dumpScene;    // --dump-scene NAME: print the scene NAME as loaded, then exit
  std::string screenshots;  // --screenshots DIR: save pictures of the run's moments into DIR
  // --autoplay: the bot plays the whole road from the menu (or, with --scene LEVEL, that level
  // alone), then exit
  bool autoplay = false;
  std::string difficulty;  // --difficulty: a Difficulty member; empty: Casual on the road, Normal in a level
  std::string level = "Mansion";    // --level: the road's level (a Level member)
  bool levelGiven = false;          // --level was on the command line
  std::string enemy = "Krasue";     // --enemy: the monster (an Enemy member): the road's, or the --scene level's
  std::string mode = "STANDARD";    // --mode: the road's mode (a Mode member)
  std::string view;                 // --view: "fps" or "third"; empty: as chosen in the menu
  bool fromMap = false;             // --from-map: the road chooses its level on the menu's map
};

// Parses argv. On --help prints the usage and returns exit code 0 in `exitCode`; on an unknown
// flag or a bad value (an empty name or folder, a number with a sign, a fraction or past its type)
// prints the error and the usage to stderr and sets exit code 2. A --scene that is not there ends
// the run with exit code 1.
// --script and --dump-scene exit with 0 when they succeed and 1 when the script or scene fails;
// --autoplay exits with 0 on an escape and 1 otherwise.
std::optional<Options> parseOptions(int argc, char** argv, int& exitCode);

}  // namespace app
