// The menu's map of the levels in the real menu scene: pins, the level's detail panel, the map's
// pages, and that no choice on the map or in the lists leads to a scene the build lacks.
#include "additions/level_map.h"

#include "additions_fixture.h"
#include "core/game_state.h"
#include "engine/input/input.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/ui/selectable.h"
#include "meta/choose_level.h"
#include "meta/menu_windows.h"
#include "engine/ui/canvas.h"
#include "meta/store.h"

namespace game::test {
namespace {

constexpr const char* kPanel = "Menu Canvas/Choose Level/Level Detail";

class LevelMapTest : public AdditionsTest {
 protected:
  void SetUp() override {
    stubScene("PostGameAd");
    load("Menu");
    runtime.stepFrames(2);
    click("Menu Canvas/Main Screen/Map");
    engine::Object* o = app::ScriptRunner::findObject(runtime, kPanel);
    panel = o ? o->getComponent<newLevel>() : nullptr;
    ASSERT_TRUE(panel);
  }
  void TearDown() override { engine::Time::setTimeScale(1); }

  // A finger on the pin's card, through the map's camera, as a player taps it.
  void tapPin(const std::string& region, const std::string& level) {
    engine::Object* card = runtime.find("Level Map/" + region + "/" + level + (level == "All Levels" ? "/Board" : "/Card"));
    ASSERT_TRUE(card) << level;
    engine::Camera* camera = engine::Camera::main();
    ASSERT_TRUE(camera);
    engine::Vec3 p = camera->worldToScreenPoint(card->transform().position());
    engine::Input::of(runtime).injectTap(78, {p.x, p.y});
    runtime.stepFrames(2);
  }
  bool playAvailable() {
    runtime.step();
    engine::Object* play = app::ScriptRunner::findObject(runtime, "Menu Canvas/Choose Level/Play");
    return play && play->getComponent<engine::Button>()->interactable();
  }

  newLevel* panel = nullptr;
};

TEST_F(LevelMapTest, TheMansionPinChoosesTheMansionAndPlayStartsIt) {
  GameState::currentLevel = Level::Factory;  // stands for an earlier choice
  tapPin("Region 1", "MANSION");
  EXPECT_TRUE(shown(kPanel));
  EXPECT_FALSE(shown("Menu Canvas/Choose Level/Levels"));
  EXPECT_EQ(panel->nameee, "MANSION");
  EXPECT_EQ(panel->Mapid, 1);
  EXPECT_FALSE(shown(std::string(kPanel) + "/Picture/Padlock"));
  EXPECT_EQ(GameState::currentLevel, Level::Mansion);
  EXPECT_EQ(GameState::chosenLevel, Level2::Mansion);
  EXPECT_TRUE(find<ChooseLevelManager>()->onepicture);
  EXPECT_TRUE(playAvailable());
  click("Menu Canvas/Choose Level/Play");
  EXPECT_TRUE(stepUntilScene("PostGameAd", 5));
  EXPECT_FALSE(GameState::returnToMenu);
}

TEST_F(LevelMapTest, WithTheCustomKrasuePlayOpensItsWindowInstead) {
  tapPin("Region 1", "MANSION");
  GameState::currentEnemy = Enemy::Custom;
  click("Menu Canvas/Choose Level/Play");
  runtime.stepFrames(2);
  EXPECT_EQ(scenes.activeScene(), "Menu");
  EXPECT_FALSE(shown("Menu Canvas/Choose Level"));
  auto* windows = find<MenuContentWindow>();
  ASSERT_TRUE(windows && windows->customKrasueWindow);
  EXPECT_TRUE(windows->customKrasueWindow->enabled());
}

TEST_F(LevelMapTest, APinOfALevelNotOwnedShowsThePadlockAndBlocksPlay) {
  // After the close button, and right after an owned level's pin with no close between: the
  // second must not inherit the Mansion's map number.
  for (bool closedFirst : {true, false}) {
    SCOPED_TRACE(closedFirst ? "after the close button" : "right after the Mansion's pin");
    tapPin("Region 1", "MANSION");
    if (closedFirst) click(std::string(kPanel) + "/Close");
    click("Menu Canvas/Choose Level/Back");
    GameState::currentLevel = Level::Mansion;
    tapPin("Region 1", "HOSPITALv2");
    EXPECT_EQ(panel->nameee, "HOSPITALv2");
    EXPECT_EQ(panel->Mapid, 0);
    EXPECT_TRUE(shown(std::string(kPanel) + "/Picture/Padlock"));
    EXPECT_EQ(GameState::currentLevel, Level::Mansion);
    EXPECT_FALSE(playAvailable());
    panel->Play();  // even pressed by other means, an unowned level does not start
    runtime.stepFrames(2);
    EXPECT_EQ(scenes.activeScene(), "Menu");
    click("Menu Canvas/Choose Level/Back");
  }
}

TEST_F(LevelMapTest, AnOwnedLevelWhoseSceneIsNotBuiltIsLockedWithANotice) {
  find<StoreManager>()->map(2);  // HOSPITALv2 bought: owned, but this build has no such scene
  tapPin("Region 1", "HOSPITALv2");
  EXPECT_EQ(panel->Mapid, 0);
  EXPECT_TRUE(shown(std::string(kPanel) + "/Notice"));
  EXPECT_FALSE(playAvailable());
  click("Menu Canvas/Choose Level/Back");
  tapPin("Region 1", "MANSION");
  EXPECT_FALSE(shown(std::string(kPanel) + "/Notice"));
}

TEST_F(LevelMapTest, NoPinAndNoListEntryLeadsToAMissingScene) {
  // Everything bought: only the build itself can keep a level back.
  GameState::hospitalUnlocked = true;
  StoreManager* store = find<StoreManager>();
  for (int flag = 0; flag < 86; ++flag) store->map(flag);
  int pins = 0, playable = 0;
  for (MapClick* pin : runtime.findObjectsOfType<MapClick>(true)) {
    if (pin->only) continue;
    pin->object().transform().parent()->object().setActive(true);  // its region shown
    ++pins;
    pin->Tap();
    runtime.step();
    SCOPED_TRACE(pin->Levelname);
    auto level = ChooseLevelManager::LevelOfEntry(pin->Levelname);
    ASSERT_TRUE(level);
    if (playAvailable()) {
      ++playable;
      EXPECT_TRUE(scenes.contains(enumName(*level)));
      EXPECT_EQ(GameState::currentLevel, *level);
    } else {
      EXPECT_FALSE(scenes.contains(enumName(*level)));
    }
  }
  EXPECT_EQ(pins, 25);
  EXPECT_GE(playable, 2);  // the Mansion and the Hospital at least
  click("Menu Canvas/Choose Level/Back");
  ChooseLevelManager* menu = find<ChooseLevelManager>();
  EXPECT_FALSE(menu->onepicture);
  for (int id = 0; !ChooseLevelManager::GetLevelByID(id).empty(); ++id) {
    SCOPED_TRACE(ChooseLevelManager::GetLevelByID(id));
    GameState::currentLevel = Level::Mansion;
    menu->SetLevel(id);
    auto level = ChooseLevelManager::LevelOfEntry(ChooseLevelManager::GetLevelByID(id));
    if (level && scenes.contains(enumName(*level))) {
      EXPECT_TRUE(playAvailable());
    } else {
      EXPECT_FALSE(playAvailable());
      EXPECT_EQ(GameState::currentLevel, Level::Mansion);
    }
  }
}

TEST_F(LevelMapTest, TheAllLevelsSignOpensTheLists) {
  tapPin("Region 1", "MANSION");
  click("Menu Canvas/Choose Level/Back");
  tapPin("Region 1", "All Levels");
  EXPECT_TRUE(shown("Menu Canvas/Choose Level"));
  EXPECT_TRUE(shown("Menu Canvas/Choose Level/Levels"));
  EXPECT_FALSE(shown(kPanel));
  EXPECT_FALSE(find<ChooseLevelManager>()->onepicture);
}

TEST_F(LevelMapTest, TheClockHoldEndsWithThePanelAndNeverHidesThePrizes) {
  engine::plainPrefs().setInt("allDonePrize", 1);
  panel->pauseeee = 0;  // a panel set to hold the game clock
  tapPin("Region 1", "MANSION");
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_FALSE(shown(std::string(kPanel) + "/Prizes/Prize 1"));
  runtime.stepFrames(9);  // 0.15 s of real time while the clock stands
  EXPECT_TRUE(shown(std::string(kPanel) + "/Prizes/Prize 1"));
  EXPECT_TRUE(shown(std::string(kPanel) + "/Prizes/Prize 3"));
  EXPECT_EQ(engine::Time::timeScale(), 0);
  panel->OPauseOFF();
  runtime.step();
  EXPECT_EQ(engine::Time::timeScale(), 1);
  panel->OPauseON();
  runtime.step();
  click(std::string(kPanel) + "/Close");  // closing gives the clock back
  EXPECT_EQ(engine::Time::timeScale(), 1);
  panel->pauseeee = 0;
  tapPin("Region 1", "MANSION");
  click("Menu Canvas/Choose Level/Play");  // and so does Play, before the next scene's waits
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(stepUntilScene("PostGameAd", 5));
}

TEST_F(LevelMapTest, WithoutTheGrandPrizeThePrizesStayHidden) {
  runtime.stepSeconds(0.5);
  EXPECT_FALSE(shown(std::string(kPanel) + "/Prizes/Prize 1"));
}

TEST_F(LevelMapTest, TheMapsPagesSwitchAndLeadBack) {
  EXPECT_TRUE(shown("Level Map/Region 1"));
  EXPECT_FALSE(shown("Menu Canvas/Main Screen"));
  EXPECT_TRUE(shown("Map Canvas/Back"));
  click("Level Map/Region 1/Screen/Tab 4");
  EXPECT_FALSE(shown("Level Map/Region 1"));
  EXPECT_TRUE(shown("Level Map/Region 4"));
  EXPECT_FALSE(shown("Menu Canvas/Main Screen"));
  tapPin("Region 4", "Map3");
  EXPECT_EQ(panel->nameee, "Map3");
  EXPECT_EQ(panel->noid, 18);
  click("Menu Canvas/Choose Level/Back");
  click("Map Canvas/Back");
  for (int k = 1; k <= 5; ++k) EXPECT_FALSE(shown("Level Map/Region " + std::to_string(k)));
  EXPECT_TRUE(shown("Menu Canvas/Main Screen"));
  EXPECT_TRUE(shown("Menu Canvas/Background"));
  EXPECT_FALSE(shown("Map Canvas/Back"));
}

}  // namespace
}  // namespace game::test
