// The exit door on a small scene made in code: what an escape writes, where it goes, the reach of
// a press on the door and the radar's floor filter.
#include <set>

#include "engine/radar/radar.h"
#include "level/exit_door.h"
#include "level/money_bags.h"
#include "level_fixture.h"

namespace game::test {
namespace {

class ExitTest : public LevelTest {
 protected:
  ExitTest() {
    stubScene("Outro");
    stubScene("PostGameAd");
    scenes.registerScene("Exit", [](engine::Runtime& rt) {
      engine::Object* player = rt.createObject("Player");
      player->setTag("Player");
      engine::Object* eye = rt.createObject("Eye", player);
      eye->setTag("MainCamera");
      rt.createObject("Door")->addComponent<ExitDoor>();
      rt.createObject("Managers")->addComponent<MoneyBagsManager>();
    });
  }
  void loadExit() {
    load("Exit");
    door = find<ExitDoor>();
    player = runtime.findWithTag("Player");
  }
  void openExit() { MoneyBagsManager::Instance()->canEscape = true; }
  // The player's eye, the exit door with the radar switch, and one bag with a hidden blip.
  void loadRadar() {
    scenes.registerScene("Radar", [](engine::Runtime& rt) {
      rt.createObject("Eye")->setTag("MainCamera");
      rt.createObject("Door")->addComponent<ExitDoor>();
      engine::Object* tracked = rt.createObject("Bag");
      tracked->addComponent<engine::RadarBlip>()->setEnabled(false);
      tracked->addComponent<NewRadar>();
    });
    load("Radar");
  }
  std::set<std::string> writtenKeys() {
    std::set<std::string> keys;
    for (int i = 1; i <= 30; ++i)
      if (engine::plainPrefs().hasKey("Task" + std::to_string(i))) keys.insert("Task" + std::to_string(i));
    for (int i = 1; i <= 25; ++i)
      if (engine::plainPrefs().hasKey("Mapcars" + std::to_string(i))) keys.insert("Mapcars" + std::to_string(i));
    return keys;
  }

  ExitDoor* door = nullptr;
  engine::Object* player = nullptr;
};

// Tasks follow the level played as the money-bag set-up names it and the enemy of the moment; the
// car rewards follow the level chosen in the menu, from Normal on.
TEST_F(ExitTest, AnEscapeWritesTheTasksAndCarRewardsOfTheRun) {
  struct Case {
    const char* name;
    Difficulty difficulty;
    Mode mode;
    Level level;
    Level2 chosen;
    Enemy enemy;
    std::set<std::string> keys;
  } cases[] = {
      {"Hard on the Hospital", Difficulty::Hard, Mode::STANDARD, Level::Hospital, Level2::Hospital, Enemy::Krasue,
       {"Task2", "Mapcars6"}},
      {"Casual on the Mansion", Difficulty::Casual, Mode::STANDARD, Level::Mansion, Level2::Mansion, Enemy::Krasue, {"Task1"}},
      {"Normal on the Mansion", Difficulty::Normal, Mode::STANDARD, Level::Mansion, Level2::Mansion, Enemy::Krasue,
       {"Mapcars1"}},
      {"Nightmare in the castle, counted as the Hospital", Difficulty::Nightmare, Mode::STANDARD, Level::Hospital,
       Level2::MonsterCastle, Enemy::Demon, {"Task3", "Mapcars10"}},
      {"Nightmare against the double", Difficulty::Nightmare, Mode::STANDARD, Level::Mansion, Level2::Mansion, Enemy::Double,
       {"Task3", "Task5", "Mapcars1"}},
      {"Nightmare Halloween in the new school", Difficulty::Nightmare, Mode::HALLOWEEN, Level::Schoolv2, Level2::Schoolv2,
       Enemy::Enemy_C1, {"Task3", "Task4", "Task23", "Mapcars5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::plainPrefs().deleteAll();
    GameState::currentDifficulty = c.difficulty;
    GameState::currentMode = c.mode;
    loadExit();
    GameState::currentLevel = c.level;
    GameState::chosenLevel = c.chosen;
    GameState::currentEnemy = c.enemy;
    runtime.step();
    openExit();
    door->TryInteract();
    EXPECT_EQ(writtenKeys(), c.keys);
  }
}

TEST_F(ExitTest, TheStoryFollowsOnlyAStandardRunAgainstTheFirstThreeMonsters) {
  struct Case {
    Enemy enemy;
    Mode mode;
    const char* next;
  } cases[] = {
      {Enemy::Krasue, Mode::STANDARD, "Outro"},
      {Enemy::Dog, Mode::STANDARD, "Outro"},
      {Enemy::Krasue, Mode::PIXEL, "PostGameAd"},
      {Enemy::Witch, Mode::STANDARD, "PostGameAd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(enumName(c.enemy)) + " " + enumName(c.mode));
    GameState::currentEnemy = c.enemy;
    GameState::currentMode = c.mode;
    loadExit();  // a scene without a win cinematic: the escape goes on without it
    runtime.step();
    openExit();
    door->TryInteract();
    runtime.stepSeconds(3.9);
    EXPECT_EQ(scenes.activeScene(), "Exit");
    runtime.stepSeconds(0.2);
    EXPECT_EQ(scenes.activeScene(), c.next);
  }
}

TEST_F(ExitTest, APressOnTheDoorCountsOnlyWithinFourMetres) {
  loadExit();
  openExit();
  player->transform().setPosition({4.5f, 0, 0});
  runtime.step();
  door->onPointerDown();
  EXPECT_FALSE(GameState::levelFinished);
  player->transform().setPosition({3.5f, 0, 0});
  runtime.step();
  door->onPointerDown();
  EXPECT_TRUE(GameState::levelFinished);
  EXPECT_EQ(posts.win, 1);
}

TEST_F(ExitTest, TheRadarShowsOnlyWhatIsOnThePlayersFloor) {
  engine::plainPrefs().setInt("Radar", 1);
  loadRadar();
  engine::Object* tracked = object("Bag");
  auto* blip = tracked->getComponent<engine::RadarBlip>();
  struct Case {
    float height;
    bool shown;
  } cases[] = {{2.4f, true}, {-2.4f, true}, {2.5f, false}, {-2.5f, false}, {2.6f, false}, {0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    tracked->transform().setPosition({3, c.height, 0});
    runtime.step();
    EXPECT_EQ(blip->enabled(), c.shown);
  }
}

// The radars are looked at together and passed over while the door's switch is off: turning it
// on mid-level must reach every radar in that frame, one that joined late too.
TEST_F(ExitTest, RadarsFollowTheSwitchTurnedOnMidLevelAndOneThatJoinsLate) {
  engine::plainPrefs().setInt("Radar", 0);
  loadRadar();
  auto* blip = object("Bag")->getComponent<engine::RadarBlip>();
  runtime.stepFrames(3);
  EXPECT_FALSE(blip->enabled()) << "the switch is off";
  ExitDoor* door = object("Door")->getComponent<ExitDoor>();
  door->radar = 1;
  runtime.step();
  EXPECT_TRUE(blip->enabled()) << "on the player's floor, once the switch is on";

  engine::Object* late = runtime.createObject("Late Bag");
  late->transform().setPosition({3, 6, 0});
  auto* lateBlip = late->addComponent<engine::RadarBlip>();
  late->addComponent<NewRadar>();
  runtime.step();
  EXPECT_FALSE(lateBlip->enabled()) << "two floors up";
  door->radar = 0;
  object("Bag")->transform().setPosition({3, 6, 0});
  runtime.step();
  EXPECT_TRUE(blip->enabled()) << "switched off again, the blips stay as they were";
}

}  // namespace
}  // namespace game::test
