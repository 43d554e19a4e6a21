#pragma once
// The score screen of the scene "Win".
//
// When it starts (in this order): the lifetime bag total "BagsCollected" grows by the objective of
// the difficulty; the task flags of the finished game are written; the monster's portrait shows
// (Enemys[ffenemy - 1], nothing when that is outside the list); GameState::currentLevel becomes
// the Mansion, whose configuration every later step uses (the level played stays in
// chosenLevel, and play-again restarts the level played); "Level finished" goes to analytics;
// the background and portraits are set; the reward and the times are shown (rewards.h): the
// escape time and the best time of the difficulty (float seconds, default 9999, stored when
// beaten), or in ENDLESS the bags collected and the best count "ENDLESS_BEST_SCORE"; the coins are
// added to "COINS" (once per game) with the analytics event "Coins"; the first win ever unlocks
// the Hospital (obscured "HOSPITAL_LEVEL" = 1) and shows its panel.
//
// The first win of a day (local day of the year, "LAST_WIN_DAY") doubles the coins. The offer to
// double them again with a rewarded video shows only when the second ad network has one, which
// in this game it never has.
//
// ScoreDetails writes the details label (location, mode, difficulty) and every frame the map's
// display name of GameState::chosenLevel.
#include <string>
#include <vector>

#include "core/enums.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

namespace engine {
class Text;
}

namespace game {

class Score : public engine::Component {
 public:
  int totalCoins = 0;
  // The portrait index of the run's monster (set when the level starts).
  static inline int ffenemy = 0;
  engine::Ref<engine::Object> normalPanel, endlessPanel;
  engine::Ref<engine::Text> endlessScore, endlessBestScore, currentTime, bestTimeLabel;
  engine::Ref<engine::Object> doubleYourScore;
  float bestTime = 0;
  int baseReward = 0;
  int winMultiplier = 1;
  bool adRequested = false;
  bool coinsDoubled = false;
  int coinsEarned = 0;
  std::string sb;
  engine::Ref<engine::Object> mansionBackground, hospitalBackground, enemykrasue, enemyCharlie, enemyDog;
  engine::Ref<engine::Object> hospitalUnlockedPanel;
  std::vector<engine::Ref<engine::Object>> Enemys;
  int BagsCollected = 0;
  // The level played, before the score switched GameState::currentLevel to the Mansion.
  Level playedLevel = Level::Mansion;

  void PlayAgain();
  void BackToMenu();
  void GoToStore();
  void ContinueToHospital();
  void WatchAVideo();
  void OnDoubleCoinsAdResult(bool success);

  // "mm:ss" of the minutes and seconds of a duration (hours dropped).
  static std::string FormatTime(float seconds);
  // 2 on the first win of the local day (and records the day), else 1.
  int IsTheFirstWinOfTheDay();
  void SendLevelFinishedEvent();
  void collecting();
  void CHECKAHIV();
  void enemt();

  void fields(engine::Fields& f) override;
  void onStart() override;
};

class ScoreDetails : public engine::Component {
 public:
  engine::Ref<engine::Text> label;
  std::string len;  // not read
  engine::Ref<engine::Text> tex;

  // The map's display name of a level (nothing for a level without one).
  static const char* MapName(Level2 level);

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;
};

}  // namespace game
