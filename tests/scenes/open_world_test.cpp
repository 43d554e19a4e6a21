// The open-world town: the get-in and get-out requests with their cooldown and speed gate, the
// building zone, traffic removed far away, the car and bike sequences, the chosen model, and the
// kit's naming, cameras and big map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_state.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/data/mesh.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/quaternion.h"
#include "engine/scene/transform.h"
#include "engine/ui/selectable.h"
#include "engine/vehicle/driving_hud.h"
#include "engine/vehicle/traffic.h"
#include "engine/vehicle/vehicle_cameras.h"
#include "engine/vehicle/vehicle_parts.h"
#include "scenes/drive_vehicle.h"
#include "scenes/game_control.h"
#include "scenes/open_world_pieces.h"
#include "scenes/town_kit.h"
#include "tests/scenes/scenes_fixture.h"

namespace game::test {
namespace {

using engine::Vec3;

// Checks the town's driving rules on two kinds of scene: small ones assembled by hand for a single
// rule, and the loaded "OpenW" scene for whole rides. GameControl and the rider meet in the static
// flag GameControl::driving: the get-in and get-out calls change it under a cooldown, and
// DriveVehicle reacts over the following frames by walking, working the door, seating the rider
// and switching cameras. Vehicles are recognised by name, and their controllers set that name from
// the status at update, so a name can lag a status by a frame. Statics outlive a test, which is
// why the fixture resets them.
class OpenWorldTest : public ScenesTest {
 protected:
  OpenWorldTest() {
    // These are statics, so a value left by an earlier test would otherwise start a ride here or
    // show another model.
    GameControl::driving = false;
    GameControl::jump = false;
    GameState::chchchc = charcter::male;
  }
  // A test may stop in the middle of a ride, so the request is cleared on the way out too.
  ~OpenWorldTest() override { GameControl::driving = false; }

  // A GameControl with its orbit camera and get-out button, in touch mode.
  GameControl* controls() {
    GameControl* c = runtime.createObject("Controls")->addComponent<GameControl>();
    c->controlMode = ControlMode::touch;
    c->ppcam = runtime.createObject("Camera")->addComponent<TownOrbitCamera>();
    c->enterbutton = runtime.createObject("Get Out")->addComponent<engine::Button>();
    // One box is enough to watch the speed gate, which switches the entries of this list.
    c->boxes.push_back(runtime.createObject("Barrier")->addComponent<engine::BoxCollider>());
    return c;
  }

  // The town itself, in touch mode, with the walker standing at the red car's handle.
  DriveVehicle* townAtTheCar() {
    load("OpenW");
    runtime.stepSeconds(0.5);  // the saved place has put the walker at the town's start by then
    // The manager is the GameControl of the scene just loaded, so the mode can be set only after
    // load().
    GameControl::manager->controlMode = ControlMode::touch;
    engine::Object* walker = find("Walker");
    walker->transform().setPosition({7.9f, 0, -13.8f});
    // These frames let the rider notice the handle, so that the get-in prompt is up when the
    // helper returns.
    runtime.stepFrames(3);
    return walker->getComponent<DriveVehicle>();
  }

  // Returns null while no car carries the player's name, so a caller that needs the car after the
  // ride has to keep the pointer from before.
  engine::Object* playerCar() { return runtime.find(GameControl::kPlayerCar); }
  static float doorAngle(const DriveVehicle& rider) {
    // A shut door has the identity as its local rotation, so this reads 0 when shut and grows
    // whichever way the door swings.
    return engine::angleBetween(rider.door->transform().localRotation(), engine::Quat::identity());
  }
};

TEST_F(OpenWorldTest, GetInTapsNeedThreeSecondsBetweenThem) {
  GameControl* c = controls();
  runtime.step();
  c->GetInVehicle();
  EXPECT_TRUE(GameControl::driving);
  EXPECT_FLOAT_EQ(c->drivingTimer(), 3);
  EXPECT_TRUE(c->ppcam->force);

  runtime.stepSeconds(1);
  // Cleared by hand: the flag was still true from the first tap, and a refused tap could not be
  // told from an accepted one.
  GameControl::driving = false;
  c->GetInVehicle();  // a second tap 1 s later changes nothing
  EXPECT_FALSE(GameControl::driving);
  // The timer has gone from 3 to about 2. A refused tap must not start the wait again, or this
  // would read 3.
  EXPECT_LT(c->drivingTimer(), 2.1f);

  // Together with the second above this makes 3.05 s, just over the cooldown.
  runtime.stepSeconds(2.05);
  EXPECT_FLOAT_EQ(c->drivingTimer(), 0);  // the cooldown stops at 0
  c->GetInVehicle();  // 3 s after the first: accepted again
  EXPECT_TRUE(GameControl::driving);
  EXPECT_FLOAT_EQ(c->drivingTimer(), 3);
}

TEST_F(OpenWorldTest, SpeedGateSwitchesTheExitButtonAndBoxesAtTen) {
  GameControl* c = controls();
  engine::Object* car = runtime.createObject(GameControl::kPlayerCar);
  engine::VehicleAI* ai = car->addComponent<engine::VehicleAI>();
  // The same state GetInVehicle leaves on the camera.
  c->ppcam->force = true;
  struct Case {
    float speed;
    bool open;
  };
  // The limit itself belongs to the closed side: 9.9 is open, 10 is not. The final 0 shows that
  // both come back after having been shut.
  for (Case k : {Case{9.9f, true}, Case{10, false}, Case{30, false}, Case{0, true}}) {
    ai->speed = k.speed;
    runtime.step();
    EXPECT_EQ(c->enterbutton->interactable(), k.open) << k.speed;
    EXPECT_EQ(c->boxes[0]->enabled(), k.open) << k.speed;
  }
  // Without the player's car or bike the gate leaves both as they are.
  ai->speed = 50;
  // The gate finds the vehicle by name. The last case left button and box on, so a speed of 50
  // would switch them off if this car still counted.
  car->setName(GameControl::kParked);
  runtime.step();
  EXPECT_TRUE(c->enterbutton->interactable());
  EXPECT_TRUE(c->boxes[0]->enabled());
}

TEST_F(OpenWorldTest, GetOutIsRefusedInABuildingZoneButTheButtonWorksAgain) {
  GameControl* c = controls();
  // A car whose sensor drives into a static zone tagged "building".
  engine::Object* car = runtime.createObject(GameControl::kPlayerCar);
  // The body lets the sensor take part in trigger events, and being kinematic it stays where the
  // test puts it.
  car->addComponent<engine::Rigidbody>()->isKinematic = true;
  car->addComponent<engine::BoxCollider>()->isTrigger = true;
  DespawnWhenFar* zone = car->addComponent<DespawnWhenFar>();
  engine::Object* garage = runtime.createObject("Garage");
  garage->setTag("building");
  garage->transform().setPosition({0, 0, 20});
  engine::BoxCollider* box = garage->addComponent<engine::BoxCollider>();
  box->isTrigger = true;
  // Centred on z = 20 and 6 deep, the zone runs from 17 to 23: the car is outside at 0 and inside
  // at 19.
  box->size = {6, 4, 6};
  runtime.stepSeconds(0.1);
  EXPECT_FALSE(zone->inn);

  GameControl::driving = true;
  car->transform().setPosition({0, 0, 19});
  runtime.stepSeconds(3.1);  // in the zone, the cooldown over
  ASSERT_TRUE(zone->inn);
  // Camera flag and button are set to the opposite of what the refusal should leave, so both
  // checks below see a real change.
  c->ppcam->force = true;
  c->enterbutton->setInteractable(false);
  c->GetOutVehicle();
  EXPECT_TRUE(GameControl::driving);  // stays in the car
  EXPECT_TRUE(c->enterbutton->interactable());
  EXPECT_FALSE(c->ppcam->force);

  car->transform().setPosition({0, 0, 0});
  runtime.stepSeconds(0.1);
  EXPECT_FALSE(zone->inn);
  // Only about 0.1 s has passed since the refused request, so a refusal must not start the
  // three-second wait.
  c->GetOutVehicle();  // outside the zone it is accepted
  EXPECT_FALSE(GameControl::driving);
}

TEST_F(OpenWorldTest, FarTrafficGoesOnlyWhenUnseenAndCountsOnce) {
  engine::TrafficManager* traffic = runtime.createObject("Traffic")->addComponent<engine::TrafficManager>();
  traffic->player = runtime.createObject("Player");
  engine::Object* eye = runtime.createObject("Eye");
  eye->addComponent<engine::Camera>();
  // From z = -50, looking along +z brings the car into view; a half turn puts it behind the
  // camera.
  eye->transform().setPosition({0, 1, -50});
  struct Case {
    float distance;
    bool inView;
    bool removed;
  };
  // Each condition fails alone before both hold: 150 is not yet far enough even unseen, 151 is far
  // enough but seen, and 151 unseen goes.
  for (Case k : {Case{150, false, false}, Case{151, true, false}, Case{151, false, true}}) {
    // Set afresh for each case, so that 4 means exactly one vehicle was taken off.
    traffic->liveVehicles = 5;
    engine::Object* root = runtime.createObject("Traffic Car");
    engine::Object* body = runtime.createObject("Body", root);
    body->addComponent<engine::MeshRenderer>()->setMesh(engine::Mesh::cube());
    DespawnWhenFar* far = runtime.createObject("Despawn", root)->addComponent<DespawnWhenFar>();
    far->myRoot = root;
    far->myBody = body->getComponent<engine::MeshRenderer>();
    far->vehicle = true;
    root->transform().setPosition({0, 0, k.distance});
    eye->transform().setRotation(engine::Quat::euler(0, k.inView ? 0 : 180, 0));
    // The Ref turns null when the object is destroyed, so the test can ask about it without
    // touching a dead pointer.
    engine::Ref<engine::Object> kept(root);
    // More than one frame, so that a count lowered once per frame would be noticed.
    runtime.stepFrames(3);
    EXPECT_EQ(!kept, k.removed) << k.distance << (k.inView ? " in view" : "");
    EXPECT_EQ(traffic->liveVehicles, k.removed ? 4 : 5) << k.distance;
    // A car that survived is removed here, so the next case starts without it.
    if (kept) runtime.destroy(kept.get());
    runtime.step();
  }
}

TEST_F(OpenWorldTest, CameraSwitchCyclesThroughTheDefaultAndEachView) {
  GameControl* c = controls();
  engine::TrafficManager* traffic = runtime.createObject("Traffic")->addComponent<engine::TrafficManager>();
  engine::ChaseCamera* chase = runtime.createObject("Chase")->addComponent<engine::ChaseCamera>();
  // Two extra views and the default, index 0, make a cycle of three. The fourth press shows that
  // it goes round again.
  chase->switchViews = {{0, 1, 0}, {0, 5, -8}};
  traffic->chaseCamera = chase;
  runtime.step();
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    c->CameraSwitch();
    seen.push_back(chase->viewIndex);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(OpenWorldTest, ClosestVehicleIsTheNearestAndTheFirstOfATie) {
  GameControl* c = controls();
  // With no object tagged "Vehicle" the search answers null.
  EXPECT_EQ(c->FindClosestEnemy(), nullptr);
  auto vehicle = [&](const char* name, Vec3 at) {
    engine::Object* o = runtime.createObject(name);
    o->setTag("Vehicle");
    o->transform().setPosition(at);
    return o;
  };
  vehicle("Far", {0, 0, 20});
  // First and Second both lie 5 from the controls at the origin, so distance cannot decide between
  // them; the earlier one has to win. Far is created before both, so taking simply the first
  // object would fail.
  engine::Object* first = vehicle("First", {5, 0, 0});
  vehicle("Second", {-5, 0, 0});
  EXPECT_EQ(c->FindClosestEnemy(), first);
  EXPECT_EQ(c->gg.get(), first);
}

TEST_F(OpenWorldTest, TheChosenCharacterIsShown) {
  struct Case {
    charcter who;
    int shown;  // -2 none, -1 the girl, 0 the boy, k + 1 players[k]
  };
  // The cases map to single models: BusinessMan is players[0], Character1 is players[14] and
  // Character11 is players[24]. The choice soon has no model, so everything stays hidden.
  for (Case k : {Case{charcter::male, 0}, Case{charcter::female, -1}, Case{charcter::Character1, 15},
                 Case{charcter::BusinessMan, 1}, Case{charcter::Character11, 25}, Case{charcter::soon, -2}}) {
    GameState::chchchc = k.who;
    ChOpenW* models = runtime.createObject("Models")->addComponent<ChOpenW>();
    // The models start inactive, so one that is active afterwards was switched on by the
    // component.
    models->boy = runtime.createObject("Boy", nullptr, false);
    models->girl = runtime.createObject("Girl", nullptr, false);
    for (int i = 0; i < ChOpenW::kPlayers; ++i) models->players[i] = runtime.createObject("P", nullptr, false);
    runtime.stepFrames(2);
    EXPECT_EQ(models->boy->activeSelf(), k.shown == 0) << enumName(k.who);
    EXPECT_EQ(models->girl->activeSelf(), k.shown == -1) << enumName(k.who);
    for (int i = 0; i < ChOpenW::kPlayers; ++i)
      EXPECT_EQ(models->players[i]->activeSelf(), k.shown == i + 1) << enumName(k.who) << " players[" << i << "]";
  }
}

TEST_F(OpenWorldTest, VehiclesAreNamedByStatus) {
  engine::Object* car = runtime.createObject("Car");
  engine::VehicleAI* carAi = car->addComponent<engine::VehicleAI>();
  car->addComponent<TownCarController>();
  engine::Object* bike = runtime.createObject("Bike");
  engine::VehicleAI* bikeAi = bike->addComponent<engine::VehicleAI>();
  bike->addComponent<TownBikeController>();
  struct Case {
    int status;
    const char* car;
    const char* bike;
  };
  // The car carries the marked name at status 1 and 3, the bike at 3 alone. The trailing 2 keeps a
  // lookup by name from mistaking the bike for the car.
  for (Case k : {Case{0, "SimpleCar", "SimpleCar"}, Case{1, "SimpleCar (*******)", "SimpleCar"},
                 Case{2, "SimpleCar", "SimpleCar"}, Case{3, "SimpleCar (*******)", "SimpleCar (*******)2"}}) {
    carAi->status = bikeAi->status = k.status;
    // The controllers rename in their update, so the new status needs a step before the names are
    // read.
    runtime.step();
    EXPECT_EQ(car->name(), k.car) << k.status;
    EXPECT_EQ(bike->name(), k.bike) << k.status;
  }
}

TEST_F(OpenWorldTest, WalkingToAPointEndsExactlyOnIt) {
  engine::Object* who = runtime.createObject("Walker");
  engine::Object* handle = runtime.createObject("Handle");
  // At 3 m/s a frame covers about 0.05 m, and this distance is no whole number of such steps. The
  // last one has to be cut short to land exactly on the point.
  handle->transform().setPosition({1.234567f, 0.1f, -2.5f});
  handle->transform().setRotation(engine::Quat::euler(0, 179.9f, 0));
  // From -0.1 to 179.9 is a half turn, the longest turn there can be.
  who->transform().setRotation(engine::Quat::euler(0, -0.1f, 0));
  int frames = 0;
  // The limit of 600 frames turns a walker that does not arrive into a failed check instead of an
  // endless loop.
  while (!DriveVehicle::At(*who, *handle) && frames < 600) {
    DriveVehicle::WalkTo(*who, *handle, DriveVehicle::kWalkSpeed, DriveVehicle::kWalkTurn);
    runtime.step();
    ++frames;
  }
  EXPECT_LT(frames, 120);  // 2.8 m at 3 m/s and 180 degrees at 250 a second: about a second
  // The same rotation written as -q still counts as there.
  engine::Quat q = handle->transform().rotation();
  who->transform().setRotation({-q.x, -q.y, -q.z, -q.w});
  EXPECT_TRUE(DriveVehicle::At(*who, *handle));
}

TEST_F(OpenWorldTest, CarCycleOpensAndShutsTheDoorAndHandsTheCarBack) {
  DriveVehicle* rider = townAtTheCar();
  ASSERT_TRUE(rider);
  EXPECT_TRUE(GameControl::manager->getInVehicle->activeSelf());  // the prompt at the handle
  GameControl::manager->GetInVehicle();
  // Chase and orbit camera sit on the same object, and the ride is expected to swap which of them
  // is enabled.
  engine::ChaseCamera* chase = find("Main Camera")->getComponent<engine::ChaseCamera>();
  engine::OrbitCamera* orbit = find("Main Camera")->getComponent<TownOrbitCamera>();

  // Holds one entry per change, beginning with the state before the ride, so the whole sequence
  // can be compared at the end.
  std::vector<PlayerCarStatus> states{rider->playerCarStatus};
  std::vector<int> statuses;
  float doorOpen = 0;
  int sitFrames = 0;
  bool pulsed = false;
  ASSERT_TRUE(rider->anim);  // the shown model's animator, handed over by its CopyAnim
  engine::Ref<engine::Object> car;
  // Idle is both the first and the last state, so the size check keeps the loop from ending before
  // the ride has begun. The cap is 20 s at 60 frames a second.
  for (int frame = 0; frame < 60 * 20 && !(states.size() > 1 && states.back() == PlayerCarStatus::Idle); ++frame) {
    runtime.step();
    // False on the frame of a change. The seated checks wait for a frame that began and ended in
    // Sit, when the work of entering that state is done.
    const bool settled = rider->playerCarStatus == states.back();  // the step ran a whole frame
    if (!settled) states.push_back(rider->playerCarStatus);
    // Taken the first time the rider has a record, and kept so the car can still be checked after
    // it was handed back.
    if (!car && rider->carRecord) car = &rider->carRecord->object();
    // Latched, because the pulse is over long before the loop ends.
    pulsed = pulsed || rider->anim->getBool("testcar");
    // Keeps the widest angle seen, since the door is shut again by the time it is checked.
    if (rider->door) doorOpen = std::max(doorOpen, doorAngle(*rider));
    if (rider->vehicleAI && (statuses.empty() || statuses.back() != rider->vehicleAI->status))
      statuses.push_back(rider->vehicleAI->status);
    if (settled && rider->playerCarStatus == PlayerCarStatus::Sit) {
      EXPECT_TRUE(chase->enabled());
      EXPECT_FALSE(orbit->enabled());
      // The controller names the car by its status at its own update, which may come first.
      if (++sitFrames > 1) EXPECT_EQ(car->name(), GameControl::kPlayerCar);
      EXPECT_TRUE(rider->anim->getBool("DriveCar"));  // copied from the rig
      if (sitFrames > 1) EXPECT_TRUE(rider->carController->engineSound->isPlaying());  // the engine runs
      EXPECT_EQ(rider->transform().parent(), &rider->sitPoint->transform());
      // The get-in started the cooldown, so the exit is asked for only once the timer has run down
      // to 0.
      if (GameControl::manager->drivingTimer() == 0) GameControl::manager->GetOutVehicle();
    }
  }
  using S = PlayerCarStatus;
  EXPECT_EQ(states, (std::vector<S>{S::Idle, S::OpenDoor, S::inCar, S::RollDoor, S::Sit, S::OutCar, S::CloseDoor, S::Idle}));
  EXPECT_NEAR(doorOpen, 45, 0.5f);
  EXPECT_TRUE(pulsed);
  EXPECT_FALSE(rider->anim->getBool("testcar"));  // a pulse lasts 0.2 s
  EXPECT_NEAR(doorAngle(*rider), 0, 0.5f);  // shut again
  // Repeats are not recorded, so this means the status went through these values once and in this
  // order. The vehicle ends with the status it started with.
  EXPECT_EQ(statuses, (std::vector<int>{0, 3, 1, 0}));
  EXPECT_EQ(car->name(), GameControl::kParked);
  EXPECT_FALSE(rider->carController->engineSound->isPlaying());  // and stops with the car handed back
  EXPECT_FALSE(rider->gettingOnCar);
  EXPECT_EQ(rider->transform().parent(), nullptr);
  EXPECT_TRUE(rider->characterComponents.myCollider->enabled());
  EXPECT_TRUE(orbit->enabled());
  EXPECT_FALSE(chase->enabled());
  // The seat was the rider's parent, so a tilt taken from the car has to be gone once the rider
  // stands alone.
  const Vec3 e = rider->transform().eulerAngles();
  EXPECT_NEAR(e.x, 0, 1e-3f);  // upright again
  EXPECT_NEAR(e.z, 0, 1e-3f);
}

TEST_F(OpenWorldTest, BikeCycleGetsOnAndOff) {
  load("OpenW");
  runtime.stepSeconds(0.5);  // the saved place has put the walker at the town's start by then
  GameControl::manager->controlMode = ControlMode::touch;
  engine::Object* walker = find("Walker");
  walker->transform().setPosition({8.6f, 0, -4});  // at the bike's handle
  runtime.stepFrames(3);
  DriveVehicle* rider = walker->getComponent<DriveVehicle>();
  // Sets the request directly instead of calling GetInVehicle, so this test does not depend on the
  // cooldown.
  GameControl::driving = true;
  std::vector<PlayerBikeStatus> states{rider->playerBikeStatus};
  int sitFrames = 0;
  std::vector<int> statuses;
  for (int frame = 0; frame < 60 * 15 && !(states.size() > 1 && states.back() == PlayerBikeStatus::Idle); ++frame) {
    runtime.step();
    const bool settled = rider->playerBikeStatus == states.back();
    if (!settled) states.push_back(rider->playerBikeStatus);
    if (rider->vehicleAI && (statuses.empty() || statuses.back() != rider->vehicleAI->status))
      statuses.push_back(rider->vehicleAI->status);
    if (settled && rider->playerBikeStatus == PlayerBikeStatus::Sit) {
      // The bike gets the player's name at its controller's update, which may come after the
      // rider's, so the lookup waits for the second seated frame.
      if (++sitFrames > 1) {
        EXPECT_NE(runtime.find(GameControl::kPlayerBike), nullptr);
        GameControl::driving = false;  // the exit request
      }
    }
  }
  using S = PlayerBikeStatus;
  EXPECT_EQ(states, (std::vector<S>{S::Idle, S::GettingOn, S::Sit, S::GettingOff, S::Idle}));
  EXPECT_EQ(statuses, (std::vector<int>{0, 3, 1, 0}));
  EXPECT_FALSE(rider->gettingOnBike);
  EXPECT_EQ(rider->transform().parent(), nullptr);
  // With the status back at 0 the controller has taken the player's name off the bike, and the
  // lookup finds nothing.
  EXPECT_EQ(runtime.find(GameControl::kPlayerBike), nullptr);
}

TEST_F(OpenWorldTest, KrAndChNeverDrive) {
  for (charcter who : {charcter::kr, charcter::ch}) {
    // Chosen before the scene loads, so the town starts with this character.
    GameState::chchchc = who;
    DriveVehicle* rider = townAtTheCar();
    // Read after the helper has placed the walker, so the distance below measures what the get-in
    // request caused.
    const Vec3 before = rider->transform().position();
    GameControl::manager->GetInVehicle();
    runtime.stepSeconds(2);
    EXPECT_FALSE(GameControl::manager->getInVehicle->activeSelf()) << enumName(who);  // the prompt hides
    EXPECT_EQ(rider->playerCarStatus, PlayerCarStatus::Idle) << enumName(who);
    EXPECT_EQ(rider->transform().parent(), nullptr) << enumName(who);
    EXPECT_NEAR(engine::distance(rider->transform().position(), before), 0, 0.1f) << enumName(who);
    EXPECT_TRUE(rider->characterComponents.myThirdPersonUserControl->enabled()) << enumName(who);
    // The request is still pending, as nobody took the ride; cleared so the next character does
    // not start with it.
    GameControl::driving = false;
  }
}

TEST_F(OpenWorldTest, ForcedGetOutEndsTheRideInEitherMode) {
  for (ControlMode mode : {ControlMode::touch, ControlMode::simple}) {
    // The helper loads the town again, so the second mode does not inherit the state of the first
    // ride.
    DriveVehicle* rider = townAtTheCar();
    GameControl::manager->GetInVehicle();
    for (int frame = 0; frame < 60 * 10 && rider->playerCarStatus != PlayerCarStatus::Sit; ++frame) runtime.step();
    ASSERT_EQ(rider->playerCarStatus, PlayerCarStatus::Sit);
    // Switched once seated, because the helper and the get-in work in touch mode; what is compared
    // is the exit alone.
    GameControl::manager->controlMode = mode;
    runtime.stepSeconds(3.1);
    // Fetched before the exit: afterwards the car loses the player's name and could not be found
    // this way.
    engine::Object* car = playerCar();
    ASSERT_TRUE(car);
    // The checks that follow run before another step, so this call has to finish the exit at once
    // and not leave it to the rider's usual sequence.
    GameControl::manager->GetOutVehicle2();
    // A teleport now moves a walker, not a driver.
    EXPECT_FALSE(rider->riding());
    EXPECT_EQ(rider->transform().parent(), nullptr);
    EXPECT_TRUE(rider->characterComponents.myThirdPersonCharacter->enabled());
    EXPECT_EQ(car->getComponent<engine::VehicleAI>()->status, engine::VehicleAI::EmptyOff);
    // The status changed at once, but the name follows at the controller's next update.
    runtime.step();
    EXPECT_EQ(car->name(), GameControl::kParked);
    GameControl::driving = false;
  }
}

TEST_F(OpenWorldTest, BigMapSwapsThePanelsAndPutsTheCameraBack) {
  engine::DrivingHud* hud = runtime.createObject("HUD")->addComponent<engine::DrivingHud>();
  hud->bigMapCamera = runtime.createObject("Map Camera", nullptr, false);
  // The place the camera must return to on opening. The dragged position below differs from it in
  // x and z.
  hud->bigMapPosition = {0, 140, 0};
  hud->bigMapPanel = runtime.createObject("Big Map", nullptr, false);
  hud->miniMap = runtime.createObject("Mini Map");
  hud->playerControls = runtime.createObject("Player Controls");
  hud->vehicleControls = runtime.createObject("Vehicle Controls");
  hud->tachometer = runtime.createObject("Tachometer");
  runtime.step();
  hud->bigMapCamera->transform().setPosition({30, 140, 30});  // dragged away last time
  hud->setBigMap(true);
  EXPECT_TRUE(hud->draggingEnabled());
  EXPECT_EQ(hud->bigMapCamera->transform().position(), (Vec3{0, 140, 0}));
  for (auto* o : {&hud->bigMapPanel, &hud->bigMapCamera}) EXPECT_TRUE((*o)->activeSelf());
  for (auto* o : {&hud->miniMap, &hud->playerControls, &hud->vehicleControls, &hud->tachometer}) EXPECT_FALSE((*o)->activeSelf());
  hud->setBigMap(false);
  EXPECT_FALSE(hud->draggingEnabled());
  EXPECT_FALSE(hud->bigMapPanel->activeSelf());
  EXPECT_TRUE(hud->miniMap->activeSelf());
  EXPECT_TRUE(hud->playerControls->activeSelf());  // on foot: the walking controls
  EXPECT_FALSE(hud->vehicleControls->activeSelf());
}

TEST_F(OpenWorldTest, TrafficDrivesTheRoadsAndTurnsAtTheEnd) {
  engine::TrafficManager* traffic = runtime.createObject("Traffic")->addComponent<engine::TrafficManager>();
  // An L-shaped road of two 20 m stretches, 40 m in all.
  traffic->nodes = {{0, 0, 0}, {0, 0, 20}, {20, 0, 20}};
  // Read in pairs, 0 to 1 and 1 to 2, so nodes 0 and 2 have no direct link and the first spawn is
  // turned down.
  traffic->links = {0, 1, 1, 2};
  engine::Object* model = runtime.createObject("Model", nullptr, false);
  model->addComponent<engine::VehicleAI>()->setTypeName("VehicleAI");
  engine::TrafficCar* drives = model->addComponent<engine::TrafficCar>();
  drives->setTypeName("TrafficCar");
  // Lane 0 keeps the car on the line between the nodes, which is why z can be expected to be 20
  // after the corner.
  drives->lane = 0;
  traffic->templates = {model};
  EXPECT_EQ(traffic->spawnAt(0, 2), nullptr);  // not linked
  engine::Object* car = traffic->spawnAt(0, 1);
  ASSERT_TRUE(car);
  EXPECT_EQ(traffic->liveVehicles, 1);
  // 30 km/h is 8.33 m/s, so 4 s cover about 33 m: 20 to the corner and some 13 along the second
  // stretch.
  runtime.stepSeconds(4);  // at 30 km/h: past the corner at 20 m, not yet at the road's end
  engine::TrafficCar* drive = car->getComponent<engine::TrafficCar>();
  ASSERT_TRUE(drive);
  EXPECT_EQ(drive->from, 1);
  EXPECT_EQ(drive->to, 2);
  EXPECT_GT(car->transform().position().x, 1);
  EXPECT_NEAR(car->transform().position().z, 20, 1e-3f);
  EXPECT_EQ(car->getComponent<engine::VehicleAI>()->status, engine::VehicleAI::Traffic);
  // Walkers come from their own templates and count as pedestrians.
  EXPECT_EQ(traffic->spawnAt(0, 1, true), nullptr);  // none yet
  // The same model serves both lists, so what decides the counter is the walker argument, not the
  // object spawned.
  traffic->walkerTemplates = {model};
  ASSERT_TRUE(traffic->spawnAt(0, 1, true));
  EXPECT_EQ(traffic->livePedestrians, 1);
  EXPECT_EQ(traffic->liveVehicles, 1);
}

TEST_F(OpenWorldTest, OrbitCameraViewFlagFollowsForceAndMovesTheModels) {
  engine::Object* player = runtime.createObject("Walker");
  player->setTag("Player");
  TownOrbitCamera* cam = runtime.createObject("Camera")->addComponent<TownOrbitCamera>();
  engine::Object* model = runtime.createObject("Model");
  cam->alllplayer = {model};
  // The distance used while yesfps is set; while it is clear the distance is 0.
  cam->newcam = 6;
  runtime.step();
  EXPECT_EQ(cam->target.get(), player);  // the object tagged "Player"
  EXPECT_FALSE(cam->yesfps);
  EXPECT_FLOAT_EQ(cam->distance, 0);
  EXPECT_EQ(cam->targetOffset, cam->third);
  EXPECT_EQ(model->layer(), 8);
  // The call turns the flag over; distance, offset and model layer are checked after the step that
  // applies them.
  cam->changefps();
  runtime.step();
  EXPECT_TRUE(cam->yesfps);
  EXPECT_FLOAT_EQ(cam->distance, 6);
  EXPECT_EQ(cam->targetOffset, cam->fps);
  EXPECT_EQ(model->layer(), 0);
  cam->changefps();
  EXPECT_FALSE(cam->yesfps);
  // While forced (after a get-in) the view button only clears it, and the next frame sets it again.
  cam->force = true;
  // The flag is already clear, so an ordinary toggle would set it. Staying false shows that the
  // forced case is handled apart.
  cam->changefps();
  EXPECT_FALSE(cam->yesfps);
  runtime.step();
  EXPECT_TRUE(cam->yesfps);
}

TEST_F(OpenWorldTest, CopyTransformsMatchesChildrenByName) {
  engine::Object* source = runtime.createObject("Source");
  engine::Object* arm = runtime.createObject("Arm", source);
  engine::Object* hand = runtime.createObject("Hand", arm);
  // Tail exists only in the source and Other only in the target, so the copy meets an unmatched
  // child on either side.
  runtime.createObject("Tail", source);
  engine::Object* target = runtime.createObject("Target");
  engine::Object* twinArm = runtime.createObject("Arm", target);
  engine::Object* twinHand = runtime.createObject("Hand", twinArm);
  engine::Object* other = runtime.createObject("Other", target);
  source->transform().setPosition({1, 2, 3});
  arm->transform().setLocalPosition({0, 1, 0});
  hand->transform().setLocalPosition({0, 0, 1});
  hand->transform().setLocalRotation(engine::Quat::euler(0, 90, 0));
  other->transform().setPosition({9, 9, 9});
  // Hand is matched through Arm, so the copy has to go down level by level. In world space it ends
  // at {1, 2, 3} + {0, 1, 0} + {0, 0, 1} = {1, 3, 4}.
  CopyAnim::CopyTransforms(source->transform(), target->transform());
  EXPECT_EQ(target->transform().position(), (Vec3{1, 2, 3}));
  EXPECT_NEAR(engine::distance(twinHand->transform().position(), hand->transform().position()), 0, 1e-5f);
  EXPECT_NEAR(engine::angleBetween(twinHand->transform().rotation(), hand->transform().rotation()), 0, 1e-3f);
  // Compared in local space, because the parent has moved to {1, 2, 3} and carried this child
  // along.
  EXPECT_NEAR(engine::distance(other->transform().localPosition(), {9, 9, 9}), 0, 1e-5f);  // no twin: left alone
}

TEST_F(OpenWorldTest, TouchPedalsDriveOnlyThePlayersVehicleAndOnlyInTouchMode) {
  load("OpenW");
  runtime.step();
  GameControl::manager->controlMode = ControlMode::touch;
  std::vector<TownCarController*> cars = runtime.findObjectsOfType<TownCarController>();
  // At least one car besides the player's is needed, or the loop over the others would check
  // nothing.
  ASSERT_GE(cars.size(), 2u);
  // Makes this car the player's by status alone, without a ride.
  cars[0]->ai()->status = engine::VehicleAI::Player;
  GameControl::accelFwd = 1;
  GameControl::steerAmount = -0.5f;
  runtime.stepSeconds(0.1);
  EXPECT_FLOAT_EQ(cars[0]->lastInput().forward, 1);
  EXPECT_FLOAT_EQ(cars[0]->lastInput().steer, -0.5f);
  for (std::size_t i = 1; i < cars.size(); ++i) {
    EXPECT_FLOAT_EQ(cars[i]->lastInput().forward, 0) << i;
    EXPECT_TRUE(cars[i]->lastInput().brake) << i;  // an empty car stands on its brake
  }
  // accelFwd is still 1 here, so a forward input of 0 shows that the pedals are ignored in this
  // mode.
  GameControl::manager->controlMode = ControlMode::simple;  // the keyboard now, and no key is down
  runtime.stepSeconds(0.1);
  EXPECT_FLOAT_EQ(cars[0]->lastInput().forward, 0);
  // The pedals are statics and would otherwise stay pressed for later tests.
  GameControl::accelFwd = 0;
  GameControl::steerAmount = 0;
}

TEST_F(OpenWorldTest, InSimpleModeHoldingFGetsInAndHoldingItAgainGetsOut) {
  DriveVehicle* rider = townAtTheCar();
  // The helper left touch mode on; the F key is the request in simple mode.
  GameControl::manager->controlMode = ControlMode::simple;
  input().injectKey(engine::KeyCode::F, true);
  runtime.stepSeconds(0.2);
  EXPECT_TRUE(rider->gettingOnCar);
  // Let go before the rider is seated, since F held down in the seat asks to get out.
  input().injectKey(engine::KeyCode::F, false);
  for (int frame = 0; frame < 60 * 10 && rider->playerCarStatus != PlayerCarStatus::Sit; ++frame) runtime.step();
  ASSERT_EQ(rider->playerCarStatus, PlayerCarStatus::Sit);
  runtime.stepSeconds(1);
  EXPECT_EQ(rider->playerCarStatus, PlayerCarStatus::Sit);  // no key: stays
  input().injectKey(engine::KeyCode::F, true);
  runtime.stepSeconds(0.1);
  EXPECT_EQ(rider->playerCarStatus, PlayerCarStatus::OutCar);
  // Let go during the exit, as the rider ends up near the car, where a held F would ask to get in
  // again.
  input().injectKey(engine::KeyCode::F, false);
  runtime.stepSeconds(3);
  EXPECT_EQ(rider->playerCarStatus, PlayerCarStatus::Idle);
  EXPECT_FALSE(rider->gettingOnCar);
}

}  // namespace
}  // namespace game::test
