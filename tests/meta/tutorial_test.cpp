// The in-level tutorial on a small level made here: finished at the first level start, the
// interaction zone, the movement tip and the tap marker.
#include "core/message_bus.h"
#include "engine/physics/shape_colliders.h"
#include "level/pause_manager.h"
#include "meta/tutorial.h"
#include "meta_fixture.h"

namespace game::test {
namespace {

struct MovedWatcher {
  int heard = 0;
  void OnMoved() { ++heard; }
};

class TutorialTest : public MetaTest {
 protected:
  TutorialTest() {
    GameState::currentLevel = Level::Mansion;
    scenes.registerScene("Tutorial Level", [this](engine::Runtime& rt) {
      player = rt.createObject("Player");
      player->setTag("Player");
      rt.createObject("Pause")->addComponent<PauseManager>();
      manager = rt.createObject("Tutorial")->addComponent<TutorialManager>();
      for (auto* panel : {&manager->varnel, &manager->map, &manager->journal, &manager->moveControls, &manager->interaction}) {
        engine::Object* o = rt.createObject("Tip");
        o->setActive(false);
        *panel = o;
      }
      sprint = rt.createObject("Sprint");
      sprint->setActive(false);
      manager->sprintButton = sprint;
    });
  }
  // The level starts (its start hooks run as it loads).
  void start() { load("Tutorial Level"); }
  engine::Object* player = nullptr;
  engine::Object* sprint = nullptr;
  TutorialManager* manager = nullptr;
};

TEST_F(TutorialTest, TheFirstLevelStartFinishesTheTutorialForEveryLaterLevel) {
  EXPECT_FALSE(engine::plainPrefs().hasKey("TUTORIAL_FINISHED"));
  EXPECT_TRUE(TutorialManager::ShouldPlayTutorial());
  start();
  runtime.step();
  EXPECT_EQ(engine::plainPrefs().getInt("TUTORIAL_FINISHED", 0), 1);
  EXPECT_FALSE(TutorialManager::ShouldPlayTutorial());
  GameState::ResetToProcessStart();  // a later run reads it back
  EXPECT_FALSE(TutorialManager::ShouldPlayTutorial());
}

TEST_F(TutorialTest, WalkingIntoTheInteractionZoneUsesItUpWithoutATip) {
  start();
  runtime.step();
  engine::Object* zone = runtime.createObject("Zone");
  auto* trigger = zone->addComponent<TutorialInteractionCollider>();
  auto* body = player->addComponent<engine::SphereCollider>();
  trigger->onTriggerEnter(*body);
  EXPECT_FALSE(zone->activeSelf());
  EXPECT_FALSE(manager->interaction->activeSelf());
  EXPECT_FALSE(manager->IsOpen());
  EXPECT_FALSE(PauseManager::Instance()->isPaused);
}

TEST_F(TutorialTest, TheMovementTipClosesItselfOnceThePlayerHasWalkedAboutHalfAMetre) {
  MovedWatcher watcher;
  start();
  MessageBus::AddObserver(Messages::MOVEMENT_TUTORIAL_COMPLETED, &watcher, &MovedWatcher::OnMoved);
  runtime.step();
  manager->MoveControls();
  EXPECT_TRUE(manager->moveControls->activeSelf());
  EXPECT_TRUE(manager->IsOpen());
  player->transform().setPosition({0.4f, 0, 0});  // 0.16 squared: not yet
  runtime.stepFrames(60);
  EXPECT_TRUE(manager->IsOpen());
  EXPECT_EQ(watcher.heard, 0);
  player->transform().setPosition({0.5f, 0, 0});
  runtime.stepFrames(20);  // within a 0.3-s check
  EXPECT_FALSE(manager->IsOpen());
  EXPECT_FALSE(manager->moveControls->activeSelf());
  EXPECT_TRUE(sprint->activeSelf());
  EXPECT_EQ(watcher.heard, 1);
  MessageBus::RemoveObserver(Messages::MOVEMENT_TUTORIAL_COMPLETED, &watcher, &MovedWatcher::OnMoved);
}

TEST_F(TutorialTest, AnOpenTipPausesTheGameAndClosingItResumes) {
  start();
  runtime.stepFrames(70);  // past the level's first second, which keeps the game running
  manager->OpenTip();
  EXPECT_TRUE(PauseManager::Instance()->isPaused);
  manager->map->setActive(true);
  manager->CloseTip();
  EXPECT_FALSE(PauseManager::Instance()->isPaused);
  EXPECT_FALSE(manager->map->activeSelf());
}

TEST_F(TutorialTest, TheTapMarkerPulsesToHalfItsSizeAndBackOncePerSecond) {
  start();
  engine::Object* icon = runtime.createObject("Icon");
  icon->transform().setLocalScale({2, 2, 2});
  auto* marker = icon->addComponent<TutorialTapIcon>();
  marker->lookAtPlayerCamera = false;
  const double start = runtime.time().time();
  auto scaleAt = [&](double t) {
    while (runtime.time().time() - start < t - 1e-9) runtime.step();
    return icon->transform().localScale().x;
  };
  const float a = scaleAt(0.25), b = scaleAt(0.5), c = scaleAt(1.0);
  // pulseSpeed 2: halfway down at a quarter of the time scale, smallest at a half, back at one.
  EXPECT_NEAR(a, 1.5f, 0.1f);
  EXPECT_NEAR(b, 1.0f, 0.1f);
  EXPECT_NEAR(c, 2.0f, 0.1f);
}

}  // namespace
}  // namespace game::test
