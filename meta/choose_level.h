#pragma once
// The menu's "choose level" window: a level, a monster, a mode and a difficulty, and Play.
//
// ChooseLevelManager (the menu scene's singleton) turns the ids the lists hand it into entry
// names (tables in choose_level.cpp), tests them against the unlocks (cached GameState flags and
// the store's owned flags) and writes unlocked choices into GameState. A locked choice is
// remembered by name (lastChosen*Name), blocks Play and leaves GameState at the last unlocked
// value. Ids outside the tables give "", which is always locked.
//
// When the menu starts the choice is reset to Mansion, Krasue, STANDARD, Normal; the level picked
// in the menu (GameState::chosenLevel) is reset with it, so the after-game scenes never route a
// default Mansion game by a level played earlier.
//
// Every frame Play is available or not: for the lists, when the last chosen level, mode and
// monster are all unlocked and not the sandbox monster in a mode other than STANDARD; on the
// level-select map (onepicture) the map's own choice replaces the level test. Available: button
// interactable, background white, idle animation on, padlock2 hidden; unavailable: the reverse
// with a grey background. Play sets GameState::returnToMenu = false and loads the after-game
// scene "PostGameAd" by its path, which starts the level.
//
// A level whose scene this build does not contain is locked whatever its unlock says: its cell
// shows the padlock and the notice "levelNotInThisBuild", and Play stays unavailable for it, so no
// choice leads to a missing scene.
//
// SetDifficulty is the dropdown form of the difficulty choice; PlayButton opens and closes the
// window's panel.
#include <optional>
#include <string>
#include <vector>

#include "core/custom_singleton.h"
#include "core/enums.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

namespace engine {
class Animator;
class Button;
class Image;
class PageScroller;
class Text;
}  // namespace engine

namespace game {

class StoreManager;

// What the selection reads of the level-select map's detail panel (the object `newlevel`; the
// panel itself is the map's): the map number of the owned level it shows (0: none or not owned)
// and that level's entry name. While the level is chosen on the map, Play is the panel's.
class LevelDetailChoice : public engine::Component {
 public:
  int Mapid = 0;
  std::string nameee;
  virtual void Play() = 0;
};

class ChooseLevelManager : public CustomSingleton<ChooseLevelManager> {
 public:
  engine::Ref<engine::Object> store;  // carries the StoreManager
  engine::Ref<engine::Object> chooseLevelWindow;
  engine::Ref<engine::Object> padlock2;
  engine::Ref<engine::Button> playButton;
  engine::Ref<engine::Image> playButtonBackground;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::PageScroller> difficultyScroll;
  engine::Ref<engine::Object> enemyScroll, modeScroll, levelScroll;  // not read
  std::string lastChosenModeName = "MODE_STANDARD";
  std::string lastChosenLevelName = "MANSION";
  std::string lastChosenEnemyName = "KRASUE";
  engine::Ref<engine::Object> difficultySelect;
  bool Dd = true;
  engine::Ref<engine::Object> newlevel;  // the level-select map's detail panel
  bool onepicture = false;

  void ShowChooseLevel();
  void SetDifficulty(int index);
  void SetMode(int modeID);
  void SetLevel(int levelID);
  void SetEnemy(int enemyID);

  bool IsModeUnlocked(const std::string& name) const;
  bool IsLevelUnlocked(const std::string& name) const;
  bool IsEnemyUnlocked(const std::string& name) const;
  static std::string GetModeByID(int id);
  static std::string GetLevelByID(int id);
  static std::string GetEnemyById(int id);
  // The level an entry name stands for; empty for a name outside the table ("SCHOOL" among them).
  static std::optional<Level> LevelOfEntry(const std::string& name);
  // Whether the build holds the level's scene (true when no scene manager runs, as in a bare test).
  static bool LevelBuilt(Level level);
  // The level's unlock against the cached flags and `store`'s owned flags (none: store flags read
  // as not owned), and its scene in the build.
  static bool LevelOwned(const std::string& name, const StoreManager* store);

  void PlayAvailable();
  void PlayUnavailable();
  // The map picture's form and the lists' form of the Play test.
  void SetPlayButton();
  void SetPlayButton2();
  void Play();
  void OpenStore();

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;

 private:
  StoreManager* Store() const;
  bool StoreFlag(int flag) const;
  LevelDetailChoice* Panel() const;
  void ApplyPlayState(bool available);
};

class SetDifficulty : public engine::Component {
 public:
  engine::Ref<engine::Object> dropdown;  // the dropdown widget's object
  engine::Ref<engine::Text> labelText;   // not read
  std::vector<std::string> options;      // the dropdown's option texts
  int value = 2;                         // the option shown

  void SetOptions();
  void ChangeDifficulty(int choice);
  static int EnumToInt(Difficulty d);
  static Difficulty IntToEnum(int i);

  void fields(engine::Fields& f) override;
  void onEnable() override;
};

class PlayButton : public engine::Component {
 public:
  engine::Ref<engine::Object> chooseLevelPanel;

  void ChooseLevel();
  void Cancel();

  void fields(engine::Fields& f) override;
};

}  // namespace game
