#pragma once
// When the player earns an achievement (reported to the game services, engine/services/
// game_services.h).
//
// AchievementsInGame listens to the level's bus (nothing at all against the Sandbox monster):
// each potion effect seen unlocks its own achievement and counts a potion (the level's 10th, 30th
// and 50th unlock three more); a death adds 10 to the preference "Persistent" up to 100 (reported
// as the persistent achievement's progress in percent), and reaching 100 (the 10th death, over any
// number of levels) unlocks it; all Varnels collected, the dog's first meat of the level, the
// secret room's portraits and the near miss unlock theirs; the 23rd map fragment of the level unlocks the explorer; a chase marks
// the run as chased.
//
// AchievementsWin runs on the score screen: an escape without the monster sight (not endless, not
// Sandbox), the double-enemy board and achievement, and for the standard, Halloween and pixel
// modes the difficulty's achievement of the level and its best-time board; a time board takes
// only escapes over 10 s, and one under 10 minutes (at most 599 999 ms) unlocks the fast escape.
// In Halloween mode the reward multiplier unlocks at 2, 5 and 10.
#include <string>
#include <vector>

#include "core/enums.h"
#include "engine/scene/object.h"

namespace game {

class AchievementsInGame : public engine::Component {
 public:
  static inline std::string ACHIEVEMENT_ALLVARNELS = "achievement_all_varnels";
  static inline std::string ACHIEVEMENT_PERSISTENT = "achievement_persistent";
  static inline std::string ACHIEVEMENT_EXTRA_VARNELS = "achievement_extra_varnels";
  static inline std::string ACHIEVEMENT_SPRINT_EFFECT = "achievement_sprint_effect";
  static inline std::string ACHIEVEMENT_CLOAK_EFFECT = "achievement_cloak_effect";
  static inline std::string ACHIEVEMENT_MONEY_BAGS_VISION = "achievement_money_bags_vision";
  static inline std::string ACHIEVEMENT_ALL_POTIONS = "achievement_all_potions";
  static inline std::string ACHIEVEMENT_10_POTIONS = "achievement_10_potions";
  static inline std::string ACHIEVEMENT_30_POTIONS = "achievement_30_potions";
  static inline std::string ACHIEVEMENT_50_POTIONS = "achievement_50_potions";
  static inline std::string ACHIEVEMENT_GOOD_BOY = "achievement_good_boy";
  static inline std::string ACHIEVEMENT_SO_CLOSE = "achievement_so_close";
  static inline std::string ACHIEVEMENT_EXPLORER = "achievement_explorer";
  static inline std::string ACHIEVEMENT_SECRET_ROOM = "achievement_secret_room";

  bool extraVarnels = false, sprint = false, moneyBags = false, cloak = false;
  int potionsCounter = 0;
  std::string sceneName;
  bool alreadyHasGoodBoy = false;
  int counter = 0;
  Difficulty achievLevel = Difficulty::Normal;

  static void UnlockAchievement(const std::string& achievementid);

  void ExtraVarnelsEffectAchievement();
  void SprintEffectAchievement(bool on);
  void MoneyBagsVisionEffectAchievement(bool on);
  void CloakEffectAchievement(bool on);
  void AchievementPersistent();
  void AchievementAllVarnels();
  void AchievementGoodBoy();
  void AchievementShhh(bool on);
  void AchievementExplorer();
  void AchievementSecretRoom();
  void AchievementSoClose();

  void onStart() override;

 private:
  void CheckIfMadeAllPotions();
};

class AchievementsWin : public engine::Component {
 public:
  static std::string DifficultyWord(Difficulty d);  // "NEWBIE", "EASY", "NORMAL", "HARD", "NIGHTMARE"
  static std::string ACHIEVEMENT_FAST, ACHIEVEMENT_WITHOUTVARNELS, ACHIEVEMENT_DOUBLE_ENEMY, ACHIEVEMENT_SHHH;
  static std::string HALLOWEEN_MULTIPLIERS_1, HALLOWEEN_MULTIPLIERS_5, HALLOWEEN_MULTIPLIERS_10;
  static std::string LEADERBOARD_ENDLESS;
  int potionsCounter = 0;

  void SubmitScoreToLeadboard(const std::string& leadName);
  void AchievementFast(long long t);
  void DoubleEnemyScore();
  void Halloween();
  void EndlessModeScore() {}
  void AchievementWithoutVarnels();

  void onStart() override;
};

// Every achievement of the game, in the order the achievements window lists them: the level's,
// then each difficulty's of the Mansion and of the Hospital, then the score screen's others.
std::vector<std::string> AchievementIds();

}  // namespace game
