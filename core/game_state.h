#pragma once
// GameState: the one process-wide record of the running game. It outlives every scene and is, with
// the preference stores and save files, the only way scenes hand information to each other: the
// menus write the player's choices, the level writes what the run produced, the end screens read it.
//
// Fields are read and written directly. Optional fields are caches of stored values: empty means
// "not loaded yet"; the first reader loads the value from its store and sets the cache, writers set
// the cache and store the preference too (each owning part of the game does both). newsound starts
// with a value, so its load-when-empty step never runs in a fresh process. musicVolume starts
// empty: the first reader loads the player's stored volume, 0.3 when none was ever stored (the
// volume a fresh install has always started with).
//
// Only the main thread touches GameState. Nothing here is saved as a whole; the level start resets
// the per-run counts (collectedVarnels, levelFinished, varnelsUsed, levelTime; the money-bag
// objective resets collectedBags), nothing else is reset between runs.
#include <optional>
#include <string>

#include "core/enums.h"

namespace game {

struct GameState {
  // ---- Choices made in the menus ----
  static inline Mode currentMode = Mode::STANDARD;
  static inline cam mkmkmkmkm = cam::fps;  // camera view; first-person camera effects only when fps
  static inline charcter chchchc = charcter::male;  // player character model
  static inline Difficulty currentDifficulty = Difficulty::Normal;
  static inline Enemy currentEnemy = Enemy::Krasue;
  static inline Level currentLevel = Level::Mansion;  // level to load / being played
  // Level picked in the level menu; stays when currentLevel is switched later (for example when a
  // Mansion win continues to the Hospital).
  static inline Level2 chosenLevel = Level2::Mansion;

  // ---- The running level ----
  static inline int collectedBags = 0;
  static inline int halloweenMultiplier = 1;  // reward multiplier of the HALLOWEEN mode

  // ---- Cached settings ----
  static inline std::optional<int> lastWinDay;            // preference "LAST_WIN_DAY" (day of the year)
  static inline std::optional<float> musicVolume;         // preference "musicVolume"
  static inline std::optional<float> newsound = 0.5f;     // sound-effects volume of the settings screen
  static inline std::optional<float> sensitivity;         // preference "sensitivity"
  static inline std::optional<bool> socialNetworksEnabled;  // preference "SOCIAL_NETWORKS"
  static inline std::optional<float> brightness;          // preference "brightness"

  // ---- Results of the run ----
  static inline float levelTime = 0;  // seconds since the level loaded, taken when the run ended
  static inline bool levelFinished = false;  // the exit was reached in this run
  static inline bool wasChased = false;      // a chase started in this run
  static inline bool varnelsUsed = false;    // the monster-sight ability was used in this run
  // Earliest date and time of the next rewarded video; empty = available now.
  static inline std::string nextVideoDate;

  // ---- Unlock flags (loaded by EncryptedValuesManager) ----
  static inline std::optional<bool> charlieUnlocked;
  static inline std::optional<bool> hospitalUnlocked;
  static inline std::optional<bool> noAds;
  static inline std::optional<bool> endlessUnlocked;
  static inline std::optional<bool> trickOrTreatUnlocked;
  static inline std::optional<bool> doubleEnemyUnlocked;
  static inline std::optional<bool> dogUnlocked;

  // ---- Decisions carried from one scene to the next ----
  static inline bool openStoreOnMenu = false;  // open the store window when the menu next starts
  static inline bool playingFirstTime = false;  // first run of the app (false until loaded)
  static inline int playCounter = 0;            // level starts on this device
  static inline bool quitFromPause = false;     // the last run was left through the pause menu
  // Where the after-game scene goes next: true = the menu, false = the level loading scene.
  static inline bool returnToMenu = false;
  static inline std::optional<bool> fffffffff;  // FOREST level unlocked
  static inline int collectedVarnels = 0;       // varnels collected in this run

  // The dynamic-joystick option: read loads PlayerPrefz "dynamicJoystickEnabled" (default false)
  // once and caches it; write stores the preference, then sets the cache.
  static bool DynamicJoystickEnabled();
  static void SetDynamicJoystickEnabled(bool value);
  // The tutorial-finished flag, the same way over "TUTORIAL_FINISHED".
  static bool TutorialFinished();
  static void SetTutorialFinished(bool value);

  // Puts every field back to its value at process start (what a restart of the game does to
  // this record); the preference stores are untouched.
  static void ResetToProcessStart();

 private:
  static inline std::optional<bool> dynamicJoystickEnabled;
  static inline std::optional<bool> tutorialFinished;
};

}  // namespace game
