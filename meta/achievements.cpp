/*
 * Turns events in a level and the result of a finished run into calls to the game services.
 * AchievementsInGame reacts to bus messages, counting where one event is not enough, and its
 * static UnlockAchievement also serves AchievementsWin. The two classes share no object: what the
 * score screen needs from the run comes through GameState, so mode, enemy, level, difficulty, time
 * and the varnelsUsed flag must be final before AchievementsWin::onStart runs. AchievementIds
 * lists the ids for display and has to spell them as the unlocking code does.
 */
#include "meta/achievements.h"

#include "core/game_state.h"
#include "core/message_bus.h"
#include "engine/platform/persistence.h"
#include "engine/services/game_services.h"

namespace game {

// These are defined here and not inline, so they are built during this file's static
// initialization; AchievementIds must not be called from another file's static initializer, which
// may run earlier.
std::string AchievementsWin::ACHIEVEMENT_FAST = "achievement_fast";
std::string AchievementsWin::ACHIEVEMENT_WITHOUTVARNELS = "achievement_without_varnels";
std::string AchievementsWin::ACHIEVEMENT_DOUBLE_ENEMY = "achievement_double_enemy";
std::string AchievementsWin::ACHIEVEMENT_SHHH = "achievement_shhh";
std::string AchievementsWin::HALLOWEEN_MULTIPLIERS_1 = "halloween_multipliers_1";
std::string AchievementsWin::HALLOWEEN_MULTIPLIERS_5 = "halloween_multipliers_5";
std::string AchievementsWin::HALLOWEEN_MULTIPLIERS_10 = "halloween_multipliers_10";
std::string AchievementsWin::LEADERBOARD_ENDLESS = "leaderboard_endless";

// Keeps no record of what was unlocked: a second potion of the same kind sends the same id again.
void AchievementsInGame::UnlockAchievement(const std::string& achievementid) {
  engine::GameServices::current().unlockAchievement(achievementid);
}

void AchievementsInGame::onStart() {
  // Without observers a Sandbox level also adds nothing to the death counter and never sets
  // GameState::wasChased.
  if (GameState::currentEnemy == Enemy::Sandbox) return;
  MessageBus::AddObserver(Messages::EXTRA_VARNELS_EFFECT, this, &AchievementsInGame::ExtraVarnelsEffectAchievement);
  MessageBus::AddObserver(Messages::SPRINT_EFFECT, this, &AchievementsInGame::SprintEffectAchievement);
  MessageBus::AddObserver(Messages::BAGS_VISION_EFFECT, this, &AchievementsInGame::MoneyBagsVisionEffectAchievement);
  MessageBus::AddObserver(Messages::CLOAK_EFFECT, this, &AchievementsInGame::CloakEffectAchievement);
  MessageBus::AddObserver(Messages::DEATH, this, &AchievementsInGame::AchievementPersistent);
  MessageBus::AddObserver(Messages::ALL_VARNELS_COLLECTED, this, &AchievementsInGame::AchievementAllVarnels);
  MessageBus::AddObserver(Messages::MEAT_CONSUMED, this, &AchievementsInGame::AchievementGoodBoy);
  MessageBus::AddObserver(Messages::CHASE, this, &AchievementsInGame::AchievementShhh);
  MessageBus::AddObserver(Messages::MAP_FRAGMENT_DISCOVERED, this, &AchievementsInGame::AchievementExplorer);
  MessageBus::AddObserver(Messages::PORTRAITS_MINIGAME_SOLVED, this, &AchievementsInGame::AchievementSecretRoom);
  MessageBus::AddObserver(Messages::ACHIEVEMENT_SO_CLOSE, this, &AchievementsInGame::AchievementSoClose);
}

// Counts effects, not different kinds: ten sprint potions reach the first step. Testing for
// equality sends each id once per component, as the count only rises.
void AchievementsInGame::CheckIfMadeAllPotions() {
  ++potionsCounter;
  if (potionsCounter == 10) UnlockAchievement(ACHIEVEMENT_10_POTIONS);
  if (potionsCounter == 30) UnlockAchievement(ACHIEVEMENT_30_POTIONS);
  if (potionsCounter == 50) UnlockAchievement(ACHIEVEMENT_50_POTIONS);
}

void AchievementsInGame::ExtraVarnelsEffectAchievement() {
  extraVarnels = true;
  CheckIfMadeAllPotions();
  UnlockAchievement(ACHIEVEMENT_EXTRA_VARNELS);
}
// The argument is not looked at, here or in the other two handlers that take one; each message
// counts as one potion.
void AchievementsInGame::SprintEffectAchievement(bool) {
  sprint = true;
  CheckIfMadeAllPotions();
  UnlockAchievement(ACHIEVEMENT_SPRINT_EFFECT);
}
void AchievementsInGame::MoneyBagsVisionEffectAchievement(bool) {
  moneyBags = true;
  CheckIfMadeAllPotions();
  UnlockAchievement(ACHIEVEMENT_MONEY_BAGS_VISION);
}
void AchievementsInGame::CloakEffectAchievement(bool) {
  cloak = true;
  CheckIfMadeAllPotions();
  UnlockAchievement(ACHIEVEMENT_CLOAK_EFFECT);
}

void AchievementsInGame::AchievementPersistent() {
  int persistent = engine::plainPrefs().getInt("Persistent", 0);
  // At 100 the counter is full, and later deaths neither write the preference nor report progress.
  if (persistent < 100) {
    persistent += 10;
    engine::plainPrefs().setInt("Persistent", persistent);
    // The counter is the achievement's progress: ten deaths are 100 %.
    engine::GameServices::current().reportProgress(ACHIEVEMENT_PERSISTENT, persistent);
    // Reached exactly, since the counter starts at 0 and moves in tens: the tenth death takes 90
    // to 100.
    if (persistent == 100) UnlockAchievement(ACHIEVEMENT_PERSISTENT);
  }
}

void AchievementsInGame::AchievementAllVarnels() { UnlockAchievement(ACHIEVEMENT_ALLVARNELS); }

void AchievementsInGame::AchievementGoodBoy() {
  if (alreadyHasGoodBoy) return;
  alreadyHasGoodBoy = true;
  UnlockAchievement(ACHIEVEMENT_GOOD_BOY);
}

// Unlocks nothing; it only leaves a mark in GameState, whatever the argument says.
void AchievementsInGame::AchievementShhh(bool) { GameState::wasChased = true; }

// The increment comes first, so the 23rd message unlocks and the 24th does not.
void AchievementsInGame::AchievementExplorer() {
  if (++counter == 23) UnlockAchievement(ACHIEVEMENT_EXPLORER);
}

void AchievementsInGame::AchievementSecretRoom() { UnlockAchievement(ACHIEVEMENT_SECRET_ROOM); }
void AchievementsInGame::AchievementSoClose() { UnlockAchievement(ACHIEVEMENT_SO_CLOSE); }

// ---- AchievementsWin ----

std::string AchievementsWin::DifficultyWord(Difficulty d) {
  // The words are parts of achievement and leaderboard ids, so changing one changes the ids built
  // from it. Casual reads "NEWBIE", unlike its enum name.
  switch (d) {
    case Difficulty::Casual: return "NEWBIE";
    case Difficulty::Easy: return "EASY";
    case Difficulty::Normal: return "NORMAL";
    case Difficulty::Hard: return "HARD";
    case Difficulty::Nightmare: return "NIGHTMARE";
  }
  return "NORMAL";
}

void AchievementsWin::onStart() {
  const Mode mode = GameState::currentMode;
  const Enemy enemy = GameState::currentEnemy;
  if (!GameState::varnelsUsed && mode != Mode::ENDLESS && enemy != Enemy::Sandbox) AchievementWithoutVarnels();
  // Stands before the return for endless mode, so the double-enemy score is sent in every mode.
  if (enemy == Enemy::Double) DoubleEnemyScore();
  if (mode == Mode::ENDLESS || enemy == Enemy::Sandbox) return;
  if (mode == Mode::STANDARD || mode == Mode::HALLOWEEN || mode == Mode::PIXEL) {
    // Any level other than the Mansion takes the Hospital suffix. Hard in the Hospital gives
    // ACHIEVEMENT_HARD_HOSPITAL and LEADERBOARD_BEST_TIME_HARD_HOSPITAL; Hard in the Mansion gives
    // ACHIEVEMENT_HARD.
    const std::string suffix = GameState::currentLevel == Level::Mansion ? "" : "_HOSPITAL";
    const std::string word = DifficultyWord(GameState::currentDifficulty);
    AchievementsInGame::UnlockAchievement("ACHIEVEMENT_" + word + suffix);
    SubmitScoreToLeadboard("LEADERBOARD_BEST_TIME_" + word + suffix);
    if (mode == Mode::HALLOWEEN) Halloween();
  }
}

void AchievementsWin::AchievementWithoutVarnels() { AchievementsInGame::UnlockAchievement(ACHIEVEMENT_WITHOUTVARNELS); }

void AchievementsWin::DoubleEnemyScore() {
  // The level comes before the difficulty here and the Mansion is spelled out, as in
  // LEADERBOARD_DOUBLE_ENEMY_MANSION_EASY.
  const std::string level = GameState::currentLevel == Level::Mansion ? "MANSION_" : "HOSPITAL_";
  SubmitScoreToLeadboard("LEADERBOARD_DOUBLE_ENEMY_" + level + DifficultyWord(GameState::currentDifficulty));
  // Does not depend on the time: an escape too short for the board still earns this one.
  AchievementsInGame::UnlockAchievement(ACHIEVEMENT_DOUBLE_ENEMY);
}

void AchievementsWin::SubmitScoreToLeadboard(const std::string& leadName) {
  // Exactly 10 s is refused too. The return also skips the fast-escape test below, so such a run
  // cannot earn that achievement.
  if (GameState::levelTime <= 10) return;
  // The cast drops the fraction of a millisecond: 599.9996 s becomes 599999 and still counts as
  // fast.
  const auto ms = static_cast<long long>(static_cast<double>(GameState::levelTime) * 1000.0);
  engine::GameServices::current().submitScore(leadName, ms, true);
  AchievementFast(ms);
}

// Expects milliseconds; 600000, a full ten minutes, is already too slow.
void AchievementsWin::AchievementFast(long long t) {
  if (t <= 599999) AchievementsInGame::UnlockAchievement(ACHIEVEMENT_FAST);
}

// The steps add up: a multiplier of 5 unlocks the first two ids, and 1 unlocks none. The id ending
// in 1 needs 2.
void AchievementsWin::Halloween() {
  const int m = GameState::halloweenMultiplier;
  if (m >= 2) AchievementsInGame::UnlockAchievement(HALLOWEEN_MULTIPLIERS_1);
  if (m >= 5) AchievementsInGame::UnlockAchievement(HALLOWEEN_MULTIPLIERS_5);
  if (m >= 10) AchievementsInGame::UnlockAchievement(HALLOWEEN_MULTIPLIERS_10);
}

std::vector<std::string> AchievementIds() {
  using A = AchievementsInGame;
  using W = AchievementsWin;
  std::vector<std::string> ids = {A::ACHIEVEMENT_ALLVARNELS,   A::ACHIEVEMENT_PERSISTENT,      A::ACHIEVEMENT_EXTRA_VARNELS,
                                  A::ACHIEVEMENT_SPRINT_EFFECT, A::ACHIEVEMENT_CLOAK_EFFECT,    A::ACHIEVEMENT_MONEY_BAGS_VISION,
                                  A::ACHIEVEMENT_ALL_POTIONS,   A::ACHIEVEMENT_10_POTIONS,      A::ACHIEVEMENT_30_POTIONS,
                                  A::ACHIEVEMENT_50_POTIONS,    A::ACHIEVEMENT_GOOD_BOY,        A::ACHIEVEMENT_SO_CLOSE,
                                  A::ACHIEVEMENT_EXPLORER,      A::ACHIEVEMENT_SECRET_ROOM};
  // The suffix is the outer loop, which keeps the five Mansion ids together ahead of the five
  // Hospital ones. The strings must match those AchievementsWin::onStart builds, or an entry would
  // name an achievement that is never unlocked.
  for (const char* suffix : {"", "_HOSPITAL"})
    for (Difficulty d : {Difficulty::Casual, Difficulty::Easy, Difficulty::Normal, Difficulty::Hard, Difficulty::Nightmare})
      ids.push_back("ACHIEVEMENT_" + W::DifficultyWord(d) + suffix);
  // Pointers to the static strings save a copy in the loop's list. LEADERBOARD_ENDLESS is left out
  // because it names a board. The result holds 14 + 10 + 7 = 31 ids.
  for (const std::string* id : {&W::ACHIEVEMENT_FAST, &W::ACHIEVEMENT_WITHOUTVARNELS, &W::ACHIEVEMENT_DOUBLE_ENEMY,
                                &W::ACHIEVEMENT_SHHH, &W::HALLOWEEN_MULTIPLIERS_1, &W::HALLOWEEN_MULTIPLIERS_5,
                                &W::HALLOWEEN_MULTIPLIERS_10})
    ids.push_back(*id);
  return ids;
}

}  // namespace game
