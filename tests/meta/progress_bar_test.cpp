// The coins counter of the end screens, on the real "Win" and "Over" scenes.
#include <string>
#include <vector>

#include "core/game_state.h"
#include "engine/ui/text.h"
#include "meta/progress_bar.h"
#include "meta_fixture.h"

namespace game::test {
namespace {

// Checks the coins counter in two ways: the step arithmetic through the static StepCount and
// StepValue, and the real "Over" and "Win" scenes stepped frame by frame. The count shows what the
// game just earned, while the labels under it depend on the whole balance and on which features
// are still locked. Tests therefore set the flags, bags and stored coins, and raise playCounter,
// before loading an end screen.
class ProgressBarTest : public MetaTest {
 protected:
  // A missing object fails the test but still returns "", so the caller can go on; an object
  // without a Text gives "" with no failure.
  std::string text(std::string_view path) {
    engine::Object* o = runtime.find(path);
    EXPECT_TRUE(o) << path;
    auto* t = o ? o->getComponent<engine::Text>() : nullptr;
    return t ? t->text() : "";
  }
  // Every value the count shows, one per frame of 0.05 s, until it has stayed for `frames`.
  std::vector<int> countUp(int frames) {
    // Reads before stepping, so the value present on load is included, and drops repeats in a row,
    // so a number held for several frames appears once.
    std::vector<int> seen;
    for (int i = 0; i < frames; ++i) {
      int v = std::stoi(text("Screen/Coins Bar/Count"));
      if (seen.empty() || seen.back() != v) seen.push_back(v);
      runtime.step(0.05);
    }
    return seen;
  }
  // Lets each case lock just the one feature it is about.
  void unlockAll() {
    for (auto* flag : {&GameState::trickOrTreatUnlocked, &GameState::endlessUnlocked, &GameState::charlieUnlocked,
                       &GameState::hospitalUnlocked, &GameState::doubleEnemyUnlocked, &GameState::dogUnlocked})
      *flag = true;
  }
};

TEST_F(ProgressBarTest, TheCountUpTakesRootOfCoinsPlusFiveStepsRoundingHalvesToEven) {
  struct Case {
    int coins, steps;
    std::vector<int> firstValues;
  } cases[] = {
      {0, 6, {0, 0, 0}},
      {99, 15, {0, 7, 13}},
      {120, 16, {0, 8, 15, 22}},  // 7.5 -> 8, 22.5 -> 22
      {3, 7, {0, 0, 1, 1}},       // 0.43, 0.86 -> 1, 1.29 -> 1
  };
  // The step counts fit the root of coins plus one, plus five: 99 gives 10 + 5 = 15 and 120 gives
  // 11 + 5 = 16. A value is coins * i / steps, rounded: for 99, 6.6 shows as 7 and 13.2 as 13.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    EXPECT_EQ(ProgressBar::StepCount(c.coins), c.steps);
    for (std::size_t i = 0; i < c.firstValues.size(); ++i)
      EXPECT_EQ(ProgressBar::StepValue(static_cast<int>(i), c.steps, c.coins), c.firstValues[i]) << i;
    // The last step lands exactly on the total, whatever the rounding did on the way.
    EXPECT_EQ(ProgressBar::StepValue(c.steps, c.steps, c.coins), c.coins);
  }
}

TEST_F(ProgressBarTest, TheGameOverScreenCountsUpAndTellsHowFarTheNextUnlockIs) {
  struct Case {
    const char* what;
    // The balance once this game's 5 coins are in. Trick-or-treat is measured against 100 and
    // Charlie against 300, so 60 leaves 40 and 120 leaves 180; having exactly enough already
    // brings the hint.
    int balance;
    bool trickOrTreatLocked;
    bool charlieLocked;
    bool endlessLoaded;
    const char* left;  // the "coins" parameter, "" when the label stays hidden
    bool hint;
  } cases[] = {
      {"trick-or-treat locked, 60 coins", 60, true, false, true, "40", false},
      {"trick-or-treat locked, 100 coins", 100, true, false, true, "", true},
      {"Charlie locked, 120 coins", 120, false, true, true, "180", false},
      {"Charlie locked, 300 coins", 300, false, true, true, "", true},
      {"all unlocked", 50, false, false, true, "", false},
      {"all unlocked, endless never loaded", 50, false, false, false, "250", false},
  };
  auto terms = std::make_shared<engine::LocalLocalisation>();
  // The fixture's localisation shows bare term names; these texts carry the {coins} parameter, so
  // the number can be checked.
  ASSERT_TRUE(terms->loadText("Term,English\nOnlyCoinsLeftToUnlock,{coins} left\nYouCanUnlockNewFeatures,Unlock!\n", "test"));
  engine::Localisation::install(terms);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    unlockAll();
    if (c.trickOrTreatLocked) GameState::trickOrTreatUnlocked = false;
    if (c.charlieLocked) GameState::charlieUnlocked = false;
    // No value is not the same as true or false: at 50 coins it brings up "250 left", where the
    // row with the flag set shows nothing.
    if (!c.endlessLoaded) GameState::endlessUnlocked.reset();
    GameState::collectedBags = 10;  // 5 coins
    // Stored 5 short, because the game's own coins come on top: 55 + 5 = 60.
    engine::obscuredPrefs().setInt("COINS", c.balance - 5);
    ++GameState::playCounter;
    load("Over");
    // The steps are 0.71, 1.43, 2.14, 2.86, 3.57, 4.29 and 5, shown as 1, 1, 2, 3, 4, 4, 5; with
    // repeats dropped, each number appears once.
    EXPECT_EQ(countUp(12), (std::vector<int>{0, 1, 2, 3, 4, 5}));  // 5 coins: 7 steps
    EXPECT_EQ(shown("Screen/Coins Bar/Coins Left"), *c.left != 0);
    if (*c.left) {
      EXPECT_EQ(text("Screen/Coins Bar/Coins Left/Text"), std::string(c.left) + " left");
    }
    EXPECT_EQ(shown("Screen/Coins Bar/You Can Unlock"), c.hint);
    EXPECT_EQ(shown("Screen/Go To Store"), c.hint);
    if (c.hint) {
      // The hint blinks. Two readings half a second apart must be one empty and one full, in
      // either order, so joining them gives the text once.
      std::string first = text("Screen/Coins Bar/You Can Unlock/Hint");
      runtime.stepFrames(30);  // half a second at the default frame
      std::string second = text("Screen/Coins Bar/You Can Unlock/Hint");
      EXPECT_NE(first, second);
      EXPECT_TRUE(first.empty() || second.empty());
      EXPECT_EQ(first + second, "Unlock!");
    }
  }
}

TEST_F(ProgressBarTest, TheScoreScreenCountsTheWinAndSaysNothingMoreTheFirstTimeTheHospitalOpens) {
  GameState::currentDifficulty = Difficulty::Normal;
  // Kept locked so that the second win has an unlock to report.
  GameState::trickOrTreatUnlocked = false;
  ++GameState::playCounter;
  load("Win");  // the first escape opens the Hospital: the count only
  std::vector<int> seen = countUp(20);
  EXPECT_EQ(seen.back(), 40);
  EXPECT_FALSE(shown("Screen/Coins Bar/Coins Left"));
  EXPECT_FALSE(shown("Screen/Coins Bar/You Can Unlock"));

  ++GameState::playCounter;
  load("Win");  // 20 more: 60 coins, 40 short of trick-or-treat
  // The count ends on the 20 just won, not on the balance of 60.
  EXPECT_EQ(countUp(20).back(), 20);
  EXPECT_TRUE(shown("Screen/Coins Bar/Coins Left"));
  // Only the term's name is looked for, since the fixture's localisation gives names in place of
  // texts.
  EXPECT_NE(text("Screen/Coins Bar/Coins Left/Text").find("OnlyCoinsLeftToUnlock"), std::string::npos);
}

}  // namespace
}  // namespace game::test
