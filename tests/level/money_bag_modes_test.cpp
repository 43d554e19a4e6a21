// The money-bag objective in each mode, and the ENDLESS bags that come back.
#include "core/script_localization.h"
#include "engine/input/first_person.h"
#include "engine/physics/collider.h"
#include "engine/ui/text.h"
#include "level/exit_door.h"
#include "level/floor_manager.h"
#include "level/money_bags.h"
#include "level_fixture.h"

namespace game::test {
namespace {

// Runs the bag objective under different modes and checks the labels, the monster's wake-up, the
// exit and what becomes of a collected bag. The mode lives in the static GameState and is set
// before each load, so the scene starts up under it. Bags are taken by direct TryInteract calls,
// then the frame is stepped and the results read from labels, managers and the posts recorder.
// ENDLESS differs most: its bags stay active and only lose their collider, so the helpers and
// checks look at that as well.
class BagModesTest : public LevelTest {
 protected:
  std::string text(std::string_view path) {
    engine::Object* o = object(path);
    auto* t = o ? o->getComponent<engine::Text>() : nullptr;
    return t ? t->text() : "<no label>";
  }
  // Taps the first `n` bags still in play (ENDLESS bags stay in play while hidden: they are
  // taken by what their collider says).
  void collect(int n) {
    for (int i = 0; i < n; ++i) {
      // A bag with a disabled collider is passed over, and the break ends the search after one bag
      // is taken. If none can be taken the frame still steps and nothing is reported, so callers
      // must check the count.
      for (MoneyBag* bag : runtime.findObjectsOfType<MoneyBag>()) {
        auto* collider = bag->getComponent<engine::Collider>();
        if (collider && !collider->enabled()) continue;
        bag->TryInteract();
        break;
      }
      runtime.step();
    }
  }
};

TEST_F(BagModesTest, EachModeHasItsOwnObjectiveWakeUpExitAndBags) {
  struct Case {
    Mode mode;
    std::string startObjective;
    int monsterAfterThree;
    bool escapeAfterTwenty;
    std::string doorBefore;  // the feedback of a tap on the closed door
    bool bagLeavesPlay;      // a collected bag is deactivated (else it hides to come back)
    bool counterShown;
  };
  const Case cases[] = {
      {Mode::STANDARD, ScriptLocalization::CollectedBags() + " 0/20", 1, true, ScriptLocalization::QuitCondition(), true, false},
      {Mode::HALLOWEEN, ScriptLocalization::CollectedTreats() + " 0/20", 1, true,
       ScriptLocalization::QuitConditionHalloween(), true, false},
      {Mode::ENDLESS, ScriptLocalization::CollectedBags() + " 0", 0, false, ScriptLocalization::ExitDoorEndless(), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(enumName(c.mode));
    // Set before the load so that the objective text and the counter already follow the mode at
    // the first check.
    GameState::currentMode = c.mode;
    load();
    EXPECT_EQ(text("HUD/Objective"), c.startObjective);
    EXPECT_EQ(object("HUD/Endless Counter") != nullptr, c.counterShown);

    find<ExitDoor>()->TryInteract();
    EXPECT_EQ(text("HUD/Feedback"), c.doorBefore);

    // Kept before collecting. In a freshly loaded scene this is the bag that collect takes first,
    // so its active state afterwards shows whether bags leave play in this mode.
    MoneyBag* first = runtime.findObjectsOfType<MoneyBag>().front();
    collect(3);
    EXPECT_EQ(first->object().activeSelf(), !c.bagLeavesPlay);
    EXPECT_EQ(posts.monsterActivated, c.monsterAfterThree);
    if (c.counterShown) {
      EXPECT_EQ(text("HUD/Endless Counter"), ScriptLocalization::CollectedBags() + " 3");
    }
    // 3 + 17 = 20, the target in the two modes that have one. In ENDLESS the same count must open
    // nothing.
    collect(17);
    EXPECT_EQ(GameState::collectedBags, 20);
    EXPECT_EQ(find<MoneyBagsManager>()->canEscape, c.escapeAfterTwenty);
    if (c.mode == Mode::ENDLESS) {
      EXPECT_EQ(text("HUD/Objective"), ScriptLocalization::CollectedBags() + " 20");
      find<ExitDoor>()->TryInteract();
      EXPECT_FALSE(GameState::levelFinished);
    }
    // The wake-up count is exact, so it is cleared for the next mode; otherwise HALLOWEEN would
    // see 2 after STANDARD.
    posts.reset();
  }
}

TEST_F(BagModesTest, AnEndlessBagComesBackOnlyOnceThePlayerHasLeftItsFloor) {
  GameState::currentMode = Mode::ENDLESS;
  load();
  FloorManager* floors = find<FloorManager>();
  engine::Object* player = runtime.findWithTag("Player");
  MoneyBag* bag = nullptr;
  // There is no break, so the last bag found on floor 0 is the one used.
  for (MoneyBag* b : runtime.findObjectsOfType<MoneyBag>())
    if (floors->GetFloor(b->transform().position()) == 0) bag = b;
  ASSERT_NE(bag, nullptr);
  // Saved first, because collecting the bag changes its name by adding "hideme".
  const std::string name = bag->object().name();
  auto* collider = bag->getComponent<engine::Collider>();

  bag->TryInteract();
  EXPECT_FALSE(collider->enabled());
  EXPECT_EQ(bag->object().name(), name + "hideme");
  // 61 seconds takes in one 60-second check, made while the player is still on floor 0, so the bag
  // must stay hidden.
  runtime.stepSeconds(61);
  EXPECT_FALSE(collider->enabled()) << "the player is still on the bag's floor";

  // Upstairs: the next check (every 60 s) brings the bag back.
  player->getComponent<engine::FirstPersonController>()->teleport({13, 3, -3});
  runtime.stepSeconds(30);
  // At 91 seconds the player must really be on floor 1; if the teleport had not held, the bag's
  // return would prove nothing.
  ASSERT_EQ(floors->GetFloor(player->transform().position()), 1);
  // This reaches 121 seconds, just past the second check at about 120, the first one made with the
  // player upstairs.
  runtime.stepSeconds(30);
  EXPECT_TRUE(collider->enabled());
  // The returned bag counts afresh: one from the first pick-up and one from this makes 2.
  bag->TryInteract();
  runtime.step();
  EXPECT_EQ(GameState::collectedBags, 2);
}

TEST_F(BagModesTest, ThePrisonAsksNineTreatsInHalloween) {
  GameState::currentMode = Mode::HALLOWEEN;
  // The scene holds no bags at all, so the nine cannot come from counting them; it has to follow
  // from the level and mode.
  scenes.registerScene("Prison", [](engine::Runtime& rt) {
    engine::Object* hud = rt.createObject("Objective");
    hud->addComponent<engine::Text>();
    hud->addComponent<InGameObjectives>();
    rt.createObject("Managers")->addComponent<MoneyBagsManager>();
  });
  load("Prison");
  EXPECT_EQ(text("Objective"), ScriptLocalization::CollectedTreats() + " 0/9");
  EXPECT_EQ(GameState::currentLevel, Level::Prison);
}

}  // namespace
}  // namespace game::test
