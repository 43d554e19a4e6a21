#pragma once
// The whole road for the autoplay bot: `horror --headless --autoplay` starts where the game starts,
// at the consent screen ("Consent"; a fresh install taps Agree, a returning one passes straight
// through), watches the intro of the first opening to its end in "PostUpdate", and in "Menu"
// looks round once (the options and their credits, the back key closing them, asking to quit and
// closing that, the streak, the map of the levels with the Mansion's detail panel), opens the
// selection list with Play (with `fromMap`, the map: the tab of the level's region and its pin
// choose the level), picks the
// level, monster, mode and difficulty through the selection list's own widgets (taps on the
// carousels' cells, swipes on the difficulty scroller), presses Play, passes "PostGameAd" and
// "Loading" (it taps to start once the interstitial is over), lets the level bot play, taps
// through "Outro", leaves "Win" (or "Over") with the button back to the menu and returns through
// "MenuLoader" to "Menu" (the Prison's plain door leads there at once: that is its escape). In the level it pauses once (5 s in) and resumes through the pause
// menu; when the monster kills it, it waits for the revive window and gives up, which leads back
// to the menu. Every press goes through the same input a player's finger does; the buttons are
// found by the operation they call, not by name.
//
// A locked choice of a monster the levels carry (Charlie, the Dog, the Double, the Witch, the paired
// hunters), of the Halloween mode, of the bundled map Map1 or of the School is played as by a
// player who bought it: the bot records the purchase the store would have made before it chooses;
// a locked Hospital as by a player who has won the Mansion. Any other locked choice ends the road
// at Play ("locked").
//
// The run reports the coin balance ("COINS") and the gems before and after, and the best escape
// time of the map and difficulty, so two runs in one data folder show what carried over:
//   road: Consent > PostUpdate > Menu > PostGameAd > Loading > Mansion > Outro > PostGameAd > Win > MenuLoader > Menu
//   road: escaped, coins 0 -> 12, gems 0 -> 0, best 00:47
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Input;
class Runtime;
class SceneManager;
}  // namespace engine

namespace app {

struct RoadOptions {
  std::string level = "Mansion";      // a Level member name
  std::string enemy = "Krasue";       // an Enemy member name
  std::string mode = "STANDARD";      // a Mode member name
  std::string difficulty = "Casual";  // a Difficulty member name
  std::string view;                   // "fps" or "third", set with the menu's view button; empty: as it is
  double gameSecondsLimit = 1800;     // the road is given up after this much game time
  std::string firstScene = "Consent"; // where the road starts
  bool fromMap = false;               // the level is chosen on the menu's map (its pin), not on the list
  // Asked for a picture of the moment (label) at the end of the frame: the options and the
  // credits on the menu's tour, the chosen monster's card ("monster-card"). May be empty.
  std::function<void(const std::string& label)> picture;
};

struct RoadResult {
  // "escaped" (back in the menu after a win), "lost" (back after a game over), "died" (the revive
  // window was given up), "locked" (Play was not available for the choice), "timeout", "no menu".
  std::string outcome = "timeout";
  int coinsBefore = 0;
  int coinsAfter = 0;
  int gemsBefore = 0, gemsAfter = 0;  // the gem balance ("/savedGame99949.gd")
  std::string best = "--:--";         // the best time of the map and difficulty after the run
  std::vector<std::string> scenes;  // the scenes passed, in order
  bool ok() const { return outcome == "escaped" || outcome == "lost"; }
  // The report: the scenes passed, then the outcome, the coins, the gems and the best time.
  std::string lines() const;
};

// Plays the road from the menu. `playLevel` is called before every frame spent in the level
// scene (the level bot's beforeFrame); `input` is the runtime's input (Input::of when null).
RoadResult runRoad(engine::Runtime& runtime, engine::SceneManager& scenes, engine::Input* input, const RoadOptions& options,
                   const std::function<void()>& playLevel);

}  // namespace app
