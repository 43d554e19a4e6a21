// The loading screen "Loading" and the menu loader "MenuLoader", with a stand-in level scene.
#include "core/enums.h"
#include "core/game_state.h"
#include "engine/platform/persistence.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "meta/loading.h"
#include "meta_fixture.h"

namespace game::test {
namespace {

class LoadingTest : public MetaTest {
 protected:
  LoadingTest() {
    for (const char* level : {"Mansion", "Hospital", "FOREST", "Factory"}) stubScene(level);
  }
  std::string objectiveText() { return runtime.find("Screen/Objectives/Money Bags")->getComponent<engine::Text>()->text(); }
  std::string text(std::string_view path) { return runtime.find(path)->getComponent<engine::Text>()->text(); }
};

// A scene whose file does not pass the loader's check.
class BadSceneFile : public engine::PreparedScene {
 public:
  // Returning false with the error filled in is how a prepared scene reports failure. ready()
  // stays false as well, so there is nothing for build() to do.
  bool advance(bool, std::string& error) override {
    error = "bad field";
    return false;
  }
  bool ready() const override { return false; }
  float progress() const override { return 0; }
  void build(engine::Runtime&) override {}
};

// A level that no scene stands for (yet).
Level missingLevel(const engine::SceneManager& scenes) {
  // Scenes are registered under the enum names of their levels, so a name the manager lacks is a
  // level that cannot load.
  for (auto& [name, level] : enumNames<Level>())
    if (!scenes.contains(name)) return level;
  return Level::Mansion;
}

TEST_F(LoadingTest, TheObjectiveNamesTheBagsOfTheDifficulty) {
  // Nightmare asks for as many bags as Hard. The value 9 matches no enumerator and leaves the term
  // and its space without a number.
  const std::pair<Difficulty, const char*> cases[] = {{Difficulty::Casual, "MoneyBagsToFind 6"},
                                                      {Difficulty::Easy, "MoneyBagsToFind 12"},
                                                      {Difficulty::Normal, "MoneyBagsToFind 20"},
                                                      {Difficulty::Hard, "MoneyBagsToFind 30"},
                                                      {Difficulty::Nightmare, "MoneyBagsToFind 30"},
                                                      {static_cast<Difficulty>(9), "MoneyBagsToFind "}};
  for (auto [difficulty, text] : cases) {
    SCOPED_TRACE(text);
    GameState::currentDifficulty = difficulty;
    load("Loading");
    EXPECT_EQ(objectiveText(), text);
  }
}

TEST_F(LoadingTest, OneObjectiveGroupShowsTheFirstThatApplies) {
  struct Case {
    Enemy enemy;
    Mode mode;
    Level level;
    const char* group;
  };
  // The rows pin the precedence. The Sandbox enemy wins over endless mode, Dog wins over the
  // Hospital, and endless mode wins over the Hospital too. PIXEL has no group of its own here, so
  // the level decides.
  const Case cases[] = {{Enemy::Sandbox, Mode::ENDLESS, Level::Hospital, "Sandbox"},
                        {Enemy::Dog, Mode::STANDARD, Level::Hospital, "Dog"},
                        {Enemy::Krasue, Mode::ENDLESS, Level::Hospital, "Endless"},
                        {Enemy::Krasue, Mode::HALLOWEEN, Level::Mansion, "Halloween"},
                        {Enemy::Krasue, Mode::PIXEL, Level::Hospital, "Hospital"},
                        {Enemy::Charlie, Mode::STANDARD, Level::Mansion, "Standard"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    GameState::currentEnemy = c.enemy;
    GameState::currentMode = c.mode;
    GameState::currentLevel = c.level;
    load("Loading");
    // Checks all six groups, so a second one left visible fails as well as a wrong one.
    for (const char* g : {"Sandbox", "Dog", "Endless", "Halloween", "Hospital", "Standard"})
      EXPECT_EQ(shown(std::string("Screen/Objectives/") + g), std::string(g) == c.group) << g;
  }
}

TEST_F(LoadingTest, TheInterstitialShowsAfterTwoSecondsAndTheLevelWaitsForTheTap) {
  GameState::currentLevel = Level::Mansion;
  load("Loading");
  runtime.stepSeconds(1.9);
  EXPECT_EQ(ads->shows("Interstitial_Android"), 0);
  // The ad is ready by now, so the zero shows come from the two-second wait and not from a missing
  // ad.
  EXPECT_TRUE(ads->isLoaded("Interstitial_Android"));
  runtime.stepSeconds(0.2);
  EXPECT_EQ(ads->shows("Interstitial_Android"), 1);

  // However long the player waits, the level is held at 0.9 until the tap.
  runtime.stepSeconds(5);
  EXPECT_EQ(scenes.activeScene(), "Loading");
  auto* screen = find<LoadingScene>();
  ASSERT_TRUE(screen->async);
  // 0.9 means loaded but not yet activated; the progress bar shows the same value.
  EXPECT_FLOAT_EQ(screen->async->progress(), 0.9f);
  EXPECT_FLOAT_EQ(runtime.find("Screen/Progress")->getComponent<engine::Image>()->fillAmount(), 0.9f);
  click("Screen/Continue");
  EXPECT_TRUE(stepUntilScene("Mansion", 10));
}

TEST_F(LoadingTest, WhileTheInterstitialPlaysItCoversTheScreenAndTakesTheTaps) {
  // The third value is the ad's length, 3 s, and it has to be set before the scene asks for the
  // ad.
  ads->setDefaultScript({true, engine::AdsOutcome::Completed, 3, 0});
  load("Loading");
  // The ad opened at about 2 s, so roughly 2.5 s remain and the countdown reads 3.
  runtime.stepSeconds(2.5);
  auto* cover = runtime.find("[Ad Placeholder]");
  ASSERT_TRUE(cover);
  EXPECT_TRUE(cover->getComponent<engine::Canvas>()->enabled());
  EXPECT_EQ(runtime.find("[Ad Placeholder]/Panel/Countdown")->getComponent<engine::Text>()->text(), "Advertisement\n3");
  // The cover takes this tap. isLoading staying false shows that it never reached the Continue
  // button.
  click("Screen/Continue");
  ASSERT_EQ(scenes.activeScene(), "Loading");
  EXPECT_FALSE(find<LoadingScene>()->isLoading);
  runtime.stepSeconds(3);
  EXPECT_FALSE(cover->getComponent<engine::Canvas>()->enabled());
  click("Screen/Continue");
  // No step is needed after the click: the level finished loading behind the ad, so the tap
  // switches scenes at once.
  EXPECT_EQ(scenes.activeScene(), "Mansion");
}

TEST_F(LoadingTest, NoInterstitialWhileAdsAreOff) {
  AdStaticState::adsEnabled = false;
  load("Loading");
  runtime.stepSeconds(3);
  EXPECT_EQ(ads->shows("Interstitial_Android"), 0);
}

TEST_F(LoadingTest, TheContinueTapCountsOnce) {
  GameState::currentLevel = Level::FOREST;
  load("Loading");
  runtime.stepSeconds(0.5);
  auto* screen = find<LoadingScene>();
  screen->ClickToContinue();
  // A second tap before the scene changes, which must not start another load.
  screen->ClickToContinue();
  EXPECT_TRUE(screen->isLoading);
  EXPECT_FALSE(shown("Screen/Continue"));
  EXPECT_EQ(runtime.find("Screen/Please Wait")->getComponent<engine::Text>()->text(), "PleaseWait");
  // The level replaces the loading screen, and the jump to "Factory" dies with it.
  EXPECT_TRUE(stepUntilScene("FOREST", 10));
  // Gives a jump left over from the old screen time to show itself.
  runtime.stepSeconds(4);
  EXPECT_EQ(scenes.activeScene(), "FOREST");
}

// Whatever the cause, a level that cannot be loaded says so and leads back to the menu, and what
// the player has is left as it was.
TEST_F(LoadingTest, ALevelThatCannotLoadLeadsBackToTheMenu) {
  scenes.registerScene("FOREST", "content/scenes/FOREST.json", [] { return std::make_unique<BadSceneFile>(); });
  const std::pair<const char*, Level> cases[] = {{"missing scene", missingLevel(scenes)}, {"bad scene file", Level::FOREST}};
  for (auto [what, level] : cases) {
    SCOPED_TRACE(what);
    ASSERT_NE(level, Level::Mansion);
    // Set again on each pass to recognisable values, so a reset or a payment on the way back would
    // show.
    engine::obscuredPrefs().setInt("COINS", 75);
    engine::obscuredPrefs().setInt("HOSPITAL_LEVEL", 1);
    GameState::currentLevel = level;
    load("Loading");
    // No tap is made: the failure is reported by itself.
    runtime.stepSeconds(0.5);
    EXPECT_EQ(text("Screen/Please Wait"), "LoadFailed");
    EXPECT_FALSE(shown("Screen/Continue"));
    // The limit is counted in frames at 60 per second, with one second to spare over the screen's
    // own wait.
    EXPECT_TRUE(stepUntilScene("Menu", static_cast<int>(60 * (kBackToMenuSeconds + 1))));
    EXPECT_EQ(coins(), 75);
    EXPECT_EQ(engine::obscuredPrefs().getInt("HOSPITAL_LEVEL"), 1);
  }
}

// The road after a Mansion win: "TO THE HOSPITAL" while the Hospital cannot be loaded.
TEST_F(LoadingTest, TheWayToALevelThatCannotLoadEndsInTheMenu) {
  scenes.registerScene("Hospital", "content/scenes/Hospital.json", [] { return std::make_unique<BadSceneFile>(); });
  // This state stands for a Mansion game just won and has to be in place before Win loads.
  ++GameState::playCounter;
  GameState::currentLevel = Level::Mansion;
  GameState::levelFinished = true;
  load("Win");
  runtime.step();
  // Taken after the win screen has run, so it already includes whatever that screen paid.
  const int paid = coins();
  click("Screen/Hospital Unlocked/Continue To Hospital");
  std::vector<std::string> road{scenes.activeScene()};
  // At most 1800 frames, 30 s of game time, so a road that never reaches the menu ends in a failed
  // comparison instead of a hang.
  for (int i = 0; i < 60 * 30 && scenes.activeScene() != "Menu"; ++i) {
    // Taps on every frame spent in Loading, so the way back must also hold against an impatient
    // player.
    if (scenes.activeScene() == "Loading") find<LoadingScene>()->ClickToContinue();
    runtime.step();
    // Adds a scene only when it changes, which leaves the order of scenes without repeats.
    if (road.back() != scenes.activeScene()) road.push_back(scenes.activeScene());
  }
  EXPECT_EQ(road, (std::vector<std::string>{"PostGameAd", "Loading", "Menu"}));
  EXPECT_EQ(coins(), paid);
}

// The after-game screen's own load failing leads back to the menu as well.
TEST_F(LoadingTest, TheAfterGameScreenLeadsBackToTheMenuWhenItsSceneCannotLoad) {
  scenes.registerScene("Loading", "content/scenes/Loading.json", [] { return std::make_unique<BadSceneFile>(); });
  GameState::currentLevel = Level::Mansion;
  load("PostGameAd");
  runtime.stepSeconds(2.5);  // the scripted bar would say "20%" by now
  EXPECT_EQ(text("Screen/Please Wait"), "LoadFailed");
  EXPECT_TRUE(stepUntilScene("Menu", static_cast<int>(60 * (kBackToMenuSeconds + 1))));
}

TEST_F(LoadingTest, TheTipFollowsThePreviousGame) {
  struct Case {
    int bags;
    bool sight;
    const char* tip;
  };
  // With no bags collected the tip is about money bags. Once there are some, varnelsUsed decides:
  // true gives the sandbox tip, false the one about the runes.
  const Case cases[] = {{0, true, "Tip TIP-4-MoneyBags"}, {3, true, "Tip SandboxTip"}, {5, false, "Tip TIP-5-VarnelRunes"}};
  for (const Case& c : cases) {
    GameState::collectedBags = c.bags;
    GameState::varnelsUsed = c.sight;
    load("Loading");
    EXPECT_EQ(runtime.find("Screen/Tip")->getComponent<engine::Text>()->text(), c.tip);
  }
}

TEST_F(LoadingTest, TheMenuLoaderCountsUpInWholePercent) {
  // Replaces the real menu, since only the arrival there matters.
  stubScene("Menu");
  load("MenuLoader");
  auto* percent = runtime.find("Screen/Percent")->getComponent<engine::Text>();
  std::vector<std::string> seen;
  for (int i = 0; i < 100 && scenes.activeScene() == "MenuLoader"; ++i) {
    if (seen.empty() || seen.back() != percent->text()) seen.push_back(percent->text());
    runtime.step();
  }
  EXPECT_EQ(scenes.activeScene(), "Menu");
  // Below any percentage, so a first label of "0%" passes.
  int last = -1;
  for (const std::string& s : seen) {
    ASSERT_EQ(s.back(), '%') << s;
    // stoi stops at the percent sign. Equal or rising values are accepted, falling ones are not.
    int value = std::stoi(s);
    EXPECT_GE(value, last) << s;
    last = value;
  }
  // The label cuts off and does not round: 89.9 becomes 89, so it cannot run ahead of the load.
  EXPECT_EQ(PercentLabel(0.899f), "89%");
}

}  // namespace
}  // namespace game::test
