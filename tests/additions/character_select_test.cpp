// The menu's character and view choice: what it takes to own a character, the arrows, the view
// button and the daily gem-video allowance.
#include "additions/character_select.h"
#include "additions/tasks_panel.h"
#include "additions_fixture.h"
#include "core/game_state.h"
#include "engine/ui/selectable.h"
#include "meta/store.h"

namespace game::test {
namespace {

// Builds a small menu out of the store, the achievements and the selection, whose list tim holds
// the choices. Slot 0 is the view (1 first person, 2 third person), slot 1 the character counted
// from 1, and slot 2 the gem videos left today.
class CharacterSelectTest : public AdditionsTest {
 protected:
  // The argument is what the scene itself carries. A saved list replaces it shortly after the
  // start, so tests pass values that differ from the saved ones to see which of the two won.
  void openMenu(std::vector<int> tim = {1, 2, 2, 2}) {
    build("Characters", [tim](engine::Runtime& rt) {
      rt.createObject("Store")->addComponent<StoreManager>();
      engine::Object* tasks = rt.createObject("Tasks");
      tasks->addComponent<Achievements2023>();
      engine::Object* o = rt.createObject("Selection");
      third* selection = o->addComponent<third>();
      selection->tim = tim;
      selection->achiv = tasks;
      for (int i = 0; i < third::kCharacters; ++i) selection->pos.push_back(rt.createObject("Model " + std::to_string(i)));
      selection->buttonstart = rt.createObject("Start");
      selection->buttonstart->addComponent<engine::Button>();
      selection->unlock = rt.createObject("Padlock");
    });
    runtime.step();
  }
  third& selection() { return *find<third>(); }
  bool usable() { return find<engine::Button>()->interactable(); }
  // Empty means that no file has been written yet.
  std::vector<int> saved() {
    auto list = engine::saveFiles().load<engine::nrbf::IntList>(third::kSaveFile);
    return list ? list->items : std::vector<int>{};
  }
};

TEST_F(CharacterSelectTest, EachCharacterNeedsItsItemOrTheGrandPrize) {
  // Starts with no item bought, so every character with an item number above 0 begins locked.
  engine::saveFiles().save(StoreManager::kSaveFile, engine::nrbf::BoolList{});
  openMenu();
  struct Case {
    int choice;
    int item;  // -1: the grand prize
    charcter who;
  };
  for (const Case c : {Case{1, 0, charcter::female}, Case{2, 0, charcter::male}, Case{3, 28, charcter::BusinessMan},
                       Case{12, 38, charcter::newgirl}, Case{16, 44, charcter::ch}, Case{17, -1, charcter::Character11},
                       Case{26, 53, charcter::Character9}, Case{27, 54, charcter::Character10}}) {
    SCOPED_TRACE(c.choice);
    // Taken before the choice changes. The first two characters need no item, so a usable one is
    // already in place when the first locked one comes up.
    const charcter before = GameState::chchchc;
    selection().tim[1] = c.choice;
    runtime.step();
    EXPECT_EQ(usable(), c.item == 0);
    EXPECT_EQ(shown("Padlock"), c.item != 0);
    // A locked character is shown but never played: the last usable one stays.
    EXPECT_EQ(GameState::chchchc, c.item == 0 ? c.who : before);
    if (c.item > 0) find<StoreManager>()->map(c.item);
    else if (c.item < 0) find<Achievements2023>()->allDonePrize = 1;
    // The purchase or prize is noticed in the frame after it, without choosing the character
    // again.
    runtime.step();
    EXPECT_TRUE(usable());
    EXPECT_EQ(GameState::chchchc, c.who);
    // The first two models are swapped against the choices: choice 1 shows Model 1 and choice 2
    // shows Model 0. From 3 on the model is the choice less one, so 27 shows Model 26.
    EXPECT_TRUE(shown("Model " + std::to_string(c.choice == 1 ? 1 : c.choice == 2 ? 0 : c.choice - 1)));
  }
}

TEST_F(CharacterSelectTest, ArrowsWrapAndTheViewButtonCyclesAndSaves) {
  openMenu();
  selection().tim[1] = 1;
  selection().click2(-1);
  // One step back from 1 would be 0, which is no character, so it wraps to 27, and one step
  // forward from there returns to 1.
  EXPECT_EQ(selection().tim[1], 27);
  selection().click2(1);
  EXPECT_EQ(selection().tim[1], 1);
  EXPECT_TRUE(saved().empty());  // the arrows do not save

  // The view button writes the whole list, so the character picked with the arrows is saved along
  // with the view.
  selection().click();
  runtime.step();
  EXPECT_EQ(GameState::mkmkmkmkm, cam::third);
  EXPECT_EQ(saved(), (std::vector<int>{2, 1, 2, 2}));
  selection().click();
  runtime.step();
  EXPECT_EQ(GameState::mkmkmkmkm, cam::fps);
  EXPECT_EQ(saved(), (std::vector<int>{1, 1, 2, 2}));

  // The saved choice comes back with the next menu.
  selection().click();
  // The third click saved view 2. The new scene offers {1, 2, 0, 0}, so the values expected below
  // must come from the file.
  openMenu({1, 2, 0, 0});
  runtime.stepSeconds(0.4);
  EXPECT_EQ(selection().tim, (std::vector<int>{2, 1, 2, 2}));
  EXPECT_EQ(GameState::mkmkmkmkm, cam::third);
}

TEST_F(CharacterSelectTest, ANewDayRenewsTheGemVideosAndKeepsThemAfterAQuit) {
  // Reads the days file as plain strings. An entry may be null there and is shown as "null", so
  // that a comparison fails visibly instead of skipping it.
  auto days = [] {
    auto list = engine::saveFiles().load<engine::nrbf::StringList>(third::kDaysFile);
    std::vector<std::string> out;
    if (list)
      for (auto& d : list->items) out.push_back(d.value_or("null"));
    return out;
  };
  // First launch: today is kept, the allowance untouched.
  openMenu({1, 2, 0, 0});
  // The day is looked at only some seconds into the menu, so each launch in this test runs for 7.2
  // seconds.
  runtime.stepSeconds(7.2);
  EXPECT_EQ(days(), std::vector<std::string>{"15"});
  EXPECT_EQ(selection().tim[2], 0);

  // Same day: nothing renewed.
  openMenu({1, 2, 0, 0});
  runtime.stepSeconds(7.2);
  EXPECT_EQ(selection().tim[2], 0);
  EXPECT_EQ(days(), std::vector<std::string>{"15"});

  // The next day: two gem videos, saved at once with the day.
  runtime.clock().setFixed(june15() + std::chrono::hours{24});
  openMenu({1, 2, 0, 0});
  runtime.stepSeconds(7.2);
  EXPECT_EQ(selection().tim[2], 2);
  EXPECT_EQ(days(), std::vector<std::string>{"16"});
  // The allowance must be on disk together with the new day. If only the day were saved, quitting
  // now would lose the two videos until the next day.
  EXPECT_EQ(saved()[2], 2);
  EXPECT_EQ(third::Allowance(2), 2);
  // A number past the four saved values counts as no allowance.
  EXPECT_EQ(third::Allowance(9), 0);
}

}  // namespace
}  // namespace game::test
