// The Hospital, the School and the Prison as the game loads them: the School's lessons and breaks
// and its doors, the Prison's own bag rule, monster and plain door out, and the way to the Hospital
// after a win.
#include <array>
#include <string>
#include <vector>

#include "engine/physics/shape_colliders.h"
#include "engine/scene/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "enemies/dog_meat.h"
#include "level/doors.h"
#include "level/exit_door.h"
#include "level/floor_manager.h"
#include "level/lesson_break.h"
#include "level/money_bags.h"
#include "level_fixture.h"
#include "meta/loading.h"

namespace game::test {
namespace {

// Records when each lesson and break was announced (seconds since the scene loaded).
struct Phases {
  engine::Runtime* rt = nullptr;
  std::vector<std::pair<std::string, double>> seen;
  void OnLesson() { seen.emplace_back("lesson", rt->time().timeSinceSceneLoad()); }
  void OnBreak() { seen.emplace_back("break", rt->time().timeSinceSceneLoad()); }
  void listen(engine::Runtime& r) {
    rt = &r;
    MessageBus::AddObserver(Messages::LESSON_STARTED, this, &Phases::OnLesson);
    MessageBus::AddObserver(Messages::BREAK_STARTED, this, &Phases::OnBreak);
  }
  ~Phases() {
    MessageBus::RemoveObserver(Messages::LESSON_STARTED, this, &Phases::OnLesson);
    MessageBus::RemoveObserver(Messages::BREAK_STARTED, this, &Phases::OnBreak);
  }
};

class MoreLevelsTest : public LevelTest {
 protected:
  // Loads the School with short phases (set before the first one begins, half a second in).
  LessonBreakManager& school(int lesson, int pause, bool startWithLesson = true) {
    load("School");
    phases.listen(runtime);
    LessonBreakManager* m = find<LessonBreakManager>();
    EXPECT_TRUE(m);
    m->LessonTime = lesson;
    m->BreakTime = pause;
    m->startWithLesson = startWithLesson;
    return *m;
  }
  std::string sign() { return object("Lesson Sign")->getComponent<engine::WorldText>()->text(); }
  int activeBags() { return static_cast<int>(runtime.findAllWithTag("MoneyBag").size()); }
  Phases phases;
};

TEST_F(MoreLevelsTest, TheSchoolTakesTurnsOfLessonsAndBreaksThatShutAndOpenItsDoors) {
  school(3, 2);
  EXPECT_EQ(sign(), "");  // empty until the first phase
  runtime.stepSeconds(8);
  ASSERT_GE(phases.seen.size(), 3u);
  const std::pair<const char*, double> expected[] = {{"lesson", 0.5}, {"break", 3.5}, {"lesson", 5.5}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(phases.seen[i].first, expected[i].first);
    EXPECT_NEAR(phases.seen[i].second, expected[i].second, 0.1);
  }

  // At a break every classroom door stands open with its boxes off; the next lesson shuts them.
  std::vector<Door*> doors = runtime.findObjectsOfType<Door>();
  ASSERT_GE(doors.size(), 10u);
  auto allOpen = [&](bool open) {
    for (Door* d : doors) {
      if (d->isOpen != open) return false;
      for (auto& box : d->colliders)
        if (box && box->enabled() == open) return false;
    }
    return true;
  };
  runtime.stepSeconds(1);  // into the break from 8.5 s
  EXPECT_TRUE(allOpen(true));
  EXPECT_EQ(sign().rfind("Break: ", 0), 0u) << sign();
  runtime.stepSeconds(2);  // the lesson from 10.5 s
  EXPECT_TRUE(allOpen(false));
  EXPECT_EQ(sign().rfind("Lesson: ", 0), 0u) << sign();
}

TEST_F(MoreLevelsTest, ASchoolThatStartsWithABreakAndOneSecondLessons) {
  school(1, 2, false);
  runtime.stepSeconds(1);
  ASSERT_EQ(phases.seen.size(), 1u);
  EXPECT_EQ(phases.seen[0].first, "break");
  EXPECT_EQ(sign().rfind("Break: ", 0), 0u) << sign();
  runtime.stepSeconds(3);  // break 0.5-2.5, a full second of lesson 2.5-3.5, then a break again
  ASSERT_GE(phases.seen.size(), 3u);
  EXPECT_EQ(phases.seen[1].first, "lesson");
  EXPECT_NEAR(phases.seen[2].second - phases.seen[1].second, 1.0, 0.1);
}

TEST_F(MoreLevelsTest, TheLessonManagerKeepsQuietOutsideTheSchool) {
  scenes.registerScene("Gym", [](engine::Runtime& rt) { rt.createObject("Lessons")->addComponent<LessonBreakManager>(); });
  load("Gym");
  phases.listen(runtime);
  runtime.stepSeconds(5);
  EXPECT_TRUE(phases.seen.empty());
}

TEST_F(MoreLevelsTest, ThePrisonAsksForNineBagsKeepsThemAllAndPlaysTheKrasue) {
  for (Difficulty d : {Difficulty::Casual, Difficulty::Hard}) {
    SCOPED_TRACE(static_cast<int>(d));
    GameState::currentDifficulty = d;
    GameState::currentEnemy = Enemy::Witch;
    load("Prison");
    EXPECT_EQ(find<MoneyBagsManager>()->bagsToCollect, 9);
    EXPECT_EQ(activeBags(), 17);  // every bag of both tiers
    EXPECT_EQ(GameState::currentEnemy, Enemy::Krasue);
    EXPECT_EQ(GameState::currentLevel, Level::Prison);
  }
  // The other levels keep the bags of their floors' shares.
  GameState::currentDifficulty = Difficulty::Casual;
  load("Hospital");
  EXPECT_EQ(find<MoneyBagsManager>()->bagsToCollect, 6);
  EXPECT_EQ(activeBags(), 8 + 6 + 8);
  EXPECT_EQ(GameState::currentLevel, Level::Hospital);
}

TEST_F(MoreLevelsTest, ThePrisonsPlainDoorLetsThePlayerOutToTheMenuOnceTheBagsAreIn) {
  stubScene("MenuLoader");
  load("Prison");
  EXPECT_FALSE(find<ExitDoor>()) << "no win screen and no escape time: the block has no exit door";
  auto* door = find<DOOREXIT2>();
  ASSERT_TRUE(door);
  door->onPointerDown();  // the bags are not in yet
  runtime.step();
  EXPECT_EQ(scenes.activeScene(), "Prison");
  EXPECT_FALSE(engine::plainPrefs().hasKey("prison"));

  // Nine bags found, one frame apart, the way the tap route reaches them.
  for (int i = 0; i < 9; ++i) {
    std::vector<engine::Object*> bags = runtime.findAllWithTag("MoneyBag");
    ASSERT_FALSE(bags.empty());
    bags.front()->getComponent<MoneyBag>()->TryInteract();
    runtime.step();
  }
  ASSERT_TRUE(find<MoneyBagsManager>()->canEscape);
  door->onPointerDown();
  for (int i = 0; i < 5 && scenes.activeScene() == "Prison"; ++i) runtime.step();
  EXPECT_EQ(scenes.activeScene(), "MenuLoader");
  EXPECT_EQ(engine::plainPrefs().getInt("prison", 0), 1);
  EXPECT_EQ(posts.win, 0);
  EXPECT_FALSE(GameState::levelFinished);
}

TEST_F(MoreLevelsTest, AgainstTheDogEachLevelLaysMeatOnEveryFloorThatTheMeatButtonThrows) {
  GameState::currentEnemy = Enemy::Dog;
  load("Prison");  // the Krasue walks there whatever was chosen: no meat to lay
  EXPECT_TRUE(runtime.findObjectsOfType<Meat>().empty());
  EXPECT_FALSE(object("Meat Button")) << "nothing to throw meat to in the Prison";
  for (const char* level : {"Hospital", "School"}) {
    SCOPED_TRACE(level);
    GameState::currentEnemy = Enemy::Dog;
    load(level);
    auto* manager = find<MeatManager>();
    ASSERT_TRUE(manager);
    std::vector<Meat*> pieces = runtime.findObjectsOfType<Meat>();
    std::array<int, 3> perFloor{};
    for (Meat* m : pieces) ++perFloor[static_cast<std::size_t>(FloorManager::Instance()->GetFloor(m->transform().position()))];
    const int floors = std::string(level) == "Hospital" ? 3 : 2;  // the School has two
    for (int f = 0; f < 3; ++f) EXPECT_EQ(perFloor[static_cast<std::size_t>(f)], f < floors ? 2 : 0) << "floor " << f;
    engine::Object* button = object("Meat Button");
    ASSERT_TRUE(button) << "shown against the Dog";
    pieces.front()->Clicked();
    runtime.step();
    EXPECT_EQ(manager->GetAvailableMeat(), 1);
    button->getComponent<engine::Button>()->onClick.invoke();
    EXPECT_EQ(manager->GetAvailableMeat(), 0);
  }
}

TEST_F(MoreLevelsTest, TheWinScreensWayToTheHospitalEndsInTheHospital) {
  ++GameState::playCounter;
  GameState::currentLevel = Level::Mansion;
  GameState::levelFinished = true;
  load("Win");
  runtime.step();
  engine::Object* button = object("Screen/Hospital Unlocked/Continue To Hospital");
  ASSERT_TRUE(button);
  engine::UiRect r;
  ASSERT_TRUE(engine::rectTransformOf(*button).screenRect(r));
  input().injectTap(77, r.center());
  std::vector<std::string> road{scenes.activeScene()};
  for (int i = 0; i < 60 * 30 && scenes.activeScene() != "Hospital"; ++i) {
    if (scenes.activeScene() == "Loading")
      if (auto* l = find<LoadingScene>()) l->ClickToContinue();
    runtime.step();
    if (road.back() != scenes.activeScene()) road.push_back(scenes.activeScene());
  }
  EXPECT_EQ(road, (std::vector<std::string>{"Win", "PostGameAd", "Loading", "Hospital"}));
  runtime.stepFrames(3);
  EXPECT_TRUE(find<MoneyBagsManager>());
  EXPECT_TRUE(runtime.findWithTag("Player"));
}

}  // namespace
}  // namespace game::test
