#pragma once
// The menu's map of the levels: pins standing on the map, the level's detail panel they open,
// and the switch between the menu's main page and the map's pages.
//
// MapClick (a pin): a tap on its collider opens the level in the selection window: the selection
// follows the picture (ChooseLevelManager::onepicture), the detail panel `ddd` shows with the
// pin's level (`Levelname`) and picture number (`noid`), the window `menu` and `buttons` show and
// the list `ALLmenu` hides. A pin marked `only` opens the full lists instead (the picture form off,
// `ALLmenu` shown, `ddd` hidden).
//
// newLevel (the detail panel), every frame while it shows:
//   1. the game clock: `pauseeee` 0 holds the time scale at 0; when it turns 1 (OPauseOFF), the
//      panel closes or Play is pressed, a clock the panel held runs again at 1. A panel that never
//      held the clock leaves the time scale alone, so "run" does not overrule anyone else's pause.
//   2. `map` shows picture `noid` of `mapss` (1 the first); `locked` (the padlock) shows exactly
//      while `Mapid` is 0.
//   3. `Mapid` becomes the map number of `nameee` when the level is owned (table in level_map.cpp,
//      the same map numbers as the after-game scene's), else 0, so a pin for a level not owned
//      never inherits the number of the pin tapped before it. A level whose scene the build does
//      not contain is not owned, and the panel then shows `notice`.
//   4. with an owned level chosen, the level of `nameee` goes to GameState::currentLevel and
//      GameState::chosenLevel.
// Panel start: with the preference "allDonePrize" = 1 (the tasks' grand prize taken) the prize
// objects `Prizeeee` show 0.1 s later; the wait is in real seconds, so a held clock cannot keep
// them hidden. Play: returnToMenu = false, the clock runs again, then "PostGameAd" (by its path)
// starts the level; with the custom Krasue chosen the map goes back to the main page, the menu's
// windows close and the custom Krasue window opens instead. Play does nothing while no owned
// level is chosen. nullme() empties the panel (the close button). When the panel hides, the
// selection goes back to the lists' form.
//
// NewMenu: change(t) shows page `Menu[t]`, hides the main page `Main` and shows the back button
// `bac`; back() hides every page, shows `Main` and hides `bac`.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "meta/choose_level.h"

namespace engine {
class Animator;
class Button;
class Image;
class Sprite;
}  // namespace engine

namespace game {

class StoreManager;

class newLevel : public LevelDetailChoice {
 public:
  engine::Ref<engine::Button> playButton;
  engine::Ref<engine::Image> map;
  std::vector<std::shared_ptr<engine::Sprite>> mapss;
  engine::Ref<engine::Object> locked;
  int allDonePrize = 0;
  std::vector<engine::Ref<engine::Object>> Prizeeee;
  int noid = 1;
  int pauseeee = 1;
  engine::Ref<engine::Object> store;  // carries the StoreManager
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Image> playButtonBackground;
  engine::Ref<engine::Object> notice;  // "not in this version", for a level the build lacks

  // The map number of an owned level (0: not owned, or a name outside the table).
  static int MapNumber(const std::string& name);

  void Play() override;
  void nullme();
  void OPauseON() { pauseeee = 0; }
  void OPauseOFF() { pauseeee = 1; }
  void uimap();
  void IsLevelUnlocked(const std::string& name);
  void SetPlayButton();
  void SetLevel();
  void PlayAvailable();
  void PlayUnavailable();
  bool holdsClock() const { return holdsClock_; }

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;
  void onDisable() override;

 private:
  engine::Routine revealPrizes();
  void releaseClock();
  StoreManager* Store() const;
  bool holdsClock_ = false;
};

class MapClick : public engine::Component {
 public:
  engine::Ref<engine::Object> NEW;  // carries the detail panel
  std::string Levelname;
  engine::Ref<engine::Object> menu, ALLmenu, ddd, buttons;
  int noid = 1;
  bool only = false;
  engine::Ref<engine::Object> menustore;  // carries the ChooseLevelManager

  void Tap();

  void fields(engine::Fields& f) override;
  void onPointerDown() override { Tap(); }
};

class NewMenu : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Object>> Menu;
  engine::Ref<engine::Object> Main;
  engine::Ref<engine::Object> bac;

  void change(int t);
  void back();

  void fields(engine::Fields& f) override;
};

}  // namespace game
