// The autoplay bot takes money bags out of the Mansion's cupboards and drawers: with only the bag
// inside one piece left in play, it walks there, taps the piece open and takes the bag.
#include "app/autoplay.h"
#include "app/script_runner.h"
#include "level/money_bags.h"
#include "level_fixture.h"

namespace game::test {
namespace {

class BotFurnitureTest : public LevelTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BotFurnitureTest, TheBotOpensThePieceAndTakesTheBagInside) {
  GameState::currentDifficulty = Difficulty::Casual;
  load("Mansion");
  for (engine::Object* o : runtime.findAllWithTag("MoneyBag")) o->setActive(false);
  engine::Object* bag = app::ScriptRunner::findObject(runtime, GetParam());
  ASSERT_NE(bag, nullptr) << GetParam();
  bag->setActive(true);
  app::AutoplayBot bot(runtime, input());
  for (int frame = 0; frame < 60 * 120 && bag->activeSelf(); ++frame) {
    bot.beforeFrame();
    runtime.step();
  }
  EXPECT_FALSE(bag->activeSelf()) << "the bag was not taken; the bot was at " << bot.goal();
  EXPECT_GE(bot.piecesOpened(), 1);
}

INSTANTIATE_TEST_SUITE_P(Pieces, BotFurnitureTest,
                         ::testing::Values("Cupboard F0 S/MoneyBag", "Drawers F0 SW/Drawer/MoneyBag"));

}  // namespace
}  // namespace game::test
