#pragma once
// The pause state of a level.
//
// PauseManager (scene singleton) owns it: the pause menu, the time scale, the player's pause,
// the INPUT_ON / INPUT_OFF messages, pausing when the app loses focus, the HUD canvas's sorting
// order in third-person runs, and leaving the level. Every in-level window (journal, story
// popups, monster sight, the revive window, ...) pauses through PauseOn / PauseOff; `isPaused` is
// the flag the rest of the level reads to ignore input while paused.
//
// `pauseeee` alone drives the time scale, applied every frame: 0 freezes, 1 runs. It is 0 when
// the manager is made, so a level's first frame runs frozen; during the first second of game time
// the menu cannot stay open (HideMenu runs every frame, posting INPUT_ON each time).
//
// PauseHandler bridges the first-person pieces' pause value to the game: the handler's
// PauseWrapper value is answered by it, and a write sets the handler's Pause, posts PAUSE(v) and
// mutes (v true) or unmutes every sound of the sound-group manager.
//
// The pause chain: PauseOn -> PauseWrapper = true -> Pause = true (the player stands still),
// PAUSE(true) (the HUD hiders hide their buttons), everything muted; INPUT_OFF makes the touch
// controls inert and stops tap interaction. PauseOff undoes each step with false and INPUT_ON.
//
// Scene fields: PauseManager "pauseMenu" (the pause menu's canvas, enabled while it is open);
// PauseHandler "m_Player" (the player event handler; found by type when left empty).
#include "core/custom_singleton.h"
#include "engine/input/player_events.h"
#include "engine/scene/handle.h"
#include "engine/scene/routine.h"
#include "engine/ui/canvas.h"

namespace game {

class DeadPoint;

class PauseManager : public CustomSingleton<PauseManager> {
 public:
  engine::Ref<engine::Canvas> pauseMenu;
  bool isOpen = false;                                   // the pause menu is open
  engine::Ref<engine::PlayerEventHandler> playerHandler;  // refreshed every frame
  bool isPaused = false;
  engine::Ref<engine::Canvas> can;  // the canvas of the HUD object tagged "ui"
  int onlythismap2 = 1;             // 1 until one second of game time after the scene started
  int pauseeee = 0;                 // time-scale request: 0 frozen, 1 running

  // The pause button: the HUD canvas order 3 and HideMenu when the menu is open, else order 0
  // and ShowMenu.
  void Toggle();
  // Opens the menu and pauses (also on focus loss); the screen may sleep meanwhile.
  void ShowMenu();
  // Closes the menu and unpauses; the screen never sleeps.
  void HideMenu();
  // Pauses without the menu: pauseeee 0, isPaused, INPUT_OFF, then PauseWrapper = true.
  // `showBanner` is not used.
  void PauseOn(bool showBanner);
  // pauseeee 1, isPaused false, PauseWrapper = false, then INPUT_ON.
  void PauseOff();
  bool IsPaused() const { return isPaused; }
  bool IsPauseMenuOpen() const { return isOpen; }
  // The menu's quit button: unpauses, records GameState::levelTime, sets quitFromPause and
  // returnToMenu and loads "PostGameAd".
  void QuitToMenu();
  void QuitToMenutest();  // loads "MenuLoader"
  // Leaves the level for the open world through the after-game scene (by its asset path);
  // returnToMenu is left as it is.
  void LOADOPENW();

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;
  void onAppFocus(bool focused) override;
  void onAppPause(bool paused) override;
  void onDestroy() override;

 private:
  engine::Routine EndFirstSecond();
  void setHudOrder(int order);
  engine::Ref<DeadPoint> deadPoint_;  // the scene's third-person switch, if it has one
};

class PauseHandler : public engine::Component, public engine::PauseValueHandler {
 public:
  engine::Ref<engine::PlayerEventHandler> m_Player;

  bool readPauseWrapper() override;
  void writePauseWrapper(bool value) override;

  void fields(engine::Fields& f) override;
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
};

}  // namespace game
