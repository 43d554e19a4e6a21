// Floors by height, the "monster on the player's floor" message, and the feedback line.
#include "engine/ui/text.h"
#include "level/feedback_label.h"
#include "level/floor_manager.h"
#include "level_fixture.h"

namespace game::test {
namespace {

class FloorTest : public LevelTest {
 protected:
  FloorTest() {
    scenes.registerScene("Floors", [](engine::Runtime& rt) {
      rt.createObject("Eye")->setTag("MainCamera");
      engine::Object* monster = rt.createObject("Monster");
      auto* floors = rt.createObject("Managers")->addComponent<FloorManager>();
      floors->floor1 = 3;
      floors->floor2 = 6;
      floors->krasueT = monster;
      engine::Object* label = rt.createObject("Feedback");
      label->addComponent<engine::Text>();
      label->addComponent<FeedbackLabel>();
    });
  }
};

TEST_F(FloorTest, AHeightIsOnTheFloorWhoseLowerLimitItHasReached) {
  load("Floors");
  FloorManager* floors = find<FloorManager>();
  struct Case {
    float y;
    int floor;
  } cases[] = {{-1, 0}, {2.9f, 0}, {3, 1}, {5.9f, 1}, {6, 2}, {20, 2}};
  for (const Case& c : cases) EXPECT_EQ(floors->GetFloor({0, c.y, 0}), c.floor) << c.y;
}

// Krasue is the level's monster here; the other kinds look at transforms this scene leaves empty
// or at none, and Sandbox turns the tracking off.
TEST_F(FloorTest, TheSameFloorMessageIsPostedOnChangesOnlyForTheTrackedMonsters) {
  struct Case {
    Enemy enemy;
    std::vector<bool> posted;
  } cases[] = {{Enemy::Krasue, {true, false}}, {Enemy::Custom, {true, false}}, {Enemy::Witch, {}}, {Enemy::Sandbox, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(enumName(c.enemy));
    GameState::currentEnemy = c.enemy;
    load("Floors");
    runtime.stepSeconds(60);  // a minute on the same floor
    object("Monster")->transform().setPosition({0, 4, 0});
    runtime.stepSeconds(5);
    EXPECT_EQ(posts.sameFloor, c.posted);
    posts.reset();
  }
}

TEST_F(FloorTest, TheFeedbackLineShowsForThreeSecondsFromTheLastText) {
  load("Floors");
  auto* text = object("Feedback")->getComponent<engine::Text>();
  MessageBus::Post(Messages::FEEDBACK_LABEL, "first");
  runtime.stepSeconds(2);
  MessageBus::Post(Messages::FEEDBACK_LABEL, "second");
  runtime.stepSeconds(2);
  EXPECT_EQ(text->text(), "second");
  runtime.stepSeconds(1.1);
  EXPECT_EQ(text->text(), "");
}

}  // namespace
}  // namespace game::test
