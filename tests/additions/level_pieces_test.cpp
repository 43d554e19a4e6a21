// The Hospital's lift, bench, wall clock and generators, played in the Hospital itself, and the
// clock's arithmetic and the small pieces (hints, lightning) in small scenes made from text.
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/render/cloth.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/data/scene_file.h"
#include "engine/input/first_person.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "additions/elevator.h"
#include "additions/level_clock.h"
#include "additions/seats.h"
#include "additions/small_components.h"
#include "tests/level/level_fixture.h"

namespace game::test {
namespace {

// Plays the real Hospital scene, loaded before each test body runs. The helpers find parts by
// their object paths, so renaming one in the scene breaks them. Presses call the pieces' pointer
// handlers directly, without aiming at anything.
class HospitalPiecesTest : public LevelTest {
 protected:
  HospitalPiecesTest() { load("Hospital"); }
  Elevator& lift() { return *object("Lift/Cabin")->getComponent<Elevator>(); }
  // Reads the flag that orders the door open, not how far the leaf has moved, so it changes at
  // once when the order is given.
  bool doorOpen(int floor) {
    return object("Lift/Door " + std::to_string(floor) + "/Leaf")->getComponent<engine::Animator>()->getBool("open");
  }
  // The cabin's animator has one flag per floor, named by the floor's number.
  bool cabinBound(int floor) {
    return object("Lift/Cabin")->getComponent<engine::Animator>()->getBool(std::to_string(floor));
  }
  void pressDown() { object("Lift/Cabin/Down Button")->getComponent<da>()->onPointerDown(); }
  void pressCall(int floor) {
    object("Lift/Door " + std::to_string(floor) + "/Call")->getComponent<sa>()->onPointerDown();
  }
};

// Floors are numbered from the top: up leads from 2 to 1, and 3 is the lowest. A refused move must
// leave the buttons free, which is what can tells.
TEST_F(HospitalPiecesTest, LiftWaitsAtTheMiddleFloorAndIgnoresMovesPastTheEnds) {
  EXPECT_EQ(lift().level, 2);
  EXPECT_TRUE(doorOpen(2));
  EXPECT_FALSE(doorOpen(1));
  EXPECT_FALSE(doorOpen(3));
  pressCall(2);  // the floor it is at
  runtime.stepSeconds(0.5);
  EXPECT_TRUE(doorOpen(2));

  // Only the number is changed here, while the cabin stays where it was. That is enough, because
  // up and dawn judge the ends by level.
  lift().level = 1;
  lift().up();
  EXPECT_TRUE(lift().can);
  lift().level = 3;
  lift().dawn();
  EXPECT_TRUE(lift().can);
  EXPECT_EQ(lift().level, 3);
}

TEST_F(HospitalPiecesTest, DownRideLocksTheButtonsForEightPointSixSeconds) {
  // Pretending to be on the top floor gives two rides down in a row, 1 to 2 and then 2 to 3.
  lift().level = 1;
  pressDown();
  EXPECT_EQ(lift().level, 2);  // set when the ride starts
  EXPECT_FALSE(lift().can);
  // The ride as sampled here: doors shut by 0.1 s, cabin sent off by 0.3 s, door 2 open by 4.5 s,
  // buttons back by 8.7 s.
  runtime.stepSeconds(0.1);
  EXPECT_FALSE(doorOpen(2));  // every door closes first
  runtime.stepSeconds(0.2);
  EXPECT_TRUE(cabinBound(2));
  pressDown();  // ignored while locked
  EXPECT_EQ(lift().level, 2);
  runtime.stepSeconds(4.2);
  EXPECT_TRUE(doorOpen(2));
  EXPECT_FALSE(lift().can);  // the door opens 4.2 s before the buttons come back
  runtime.stepSeconds(4.2);
  EXPECT_TRUE(lift().can);
  pressDown();
  EXPECT_EQ(lift().level, 3);
  runtime.stepSeconds(4.5);
  EXPECT_TRUE(doorOpen(3));
  EXPECT_FALSE(doorOpen(2));
}

// Two rides overlap, each with its own waits. The first starts at 0 s and opens door 1 by 4.5 s,
// although the cabin is already bound for floor 3. The call comes at 1.0 s, so its door follows
// about a second later and is open by 5.6 s.
TEST_F(HospitalPiecesTest, CallDuringARideRunsItsOwnRideAndKeepsTheButtons) {
  lift().up();  // 2 -> 1
  runtime.stepSeconds(1.0);
  pressCall(3);
  EXPECT_EQ(lift().level, 1);  // a called ride takes its floor when the cabin sets off
  runtime.stepSeconds(0.3);
  EXPECT_EQ(lift().level, 3);
  EXPECT_TRUE(cabinBound(3));
  runtime.stepSeconds(3.2);  // 4.5 s: the first ride's wait ends first
  EXPECT_TRUE(doorOpen(1));
  EXPECT_FALSE(doorOpen(3));
  runtime.stepSeconds(1.1);
  EXPECT_TRUE(doorOpen(3));

  // A call alone never takes the up and down buttons.
  runtime.stepSeconds(10);
  // The earlier rides are long over by now, so can being true shows that the call itself did not
  // lock it.
  pressCall(2);
  EXPECT_TRUE(lift().can);
}

// Adds the player and the camera to the Hospital scene's bench. The object tagged "Player" is the
// first-person body.
class BenchTest : public HospitalPiecesTest {
 protected:
  sit& bench() { return *object("Waiting Bench/Bench")->getComponent<sit>(); }
  engine::Object& body() { return *runtime.findWithTag("Player"); }
  engine::Button& standUp() { return *object("Waiting Bench/Seat HUD/UP#")->getComponent<engine::Button>(); }
  engine::FirstPersonCamera& camera() { return *runtime.findObjectOfType<engine::FirstPersonCamera>(); }
  // Puts the player a given distance from the bench along z, then runs a frame so that the bench
  // sees the new position before it is pressed.
  void walkTo(float away) {
    engine::Vec3 seat = object("Waiting Bench/Bench")->transform().position();
    body().transform().setPosition(seat + engine::Vec3{0, 0, away});
    runtime.step();
  }
};

// The reach is a strict limit: exactly 2.0 is still too far, while 1.9 is near enough.
TEST_F(BenchTest, PressFromTwoUnitsOrMoreDoesNothing) {
  for (float away : {2.0f, 3.5f}) {
    walkTo(away);
    bench().onPointerDown();
    EXPECT_FALSE(bench().sitme) << away;
  }
  walkTo(1.9f);
  bench().onPointerDown();
  EXPECT_TRUE(bench().sitme);
}

TEST_F(BenchTest, SeatedInFirstPersonThePlayerIsHeldAndLooksWithinTheSeatsLimits) {
  walkTo(1.2f);
  bench().onPointerDown();
  EXPECT_TRUE(standUp().interactable());
  // With the controller off, walking cannot carry the player away while the bench draws the body
  // to the seat point.
  EXPECT_FALSE(body().getComponent<engine::CharacterController>()->enabled());
  EXPECT_EQ(camera().pitchLimit().x, 40);
  EXPECT_EQ(camera().yawLimit().y, 70);
  EXPECT_TRUE(object("Waiting Bench/Seat HUD/UP#/Caption")->activeSelf());
  runtime.stepSeconds(0.5);
  const engine::Vec3 seatPoint = object("Waiting Bench/Bench/Seat Point")->transform().position();
  EXPECT_LT(engine::distance(body().transform().position(), seatPoint), 0.01f);

  // The stand-up button does nothing within 0.3 s of a change; then frees the player.
  standUp().click();
  // Half a second has passed since sitting down, so the 0.3 s lock is over. Standing up starts a
  // new lock, which is why the press further down is refused.
  EXPECT_FALSE(bench().sitme);
  EXPECT_TRUE(body().getComponent<engine::CharacterController>()->enabled());
  EXPECT_EQ(camera().pitchLimit().x, 90);
  EXPECT_EQ(camera().yawLimit().y, 360);
  EXPECT_FALSE(standUp().interactable());
  bench().onPointerDown();  // within the 0.3 s lock
  EXPECT_FALSE(bench().sitme);
}

// The lock runs from the moment of sitting: a click at 0.1 s is dropped, not stored for later, and
// a fresh one at 0.4 s works.
TEST_F(BenchTest, StandUpWithinTheLockAfterSittingIsIgnored) {
  walkTo(1.0f);
  bench().onPointerDown();
  runtime.stepSeconds(0.1);
  standUp().click();
  EXPECT_TRUE(bench().sitme);
  runtime.stepSeconds(0.3);
  standUp().click();
  EXPECT_FALSE(bench().sitme);
}

TEST_F(BenchTest, ThirdPersonSantaSitsRaisedAndGetsUpAfterTheRoutine) {
  // View and character are read from statics, so they must be set before the bench is used, and
  // they are put back at the end because they outlast the scene.
  GameState::mkmkmkmkm = cam::third;
  GameState::chchchc = charcter::santa;
  engine::Object& rig = *runtime.createObject("Rig");
  // The lower-case tag marks the third-person rig and differs from the "Player" that body() looks
  // up.
  rig.setTag("player");
  auto* rigBody = rig.addComponent<engine::Rigidbody>();
  bench().onStart();  // finds the rig
  rig.transform().setPosition(object("Waiting Bench/Bench")->transform().position() + engine::Vec3{0, 0, 1});
  runtime.step();
  bench().onPointerDown();
  ASSERT_TRUE(bench().sitme);
  // A kinematic body is not moved by forces or gravity, so the rig stays where the bench puts it.
  EXPECT_TRUE(rigBody->isKinematic);
  runtime.stepSeconds(2);
  // The seat point itself is raised for this character, and the rig is then drawn to the raised
  // point.
  EXPECT_FLOAT_EQ(object("Waiting Bench/Bench/Seat Point")->transform().localPosition().y, sit::kRaisedSeat);
  EXPECT_LT(engine::distance(rig.transform().position(), object("Waiting Bench/Bench/Seat Point")->transform().position()), 0.05f);
  standUp().click();
  runtime.stepSeconds(1.0);
  EXPECT_TRUE(rigBody->isKinematic);  // still getting up
  // Getting up ends between 1.0 and 1.6 seconds after the click; only then does physics get the
  // body back.
  runtime.stepSeconds(0.6);
  EXPECT_FALSE(rigBody->isKinematic);
  GameState::mkmkmkmkm = cam::fps;
  GameState::chchchc = charcter::male;
}

TEST_F(HospitalPiecesTest, TheCabinCarriesThePlayerStandingInItAndNoOneOutside) {
  engine::Object* player = runtime.findWithTag("Player");
  ASSERT_TRUE(player);
  auto* body = player->getComponent<engine::CharacterController>();
  engine::Object* cabin = object("Lift/Cabin");
  // Measures in the cabin's own space, so the same box holds while the cabin moves. The cabin
  // reaches from z = -1.2 to its door at 0, and the corridor lies at positive z.
  auto insideCabin = [&] {
    engine::Vec3 local = cabin->transform().inverseTransformPoint(player->transform().position());
    return std::abs(local.x) < 0.9f && local.y > -0.3f && local.y < 0.5f && local.z > -1.2f && local.z < 0;
  };
  for (bool inside : {true, false}) {
    SCOPED_TRACE(inside ? "in the cabin" : "in the corridor before it");
    // On the cabin's floor, or in the corridor 1.5 m in front of its open door (floor 2).
    body->teleport(cabin->transform().transformPoint(inside ? engine::Vec3{0, 0.15f, -0.6f} : engine::Vec3{0, 0.05f, 1.5f}));
    // Lets the player settle on the floor after the teleport, so the start height is a resting
    // one.
    runtime.stepSeconds(0.5);
    const float start = player->transform().position().y;
    EXPECT_EQ(insideCabin(), inside);
    lift().up();  // 2 -> 1: 3 m up, without a jump on the way
    float lastCabin = cabin->transform().position().y;
    // The rider's height above the cabin's origin, taken before the first frame of the ride. Every
    // later frame is held to it within 5 mm, which catches a rider who lags and catches up again.
    const float standing = player->transform().position().y - lastCabin;
    for (int frame = 0; frame < 300; ++frame) {
      runtime.step();
      const float y = cabin->transform().position().y;
      // Over 300 frames this would allow 15 m, far more than the 3 m between floors, so only a
      // sudden jump can fail it.
      EXPECT_LT(std::abs(y - lastCabin), 0.05f) << "the cabin jumped at frame " << frame;
      lastCabin = y;
      // A rider keeps its footing on the cabin's floor all the way (no sinking in, no lagging behind).
      if (inside) EXPECT_NEAR(player->transform().position().y - y, standing, 0.005f) << "frame " << frame;
    }
    // The second pass is the counterpart: a player in the corridor must stay at the same height
    // while the cabin leaves.
    EXPECT_NEAR(player->transform().position().y, inside ? start + 3 : start, 0.1f);
    EXPECT_EQ(insideCabin(), inside);
    runtime.stepSeconds(9);  // the buttons come back
    lift().dawn();           // and down to the middle floor again
    runtime.stepSeconds(5);
    EXPECT_NEAR(player->transform().position().y, start, 0.1f);
  }
}

// The scene's pieces do their dressing in their first frame: two of the corpse's three materials
// are replaced and the hair is left as it was.
TEST_F(HospitalPiecesTest, TheMorgueIsDressedAsItStartsAndItsSamplesDriftApart) {
  runtime.step();
  auto* corpse = object("Hospital Lab/Gurney/Corpse")->getComponent<engine::Renderer>();
  ASSERT_TRUE(corpse->sharedMaterial(0) && corpse->sharedMaterial(1));
  EXPECT_EQ(corpse->sharedMaterial(0)->name(), "OutfitPatientBloody");
  EXPECT_EQ(corpse->sharedMaterial(1)->name(), "SkinCorpse");
  EXPECT_EQ(corpse->sharedMaterial(2)->name(), "HairMale");  // the third part keeps its own

  auto* first = object("Hospital Lab/Tank 1/Specimen")->getComponent<engine::ClipPlayer>();
  auto* second = object("Hospital Lab/Tank 2/Specimen")->getComponent<engine::ClipPlayer>();
  ASSERT_TRUE(first->isPlaying("Sampler_tank") && second->isPlaying("Sampler_tank"));
  // Both tanks play the same clip, so differing times show that they do not move in step.
  EXPECT_NE(first->state("Sampler_tank")->time, second->state("Sampler_tank")->time);

  // The rings' glow is held, whatever else lights them.
  auto rings = object("Hospital Lab/Rings")->getComponent<BrightnessNew>()->allmat.at(0);
  // Sets a full red from outside. One frame later the component has written its own 0.35 back, so
  // other code cannot change this glow for long.
  rings->setColor({1, 0, 0, 1});
  runtime.step();
  EXPECT_NEAR(rings->color().r, 0.35f, 1e-6f);
  EXPECT_NEAR(rings->color().a, 0.35f, 1e-6f);
  EXPECT_TRUE(AnimLoad::anim2);
}

TEST_F(HospitalPiecesTest, ThirdGeneratorSwitchedOffPutsOutTheWarningLamp) {
  engine::Object* lamp = object("Generators/Warning Lamp");
  engine::Object* pilot = object("Generators/Generator 1/Pilot");
  auto press = [&](int n) { object("Generators/Generator " + std::to_string(n))->getComponent<Mashine>()->onPointerDown(); };
  // The same generator is pressed twice on purpose. With generator 2 the count must be 2, not 3,
  // and the warning lamp stays lit until the third one.
  press(1);
  press(1);  // counts once
  press(2);
  runtime.step();
  EXPECT_EQ(object("Generators")->getComponent<MainMashine>()->trials, 2);
  EXPECT_TRUE(lamp->activeSelf());
  EXPECT_FALSE(pilot->activeSelf());
  press(3);
  runtime.step();
  EXPECT_FALSE(lamp->activeSelf());
}

TEST_F(HospitalPiecesTest, HintIsRememberedOnceHidden) {
  // The pointer is kept from before the message hides.
  engine::Object* hint = object("Generators/Hint");
  ASSERT_NE(hint, nullptr);
  runtime.stepSeconds(21);  // the message hides itself
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_EQ(engine::plainPrefs().getString("HospitalGeneratorsHint"), "100");
  // The preference written when the hint hid survives the reload, and the new scene reads it as it
  // starts.
  load("Hospital");
  EXPECT_EQ(object("Generators/Hint"), nullptr);  // hidden from the start
}

TEST_F(HospitalPiecesTest, LightningFlashesAndGoes) {
  EXPECT_NE(object("Generators/Lightning"), nullptr);
  runtime.stepSeconds(0.2);
  EXPECT_EQ(object("Generators/Lightning"), nullptr);
}

TEST_F(HospitalPiecesTest, TheMorgueCurtainHangsAndIsDrawn) {
  engine::Object* curtain = object("Hospital Lab/Curtain");
  ASSERT_NE(curtain, nullptr);
  auto* cloth = curtain->getComponent<engine::Cloth>();
  ASSERT_TRUE(cloth && curtain->getComponent<PreventFromStopMoving>());
  // Time for the cloth to come to rest. The count in PreventFromStopMoving starts below 3, so it
  // is still far from 30 after these seconds and gravity stays on.
  runtime.stepSeconds(3);
  EXPECT_TRUE(cloth->useGravity);
  const float top = cloth->particle(0, 0).y;
  // Row 0 is the held edge and the last row the free one. Hanging straight, they lie one cloth
  // height apart, give or take 0.15.
  EXPECT_NEAR(cloth->particle(0, cloth->rows - 1).y, top - cloth->height, 0.15f);
  auto* renderer = curtain->getComponent<engine::MeshRenderer>();
  ASSERT_TRUE(renderer->mesh() && renderer->sharedMaterial());
  EXPECT_EQ(renderer->sharedMaterial()->name(), "MorgueCurtain");
}

// The count follows a copy of the game's random source seeded alike: gravity goes off on exactly
// the frames that find the count at 30 or more, and the count then restarts below 3.
TEST(PreventFromStopMovingTest, GravityLetsGoForOneFrameEachTimeTheCountReachesThirty) {
  engine::Runtime rt;
  // Seeded before the component exists, since it draws its first count from this source. Anything
  // else drawing from it in this scene would put the copy out of step.
  rt.random().reseed(11);
  rt.setFrameDelta(0.0625);  // exact in floats, so the copy adds up alike
  engine::RandomSource copy(11);
  auto draw = [&] { return copy.range(0.0f, PreventFromStopMoving::kRestartBelow); };
  engine::Object* sheet = rt.createObject("Curtain");
  auto* cloth = sheet->addComponent<engine::Cloth>();
  auto* mover = sheet->addComponent<PreventFromStopMoving>();
  float count = draw();
  int offFrames = 0;
  // A count starting between 0 and 3 needs 27 to 30 seconds to reach 30. Two restarts fall by 60
  // seconds at the latest, and a third cannot come before 81, so 75 seconds hold exactly two.
  for (int frame = 0; frame < 1200; ++frame) {  // 75 s: two restarts
    // The order mirrors the component's: test the count left by the previous frame, restart it if
    // due, then add this frame's time. Adding first would put every release one frame early.
    const bool due = count >= 30;
    if (due) count = draw();
    count += 0.0625f;
    rt.step();
    ASSERT_EQ(cloth->useGravity, !due) << frame;
    ASSERT_FLOAT_EQ(mover->count(), count) << frame;
    if (due) {
      ++offFrames;
      EXPECT_LT(mover->count(), 3 + 0.0625f) << frame;
    }
  }
  EXPECT_EQ(offFrames, 2);
}

// The clock needs no scene or runtime here: its fields are set by hand and tick receives the
// elapsed real seconds.
class ClockTest : public ::testing::Test {
 protected:
  EsDigitalClockSystem clock;
};

TEST_F(ClockTest, ValuesBelowTenCarryALeadingZero) {
  struct Case { float value; const char* shown; };
  for (Case c : {Case{0, "00"}, Case{9, "09"}, Case{10, "10"}, Case{59, "59"}})
    EXPECT_EQ(EsDigitalClockSystem::twoDigits(c.value), c.shown) << c.value;
}

TEST_F(ClockTest, SixtyTimesFasterMakesAMinuteARealSecond) {
  clock.SecondsModifier = 60;
  // The 12-hour and 24-hour values are kept side by side and do not derive from each other, so
  // both are set.
  clock.Hour = clock._24Hour = 3;
  for (int i = 0; i < 60; ++i) clock.tick(1.0f / 60);  // a real second
  // Sixty float steps of 1/60 may add up to just under a full second, so one more tick makes sure
  // the minute has turned.
  clock.tick(1.0f / 60);
  EXPECT_EQ(clock.minutes, 1);
  EXPECT_EQ(clock.Hour, 3);
}

// Each case crosses one full hour and checks both hour counts. From 11 PM, 12 follows 11 on one
// side and 0 follows 23 on the other, and the format turns to AM. From 12 the hour goes to 1 and
// the format stays.
TEST_F(ClockTest, HoursWrapAndTheFormatFlipsAtTwelve) {
  struct Case { float hour, h24; const char* format; float wantHour, want24; const char* wantFormat; };
  const Case cases[] = {
      {11, 11, "AM", 12, 12, "PM"},  // noon
      {12, 12, "PM", 1, 13, "PM"},   // one in the afternoon
      {11, 23, "PM", 12, 0, "AM"},   // midnight
      {12, 0, "AM", 1, 1, "AM"},     // one at night
  };
  for (const Case& c : cases) {
    EsDigitalClockSystem k;
    k.Hour = c.hour;
    k._24Hour = c.h24;
    k.format = c.format;
    k.JustLeft = c.hour == 12;  // the flip at twelve already happened
    k.minutes = 59;
    // With 59:59.5 on the clock, 0.6 seconds carries seconds, minutes and hour over in a single
    // tick.
    k.seconds = 59.5f;
    k.tick(0.6f);
    EXPECT_EQ(k.Hour, c.wantHour) << c.hour << c.format;
    EXPECT_EQ(k._24Hour, c.want24) << c.hour << c.format;
    EXPECT_EQ(k.format, c.wantFormat) << c.hour << c.format;
  }
}

TEST_F(ClockTest, AlarmRingsAtItsTimeUnlessSilenced) {
  for (bool silenced : {false, true}) {
    EsDigitalClockSystem k;
    k.UseAlarm = true;
    k.StopAlarm = silenced;
    k.A_hour = 3;
    k.A_minutes = 1;
    k.Hour = k._24Hour = 3;
    // At 3:00 the hour already matches but the minute does not, so the alarm must stay quiet.
    k.tick(1);
    EXPECT_FALSE(k.AlarmTriggered);
    k.seconds = 59.5f;
    // Turns 3:00 into 3:01, the alarm's exact time. With StopAlarm set beforehand the same moment
    // passes without triggering it.
    k.tick(0.6f);
    EXPECT_EQ(k.AlarmTriggered, !silenced);
  }
}

}  // namespace
}  // namespace game::test
