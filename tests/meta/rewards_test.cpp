// What the end screens pay, read from "COINS" after the real "Win" and "Over" scenes start.
#include <optional>

#include "core/game_state.h"
#include "engine/ui/text.h"
#include "meta/score.h"
#include "meta_fixture.h"

namespace game::test {
namespace {

// Sets up a finished game in GameState, loads an end scene and checks the coins it adds, along
// with the records, texts and events it leaves. finish does this for one game: it raises
// playCounter, loads the scene and returns the change in the balance. The pay is tied to that
// counter, so loading an end scene without raising it pays nothing more. The day's first win is
// remembered between calls, so the order of the finish calls within a test decides which win is
// doubled.
class RewardsTest : public MetaTest {
 protected:
  // Plays the end of one game: a new game is counted, the screen's scene starts.
  int finish(std::string_view scene) {
    // Raised before the load, because the end screen takes an unchanged counter for a game that is
    // already paid.
    ++GameState::playCounter;
    int before = coins();
    load(scene);
    return coins() - before;
  }
};

// One row is played as two wins in a row on the same day, the first with the remembered day wiped.
struct WinCase {
  const char* what;
  Difficulty difficulty;
  Mode mode;
  Enemy enemy;
  int collectedBags;
  int halloweenMultiplier;
  int firstWinOfDay;  // coins of the day's first win
  int laterWin;       // coins of a second win the same day
};

TEST_F(RewardsTest, AnEscapePaysByDifficultyModeAndMonsterAndDoublesTheDaysFirstWin) {
  const WinCase cases[] = {
      {"casual", Difficulty::Casual, Mode::STANDARD, Enemy::Krasue, 6, 1, 12, 6},
      {"easy", Difficulty::Easy, Mode::STANDARD, Enemy::Charlie, 12, 1, 24, 12},
      {"normal", Difficulty::Normal, Mode::STANDARD, Enemy::Krasue, 20, 1, 40, 20},
      {"hard", Difficulty::Hard, Mode::PIXEL, Enemy::Dog, 30, 1, 60, 30},
      {"nightmare", Difficulty::Nightmare, Mode::STANDARD, Enemy::Krasue, 30, 1, 60, 30},
      {"sandbox: half, never doubled", Difficulty::Hard, Mode::STANDARD, Enemy::Sandbox, 30, 1, 15, 15},
      {"endless: half the bags found", Difficulty::Normal, Mode::ENDLESS, Enemy::Krasue, 7, 1, 6, 3},
      {"endless with one bag: nothing", Difficulty::Normal, Mode::ENDLESS, Enemy::Krasue, 1, 1, 0, 0},
      {"halloween: times the pumpkins", Difficulty::Easy, Mode::HALLOWEEN, Enemy::Krasue, 12, 3, 72, 36},
  };
  for (const WinCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The last win's day is held both in the preferences and in GameState, so both are cleared to
    // make the next win a first one again.
    engine::plainPrefs().deleteKey("LAST_WIN_DAY");
    GameState::lastWinDay.reset();
    GameState::currentDifficulty = c.difficulty;
    GameState::currentMode = c.mode;
    GameState::currentEnemy = c.enemy;
    GameState::collectedBags = c.collectedBags;
    GameState::halloweenMultiplier = c.halloweenMultiplier;
    GameState::levelTime = 65.9f;
    EXPECT_EQ(finish("Win"), c.firstWinOfDay);
    GameState::currentLevel = Level::Mansion;
    EXPECT_EQ(finish("Win"), c.laterWin);
  }
  // 15 June is day 166 of a year without a leap day: 151 days up to the end of May, plus 15.
  EXPECT_EQ(engine::plainPrefs().getInt("LAST_WIN_DAY"), 166);
}

TEST_F(RewardsTest, TheNextDayIsAFirstWinAgain) {
  GameState::currentDifficulty = Difficulty::Normal;
  EXPECT_EQ(finish("Win"), 40);
  runtime.clock().setFixed(june15() + std::chrono::hours{24});
  EXPECT_EQ(finish("Win"), 40);
  // The win just before has already used up the new day's doubling, so this one pays the plain 20.
  EXPECT_EQ(finish("Win"), 20);
}

TEST_F(RewardsTest, TheScoreScreenShowsTheRunAndRecordsTheBestTime) {
  GameState::currentDifficulty = Difficulty::Normal;
  GameState::currentLevel = Level::FOREST;
  GameState::chosenLevel = Level2::FOREST;
  GameState::levelTime = 65.9f;
  finish("Win");
  // A FOREST run is kept under the Mansion's key, and the win screen also sets currentLevel to
  // Mansion, while the map name shown is "Graveyard".
  EXPECT_EQ(engine::plainPrefs().getFloat("MANSION_NORMAL_TIME", 0), 65.9f);
  EXPECT_EQ(engine::plainPrefs().getInt("BagsCollected"), 20);
  EXPECT_EQ(GameState::currentLevel, Level::Mansion);
  auto* details = runtime.find("Screen/Details")->getComponent<engine::Text>();
  EXPECT_EQ(details->text(), "Location:\nMode:Standard\nDifficultyLevel:DifficultyNormal");
  runtime.step();
  EXPECT_EQ(runtime.find("Screen/Map Name")->getComponent<engine::Text>()->text(), "Graveyard");
  EXPECT_TRUE(shown("Screen/Hospital Unlocked"));  // the first win of all
  EXPECT_EQ(engine::obscuredPrefs().getInt("HOSPITAL_LEVEL"), 1);

  const auto* finished = analytics->last("Level finished");
  ASSERT_TRUE(finished);
  EXPECT_EQ(std::get<std::string>(*finished->get("Reason")), "Win");
  EXPECT_EQ(std::get<std::string>(*finished->get("Level")), "Mansion");
  // The 65.9 seconds are cut to whole ones, not rounded to 66.
  EXPECT_EQ(std::get<int>(*finished->get("Game duration")), 65);

  // A slower run keeps the record; play-again restarts the level that was played.
  GameState::currentLevel = Level::FOREST;
  GameState::levelTime = 80;
  finish("Win");
  EXPECT_EQ(engine::plainPrefs().getFloat("MANSION_NORMAL_TIME", 0), 65.9f);
  EXPECT_EQ(runtime.find("Screen/Normal Panel/Best Time")->getComponent<engine::Text>()->text(),
            "YouEscapedInBestTime 01:05");
  stubScene("Loading");
  find<Score>()->PlayAgain();
  runtime.step();
  EXPECT_EQ(scenes.activeScene(), "Loading");
  // The win had turned currentLevel into Mansion, so PlayAgain must bring FOREST back itself.
  EXPECT_EQ(GameState::currentLevel, Level::FOREST);
}

TEST_F(RewardsTest, ALostGamePaysHalfTheBagsFound) {
  const std::pair<int, int> cases[] = {{5, 2}, {1, 0}, {0, 0}, {31, 15}};
  for (auto [bags, paid] : cases) {
    SCOPED_TRACE(bags);
    GameState::collectedBags = bags;
    // The events pile up over the rows, so each row compares with the count before it; a game that
    // pays 0 sends no "Coins" event.
    int events = analytics->count("Coins");
    EXPECT_EQ(finish("Over"), paid);
    EXPECT_EQ(analytics->count("Coins"), events + (paid > 0 ? 1 : 0));
  }
  GameState::currentMode = Mode::HALLOWEEN;
  finish("Over");
  EXPECT_TRUE(shown("Screen/Halloween Panel"));
  EXPECT_FALSE(shown("Screen/Normal Panel"));
}

TEST_F(RewardsTest, AGameIsPaidOnceWhateverScreenStartsAgain) {
  GameState::currentDifficulty = Difficulty::Casual;
  GameState::collectedBags = 6;
  EXPECT_EQ(finish("Win"), 12);
  // The same game reaches an end screen again: a stale route, a reload of the scene.
  int before = coins();
  // Loaded directly and not through finish, so playCounter stays the same and neither scene pays.
  load("Win");
  load("Over");
  EXPECT_EQ(coins(), before);
  EXPECT_EQ(engine::plainPrefs().getInt("BagsCollected"), 6);
  // The next game pays again.
  EXPECT_EQ(finish("Win"), 6);
}

TEST_F(RewardsTest, AMonsterWithoutAPortraitStillPays) {
  Score::ffenemy = 0;  // the custom monster leaves the portrait index unset
  GameState::currentEnemy = Enemy::Custom;
  GameState::currentDifficulty = Difficulty::Normal;
  EXPECT_EQ(finish("Win"), 40);
  Score::ffenemy = 11;
  GameState::currentEnemy = Enemy::Krasue;
  finish("Win");
  // The portrait follows the index in ffenemy, here 11.
  EXPECT_TRUE(shown("Screen/Monsters/Monster 11"));
}

TEST(ScoreFormat, TimesShowMinutesAndSeconds) {
  EXPECT_EQ(Score::FormatTime(65.9f), "01:05");
  // 3725 seconds are 62 minutes and 5 seconds; whole hours are dropped, which leaves 2 minutes.
  EXPECT_EQ(Score::FormatTime(3725), "02:05");
  EXPECT_EQ(Score::FormatTime(0), "00:00");
  // A negative time is shown as zero.
  EXPECT_EQ(Score::FormatTime(-3), "00:00");
}

}  // namespace
}  // namespace game::test
