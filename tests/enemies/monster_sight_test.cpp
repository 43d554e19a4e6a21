// Monster sight in the Mansion: the level-start flash, a use through the HUD button, its end after
// 4 s, by the cancel button or by a death, and the more-Varnels window when none are left.
#include "core/game_state.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/ui/selectable.h"
#include "enemies/enemy_sounds.h"
#include "enemies/persistent_custom_krasue_audio.h"
#include "enemy_fixture.h"
#include "level/interaction.h"
#include "level/monster_sight.h"
#include "level/pause_manager.h"
#include "level/revive_manager.h"
#include "level/varnels.h"

namespace game::test {
namespace {

// Plays monster sight in the loaded Mansion through its HUD buttons and the message bus, then
// reads the results from the vision flag, the two cameras, the input flag and the Varnel count. A
// use spends one Varnel, swaps the player's camera for the monster's and turns the input off until
// the view ends. The tests begin after the level-start flash has passed, with no Varnels, so those
// that need a use post their own first. Game time moves only when a test steps it, so checks right
// after a press or a post see its immediate effect.
class MonsterSightTest : public MonsterTest {
 protected:
  // The wait must outlast the reset, or Varnels given by a test would be wiped from the count.
  void SetUp() override {
    loadLevel("Mansion");
    advance(1.2);  // past the start-up flash and the count's reset at 1 s
  }
  Vision* vision() { return find<Vision>(); }
  VarnelsManager* varnels() { return find<VarnelsManager>(); }
  // Calls the button's click directly, with no pointer involved. The object must be found at that
  // path, so "HUD/Cancel Sight" can be pressed only while the view is on.
  void press(std::string_view button) { object(button)->getComponent<engine::Button>()->click(); }
  engine::Camera* playerCamera() { return object("Player/Player Camera")->getComponent<engine::Camera>(); }
  engine::Object* sightCamera() { return object("Enemy_Krasue/Sight Camera"); }
  bool sightOn() { return sightCamera()->getComponent<engine::Camera>()->enabled(); }
  bool inputOn() { return find<InteractionManager>()->isInputOn; }
  void giveVarnels(int n) {
    for (int i = 0; i < n; ++i) MessageBus::Post(Messages::VARNEL_FOUND);
  }
};

TEST_F(MonsterSightTest, TheLevelStartWakesTheMonsterAndLeavesNoVarnelAndNoUse) {
  ASSERT_NE(krasue(), nullptr);
  EXPECT_EQ(krasue()->GetState(), State::Patrolling);
  EXPECT_FALSE(vision()->isVisionActive) << "the 0.01 s flash is over";
  EXPECT_TRUE(inputOn());
  EXPECT_TRUE(playerCamera()->enabled());
  EXPECT_FALSE(sightOn());
  EXPECT_EQ(varnels()->GetAvailableVarnels(), 0);
  EXPECT_EQ(object("HUD/Sight Button/Varnel Counter")->getComponent<engine::Text>()->text(), "0");
  EXPECT_FALSE(GameState::varnelsUsed) << "the start-up charge is not the player's use";
  EXPECT_EQ(analytics->count("First varnel used"), 0);
}

TEST_F(MonsterSightTest, AUseShowsTheMonstersViewForFourSecondsWithTheInputOff) {
  giveVarnels(2);
  const double pressed = now();
  press("HUD/Sight Button");
  EXPECT_EQ(varnels()->GetAvailableVarnels(), 1) << "one Varnel spent";
  EXPECT_TRUE(vision()->isVisionActive);
  EXPECT_FALSE(playerCamera()->enabled());
  EXPECT_TRUE(sightOn()) << "the monster's camera shows";
  EXPECT_TRUE(object("HUD/Cancel Sight"));
  EXPECT_FALSE(inputOn());
  EXPECT_TRUE(GameState::varnelsUsed);
  EXPECT_EQ(analytics->count("First varnel used"), 1);
  // The light is set during a frame, not by the click, so one step has to pass before it is read.
  runtime.step();
  EXPECT_TRUE(sightCamera()->getComponent<engine::Light>()->enabled()) << "its light follows it";

  // With one Varnel left, an accepted press would bring the count to 0.
  press("HUD/Sight Button");
  EXPECT_EQ(varnels()->GetAvailableVarnels(), 1) << "a press during the view is ignored";

  // With the single step above this is still just under 4 s after the press. The next advance
  // subtracts the time already gone, so it lands at 4.05 s without adding up rounding.
  advance(3.9);
  EXPECT_TRUE(vision()->isVisionActive);
  EXPECT_FALSE(inputOn());
  advance(4.05 - (now() - pressed));
  EXPECT_FALSE(vision()->isVisionActive);
  EXPECT_TRUE(playerCamera()->enabled());
  EXPECT_FALSE(sightOn());
  EXPECT_FALSE(object("HUD/Cancel Sight"));
  EXPECT_TRUE(inputOn());
  // Searching from the press onwards skips the end of the level-start flash, which was posted
  // earlier.
  EXPECT_NEAR(monsterPosts.first("GHOST_VISION false", pressed) - pressed, 4.0, 0.02);
  runtime.step();
  EXPECT_FALSE(sightCamera()->getComponent<engine::Light>()->enabled());

  press("HUD/Sight Button");
  advance(4.1);
  EXPECT_EQ(analytics->count("First varnel used"), 1) << "only the first use is reported";
  EXPECT_EQ(varnels()->GetAvailableVarnels(), 0);
}

TEST_F(MonsterSightTest, TheCancelButtonAndADeathEndTheViewAtOnce) {
  giveVarnels(2);
  press("HUD/Sight Button");
  // Well short of 4 s, so it is the cancel button that ends the view and not the timer.
  advance(1);
  press("HUD/Cancel Sight");
  EXPECT_FALSE(vision()->isVisionActive);
  EXPECT_TRUE(playerCamera()->enabled());
  EXPECT_TRUE(inputOn());
  EXPECT_EQ(varnels()->GetAvailableVarnels(), 1) << "the spent Varnel is not returned";

  press("HUD/Sight Button");
  // No step runs between the press and the death, so the press's own posts may share this time.
  // The checks below therefore count from the end of the list.
  const double start = now();
  MessageBus::Post(Messages::DEATH);
  EXPECT_FALSE(vision()->isVisionActive);
  auto after = monsterPosts.since(start);
  // Stops the test on a shorter list, where size() - 2 would wrap around to a huge index.
  ASSERT_GE(after.size(), 2u);
  EXPECT_EQ(after[after.size() - 2], "GHOST_VISION false");
  EXPECT_EQ(after.back(), "INPUT_ON");
}

TEST_F(MonsterSightTest, WithNoVarnelLeftTheMoreVarnelsWindowOpensAndTheGamePauses) {
  // No Varnels are given here; the test relies on the count of 0 that the level start leaves.
  press("HUD/Sight Button");
  EXPECT_FALSE(vision()->isVisionActive);
  EXPECT_TRUE(find<ReviveManager>()->isOpen2);
  EXPECT_TRUE(find<PauseManager>()->isPaused);
  find<ReviveManager>()->Close1();
  EXPECT_FALSE(find<PauseManager>()->isPaused);
}

TEST_F(MonsterSightTest, OfflineWithNoVarnelLeftTheLevelsConnectionWindowShowsAndItsButtonLetsTheGameGoOn) {
  // Forced offline before the press, because the press decides which window opens.
  reachability->setForced(false);
  press("HUD/Sight Button");
  auto* window = object("Internet Connection Window");
  ASSERT_TRUE(window) << "the level carries the window";
  // This window is shown and hidden by its canvas, so the object pointer is still used after the
  // OK press to see it closed.
  EXPECT_TRUE(window->getComponent<engine::Canvas>()->enabled());
  EXPECT_TRUE(find<PauseManager>()->isPaused);
  EXPECT_FALSE(object("game::InternetConnectionRequired")) << "no empty window is made";
  object("Internet Connection Window/OK")->getComponent<engine::Button>()->click();
  EXPECT_FALSE(window->getComponent<engine::Canvas>()->enabled());
  EXPECT_FALSE(find<PauseManager>()->isPaused);
}

TEST_F(MonsterSightTest, TheCustomMonstersVoiceHearsTheLevelStartActivation) {
  PersistentCustomKrasueAudio* voice = PersistentCustomKrasueAudio::Instance();
  runtime.step();
  // The recording and the choice of monster must both be in place before the second load, as the
  // monster's sound components are set up from them while the scene starts.
  voice->SetCustomKrasueSound(engine::AudioClip::tone(0.5, 440));
  GameState::currentEnemy = Enemy::Custom;
  loadLevel("Mansion");
  auto* custom = object("Enemy_Krasue")->getComponent<EnemyCustomSounds>();
  EXPECT_TRUE(custom->enabled());
  // Read with no step after the load, so the activation must have arrived during the load itself.
  EXPECT_TRUE(custom->isActive) << "monster sight's activation came while the scene started";
}

}  // namespace
}  // namespace game::test
