// The autoplay bot tells the Mansion's bottles apart as a player does, by their colour against the
// legend stands, also for a bottle lit up as the player comes near.
#include "app/autoplay.h"
#include "level/potions.h"
#include "level_fixture.h"

namespace game::test {
namespace {

class BotPotionsTest : public LevelTest {};

TEST_F(BotPotionsTest, TheBotReadsEachBottlesKindFromItsColour) {
  GameState::currentDifficulty = Difficulty::Casual;
  load("Mansion");
  runtime.stepFrames(60);  // the bottles by the start light up
  app::AutoplayBot bot(runtime, input());
  int bottles = 0;
  for (engine::Object* bottle : runtime.findAllWithTag("Potion")) {
    auto* potion = bottle->getComponent<Potion>();
    ASSERT_NE(potion, nullptr);
    EXPECT_EQ(bot.bottleKind(*bottle), potion->id) << bottle->name();
    ++bottles;
  }
  EXPECT_GT(bottles, 0);
}

}  // namespace
}  // namespace game::test
