// The after-game scene's decision, both ways, and the outro that may skip it.
#include "core/game_state.h"
#include "engine/ui/text.h"
#include "meta/chat.h"
#include "meta/post_game_ad.h"
#include "meta_fixture.h"

namespace game::test {
namespace {

// Runs the real after-game and outro scenes with GameState set by hand, and checks which scene
// follows and which run flags are left. Most destinations are stubs, so reaching one shows the
// route without playing it. Routing depends on GameState and on PostGameAd::map, which remembers
// the level cards already shown and outlives a scene, so tests clear it to begin again.
class PostGameAdTest : public MetaTest {
 protected:
  PostGameAdTest() {
    for (const char* s : {"Loading", "Win", "Over", "MenuLoader", "Mansion", "Hospital", "Map3", "Prison", "FOREST"}) stubScene(s);
  }
  // Where the after-game scene leads, and the scene loaded.
  std::string pass() {
    load("PostGameAd");
    // Gives up after 30 frames; a scene that never moves on returns "PostGameAd", so the
    // comparison fails with that name.
    for (int i = 0; i < 30 && scenes.activeScene() == "PostGameAd"; ++i) runtime.step();
    return scenes.activeScene();
  }
};

TEST_F(PostGameAdTest, WhereTheSceneLeads) {
  struct Case {
    const char* what;
    bool returnToMenu, levelFinished, quitFromPause;
    Level level;
    Mode mode;
    const char* next;
    // Going into Map3 or the School turns returnToMenu on, so the next pass through this scene
    // counts as the way back; the Mansion and the Prison leave it false.
    bool returnToMenuAfter;
  };
  // A quit wins even over a finished level. Otherwise a finished run leads to "Win", and an
  // unfinished return to "Over" in standard mode but "Win" in endless. The Prison goes to
  // "Loading" even with returnToMenu set.
  const Case cases[] = {
      {"into the Mansion", false, false, false, Level::Mansion, Mode::STANDARD, "Loading", false},
      {"into another level", false, false, false, Level::Map3, Mode::STANDARD, "Loading", true},
      {"into the Prison, whatever", true, false, false, Level::Prison, Mode::STANDARD, "Loading", false},
      {"into the School", false, false, false, Level::School, Mode::STANDARD, "Loading", true},
      {"back after the School's escape", true, true, false, Level::School, Mode::STANDARD, "Win", true},
      {"back after an escape", false, true, false, Level::Mansion, Mode::STANDARD, "Win", false},
      {"back after another level", true, false, false, Level::Map3, Mode::STANDARD, "Over", true},
      {"back from endless, caught", true, false, false, Level::Hospital, Mode::ENDLESS, "Win", true},
      {"back after a quit", true, true, true, Level::Hospital, Mode::STANDARD, "MenuLoader", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Levels repeat among the cases, and one whose card was already shown would load directly
    // instead of going through "Loading".
    PostGameAd::map = {};
    GameState::returnToMenu = c.returnToMenu;
    GameState::levelFinished = c.levelFinished;
    GameState::quitFromPause = c.quitFromPause;
    GameState::currentLevel = c.level;
    GameState::currentMode = c.mode;
    EXPECT_EQ(pass(), c.next);
    EXPECT_EQ(GameState::returnToMenu, c.returnToMenuAfter);
    EXPECT_FALSE(GameState::levelFinished);
    EXPECT_FALSE(GameState::quitFromPause);
  }
}

TEST_F(PostGameAdTest, AQuitIsReported) {
  GameState::returnToMenu = true;
  GameState::quitFromPause = true;
  GameState::currentLevel = Level::Hospital;
  GameState::collectedBags = 4;
  GameState::levelTime = 42.7f;
  EXPECT_EQ(pass(), "MenuLoader");
  const auto* e = analytics->last("Level finished");
  // Guards the reads below, which go through this pointer. Each std::get also checks the type
  // stored for the parameter.
  ASSERT_TRUE(e);
  EXPECT_EQ(std::get<std::string>(*e->get("Reason")), "Quit to menu");
  // The fraction is dropped, not rounded: 42.7 gives 42.
  EXPECT_EQ(std::get<int>(*e->get("Game duration")), 42);
  EXPECT_EQ(std::get<int>(*e->get("Bags collected")), 4);
}

TEST_F(PostGameAdTest, ALevelsCardShowsOnceThenTheLevelLoadsDirectly) {
  GameState::currentLevel = Level::Map3;
  GameState::currentDifficulty = Difficulty::Nightmare;
  load("PostGameAd");
  EXPECT_TRUE(shown("Screen/Cards/Map3"));
  EXPECT_EQ(runtime.find("Screen/Objective")->getComponent<engine::Text>()->text(), "Find 30 Gifts to win");
  EXPECT_EQ(PostGameAd::lvl2, 18);
  EXPECT_TRUE(stepUntilScene("Loading", 30));

  // The first pass turned this on; left so, the second would be taken for a return from the level.
  GameState::returnToMenu = false;
  load("PostGameAd");
  runtime.step();
  EXPECT_EQ(scenes.activeScene(), "Map3");  // the direct load wins over the background load

  PostGameAd::map = {};  // the game starts again
  GameState::returnToMenu = false;
  load("PostGameAd");
  EXPECT_TRUE(shown("Screen/Cards/Map3"));
}

TEST_F(PostGameAdTest, TheOutroRoutesByTheLevelChosenAndClearsTheFinishedRun) {
  struct Case {
    Level2 chosen;
    const char* next;
  };
  const Case cases[] = {{Level2::Map10, "Win"}, {Level2::FOREST, "Win"}, {Level2::Mansion, "PostGameAd"}};
  // Replaces the real after-game scene, which would move on by itself, with one that stays put to
  // be checked.
  stubScene("PostGameAd");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.next);
    GameState::chosenLevel = c.chosen;
    GameState::levelFinished = true;
    // The enemy picks the picture: the Dog brings up Good Boy and keeps Krasue hidden.
    GameState::currentEnemy = Enemy::Dog;
    load("Outro");
    EXPECT_TRUE(shown("Screen/Good Boy"));
    EXPECT_FALSE(shown("Screen/Krasue"));
    EXPECT_FALSE(shown("Screen/Tap To Continue"));
    // The prompt is hidden on arrival, so the tap has to wait until it has appeared.
    runtime.stepSeconds(1.1);
    EXPECT_TRUE(shown("Screen/Tap To Continue"));
    click("Screen/Tap To Continue/Caption");
    EXPECT_EQ(scenes.activeScene(), c.next);
    // The way to "Win" skips the after-game scene, which otherwise clears levelFinished, so here
    // the outro has to do it.
    if (std::string(c.next) == "Win") {
      EXPECT_EQ(GameState::currentLevel, toLevel(c.chosen));
      EXPECT_FALSE(GameState::levelFinished);  // a later Mansion game is not taken for a finished one
    }
  }
}

}  // namespace
}  // namespace game::test
