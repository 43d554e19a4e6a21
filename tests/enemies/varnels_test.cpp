// Varnels in the Mansion: the pickups shown by difficulty, collecting them, the potion's five, the
// counter's hint, the offline press, and the ENDLESS pickups that come back.
#include <set>

#include "core/game_state.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "enemy_fixture.h"
#include "level/floor_manager.h"
#include "level/revive_manager.h"
#include "level/varnels.h"

namespace game::test {
namespace {

// Collects pickups by tap or by message and checks the result in the manager, the HUD, GameState
// and the analytics. Two numbers must be kept apart: the varnels available, which the counter
// shows and the potion or the video changes, and the varnels collected, which only finds raise.
// Pickups are hidden at level start and appear about a second later, so each test first lets 1.1 s
// pass.
class VarnelsTest : public MonsterTest {
 protected:
  VarnelsManager* varnels() { return find<VarnelsManager>(); }
  // Hidden pickups are inactive and are not found, so this lists just those in play.
  std::vector<Varnel*> shown() { return runtime.findObjectsOfType<Varnel>(); }
  std::string counter() { return object("HUD/Sight Button/Varnel Counter")->getComponent<engine::Text>()->text(); }
  // Both the sign and its background must be on, so a half-shown hint reads as none.
  bool hint() {
    return object("HUD/Sight Button/Add More")->getComponent<engine::Image>()->enabled() &&
           object("HUD/Sight Button/Add More Background")->getComponent<engine::Image>()->enabled();
  }
  int allCollected() const { return monsterPosts.count("ALL_VARNELS_COLLECTED"); }
};

TEST_F(VarnelsTest, PickupsShownByDifficulty) {
  const std::pair<Difficulty, std::size_t> cases[] = {{Difficulty::Casual, 16},
                                                       {Difficulty::Easy, 14},
                                                       {Difficulty::Normal, 11},
                                                       {Difficulty::Hard, 2},
                                                       {Difficulty::Nightmare, 0}};
  for (auto [difficulty, count] : cases) {
    GameState::currentDifficulty = difficulty;
    loadLevel("Mansion");
    EXPECT_TRUE(shown().empty()) << "all hidden when the level starts";
    advance(1.1);
    std::set<Varnel*> distinct;
    for (Varnel* v : shown()) distinct.insert(v);
    EXPECT_EQ(distinct.size(), count) << enumName(difficulty);
  }
}

TEST_F(VarnelsTest, CollectingPotionAndCounter) {
  loadLevel("Mansion");
  advance(1.1);
  EXPECT_EQ(counter(), "0");
  MessageBus::Post(Messages::UPDATE_VARNELS_COUNTER);
  EXPECT_TRUE(hint()) << "the hint to get more shows at 0";

  std::vector<Varnel*> pickups = shown();
  // The test sets no difficulty and gets the 11 pickups of Normal.
  ASSERT_EQ(pickups.size(), 11u);
  pickups[0]->TryInteract();
  EXPECT_FALSE(pickups[0]->object().activeSelf()) << "a collected pickup is gone for the run";
  EXPECT_EQ(counter(), "1");
  EXPECT_FALSE(hint());

  // The level has only 11 pickups, one short of the 12 that make the full set, so the remaining
  // finds are posted as messages.
  for (std::size_t i = 1; i < 11; ++i) pickups[i]->TryInteract();
  EXPECT_EQ(allCollected(), 0);
  MessageBus::Post(Messages::VARNEL_FOUND);  // the 12th
  EXPECT_EQ(allCollected(), 1);
  MessageBus::Post(Messages::VARNEL_FOUND);
  EXPECT_EQ(allCollected(), 1) << "posted once";
  EXPECT_EQ(GameState::collectedVarnels, 13);
  EXPECT_EQ(analytics->count("Varnel collected"), 13);
  // 11 taps and 2 posted finds make 13; the potion then adds 5 for 18.
  EXPECT_EQ(varnels()->GetAvailableVarnels(), 13);

  MessageBus::Post(Messages::EXTRA_VARNELS_EFFECT);
  EXPECT_EQ(varnels()->GetAvailableVarnels(), 18);
  EXPECT_EQ(GameState::collectedVarnels, 13) << "the potion's five are not collected";
  EXPECT_EQ(counter(), "18");

  // A value below zero tells a test for exactly 0 from one for 0 or less.
  varnels()->varnelsAvailable = -1;
  MessageBus::Post(Messages::UPDATE_VARNELS_COUNTER);
  EXPECT_EQ(counter(), "-1");
  EXPECT_FALSE(hint()) << "the hint shows at 0 only";
}

TEST_F(VarnelsTest, OfflineAPressOnThePickupDoesNothingButATapCollects) {
  loadLevel("Mansion");
  advance(1.1);
  // Forces the offline state, in which the press and the tap part ways.
  reachability->setForced(false);
  Varnel* pickup = shown().front();
  pickup->onPointerDown();
  EXPECT_TRUE(pickup->object().activeSelf());
  EXPECT_EQ(varnels()->GetAvailableVarnels(), 0);
  pickup->TryInteract();
  EXPECT_FALSE(pickup->object().activeSelf());
  EXPECT_EQ(varnels()->GetAvailableVarnels(), 1);
}

TEST_F(VarnelsTest, InEndlessAPickupComesBackOnceThePlayerIsOnAnotherFloor) {
  GameState::currentMode = Mode::ENDLESS;
  loadLevel("Mansion");
  advance(1.1);
  // A ground-floor pickup, the player standing on the same floor.
  Varnel* pickup = nullptr;
  for (Varnel* v : shown())
    if (FloorManager::Instance()->GetFloor(v->transform().position()) == 0) pickup = v;
  ASSERT_NE(pickup, nullptr);
  pickup->TryInteract();
  // Outside ENDLESS a collected pickup is deactivated; here the object stays active and only its
  // renderer and collider go off, until it comes back.
  EXPECT_TRUE(pickup->object().activeSelf());
  EXPECT_FALSE(pickup->meshRenderer->enabled());
  EXPECT_FALSE(pickup->varnelCollider->enabled());
  putPlayer({21, 0, -15});
  // Just past the first minute after the pickup, with the player still on the ground floor.
  advance(61);
  EXPECT_FALSE(pickup->meshRenderer->enabled()) << "the player is still on its floor at the first minute";
  putPlayer({17, 3, -15});
  // Brings the total to 121 s, past the second minute, this time with the player 3 m up on floor
  // 1.
  advance(60);
  EXPECT_TRUE(pickup->meshRenderer->enabled());
  EXPECT_TRUE(pickup->varnelCollider->enabled());
}

TEST_F(VarnelsTest, TheMoreVarnelsVideoSetsThreeWhateverTheCount) {
  loadLevel("Mansion");
  advance(1.1);
  // Starting from 0 alone could not tell setting from adding; from 7, adding would give 10.
  for (int before : {0, 7}) {
    varnels()->varnelsAvailable = before;
    find<ReviveManager>()->ShowAd1();
    EXPECT_EQ(varnels()->GetAvailableVarnels(), 3) << "from " << before;
    EXPECT_EQ(counter(), "3");
  }
}

}  // namespace
}  // namespace game::test
