// The keyboard-and-mouse flow on its real scenes: menu, loading screen, levels, pause, the mixer
// levels and the test body.
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/shape_colliders.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "scenes/game_input.h"
#include "scenes/test_body.h"
#include "scenes_fixture.h"

namespace game::test {
namespace {

using engine::KeyCode;

// Plays the keyboard-and-mouse flow through its real scenes and checks what each stage leaves in
// the scene manager, the plain preferences, the audio mixer and the input state. A test usually
// stores preferences first, loads a scene, acts through injected keys, taps or direct calls, and
// then steps the runtime until the change shows. LoadLevel::levelName carries the chosen level
// from scene to scene, while "lastLevel" keeps it for Continue. Objects must be looked up again
// after a scene change.
class PcFlowTest : public ScenesTest {
 protected:
  // Returns at once if the scene is already active, so a test that expects to leave a scene and
  // come back must check the scene in between. The comparison after the loop also counts an
  // arrival on the last frame. The default of 120 frames is two seconds at the 60 frames a second
  // these tests run at.
  bool stepUntilScene(std::string_view name, int frames = 120) {
    for (int i = 0; i < frames && scenes.activeScene() != name; ++i) runtime.step();
    return scenes.activeScene() == name;
  }
  float timeScale() { return runtime.time().timeScale(); }
  engine::PreferenceStore& prefs() { return engine::plainPrefs(); }
};

TEST_F(PcFlowTest, TheLevelShowsOnlyWhenSpaceIsPressedHoweverLongItWaited) {
  // Set by hand because the loading scene is loaded directly, without a menu choosing the level.
  LoadLevel::levelName = "PcLevel";
  load("PcLoading");
  runtime.stepFrames(600);
  EXPECT_EQ(scenes.activeScene(), "PcLoading");
  EXPECT_TRUE(find("Screen/Info")->activeInHierarchy());
  EXPECT_FALSE(find("Screen/Icon")->activeInHierarchy());
  // Another key must not open the level; only then does Space get its turn.
  press(KeyCode::Return);
  runtime.stepFrames(10);
  EXPECT_EQ(scenes.activeScene(), "PcLoading");
  press(KeyCode::Space);
  EXPECT_TRUE(stepUntilScene("PcLevel"));
}

TEST_F(PcFlowTest, ContinueWithNothingOrAGoneLevelGoesBackToTheMenu) {
  for (const char* stored : {"", "NoSuchLevel"}) {
    SCOPED_TRACE(stored);
    prefs().setString("lastLevel", stored);
    load("MainMenu");
    // Called directly because "startButton" is not set here, and the Continue button stays closed
    // until it is.
    runtime.findObjectOfType<LoadLevel>()->ContinueGame();
    // Without this stop the next check would pass without a single step, as MainMenu is still the
    // active scene when Continue is called.
    ASSERT_TRUE(stepUntilScene("PcLoading"));
    EXPECT_TRUE(stepUntilScene("MainMenu"));
  }
}

TEST_F(PcFlowTest, ContinueIsOpenOnceUnlockedAndALevelIsStored) {
  struct Case {
    int unlocked;
    const char* lastLevel;
    bool open;
  };
  // Neither condition is enough alone: a stored level without the unlock stays closed, and so does
  // the unlock without a level. The preferences are written before the load so that the menu finds
  // them when it starts.
  for (Case c : {Case{0, "PcLevel", false}, Case{1, "", false}, Case{1, "PcCellar", true}}) {
    prefs().setInt("startButton", c.unlocked);
    prefs().setString("lastLevel", c.lastLevel);
    load("MainMenu");
    runtime.step();
    EXPECT_EQ(find("Menu Canvas/Main/Continue")->getComponent<engine::Button>()->interactable(), c.open) << c.unlocked << c.lastLevel;
  }
}

TEST_F(PcFlowTest, NewGameUnlocksContinueAndTheMenuKeepsTheLevelBeingPlayed) {
  load("MainMenu");
  runtime.step();
  click("Menu Canvas/Main/New Game");
  EXPECT_EQ(prefs().getInt("startButton"), 1);
  ASSERT_TRUE(stepUntilScene("PcLoading"));
  press(KeyCode::Space);
  ASSERT_TRUE(stepUntilScene("PcLevel"));
  // Going back to the menu is what writes the level being played to "lastLevel"; the loader found
  // here is the one in the level scene.
  runtime.findObjectOfType<LoadLevel>()->MainMenu();
  ASSERT_TRUE(stepUntilScene("MainMenu"));
  EXPECT_EQ(prefs().getString("lastLevel"), "PcLevel");
}

TEST_F(PcFlowTest, LeavingBeforeAnyLevelWasChosenKeepsTheStoredContinuePoint) {
  prefs().setString("lastLevel", "PcCellar");
  load("MainMenu");
  LoadLevel* loader = runtime.findObjectOfType<LoadLevel>();
  // No level was chosen, so levelName is still empty from the fixture. Both ways out, to the menu
  // and out of the game, must then leave "lastLevel" alone instead of overwriting it.
  loader->MainMenu();
  runtime.step();
  EXPECT_EQ(prefs().getString("lastLevel"), "PcCellar");
  loader->ApplicationExitSave();
  EXPECT_EQ(prefs().getString("lastLevel"), "PcCellar");
  EXPECT_TRUE(runtime.quitRequested());
}

TEST_F(PcFlowTest, TheFinishCornerTakesThePlayerOnButNothingElse) {
  load("PcLevel");
  runtime.step();
  // The crate goes to the same corner the player will use, with a collider of its own, so only who
  // enters differs between the two halves of the test.
  engine::Object* crate = runtime.createObject("Crate");
  crate->addComponent<engine::BoxCollider>();
  crate->transform().setPosition({13, 1, -9});
  runtime.stepFrames(5);
  EXPECT_EQ(scenes.activeScene(), "PcLevel");
  find("Player")->transform().setPosition({13, 0, -9});
  ASSERT_TRUE(stepUntilScene("PcLoading"));
  EXPECT_EQ(LoadLevel::levelName, "PcCellar");
}

TEST_F(PcFlowTest, EscapeTwiceStaysPausedAndResumeRunsTimeAgain) {
  load("PcLevel");
  runtime.step();
  press(KeyCode::Escape);
  EXPECT_EQ(timeScale(), 0);
  EXPECT_TRUE(find("Pause Canvas")->activeInHierarchy());
  EXPECT_TRUE(input().cursorVisible());
  EXPECT_FALSE(input().cursorLocked());
  // A second Escape does not resume. It leaves IsPaused false while the time scale is still 0 and
  // the canvas still shows, so the flag alone does not tell whether time is running. The click on
  // Resume also shows that the UI keeps working at time scale 0.
  press(KeyCode::Escape);
  EXPECT_EQ(timeScale(), 0);
  EXPECT_TRUE(find("Pause Canvas")->activeInHierarchy());
  EXPECT_FALSE(GamePauseMenu::IsPaused);
  click("Pause Canvas/Resume");
  EXPECT_EQ(timeScale(), 1);
  EXPECT_FALSE(find("Pause Canvas")->activeInHierarchy());
  EXPECT_FALSE(input().cursorVisible());
}

TEST_F(PcFlowTest, TheMixerLevelsAreStoredInDecibelsWhenTheMenuIsLeft) {
  prefs().setFloat("musicVolume", 0.3f);  // the phone game's 0..1 music volume
  prefs().setFloat("sfxVolume", -6);
  load("MainMenu");
  runtime.step();
  float level = 0;
  ASSERT_TRUE(engine::AudioMixer::global().getParameter("sfxVolume", level));
  EXPECT_FLOAT_EQ(level, -6);
  ASSERT_TRUE(engine::AudioMixer::global().getParameter("musicVolume", level));
  // The mixer parameter and the preference have different names: the mixer's "musicVolume" is fed
  // from "pcMusicVolume". Reading the phone game's key by mistake would give 0.3 here.
  EXPECT_FLOAT_EQ(level, 0);  // "pcMusicVolume" is not stored yet

  click("Menu Canvas/Main/Sound");
  EXPECT_FLOAT_EQ(find("Menu Canvas/Sound/Effects")->getComponent<engine::Slider>()->value(), -6);
  // Moving the slider reaches the mixer at once but stores nothing, and neither does Back. The
  // value is written when New Game leaves the menu scene.
  find("Menu Canvas/Sound/Music")->getComponent<engine::Slider>()->setValue(-20);
  ASSERT_TRUE(engine::AudioMixer::global().getParameter("musicVolume", level));
  EXPECT_FLOAT_EQ(level, -20);
  EXPECT_FALSE(prefs().hasKey("pcMusicVolume"));
  click("Menu Canvas/Sound/Back");
  EXPECT_FALSE(prefs().hasKey("pcMusicVolume"));
  click("Menu Canvas/Main/New Game");
  ASSERT_TRUE(stepUntilScene("PcLoading"));
  EXPECT_FLOAT_EQ(prefs().getFloat("pcMusicVolume"), -20);
  EXPECT_FLOAT_EQ(prefs().getFloat("sfxVolume"), -6);
  EXPECT_FLOAT_EQ(prefs().getFloat("musicVolume"), 0.3f);
}

TEST_F(PcFlowTest, TheTestBodyWalksOnTheBoundKeysAndItsPitchStopsStraightUpAndDown) {
  load("PcLevel");
  runtime.step();
  engine::Transform& body = find("Player")->transform();
  engine::Vec3 start = body.position();
  input().injectKey(KeyCode::W, true);
  runtime.stepFrames(60);  // a second
  // Measured from the start position, so the result does not depend on where the level places the
  // player.
  engine::Vec3 walked = body.position() - start;
  EXPECT_NEAR(walked.z, -4, 1e-3);  // speed 4, facing -Z
  EXPECT_NEAR(walked.x, 0, 1e-3);
  input().injectKey(KeyCode::W, false);

  auto* look = find("Player Camera")->getComponent<PlayerLook>();
  EXPECT_TRUE(input().cursorLocked());
  // A second at this rate would turn 120 degrees, but the clamp stops at 90. The two seconds
  // downward ask for 240 degrees from there, more than the 180 between the limits, so the pitch
  // ends at -90.
  input().setAxis("Mouse Y", 1);  // 120 degrees a second upward
  runtime.stepFrames(60);
  EXPECT_FLOAT_EQ(look->xAxisClamp, 90);
  engine::Vec3 f = find("Player Camera")->transform().forward();
  EXPECT_NEAR(f.y, 1, 1e-3);  // straight up, and no further
  input().setAxis("Mouse Y", -1);
  runtime.stepFrames(120);
  EXPECT_FLOAT_EQ(look->xAxisClamp, -90);
  EXPECT_NEAR(find("Player Camera")->transform().forward().y, -1, 1e-3);
  input().clearAxis("Mouse Y");

  // Yaw turns the body and pitch only the camera, so body.forward() stays level: 0.75 × 120 is 90
  // degrees, from -Z round to -X.
  input().setAxis("Mouse X", 0.75f);  // 90 degrees of yaw in a second
  runtime.stepFrames(60);
  EXPECT_NEAR(body.forward().x, -1, 1e-3);
}

TEST_F(PcFlowTest, MenuButtonsSoundWhenTheMouseComesOverThemAndWhenClicked) {
  load("MainMenu");
  runtime.step();
  auto* sound = find("Click Sound")->getComponent<engine::AudioSource>();
  engine::UiRect r;
  ASSERT_TRUE(engine::rectTransformOf(*find("Menu Canvas/Main/Sound")).screenRect(r));
  EXPECT_FALSE(sound->isPlaying());
  input().injectMouseMove(r.center());
  runtime.stepFrames(2);
  EXPECT_TRUE(sound->isPlaying());  // the hover sound
  // Silenced first, so that the sound heard next can come only from the click. The button is
  // pressed as a mouse button, since the fixture's click() injects a tap instead.
  sound->stop();
  input().injectMouseButton(0, true);
  runtime.step();
  input().injectMouseButton(0, false);
  runtime.stepFrames(2);
  EXPECT_TRUE(sound->isPlaying());  // the click sound: the mouse did not move
  EXPECT_TRUE(find("Menu Canvas/Sound")->activeInHierarchy());
}

TEST_F(PcFlowTest, TheTestBodyStandsStillWithoutBindings) {
  engine::Object* body = runtime.createObject("Body");
  // The component keeps its defaults and gets no keys assigned; holding W must then leave the body
  // at the origin, where it was created.
  body->addComponent<PlayerMove>();
  input().injectKey(KeyCode::W, true);
  runtime.stepFrames(10);
  EXPECT_EQ(body->transform().position(), engine::Vec3{});
}

}  // namespace
}  // namespace game::test
