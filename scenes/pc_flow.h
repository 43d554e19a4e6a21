#pragma once
// The keyboard-and-mouse game's scene flow: its main menu "MainMenu", its loading screen
// "PcLoading" (a screen of its own, apart from the phone game's "Loading") and the levels between.
//
//   MainMenu --LoadScene(level) / ContinueGame()--> PcLoading --key--> level
//   level --GameFinish trigger--> PcLoading --key--> next level
//   level --pause menu: MainMenu()--> MainMenu
//
// LoadLevel::levelName carries the level to load from a menu button or a finish trigger into the
// loading screen. The continue point is the preference "lastLevel", written when the player goes
// back to the menu or quits from a level (MainMenu(), ApplicationExitSave()), and never blanked:
// leaving while no level was chosen keeps the stored one.
//
// The loading screen loads levelName in the background with activation held from the start and
// lets the level show only when its key (Space) goes down, however long ago the load finished. A
// level name that is empty or names no scene is logged and the player goes back to "MainMenu".
//
// Preferences: "startButton" (int, 1 once Continue is unlocked), "lastLevel" (string).
#include <string>

#include "engine/input/key_code.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace engine {
class Button;
class SceneLoad;
}  // namespace engine

namespace game {

inline constexpr const char* kPcMainMenuScene = "MainMenu";
inline constexpr const char* kPcLoadingScene = "PcLoading";

class LoadLevel : public engine::Component {
 public:
  static inline std::string levelName;  // the scene the loading screen loads next
  std::string level;                    // scene data; not read by the buttons

  void LoadScene(std::string level);
  // Loads the stored continue point ("lastLevel").
  void ContinueGame();
  // Time runs again; the level being played becomes the continue point; back to the menu.
  void MainMenu();
  void ApplicationExitSave();
  void ApplicationExit();

  void fields(engine::Fields& f) override;
};

// Stores levelName as "lastLevel" when it names a level (never writes it empty).
void StoreLastLevel();

class GameFinish : public engine::Component {
 public:
  std::string level;  // the scene that follows
  void fields(engine::Fields& f) override;
  void onTriggerEnter(engine::Collider& other) override;
};

class GameLoading : public engine::Component {
 public:
  engine::KeyCode _keyCode = engine::KeyCode::Space;
  engine::Ref<engine::Object> loadingInfo;  // the prompt to press the key
  engine::Ref<engine::Object> loadingIcon;
  std::shared_ptr<engine::SceneLoad> async;

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;

 private:
  engine::Routine Load();
  bool back_ = false;
};

class GamePauseMenu : public engine::Component {
 public:
  static inline bool IsPaused = false;  // never reads true: nothing in the game asks it
  engine::Ref<engine::Object> pauseMenuUi;

  // Escape pauses (again and again: it never resumes); this button resumes.
  void ResumeGame();
  void fields(engine::Fields& f) override;
  void onUpdate() override;
};

class ContinueGame : public engine::Component {
 public:
  engine::Ref<engine::Button> startButton;
  // Unlocks Continue for the next visits of the menu.
  void HiddenButton();
  void fields(engine::Fields& f) override;
  void onStart() override;
};

}  // namespace game
