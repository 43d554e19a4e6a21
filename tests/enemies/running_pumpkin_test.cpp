// The Halloween mode's running pumpkin as the Mansion places it: it waits for the player, runs in
// bursts of about 2 s, sits at its node to be caught, and each of the first two catches raises the
// win coin multiplier.
#include "core/game_state.h"
#include "engine/nav/nav_mesh_agent.h"
#include "enemies/running_pumpkin.h"
#include "enemy_fixture.h"

namespace game::test {
namespace {

using PumpkinState = RunningPumpkinFSM::State;

// Drives the pumpkin through its cycle of waiting, running and sitting by moving the player near
// it, and catches it by calling its pickup directly. loadIn sets the mode before the level loads,
// because the pumpkin hides at scene start outside the Halloween mode, and it looks the pumpkin up
// afresh for each load. Results are read from the state machine, its collider and the shared
// multiplier in GameState.
class RunningPumpkinTest : public MonsterTest {
 protected:
  void loadIn(Mode mode) {
    GameState::currentMode = mode;
    loadLevel("Mansion");
    engine::Object* o = runtime.find("Running Pumpkin");
    // Stays null when the lookup finds no pumpkin, which is also how a hidden one shows up here.
    pumpkin = o ? o->getComponent<RunningPumpkinFSM>() : nullptr;
  }
  engine::Vec3 at() { return pumpkin->transform().position(); }
  // The player keeps close behind the pumpkin whenever it waits, until `done` holds.
  bool followUntil(const std::function<bool()>& done, double seconds) {
    return stepUntil(
        [&] {
          // The player is moved inside the condition, before done is asked, so a pumpkin that
          // stops again on a later step is followed at once.
          if (pumpkin->GetState() == PumpkinState::WaitingForPlayer) putPlayer(at() + engine::Vec3{1, 0, 0});
          return done();
        },
        seconds);
  }

  RunningPumpkinFSM* pumpkin = nullptr;
};

TEST_F(RunningPumpkinTest, OutsideTheHalloweenModeThereIsNoPumpkin) {
  loadIn(Mode::STANDARD);
  EXPECT_FALSE(pumpkin) << "its object hides when the scene starts";
}

TEST_F(RunningPumpkinTest, ItWaitsForThePlayerRunsInBurstsAndSitsAtItsNode) {
  loadIn(Mode::HALLOWEEN);
  ASSERT_TRUE(pumpkin);
  advance(3);
  EXPECT_EQ(pumpkin->GetState(), PumpkinState::WaitingForPlayer) << "it waits while the player is far";
  // Taken while it still waits, to show later that a pause does not make it pick another node.
  const engine::Vec3 destination = pumpkin->getComponent<engine::NavMeshAgent>()->destination();

  putPlayer(at() + engine::Vec3{1.5f, 0, 0});
  ASSERT_TRUE(stepUntil([&] { return pumpkin->GetState() == PumpkinState::Running; }, 0.2));
  const double runFrom = now();
  ASSERT_TRUE(stepUntil([&] { return pumpkin->GetState() != PumpkinState::Running; }, 5));
  // A run may also end at the node, in which case the burst length says nothing; only a run that
  // ends in waiting is timed.
  if (pumpkin->GetState() == PumpkinState::WaitingForPlayer) {
    EXPECT_GT(now() - runFrom, 2.0) << "a burst lasts just over 2 s";
    EXPECT_LT(now() - runFrom, 2.6);
    EXPECT_EQ(pumpkin->getComponent<engine::NavMeshAgent>()->destination(), destination) << "the same node after a wait";
  }
  ASSERT_TRUE(followUntil([&] { return pumpkin->GetState() == PumpkinState::Sitting; }, 60));
  EXPECT_LT(engine::distance(at(), destination), 1.5f);
  EXPECT_TRUE(pumpkin->getComponent<engine::BoxCollider>()->enabled()) << "seated, it can be caught";

  pumpkin->getComponent<RunningPumpkinPickup>()->TryInteract();
  ASSERT_TRUE(stepUntil([&] { return pumpkin->GetState() == PumpkinState::Running; }, 0.2));
  // The collider goes off with the new run, so a catch is possible only while it sits.
  EXPECT_FALSE(pumpkin->getComponent<engine::BoxCollider>()->enabled());
  EXPECT_EQ(GameState::halloweenMultiplier, 2);
}

TEST_F(RunningPumpkinTest, TheFirstTwoCatchesCountFromTheScenesCount) {
  struct Case {
    int sceneCount;
    int taps;
    int multiplier;
    int feedbacks;
  };
  // Each load starts the multiplier at 1. From count 0, four taps raise it to 2 and 3 and the last
  // two do nothing; from count 1 only one raise is left; from count 2 there is none.
  const Case cases[] = {{0, 1, 2, 1}, {0, 2, 3, 2}, {0, 4, 3, 2}, {1, 4, 2, 1}, {2, 1, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "count " << c.sceneCount << ", " << c.taps << " taps");
    loadIn(Mode::HALLOWEEN);
    struct Feedback {
      std::vector<std::string> texts;
      void On(const std::string& t) { texts.push_back(t); }
    } feedback;
    MessageBus::AddObserver(Messages::FEEDBACK_LABEL, &feedback, &Feedback::On);
    auto* pickup = pumpkin->getComponent<RunningPumpkinPickup>();
    // Set after the load and before the first tap, since the pickup decides from this count
    // whether a catch still pays.
    pickup->num = c.sceneCount;
    for (int i = 0; i < c.taps; ++i) pickup->TryInteract();
    // The observer is a local of this loop pass, so it must leave the bus before it goes out of
    // scope. Doing it ahead of the ASSERT below matters too, as a failure there returns from the
    // test.
    MessageBus::RemoveObserver(Messages::FEEDBACK_LABEL, &feedback, &Feedback::On);
    EXPECT_EQ(GameState::halloweenMultiplier, c.multiplier);
    ASSERT_EQ(static_cast<int>(feedback.texts.size()), c.feedbacks);
    // The guard keeps back() off an empty list; the last text must carry the final multiplier,
    // such as ": x3".
    if (c.feedbacks) EXPECT_NE(feedback.texts.back().find(": x" + std::to_string(c.multiplier)), std::string::npos);
    EXPECT_FALSE(Interactable::isAnyActive);
  }
}

}  // namespace
}  // namespace game::test
