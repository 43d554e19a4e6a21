// Skulls taken in a level and counted in the menu panels, and the tasks panel that pays for
// completed tasks.
#include "additions/gem_wallet.h"
#include "additions/tasks_panel.h"
#include "additions_fixture.h"
#include "core/game_state.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "meta/store.h"

namespace game::test {
namespace {

class SkullsTest : public AdditionsTest {
 protected:
  // A level with one skull of each kind at their first spots, taken by taps.
  void openLevel(int id) {
    build("Level", [id](engine::Runtime& rt) {
      engine::Object* main = rt.createObject("Skulls");
      Randomskull* spots = main->addComponent<Randomskull>();
      spots->ran = true;
      spots->krs = rt.createObject("KrasueLabel")->addComponent<engine::Text>();
      // Krasue is made first, then Charlie. Both skulls carry the same level id and report to the
      // same Randomskull object; only ischarly and the slot they fill tell them apart.
      for (bool charlie : {false, true}) {
        engine::Object* skull = rt.createObject(charlie ? "Charlie Skull" : "Krasue Skull");
        Takeskull* take = skull->addComponent<Takeskull>();
        take->ischarly = charlie;
        take->id = id;
        take->Main = main;
        (charlie ? spots->ch : spots->kr) = skull;
      }
    });
    runtime.step();
  }
  // The lookup result is used unchecked, so the named skull has to be in the level that was built
  // last.
  void take(const char* name) { runtime.find(name)->getComponent<Takeskull>()->TryInteract(); }
  // Stands in for winning: a Newscore is created and given one frame. Taking a skull alone writes
  // no file, as the Mansion test checks just before it calls this.
  void win() {
    build("WinStub", [](engine::Runtime& rt) { rt.createObject("Score")->addComponent<Newscore>(); });
    runtime.step();
  }
  // The menu: both panels, the tasks panel and the store manager.
  void openMenuPanels() {
    build("Panels", [](engine::Runtime& rt) {
      rt.createObject("Store")->addComponent<StoreManager>();
      engine::Object* tasks = rt.createObject("Tasks");
      tasks->addComponent<Achievements2023>();
      for (const char* name : {"Charlie Panel", "Krasue Panel"}) {
        engine::Object* o = rt.createObject(name);
        // The first letter picks the panel class. Both are cast to their shared base, so the
        // wiring below and panel() work the same for either.
        SkullPanel* panel = name[0] == 'C' ? static_cast<SkullPanel*>(o->addComponent<newSkull>())
                                           : static_cast<SkullPanel*>(o->addComponent<Newskull2>());
        panel->U = rt.createObject("U", o)->addComponent<engine::Text>();
        panel->u2 = rt.createObject("u2", o)->addComponent<engine::Text>();
        panel->acheiv = tasks;
      }
    });
    runtime.step();
  }
  SkullPanel& panel(const char* name) { return *runtime.find(name)->getComponent<SkullPanel>(); }
  // A missing file and a saved empty list both come back as an empty vector, so empty() in the
  // tests does not tell them apart.
  std::vector<int> file(const char* name) {
    auto list = engine::saveFiles().load<engine::nrbf::IntList>(name);
    return list ? list->items : std::vector<int>{};
  }
};

TEST_F(SkullsTest, AKrasueSkullTakenInTheMansionCountsOnceTheLevelIsWon) {
  engine::plainPrefs().setInt("firstTime", 0);
  openLevel(SkullId(Level::Mansion));
  EXPECT_EQ(find<Randomskull>()->krs->text(), "0/1");
  take("Krasue Skull");
  runtime.step();
  EXPECT_EQ(find<Randomskull>()->krs->text(), "1/1");
  EXPECT_TRUE(file("/savedGame999971.gd").empty());
  win();
  EXPECT_EQ(file("/savedGame999971.gd"), std::vector<int>{1});
  EXPECT_TRUE(file("/savedGame9999712.gd").empty());

  // A restart: the panels read the file back.
  ResetSkullsToProcessStart();
  // The level has to be set before the panels are read: u2 shows the skull of the current level,
  // while U counts the skulls of all levels out of ten.
  GameState::currentLevel = Level::Mansion;
  openMenuPanels();
  EXPECT_EQ(panel("Krasue Panel").u2->text(), "1/1");
  EXPECT_EQ(panel("Krasue Panel").U->text(), "1/10");
  EXPECT_EQ(panel("Charlie Panel").u2->text(), "0/1");
  // No rebuild is needed here. One frame is enough for the panel to follow the new level, where no
  // Krasue skull was taken, so u2 falls back to 0/1.
  GameState::currentLevel = Level::Hospital;
  runtime.step();
  EXPECT_EQ(panel("Krasue Panel").u2->text(), "0/1");

  // The same skull is not on show again in the Mansion, and a lost run hands nothing on.
  openLevel(1);
  EXPECT_FALSE(shown("Krasue Skull"));
}

TEST_F(SkullsTest, BothSkullsOfALevelRecordTheLastIdInBothListsAndAWinBeforeTheMenuKeepsOldSkulls) {
  // Seeds only the Charlie list, and no menu panel is opened before the win. The new id must
  // therefore be appended to what is on disk, giving 4, 5, 7, while the Krasue list starts from
  // nothing and holds just 7.
  engine::saveFiles().save("/savedGame9999712.gd", engine::nrbf::IntList{{4, 5}, 2, 2});
  openLevel(7);
  take("Krasue Skull");
  Newscore::id = 7;
  take("Charlie Skull");
  win();
  EXPECT_EQ(file("/savedGame9999712.gd"), (std::vector<int>{4, 5, 7}));
  EXPECT_EQ(file("/savedGame999971.gd"), std::vector<int>{7});
}

TEST_F(SkullsTest, TenCharlieSkullsCompleteTheTaskOnceAndClaimTheItem) {
  engine::plainPrefs().setInt("firstTime", 0);
  engine::saveFiles().save(StoreManager::kSaveFile, engine::nrbf::BoolList{});
  // Nine ids leave the count one short of ten, so the first buywithskull must neither give item 44
  // nor set Task7.
  engine::saveFiles().save("/savedGame9999712.gd", engine::nrbf::IntList{{1, 2, 3, 4, 5, 6, 7, 8, 9}, 9, 9});
  openMenuPanels();
  EXPECT_EQ(panel("Charlie Panel").U->text(), "9/10");
  panel("Charlie Panel").buywithskull();
  EXPECT_FALSE(find<StoreManager>()->Owned(44));
  EXPECT_FALSE(engine::plainPrefs().hasKey("Task7"));

  // Id 9 is already in the list, yet the total goes from 9 to 10, because the panel counts entries
  // and not distinct ids.
  newSkull::teste(9);  // a duplicate counts
  runtime.step();
  EXPECT_EQ(panel("Charlie Panel").U->text(), "10/10");
  EXPECT_EQ(engine::plainPrefs().getInt("Task7"), 1);
  // Tasks is indexed from zero while the pref keys count from one, so Task7 is Tasks[6].
  EXPECT_EQ(find<Achievements2023>()->Tasks[6], 1);
  EXPECT_FALSE(engine::plainPrefs().hasKey("Task8"));
  panel("Charlie Panel").buywithskull();
  // A repeated press must leave the item owned. Item 43 and Task8 must stay untouched by the
  // Charlie panel.
  panel("Charlie Panel").buywithskull();
  EXPECT_TRUE(find<StoreManager>()->Owned(44));
  EXPECT_FALSE(find<StoreManager>()->Owned(43));
}

class TasksTest : public AdditionsTest {
 protected:
  // Builds a complete tasks panel with its store. Prefs have to be set before this call, since the
  // panel is built and run inside it. With bags at 0 the BagsCollected pref is left as it was, not
  // reset.
  void openPanel(int bags = 0) {
    if (bags) engine::plainPrefs().setInt("BagsCollected", bags);
    build("TasksPanel", [](engine::Runtime& rt) {
      engine::Object* store = rt.createObject("Store");
      store->addComponent<StoreManager>();
      store->addComponent<Store>();
      engine::Object* o = rt.createObject("Tasks");
      Achievements2023* tasks = o->addComponent<Achievements2023>();
      tasks->Main = store;
      tasks->alldone = true;
      for (int i = 0; i < Achievements2023::kTasks; ++i) {
        engine::Object* button = rt.createObject("Task " + std::to_string(i + 1), o);
        button->addComponent<engine::Image>();
        tasks->BUTTONS.push_back(button->addComponent<engine::Button>());
        tasks->ALLTEXT.push_back(rt.createObject("Label", button)->addComponent<engine::Text>());
        // Prices rise by ten per task, so a payment shows which task made it: task 3 pays 10 * (2
        // + 1) = 30.
        tasks->prices[static_cast<std::size_t>(i)] = 10 * (i + 1);
        tasks->m.push_back("task " + std::to_string(i + 1));
      }
      tasks->money1 = rt.createObject("Bags300")->addComponent<engine::Text>();
      tasks->money2 = rt.createObject("Bags1000")->addComponent<engine::Text>();
      tasks->PASSED = rt.createObject("Popup Text")->addComponent<engine::Text>();
      engine::Object* popup = rt.createObject("Popup");
      // Starts hidden, so a visible popup in a test means the panel itself turned it on.
      popup->setActive(false);
      tasks->DONEE = popup;
      tasks->clickbutton = rt.createObject("Prize")->addComponent<engine::Button>();
      tasks->clickwin = rt.createObject("Prize Text")->addComponent<engine::Text>();
    });
    runtime.stepSeconds(0.3);
  }
  Achievements2023& tasks() { return *find<Achievements2023>(); }
  // Takes the task number as the player counts it, from 1, and turns it into a zero-based index,
  // as colour() does.
  std::string label(int task) { return tasks().ALLTEXT[static_cast<std::size_t>(task - 1)]->text(); }
  engine::Color colour(int task) {
    return tasks().BUTTONS[static_cast<std::size_t>(task - 1)]->object().getComponent<engine::Image>()->color();
  }
  // Reads the saved balance through a static call, so it needs no Store in the scene and still
  // holds after the panel is rebuilt.
  int gems() { return Store::SavedBalance(); }
};

TEST_F(TasksTest, ACompletedTaskPaysOnceAndTurnsDone) {
  engine::plainPrefs().setInt("Task3", 1);
  openPanel();
  tasks().open();
  EXPECT_EQ(label(3), "Collect");
  EXPECT_EQ(colour(3), (engine::Color{1, 1, 0, 1}));
  EXPECT_EQ(label(4), "Wait");
  tasks().collectted(4);  // not completed: nothing
  EXPECT_EQ(gems(), 0);
  tasks().collectted(3);
  // The second call must pay nothing: the balance stays at 30 and not 60.
  tasks().collectted(3);
  EXPECT_EQ(gems(), 30);
  EXPECT_EQ(label(3), "Done!");
  EXPECT_EQ(colour(3), engine::Color::black());
  // The paid flag counts from zero although the completion flag counts from one, so Task3 pairs
  // with Done2. Changing either numbering would lose track of what was already paid.
  EXPECT_EQ(engine::plainPrefs().getInt("Done2"), 1);
  // Task numbers run from 1 to 30. The numbers just outside must be ignored, and the balance of 30
  // checked after the next visit shows they paid nothing.
  tasks().collectted(0);
  tasks().collectted(31);

  openPanel();  // the next visit knows it was paid
  tasks().open();
  EXPECT_EQ(label(3), "Done!");
  tasks().collectted(3);
  EXPECT_EQ(gems(), 30);
}

TEST_F(TasksTest, LifetimeBagsCompleteTheBagTasks) {
  openPanel(350);
  // The first text is capped at its goal, so 350 bags show as 300 of 300. The second goal of 1000
  // is not reached, and its key must be absent, not merely zero.
  EXPECT_EQ(tasks().money1->text(), "300/ 300 Bags");
  EXPECT_EQ(tasks().money2->text(), "350/ 1000 Bags");
  EXPECT_EQ(engine::plainPrefs().getInt("Task12"), 1);
  EXPECT_FALSE(engine::plainPrefs().hasKey("Task13"));
}

TEST_F(TasksTest, TwoNewTasksAreBothMarkedButThePopupShowsTheLater) {
  engine::plainPrefs().setInt("Task2", 1);
  engine::plainPrefs().setInt("Task5", 1);
  openPanel();
  auto markers = engine::saveFiles().load<engine::nrbf::IntArray>(Achievements2023::kSaveFile);
  ASSERT_TRUE(markers);
  // Stops the test here if the size is wrong, because the lines below index into the list. Task2
  // and Task5 sit at indexes 1 and 4.
  ASSERT_EQ(markers->items.size(), 30u);
  EXPECT_EQ(markers->items[1], 1);
  EXPECT_EQ(markers->items[4], 1);
  EXPECT_EQ(markers->items[0], 0);
  EXPECT_TRUE(shown("Popup"));
  EXPECT_EQ(tasks().PASSED->text(), "task 5");
  runtime.stepSeconds(9.1);
  EXPECT_FALSE(shown("Popup"));

  // Both tasks are still complete in the prefs, yet a rebuilt panel must not announce them again.
  openPanel();  // announced once
  EXPECT_FALSE(shown("Popup"));
}

TEST_F(TasksTest, TheGrandPrizeWaitsForAllThirtyAndPaysOnce) {
  for (int t = 1; t <= 29; ++t) engine::plainPrefs().setInt("Task" + std::to_string(t), 1);
  openPanel();
  tasks().open();
  runtime.step();
  EXPECT_EQ(tasks().clickwin->text(), "wait!");
  EXPECT_FALSE(tasks().clickbutton->interactable());
  // With 29 of 30 tasks complete the press must pay nothing, even when it is called directly and
  // not through the disabled button.
  tasks().pressWin();
  EXPECT_EQ(gems(), 0);

  engine::plainPrefs().setInt("Task30", 1);
  openPanel();
  tasks().open();
  runtime.step();
  EXPECT_EQ(tasks().clickwin->text(), "Collect!");
  EXPECT_TRUE(tasks().clickbutton->interactable());
  tasks().pressWin();
  tasks().pressWin();
  runtime.step();
  // No single task was collected in this test, so the whole balance is the grand prize, paid once
  // despite two presses.
  EXPECT_EQ(gems(), 300);
  EXPECT_EQ(tasks().clickwin->text(), "Done!");
  EXPECT_EQ(engine::plainPrefs().getInt("allDonePrize"), 1);
}

TEST_F(TasksTest, AFoundItemCompletesItsTaskAndStaysGone) {
  auto open = [this] {
    build("Parking", [](engine::Runtime& rt) { rt.createObject("Doll")->addComponent<Takeit>()->FindtheBabyDollinParking = true; });
    runtime.step();
  };
  open();
  EXPECT_TRUE(shown("Doll"));
  find<Takeit>()->TryInteract();
  runtime.step();
  EXPECT_EQ(engine::plainPrefs().getInt("Task19"), 1);
  EXPECT_FALSE(engine::plainPrefs().hasKey("Task18"));
  EXPECT_FALSE(shown("Doll"));
  // Builds a new Doll from scratch. It can only be hidden because of what was saved when the first
  // one was taken.
  open();
  EXPECT_FALSE(shown("Doll"));
}

}  // namespace
}  // namespace game::test
