// The consent screen of the first scene, the options' ad-tracking switch and the first opening's
// intro, on the real scenes.
#include "core/game_state.h"
#include "engine/render/application.h"
#include "engine/ui/selectable.h"
#include "engine/video/video_player.h"
#include "meta/consent.h"
#include "meta/menu_windows.h"
#include "meta_fixture.h"

namespace game::test {
namespace {

class ConsentTest : public MetaTest {
 protected:
  ConsentTest() {
    stubScene("PostUpdate");
    GDPRConsent::Onceupdate = false;
  }
  // What a restart of the game puts back; the stores stay.
  void restart() {
    GameState::ResetToProcessStart();
    GDPRConsent::Onceupdate = false;
  }
  bool firstTime(const RecordingAnalytics::Event* e) {
    auto* v = e ? e->get("First time") : nullptr;
    return v && std::get<bool>(*v);
  }
};

TEST_F(ConsentTest, AFreshInstallAsksAndAnAnswerPassesStraightThroughLater) {
  load(app::kFirstScene);
  runtime.step();
  auto& prefs = engine::plainPrefs();
  // First start: counted as first, the install stamped, the screen shown, nothing loaded yet.
  ASSERT_EQ(analytics->count("Game started"), 1);
  EXPECT_TRUE(firstTime(analytics->last("Game started")));
  EXPECT_TRUE(GameState::playingFirstTime);
  EXPECT_TRUE(GameState::returnToMenu);
  EXPECT_EQ(prefs.getString("COHORTDT"), "2026-6-15");  // no leading zeros
  const int cohort = prefs.getInt("COHORTID", 0);
  EXPECT_GE(cohort, 1);
  EXPECT_LE(cohort, 64);
  EXPECT_TRUE(shown("Screen/Consent Screen"));
  EXPECT_EQ(scenes.activeScene(), "Consent");

  click("Screen/Consent Screen/Agree");
  EXPECT_EQ(analytics->count("GDPR - Agree"), 1);
  EXPECT_EQ(prefs.getInt("GDPRConsentAds", -1), 1);
  EXPECT_EQ(prefs.getInt("GDPRfirst", 0), 1);
  EXPECT_EQ(GameState::currentLevel, Level::Prison);
  EXPECT_EQ(scenes.activeScene(), "PostUpdate");

  // A later start: a returning player, straight on, the stamp kept.
  restart();
  analytics->events.clear();
  prefs.setString("COHORTDT", "2025-1-2");
  load(app::kFirstScene);
  runtime.step();
  EXPECT_EQ(scenes.activeScene(), "PostUpdate");
  ASSERT_EQ(analytics->count("Game started"), 1);
  EXPECT_FALSE(firstTime(analytics->last("Game started")));
  EXPECT_FALSE(GameState::playingFirstTime);
  EXPECT_EQ(prefs.getString("COHORTDT"), "2025-1-2");
}

TEST_F(ConsentTest, DecliningStoresNoAndAStartWithoutAnAnswerStampsTheInstallOnce) {
  load(app::kFirstScene);
  runtime.step();
  engine::plainPrefs().setString("COHORTDT", "2026-1-1");
  // Asked again before an answer (the game was left at the screen): the stamp stays.
  restart();
  load(app::kFirstScene);
  runtime.step();
  EXPECT_EQ(engine::plainPrefs().getString("COHORTDT"), "2026-1-1");
  click("Screen/Consent Screen/Disagree");
  EXPECT_EQ(analytics->count("GDPR - Disagree"), 1);
  EXPECT_EQ(engine::plainPrefs().getInt("GDPRConsentAds", -1), 0);
  EXPECT_EQ(scenes.activeScene(), "PostUpdate");
}

TEST_F(ConsentTest, TheLimitTrackingSwitchShowsAndStoresTheInverseOfTheAnswer) {
  const char* path = "Menu Canvas/Main Screen/Windows/Options/Panel/Limit Ad Tracking";
  struct Case {
    int stored;  // -1: not answered
    bool on;
  };
  for (Case c : {Case{-1, true}, Case{0, true}, Case{1, false}}) {
    SCOPED_TRACE(c.stored);
    engine::plainPrefs().deleteKey("GDPRConsentAds");
    if (c.stored >= 0) engine::plainPrefs().setInt("GDPRConsentAds", c.stored);
    load("Menu");
    runtime.step();
    find<MenuContentWindow>()->ShowOptions();
    runtime.step();
    auto* toggle = runtime.find(path)->getComponent<engine::Toggle>();
    EXPECT_EQ(toggle->isOn(), c.on);
    click(path);  // the player flips it
    EXPECT_EQ(toggle->isOn(), !c.on);
    EXPECT_EQ(engine::plainPrefs().getInt("GDPRConsentAds", -1), c.on ? 1 : 0);
  }
}

// The scene after the consent screen, as it is.
class FirstOpeningTest : public MetaTest {};

TEST_F(FirstOpeningTest, TheIntroPlaysOnTheFirstOpeningOnlyThenTheMenuLoads) {
  load("PostUpdate");
  runtime.step();
  EXPECT_TRUE(shown("Screen/Intro"));
  EXPECT_TRUE(shown("Screen/Intro/Skip Hint"));
  EXPECT_FALSE(shown("Screen/Main Menu"));
  EXPECT_EQ(engine::plainPrefs().getInt("FIRSTTIMEOPENING", 1), 0);
  auto* intro = find<engine::VideoPlayer>();
  ASSERT_TRUE(intro && intro->isPlaying());
  // Played to its end in game time, headless, without a picture decoded; then the menu.
  runtime.stepFrames(120);
  EXPECT_TRUE(intro->isPlaying());
  EXPECT_NEAR(intro->time(), 2.0, 0.05);
  EXPECT_TRUE(stepUntilScene("Menu", 300));
  EXPECT_EQ(intro->picturesShown(), 0);

  load("PostUpdate");
  runtime.step();
  EXPECT_FALSE(shown("Screen/Intro"));
  EXPECT_TRUE(shown("Screen/Main Menu"));
  EXPECT_TRUE(stepUntilScene("Menu", 120));
}

TEST_F(FirstOpeningTest, ATapSkipsTheIntro) {
  load("PostUpdate");
  runtime.step();
  click("Screen/Intro");
  EXPECT_FALSE(shown("Screen/Intro"));
  EXPECT_TRUE(shown("Screen/Main Menu"));
}

TEST_F(FirstOpeningTest, AMissingIntroIsSkippedAndTheMenuStillLoads) {
  load("PostUpdate");
  auto* intro = find<engine::VideoPlayer>();
  intro->setFile("/nonexistent/intro.mp4");
  intro->play();
  EXPECT_TRUE(intro->isFinished());
  EXPECT_FALSE(shown("Screen/Intro"));
  EXPECT_TRUE(stepUntilScene("Menu", 120));
}

TEST_F(FirstOpeningTest, RestartAsksTheAppToStartAgainAndTheUninstallDialogChangesNothing) {
  int relaunched = 0;
  engine::Application::setRelauncher([&] { ++relaunched; });
  load("PostUpdate");
  Restart* restart = find<Restart>();
  restart->delele();
  EXPECT_EQ(relaunched, 0);
  restart->restartttt();
  EXPECT_EQ(relaunched, 1);
  engine::Application::setRelauncher(nullptr);
}

}  // namespace
}  // namespace game::test
