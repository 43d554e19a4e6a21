/*
 * Keeps two player options in front of PlayerPrefz and can put the whole record back to its
 * starting values. A getter goes to the store only while its optional is empty, and a setter
 * writes through to the store and fills the optional. Resetting empties both optionals, so the
 * next getter picks up the stored value again.
 */
#include "core/game_state.h"

#include "core/player_prefz.h"

namespace game {

bool GameState::DynamicJoystickEnabled() {
  // Tests whether a value is held, not the value itself, so a cached false is not loaded again.
  if (!dynamicJoystickEnabled) dynamicJoystickEnabled = PlayerPrefz::GetBool("dynamicJoystickEnabled", false);
  return *dynamicJoystickEnabled;
}

void GameState::SetDynamicJoystickEnabled(bool value) {
  PlayerPrefz::SetBool("dynamicJoystickEnabled", value);
  dynamicJoystickEnabled = value;
}

bool GameState::TutorialFinished() {
  if (!tutorialFinished) tutorialFinished = PlayerPrefz::GetBool("TUTORIAL_FINISHED", false);
  return *tutorialFinished;
}

void GameState::SetTutorialFinished(bool value) {
  PlayerPrefz::SetBool("TUTORIAL_FINISHED", value);
  tutorialFinished = value;
}

void GameState::ResetToProcessStart() {
  // These assignments repeat the initializers in the header: a default changed there, or a field
  // added, has to be carried over here.
  currentMode = Mode::STANDARD;
  wasChased = false;
  mkmkmkmkm = cam::fps;
  chchchc = charcter::male;
  currentDifficulty = Difficulty::Normal;
  currentEnemy = Enemy::Krasue;
  currentLevel = Level::Mansion;
  chosenLevel = Level2::Mansion;
  collectedBags = 0;
  halloweenMultiplier = 1;
  lastWinDay.reset();
  musicVolume.reset();
  newsound = 0.5f;
  sensitivity.reset();
  socialNetworksEnabled.reset();
  brightness.reset();
  dynamicJoystickEnabled.reset();
  tutorialFinished.reset();
  levelTime = 0;
  levelFinished = false;
  varnelsUsed = false;
  nextVideoDate.clear();
  charlieUnlocked.reset();
  hospitalUnlocked.reset();
  noAds.reset();
  endlessUnlocked.reset();
  trickOrTreatUnlocked.reset();
  doubleEnemyUnlocked.reset();
  dogUnlocked.reset();
  openStoreOnMenu = false;
  playingFirstTime = false;
  playCounter = 0;
  quitFromPause = false;
  returnToMenu = false;
  fffffffff.reset();
  collectedVarnels = 0;
}

}  // namespace game
