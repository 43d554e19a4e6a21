// Scares and small level events: the chase warning, the Halloween decorations, the static TV, the
// shaking furniture, the rats and the ambient emitters.
#include <cmath>

#include "engine/audio/sound_groups.h"
#include "engine/data/asset.h"
#include "engine/input/footsteps.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/render_world.h"
#include "engine/ui/text.h"
#include "level/ambient_scares.h"
#include "level/blackouts.h"
#include "level/floor_manager.h"
#include "level/level_events.h"
#include "level_fixture.h"

namespace game::test {
namespace {

// Every switch the manager makes.
class SwitchCount : public BlackoutHandler {
 public:
  int on = 0, off = 0;
  void On() override { ++on; }
  void Off() override { ++off; }
};

// The constructor only registers the "Warning" scene. A test builds it by calling load("Warning"),
// so tests that use other scenes can share this fixture without having a Blink in them.
class ScaresTest : public LevelTest {
 protected:
  ScaresTest() {
    // The label is created first because Blink's run pointer has to be set to its Text.
    scenes.registerScene("Warning", [](engine::Runtime& rt) {
      engine::Object* label = rt.createObject("Run");
      auto* text = label->addComponent<engine::Text>();
      rt.createObject("Warning")->addComponent<Blink>()->run = text;
    });
  }
  // Whether the label is lit at each quarter second over `seconds`.
  std::string blinkPattern(double seconds) {
    std::string out;
    // A quarter second is exact in binary, so the loop adds no rounding error: 3 seconds give
    // exactly twelve characters, 1.5 seconds give six. Each character shows the label after its
    // step, not before it.
    for (double t = 0; t < seconds; t += 0.25) {
      runtime.stepSeconds(0.25);
      out += find<Blink>()->run->enabled() ? '#' : '.';
    }
    return out;
  }
};

TEST_F(ScaresTest, TheChaseWarningBlinksAtItsIntervalAndGoesWithTheChase) {
  load("Warning");
  EXPECT_EQ(blinkPattern(1), "....");
  MessageBus::Post(Messages::CHASE, true);
  // Half a second on, half off.
  std::string slow = blinkPattern(3);
  // A half-second phase covers two samples, so the pattern runs like "##..##..". Checking the run
  // lengths instead of the whole string keeps the test independent of where in a phase the
  // sampling begins.
  EXPECT_NE(slow.find("##"), std::string::npos) << slow;
  EXPECT_NE(slow.find(".."), std::string::npos) << slow;
  EXPECT_EQ(slow.find("###"), std::string::npos) << slow;
  EXPECT_EQ(slow.find("..."), std::string::npos) << slow;
  // The interval is changed in the middle of the chase, with no new message, and must still take
  // effect. Neighbouring samples then always differ, as in "#.#.#.#.".
  find<Blink>()->blinkingInterval = Blink::kCloseInterval;
  std::string fast = blinkPattern(2);
  EXPECT_EQ(fast.find("##"), std::string::npos) << fast;
  EXPECT_EQ(fast.find(".."), std::string::npos) << fast;
  MessageBus::Post(Messages::CHASE, false);
  runtime.step();
  EXPECT_FALSE(find<Blink>()->run->enabled());
  EXPECT_EQ(blinkPattern(1), "....");
}

TEST_F(ScaresTest, AgainstTwoMonstersTheWarningStaysUntilTheLastChaserStops) {
  GameState::currentEnemy = Enemy::Double;
  load("Warning");
  Blink* blink = find<Blink>();
  // A revive's "no chase" before any chase does not count.
  MessageBus::Post(Messages::CHASE, false);
  // Two starts and one stop leave 2 - 1 = 1 chaser. Had the early stop been counted, the sum would
  // be -1 + 1 + 1 - 1 = 0 and the warning would end while one monster still chased.
  MessageBus::Post(Messages::CHASE, true);
  MessageBus::Post(Messages::CHASE, true);
  MessageBus::Post(Messages::CHASE, false);
  EXPECT_TRUE(blink->isChasing);
  // One on-off cycle takes a second, so a second and a half must show a lit sample whatever the
  // phase.
  EXPECT_NE(blinkPattern(1.5).find('#'), std::string::npos);
  MessageBus::Post(Messages::CHASE, false);
  EXPECT_FALSE(blink->isChasing);
  EXPECT_EQ(blink->monsterCounter, 0);
  // The kind is the one chosen when the scene started, whatever the game state says later.
  GameState::currentEnemy = Enemy::Krasue;
  // The same two starts and one stop must leave a chaser again, although currentEnemy no longer
  // says Double.
  MessageBus::Post(Messages::CHASE, true);
  MessageBus::Post(Messages::CHASE, true);
  MessageBus::Post(Messages::CHASE, false);
  EXPECT_TRUE(blink->isChasing);
}

TEST_F(ScaresTest, HalloweenDecorationsAreOnlyThereInTheHalloweenMode) {
  for (Mode mode : {Mode::HALLOWEEN, Mode::STANDARD, Mode::PIXEL}) {
    GameState::currentMode = mode;
    // A value other than 1 goes in before each load, so the check below proves that loading resets
    // the multiplier in every mode, not just in the Halloween one.
    GameState::halloweenMultiplier = 3;
    load();
    const bool halloween = mode == Mode::HALLOWEEN;
    engine::Object* pumpkin = object("Halloween Pumpkin 0");
    EXPECT_EQ(pumpkin != nullptr, halloween) << static_cast<int>(mode);
    EXPECT_EQ(object("Halloween Portal") != nullptr, halloween);
    EXPECT_EQ(GameState::halloweenMultiplier, 1);
    // In the other modes there is no pumpkin to look into, and the checks below would dereference
    // null.
    if (!pumpkin) continue;
    auto* decoration = pumpkin->getComponent<Hollowenscript>();
    ASSERT_TRUE(decoration->gg);
    // The decoration has to hang directly under its pumpkin, because the scale and position
    // checked next are local to that parent.
    EXPECT_EQ(&decoration->gg->transform().parent()->object(), pumpkin);
    EXPECT_NEAR(decoration->gg->transform().localScale().x, 1.124232f, 1e-5);
    EXPECT_NEAR(decoration->gg->transform().localPosition().y, -0.216f, 1e-5);
  }
}

class TvTest : public LevelTest {
 protected:
  TvTest() {
    GameState::currentEnemy = Enemy::Sandbox;  // no floor answers of its own
    scenes.registerScene("Tv", [this](engine::Runtime& rt) {
      std::string error;
      auto groups = std::dynamic_pointer_cast<engine::SoundGroupSet>(
          engine::AssetRegistry::global().find(engine::SoundGroupSet::kKind, "default", error));
      engine::SoundGroupManager::create(rt, groups);
      rt.createObject("Floors")->addComponent<FloorManager>();
      rt.createObject("Blackout")->addComponent<BlackoutManager>();
      switches = rt.createObject("Switches")->addComponent<SwitchCount>();
      player = rt.createObject("Player");
      player->setTag("Player");
      // Ten units out is beyond the TV's reach. The tests later move the player to 1.5, which is
      // within it, and to 2.5, which is outside again.
      player->transform().setPosition({10, 0, 0});
      engine::Object* tv = rt.createObject("TV");
      screen = rt.createObject("Static");
      screen->transform().setParent(&tv->transform());
      // The screen starts hidden, so seeing it active later can only be the TV's doing.
      screen->setActive(false);
      tv->addComponent<StaticTv>()->staticScreen = screen;
    });
  }
  int staticVoices() { return engine::SoundGroupManager::current()->activeVoices("fx"); }
  // The scene's builder fills these three pointers, so they are null until load("Tv") has run.
  SwitchCount* switches = nullptr;
  engine::Object* player = nullptr;
  engine::Object* screen = nullptr;
};

TEST_F(TvTest, TheStaticFollowsThePlayersDistanceActingOnlyWhenItChanges) {
  load("Tv");
  runtime.stepFrames(10);
  // Far from the TV it leaves the lights alone: another flicker's blackout stays.
  BlackoutManager::Instance()->Off();
  // The count is taken after the blackout begins. A TV that switched the lights on in every frame
  // the player is away would raise it during the next 30 frames and end the other flicker's
  // blackout.
  const int onBefore = switches->on;
  runtime.stepFrames(30);
  EXPECT_EQ(switches->on, onBefore);
  EXPECT_EQ(staticVoices(), 0);

  player->transform().setPosition({1.5f, 0, 0});
  bool screenShown = false;
  for (int i = 0; i < 120; ++i) {
    runtime.step();
    // The screen flickers, so it may be hidden in any single frame, the last one included. The
    // flag remembers whether it was shown at least once.
    screenShown = screenShown || screen->activeSelf();
  }
  EXPECT_TRUE(find<StaticTv>()->isStaticOn);
  EXPECT_TRUE(screenShown);
  EXPECT_GT(switches->off, 10) << "the lights flicker with the screen";
  EXPECT_EQ(staticVoices(), 1) << "one static sound, however long the player stays";

  player->transform().setPosition({2.5f, 0, 0});
  runtime.stepFrames(2);
  // The counts are read once the static has stopped, so the 30 frames that follow must add nothing
  // to either: leaving the TV switches the lights at most in the first frames.
  const int on = switches->on, off = switches->off;
  EXPECT_FALSE(find<StaticTv>()->isStaticOn);
  EXPECT_FALSE(screen->activeSelf());
  EXPECT_EQ(staticVoices(), 0);
  runtime.stepFrames(30);
  EXPECT_EQ(switches->on, on);
  EXPECT_EQ(switches->off, off);
}

TEST_F(TvTest, TheMonsterOnTheFirstFloorStartsTheStaticThere) {
  load("Tv");
  // The player object stays ten units away and no frame is stepped inside the loop, so the message
  // alone must start the static. Floor 0 comes first, while the static is still off, to show that
  // the same message does nothing there.
  for (int floor : {0, 1}) {
    FloorManager::Instance()->playerFloor = floor;
    MessageBus::Post(Messages::ENEMY_ON_THE_SAME_FLOOR, true);
    EXPECT_EQ(find<StaticTv>()->isStaticOn, floor == 1) << floor;
  }
  MessageBus::Post(Messages::ENEMY_ON_THE_SAME_FLOOR, false);
  EXPECT_FALSE(find<StaticTv>()->isStaticOn);
}

class FurnitureTest : public LevelTest {
 protected:
  FurnitureTest() {
    GameState::currentEnemy = Enemy::Sandbox;
    scenes.registerScene("Furniture", [](engine::Runtime& rt) {
      auto* floors = rt.createObject("Floors")->addComponent<FloorManager>();
      // The chairs stand at 0 and 3.5, one below floor1 and the other between floor1 and floor2,
      // so they belong to different floors.
      floors->floor1 = 3;
      floors->floor2 = 6;
      for (float y : {0.0f, 3.5f}) {
        engine::Object* item = rt.createObject(y == 0 ? "Ground Chair" : "Upstairs Chair");
        item->transform().setPosition({2, y, 1});
        item->addComponent<ShakingItemWood>();
      }
    });
  }
};

TEST_F(FurnitureTest, OnlyThePlayersFloorShakesAndItSnapsBackOnceTheMonsterHasGone) {
  load("Furniture");
  auto* ground = object("Ground Chair")->getComponent<ShakingItemWood>();
  auto* upstairs = object("Upstairs Chair")->getComponent<ShakingItemWood>();
  // The rotation is kept from before the shaking, as the pose the chair must return to.
  const engine::Quat start = ground->transform().rotation();
  // The scene has no player object, so the test sets the floor by hand, before the message that
  // makes the items compare it with their own.
  FloorManager::Instance()->playerFloor = 0;
  MessageBus::Post(Messages::ENEMY_ON_THE_SAME_FLOOR, true);
  EXPECT_TRUE(ground->isShaking);
  EXPECT_FALSE(upstairs->isShaking);
  runtime.stepSeconds(1);
  EXPECT_GE(ground->randomTime, 3.75f);
  EXPECT_LE(ground->randomTime, 6.0f);
  EXPECT_NE(ground->transform().rotation(), start);
  EXPECT_EQ(upstairs->transform().rotation(), engine::Quat::identity());

  MessageBus::Post(Messages::ENEMY_ON_THE_SAME_FLOOR, false);
  EXPECT_FALSE(ground->isShaking);
  // randomTime is at most 6 seconds, so 6.1 is long enough for whichever value was drawn. The
  // rotation is then compared exactly, because the chair snaps back and does not merely come
  // close.
  runtime.stepSeconds(6.1);
  EXPECT_TRUE(ground->isInInitialPosition);
  EXPECT_EQ(ground->transform().rotation(), start);
}

TEST_F(ScaresTest, OnlyThePlayerSetsTheRatsRunningAndOnlyOnce) {
  scenes.registerScene("Rats", [](engine::Runtime& rt) {
    engine::Object* rat = rt.createObject("Rat");
    // Both the rat and its script start switched off, so the last two checks show that the zone
    // turned on each of them.
    rat->addComponent<MeanderGirl>()->setEnabled(false);
    rat->setActive(false);
    engine::Object* zone = rt.createObject("Zone");
    zone->addComponent<engine::BoxCollider>()->isTrigger = true;
    zone->addComponent<EatingRats>()->rats = {rat};
    for (const char* who : {"Player", "Enemy"}) {
      engine::Object* o = rt.createObject(who);
      o->setTag(who);
      o->addComponent<engine::BoxCollider>();
    }
  });
  load("Rats");
  engine::Object* zone = object("Zone");
  auto* rats = zone->getComponent<EatingRats>();
  engine::Object* rat = rats->rats.at(0).get();
  // The trigger is called directly, which leaves the visitor's tag as the thing under test and not
  // the physics.
  rats->onTriggerEnter(*object("Enemy")->getComponent<engine::BoxCollider>());
  // Two seconds outlast the delay that follows the player's visit, so a countdown wrongly begun by
  // the enemy would have hidden the zone by now.
  runtime.stepSeconds(2);
  EXPECT_TRUE(zone->activeSelf());
  EXPECT_NE(zone->getComponent<engine::AudioSource>(), nullptr) << "any visitor gives the zone its sound";
  rats->onTriggerEnter(*object("Player")->getComponent<engine::BoxCollider>());
  runtime.stepSeconds(0.5);
  EXPECT_TRUE(zone->activeSelf());
  // With the half second before, this makes 1.1 seconds since the player came in: the zone is
  // still there at 0.5 and gone by 1.1.
  runtime.stepSeconds(0.6);
  EXPECT_FALSE(zone->activeSelf());
  ASSERT_NE(rat, nullptr);
  EXPECT_TRUE(rat->activeSelf());
  EXPECT_TRUE(rat->getComponent<MeanderGirl>()->enabled());
}

TEST_F(ScaresTest, TheFootstepsComeOnAfterASecondExceptForTwoCharacters) {
  scenes.registerScene("Steps", [](engine::Runtime& rt) {
    engine::Object* o = rt.createObject("Emitter");
    o->addComponent<engine::Footsteps>()->setEnabled(false);
    auto* emitter = o->addComponent<PlayRandomSound>();
    emitter->bn = true;
    emitter->variationName = "creaks";
  });
  struct Case {
    charcter who;
    bool steps;
  } cases[] = {{charcter::male, true}, {charcter::kr, false}, {charcter::ch, false}};
  for (const Case& c : cases) {
    // The character is set before the load, so each case starts a new emitter with its own
    // character.
    GameState::chchchc = c.who;
    load("Steps");
    auto* steps = object("Emitter")->getComponent<engine::Footsteps>();
    // The two samples fall on either side of the one-second mark, at 0.9 and 1.1 seconds. For the
    // two excepted characters the footsteps stay off at both.
    runtime.stepSeconds(0.9);
    EXPECT_FALSE(steps->enabled());
    runtime.stepSeconds(0.2);
    EXPECT_EQ(steps->enabled(), c.steps) << static_cast<int>(c.who);
  }
}

}  // namespace
}  // namespace game::test
