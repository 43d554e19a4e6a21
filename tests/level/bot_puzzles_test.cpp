// The autoplay bot solves the Mansion's two puzzles for the bags they keep: with only that bag
// left in play it gathers the pieces of the safe's code and opens the safe, or fetches the saw,
// saws the planks off the secret room's door and takes the bag inside.
#include "app/autoplay.h"
#include "app/script_runner.h"
#include "enemies/enemy_parent.h"
#include "level_fixture.h"

namespace game::test {
namespace {

class BotPuzzlesTest : public LevelTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BotPuzzlesTest, TheBotSolvesThePuzzleAndTakesTheBag) {
  GameState::currentDifficulty = Difficulty::Casual;
  load("Mansion");
  for (engine::Object* o : runtime.findAllWithTag("MoneyBag")) o->setActive(false);
  engine::Object* bag = app::ScriptRunner::findObject(runtime, GetParam());
  ASSERT_NE(bag, nullptr) << GetParam();
  bag->setActive(true);
  for (EnemyParent* monster : runtime.findObjectsOfType<EnemyParent>()) monster->object().setActive(false);  // the puzzle alone
  app::AutoplayBot bot(runtime, input());
  for (int frame = 0; frame < 60 * 240 && bag->activeSelf(); ++frame) {
    bot.beforeFrame();
    runtime.step();
  }
  EXPECT_FALSE(bag->activeSelf()) << "the bag was not taken; the bot was at " << bot.goal();
}

INSTANTIATE_TEST_SUITE_P(Puzzles, BotPuzzlesTest, ::testing::Values("Mansion Props/Safe Bag", "Mansion Props/Secret Bag"));

}  // namespace
}  // namespace game::test
