// The whole road, from the consent screen of a fresh install to the menu and back to it, with a
// stand-in level that is won a second after it starts.
#include "app/autoplay_road.h"
#include "core/game_state.h"
#include "engine/scene/scene_manager.h"
#include "meta_fixture.h"

namespace game::test {
namespace {

// What a level's exit does on an escape: the run is recorded and the outro loads.
class InstantEscape : public engine::Component {
 public:
  void onStart() override {
    ++GameState::playCounter;  // the level start counts the game
    startRoutine(Escape());
  }
  engine::Routine Escape() {
    co_await engine::wait::seconds(1);
    GameState::levelTime = 1;
    GameState::levelFinished = true;
    GameState::collectedBags = 6;
    engine::SceneManager::current().loadScene("Outro");
  }
};

class RoadTest : public MetaTest {
 protected:
  RoadTest() {
    scenes.registerScene("Mansion", [](engine::Runtime& rt) { rt.createObject("Exit")->addComponent<InstantEscape>(); });
    // The interstitial lasts a while, as it does in the game.
    ads->setDefaultScript({true, engine::AdsOutcome::Completed, 3, 0.5});
  }
  // What a restart of the game puts back (the preferences and save files stay).
  void restart() {
    GameState::ResetToProcessStart();
    PostGameAd::map = {};
    GameRewards::Reset();
  }
  app::RoadResult road(app::RoadOptions options = {}) { return app::runRoad(runtime, scenes, nullptr, options, nullptr); }
};

TEST_F(RoadTest, FromTheMenuToTheScoreAndBackAndTheCoinsStay) {
  app::RoadResult first = road();
  EXPECT_EQ(first.outcome, "escaped") << first.lines();
  EXPECT_EQ(first.scenes, (std::vector<std::string>{"Consent", "PostUpdate", "Menu", "PostGameAd", "Loading", "Mansion", "Outro",
                                                     "PostGameAd", "Win", "MenuLoader", "Menu"}));
  EXPECT_EQ(first.coinsBefore, 0);
  EXPECT_EQ(first.coinsAfter, 12);  // Casual, first win of the day
  EXPECT_EQ(ads->shows("Interstitial_Android"), 1);

  restart();
  app::RoadResult second = road();
  EXPECT_EQ(second.outcome, "escaped") << second.lines();
  // Answered before and the intro seen: straight through to the menu.
  ASSERT_GE(second.scenes.size(), 3u);
  EXPECT_EQ((std::vector<std::string>(second.scenes.begin(), second.scenes.begin() + 3)),
            (std::vector<std::string>{"Consent", "PostUpdate", "Menu"}));
  EXPECT_EQ(second.coinsBefore, 12);
  EXPECT_EQ(second.coinsAfter, 18);
}

TEST_F(RoadTest, TheChoiceIsMadeWithTheListsOwnWidgets) {
  app::RoadOptions options;
  options.mode = "PIXEL";
  options.difficulty = "Hard";
  app::RoadResult result = road(options);
  EXPECT_EQ(result.outcome, "escaped") << result.lines();
  const auto* finished = analytics->last("Level finished");
  ASSERT_TRUE(finished);
  EXPECT_EQ(std::get<std::string>(*finished->get("Mode")), "PIXEL");
  EXPECT_EQ(std::get<std::string>(*finished->get("Difficulty")), "Hard");
  EXPECT_EQ(result.coinsAfter, 60);  // Hard, first win of the day
}

TEST_F(RoadTest, ALockedChoiceStopsAtPlay) {
  // The bot owns the locked monsters the levels carry; the Sorcerer is not among them.
  app::RoadOptions options;
  options.enemy = "Sorcerer";
  app::RoadResult result = road(options);
  EXPECT_EQ(result.outcome, "locked");
  EXPECT_EQ(result.coinsAfter, 0);
}

}  // namespace
}  // namespace game::test
