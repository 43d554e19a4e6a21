/*
 * Moves a character into a car or onto a bike and back out, as a state machine advanced once per
 * frame. onTriggerStay at a vehicle's handle stores its parts and sets one of two flags; onUpdate
 * then runs GetinCar or GetinBike until the ride ends and the flag clears. Each phase is timed by
 * the normalized time of the animator's clip, and StepTo rewinds that clip on most changes of
 * phase. While the ride lasts, the character's own components are off and this code moves it.
 * FinishExit ends a ride at once from whatever phase it is in.
 */
#include "scenes/drive_vehicle.h"

#include <cmath>

#include "core/game_state.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/quaternion.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/third_person/third_person.h"
#include "engine/vehicle/traffic.h"
#include "engine/vehicle/vehicle_cameras.h"
#include "engine/vehicle/vehicle_controllers.h"
#include "engine/vehicle/vehicle_parts.h"
#include "scenes/game_control.h"
#include "scenes/town_kit.h"

namespace game {

using engine::Object;
using engine::Quat;
using engine::Vec3;

namespace {

// The limits for having arrived: less than 0.00001 units away (the square root of 1e-10) and about
// 0.16 degrees of rotation.
constexpr float kAtDistanceSquared = 1e-10f;
constexpr float kAtDot = 0.999999f;

void play(const engine::Ref<engine::AudioSource>& s) {
  if (s) s->play();
}

engine::ChaseCamera* chaseCamera() {
  // Looked up on each call, and null when there is no traffic manager or it holds no camera, so
  // callers test the result.
  engine::TrafficManager* t = engine::TrafficManager::find();
  return t ? t->chaseCamera.get() : nullptr;
}

engine::OrbitCamera* orbitCamera() {
  engine::TrafficManager* t = engine::TrafficManager::find();
  return t ? t->orbitCamera.get() : nullptr;
}

}  // namespace

void CharacterComponents::fields(engine::Fields& f) {
  f("myRigidbody", myRigidbody);
  f("myCollider", myCollider);
  f("myNavMeshObstacle", myNavMeshObstacle);
  f("myThirdPersonCharacter", myThirdPersonCharacter);
  f("myThirdPersonUserControl", myThirdPersonUserControl);
}

const engine::EnumNames<PlayerCarStatus>& playerCarStatusNames() {
  using S = PlayerCarStatus;
  static const engine::EnumNames<S> names = {{"Idle", S::Idle},         {"OpenDoor", S::OpenDoor}, {"inCar", S::inCar},
                                             {"RollDoor", S::RollDoor}, {"Sit", S::Sit},           {"OutCar", S::OutCar},
                                             {"CloseDoor", S::CloseDoor}};
  return names;
}

const engine::EnumNames<PlayerBikeStatus>& playerBikeStatusNames() {
  using S = PlayerBikeStatus;
  static const engine::EnumNames<S> names = {
      {"Idle", S::Idle}, {"GettingOn", S::GettingOn}, {"Sit", S::Sit}, {"GettingOff", S::GettingOff}};
  return names;
}

void DriveVehicle::fields(engine::Fields& f) {
  f("characterComponents", characterComponents);
  f("playerCarStatus", playerCarStatus, playerCarStatusNames());
  f("playerBikeStatus", playerBikeStatus, playerBikeStatusNames());
  f("gettingOnCar", gettingOnCar);
  f("gettingOnBike", gettingOnBike);
}

void DriveVehicle::onStart() { m_Animator = object().getComponent<engine::Animator>(); }

// ---------------------------------------------------------------- walking and the "at" test

bool DriveVehicle::At(const Object& who, const Object& target) {
  const engine::Transform& a = who.transform();
  const engine::Transform& b = target.transform();
  // Compares squares to avoid a square root. Position and rotation must both match before a
  // boarding clip starts.
  if (engine::sqrDistance(a.position(), b.position()) >= kAtDistanceSquared) return false;
  // q and -q are the same rotation.
  return std::fabs(engine::dot(a.rotation(), b.rotation())) > kAtDot;
}

void DriveVehicle::WalkTo(Object& who, const Object& target, float speed, float turn) {
  // Makes one frame's worth of movement and turning, so it has to be called every frame until At
  // holds. Both are done in world space, and the target is read anew each time, so a moving
  // vehicle is followed.
  const float dt = engine::Time::deltaTime();
  engine::Transform& t = who.transform();
  const engine::Transform& to = target.transform();
  const Vec3 goal = to.position();
  const float step = speed * dt;
  // At accepts almost no error, so the last step is set to the goal itself and rounding can't keep
  // the walk from ending. At speed 2 and a frame of 0.02 s the step is 0.04, and any smaller gap
  // is closed here.
  if (engine::distance(t.position(), goal) <= step) t.setPosition(goal);  // land exactly on it
  else t.setPosition(engine::moveTowards(t.position(), goal, step));
  const Quat want = to.rotation();
  const float maxTurn = turn * dt;
  // The rotation snaps in the same way, on its own: the turn may finish before or after the walk.
  if (engine::angleBetween(t.rotation(), want) <= maxTurn) t.setRotation(want);
  else t.setRotation(engine::rotateTowards(t.rotation(), want, maxTurn));
}

// ---------------------------------------------------------------- helpers

float DriveVehicle::ClipTime() const { return m_Animator ? m_Animator->normalizedTime() : 1.0f; }

void DriveVehicle::StepTo(const char* parameter, float n) {
  if (!m_Animator) return;
  m_Animator->setFloat(parameter, n);
  // Without the rewind, the finished clip would still read 1 or more and the next phase could end
  // on its first frame.
  m_Animator->setNormalizedTime(0);
}

engine::Routine DriveVehicle::ExampleRoutine(std::string name) {
  // A local copy, so the bool is cleared on the animator that got it even if anim changes during
  // the wait. The name is taken by value because the routine outlives the call that started it.
  engine::Ref<engine::Animator> target = anim;
  if (!target) co_return;
  target->setBool(name, true);
  co_await engine::wait::seconds(kPulseSeconds);
  // The animator may have been destroyed while the routine waited.
  if (target) target->setBool(name, false);
}

void DriveVehicle::Pulse(const char* name) {
  if (anim) startRoutine(ExampleRoutine(name));
}

void DriveVehicle::DoorTo(float degrees, float speed) {
  if (!door) return;
  engine::Transform& t = door->transform();
  // Turns the door by one frame's share, so phases call this repeatedly: 45 degrees at 300 a
  // second takes 0.15 s. The local rotation keeps the angle relative to the door's parent, however
  // the vehicle stands.
  t.setLocalRotation(engine::rotateTowards(t.localRotation(), Quat::euler(0, degrees, 0), speed * engine::Time::deltaTime()));
}

void DriveVehicle::CamerasToVehicle(const engine::VehicleRecord& record) {
  if (engine::OrbitCamera* orbit = orbitCamera()) orbit->setEnabled(false);
  engine::ChaseCamera* chase = chaseCamera();
  if (!chase) return;
  // The view settings come from the vehicle's record and are in place before the camera is
  // enabled. The Sit phases call this every frame, so values changed on the chase camera elsewhere
  // are overwritten during a ride.
  chase->switchViews = record.switchViews;
  chase->distance = record.viewDistance;
  chase->height = record.viewHeight;
  chase->angle = record.viewAngle;
  chase->target = &record.object();
  chase->setEnabled(true);
}

void DriveVehicle::CamerasToWalker() {
  if (engine::OrbitCamera* orbit = orbitCamera()) orbit->setEnabled(true);
  if (engine::ChaseCamera* chase = chaseCamera()) chase->setEnabled(false);
}

bool DriveVehicle::ExitRequested() const {
  GameControl* control = GameControl::manager.get();
  if (!control) return false;
  // In simple mode the held F key asks to leave; in touch mode the shared driving flag does, by
  // being false. The same flag being true is what asks to get in.
  if (control->controlMode == ControlMode::simple) return engine::Input::current().key(engine::KeyCode::F);
  return control->controlMode == ControlMode::touch && !GameControl::driving;
}

void DriveVehicle::KeepYawOnly() {
  engine::Transform& t = transform();
  // Drops the pitch and roll taken over from a tilted vehicle, so the character stands upright but
  // keeps its heading.
  t.setRotation(Quat::euler(0, t.eulerAngles().y, 0));
}

void DriveVehicle::Unparent() { transform().setParent(nullptr, true); }

void DriveVehicle::ShowPrompt(bool on) {
  if (GameControl* control = GameControl::manager.get())
    if (control->getInVehicle) control->getInVehicle->setActive(on);
}

bool DriveVehicle::NeverDrives() const {
  return GameState::chchchc == charcter::kr || GameState::chchchc == charcter::ch;
}

void DriveVehicle::ComponentsStatus(bool active) {
  // With false, the character's control, movement, obstacle and collider are off and its body is
  // kinematic, so neither input nor physics works against WalkTo. With true, all of it is undone.
  // Parts that are not set are skipped.
  CharacterComponents& c = characterComponents;
  if (c.myThirdPersonUserControl) c.myThirdPersonUserControl->setEnabled(active);
  if (c.myThirdPersonCharacter) c.myThirdPersonCharacter->setEnabled(active);
  if (c.myNavMeshObstacle) c.myNavMeshObstacle->setEnabled(active);
  if (c.myRigidbody) c.myRigidbody->setKinematic(!active);
  if (c.myCollider) c.myCollider->setEnabled(active);
}

bool DriveVehicle::riding() const {
  // The flags cover the walk to the handle, when the status is still Idle; the statuses cover the
  // phases after it.
  return gettingOnCar || gettingOnBike || playerCarStatus != PlayerCarStatus::Idle ||
         playerBikeStatus != PlayerBikeStatus::Idle;
}

// ---------------------------------------------------------------- the request at a handle

void DriveVehicle::onTriggerStay(engine::Collider& other) {
  if (other.object().tag() != "HandleTrigger") return;
  GameControl* control = GameControl::manager.get();
  // Shown on every call while the character is in the zone, before any request is made.
  ShowPrompt(true);
  if (!control) return;
  const bool asked = (control->controlMode == ControlMode::simple && engine::Input::current().key(engine::KeyCode::F)) ||
                     (control->controlMode == ControlMode::touch && GameControl::driving);
  if (!asked) return;
  // The handle is a part somewhere below the vehicle, while the records and controllers sit on its
  // topmost object.
  Object& root = other.object().transform().root().object();
  if (auto* car = root.getComponent<engine::CarRecord>()) {
    carRecord = car;
    vehicleAI = root.getComponent<engine::VehicleAI>();
    carController = root.getComponent<engine::CarController>();
    door = car->door.get();
    handleTrigger = car->handleTrigger.get();
    sitPoint = car->sitPoint.get();
    // Setting one flag clears the other, so onUpdate has a single ride to run. If a root carried
    // both records, the bike, tested last, would win.
    gettingOnCar = true;
    gettingOnBike = false;
    ShowPrompt(false);
  }
  if (auto* bike = root.getComponent<engine::BikeRecord>()) {
    bikeRecord = bike;
    vehicleAI = root.getComponent<engine::VehicleAI>();
    bikeController = root.getComponent<engine::BikeController>();
    handleTrigger = bike->handleTrigger.get();
    sitPoint = bike->sitPoint.get();
    gettingOnCar = false;
    gettingOnBike = true;
    ShowPrompt(false);
  }
}

void DriveVehicle::onTriggerExit(engine::Collider& other) {
  if (other.object().tag() == "HandleTrigger") ShowPrompt(false);
}

void DriveVehicle::onUpdate() {
  if (gettingOnCar) GetinCar();
  else if (gettingOnBike) GetinBike();
}

// ---------------------------------------------------------------- the car

void DriveVehicle::GetinCar() {
  if (NeverDrives()) return;
  if (!handleTrigger || !sitPoint) {
    // The vehicle went away under the character (removed far off): back on foot.
    FinishExit();
    return;
  }
  // Read once before the switch, so a rewind made by a phase is first seen in the next frame.
  // Without an animator this is 1, and phases that wait for the end of a clip pass in one frame.
  const float clip = ClipTime();
  switch (playerCarStatus) {
    case PlayerCarStatus::Idle:
      // As a child of the seat, the character is carried along if the vehicle moves during the
      // walk.
      transform().setParent(&sitPoint->transform(), true);
      ComponentsStatus(false);
      WalkTo(object(), *handleTrigger, kWalkSpeed, kWalkTurn);
      // The clip starts from the handle's exact pose. Until then this phase repeats each frame and
      // the status stays Idle.
      if (At(object(), *handleTrigger)) {
        if (m_Animator) m_Animator->setNormalizedTime(0);
        Pulse("testcar");
        if (m_Animator) {
          m_Animator->setFloat("CarStatus", 1);
          m_Animator->setBool("DriveCar", true);
          m_Animator->play("Drive Car", 0);
        }
        if (carController) play(carController->openDoor);
        playerCarStatus = PlayerCarStatus::OpenDoor;
      }
      break;
    case PlayerCarStatus::OpenDoor:
      // The door swings during the last 40 percent of the clip.
      if (clip > 0.6f) DoorTo(45, 300);
      if (clip >= 1) {
        StepTo("CarStatus", 2);
        playerCarStatus = PlayerCarStatus::inCar;
      }
      break;
    case PlayerCarStatus::inCar:
      if (carRecord) carRecord->driving = false;
      // The first 30 percent of the clip turns the character to the seat's own direction, since
      // identity is relative to the parent; the rest moves it onto the seat.
      if (clip > 0.3f) {
        WalkTo(object(), *sitPoint, kWalkSpeed, kWalkTurn);
      } else {
        engine::Transform& t = transform();
        t.setLocalRotation(engine::rotateTowards(t.localRotation(), Quat::identity(), kSeatTurn * engine::Time::deltaTime()));
      }
      if (clip >= 1) {
        StepTo("CarStatus", 3);
        playerCarStatus = PlayerCarStatus::RollDoor;
      }
      break;
    case PlayerCarStatus::RollDoor:
      // The second half of the clip pulls the door shut, and the closing sound follows at the end.
      if (clip > 0.5f) DoorTo(0, 250);
      if (clip >= 1) {
        StepTo("CarStatus", 4);
        if (carController) play(carController->closeDoor);
        playerCarStatus = PlayerCarStatus::Sit;
      }
      break;
    case PlayerCarStatus::Sit:
      // Repeated every frame of the ride, so the cameras and the vehicle's status are set again if
      // something else changes them.
      if (carRecord) CamerasToVehicle(*carRecord);
      if (vehicleAI) vehicleAI->status = engine::VehicleAI::Player;
      // The sitting clip must have played through once, so a request made while it still runs has
      // no effect unless it is still there at the end.
      if (clip >= 1 && ExitRequested()) {
        Pulse("testcarout");
        StepTo("CarStatus", 5);
        // The vehicle counts as empty but running while the driver climbs out; it becomes EmptyOff
        // only when the character is back on foot.
        if (vehicleAI) vehicleAI->status = engine::VehicleAI::EmptyRunning;
        if (carRecord) carRecord->object().setName(GameControl::kPlayerCar);
        if (carController) play(carController->openDoor);
        playerCarStatus = PlayerCarStatus::OutCar;
      }
      break;
    case PlayerCarStatus::OutCar:
      // The door opens between 0.1 and 0.3 of the clip, before the character moves out to the
      // handle. At 0.2 only the door turns; at 0.4 only the character walks.
      if (clip > 0.3f) WalkTo(object(), *handleTrigger, kWalkSpeed, kWalkTurn);
      else if (clip > 0.1f) DoorTo(45, 250);
      if (clip >= 1) {
        StepTo("CarStatus", 6);
        playerCarStatus = PlayerCarStatus::CloseDoor;
      }
      break;
    case PlayerCarStatus::CloseDoor:
      CamerasToWalker();
      // The door shuts between 0.2 and 0.5 of the clip; past 0.5 the character is released without
      // waiting for the clip's end.
      if (clip <= 0.5f && clip > 0.2f) {
        DoorTo(0, 250);
        if (m_Animator) m_Animator->setBool("DriveCar", false);
      }
      if (clip > 0.5f) {
        // Clearing the flag stops onUpdate from calling this again. The status must also return to
        // Idle, or the next ride would begin in the middle of the sequence.
        gettingOnCar = false;
        Unparent();
        ComponentsStatus(true);
        if (carController) play(carController->closeDoor);
        KeepYawOnly();
        playerCarStatus = PlayerCarStatus::Idle;
        if (vehicleAI) vehicleAI->status = engine::VehicleAI::EmptyOff;
        // Replaces the name given when the exit began, so kPlayerCar marks the car only while the
        // character is getting out.
        if (carRecord) carRecord->object().setName(GameControl::kParked);
      }
      break;
  }
}

// ---------------------------------------------------------------- the bike

void DriveVehicle::GetinBike() {
  if (NeverDrives()) return;
  if (!handleTrigger || !sitPoint) {
    FinishExit();
    return;
  }
  const float clip = ClipTime();
  switch (playerBikeStatus) {
    case PlayerBikeStatus::Idle:
      // Same approach as for the car: attach to the seat, switch the character's components off,
      // then walk to the handle's exact pose.
      transform().setParent(&sitPoint->transform(), true);
      ComponentsStatus(false);
      WalkTo(object(), *handleTrigger, kWalkSpeed, kWalkTurn);
      if (At(object(), *handleTrigger)) {
        if (m_Animator) m_Animator->setNormalizedTime(0);
        Pulse("test");
        if (m_Animator) {
          m_Animator->setFloat("BikeStatus", 1);
          m_Animator->setBool("DriveBike", true);
          m_Animator->play("Drive Bike", 0);
        }
        playerBikeStatus = PlayerBikeStatus::GettingOn;
      }
      break;
    case PlayerBikeStatus::GettingOn:
      if (bikeRecord) bikeRecord->driving = false;
      // The first 40 percent of the clip plays in place before the character moves to the seat.
      if (clip > 0.4f) WalkTo(object(), *sitPoint, kWalkSpeed, kWalkTurn);
      if (clip >= 1) {
        StepTo("BikeStatus", 2);
        playerBikeStatus = PlayerBikeStatus::Sit;
      }
      break;
    case PlayerBikeStatus::Sit:
      if (bikeRecord) CamerasToVehicle(*bikeRecord);
      if (vehicleAI) vehicleAI->status = engine::VehicleAI::Player;
      // As with the car, leaving needs both a finished clip and a request. The record's object
      // keeps its name here.
      if (clip >= 1 && ExitRequested()) {
        StepTo("BikeStatus", 3);
        Pulse("testout");
        if (vehicleAI) vehicleAI->status = engine::VehicleAI::EmptyRunning;
        playerBikeStatus = PlayerBikeStatus::GettingOff;
      }
      break;
    case PlayerBikeStatus::GettingOff:
      CamerasToWalker();
      // The character moves back to the handle between 0.4 and 0.8 of the clip, and is released
      // after that. At 0.6 it is walking; at 0.85 it is on foot again.
      if (clip <= 0.8f && clip > 0.4f) {
        WalkTo(object(), *handleTrigger, kWalkSpeed, kWalkTurn);
        if (m_Animator) m_Animator->setBool("DriveBike", false);
      }
      if (clip > 0.8f) {
        gettingOnBike = false;
        Unparent();
        ComponentsStatus(true);
        KeepYawOnly();
        playerBikeStatus = PlayerBikeStatus::Idle;
        if (vehicleAI) vehicleAI->status = engine::VehicleAI::EmptyOff;
      }
      break;
  }
}

// ---------------------------------------------------------------- the forced end of a ride

void DriveVehicle::FinishExit() {
  CamerasToWalker();
  // The huge speed closes the door in a single call: in a frame of 0.016 s it allows 16000
  // degrees.
  DoorTo(0, 1e6f);
  if (m_Animator) {
    // Car and bike parameters are both reset, because either kind of ride can end here and in any
    // phase.
    m_Animator->setBool("DriveCar", false);
    m_Animator->setBool("DriveBike", false);
    m_Animator->setFloat("CarStatus", 0);
    m_Animator->setFloat("BikeStatus", 0);
  }
  Unparent();
  ComponentsStatus(true);
  KeepYawOnly();
  if (vehicleAI) vehicleAI->status = engine::VehicleAI::EmptyOff;
  // Has to come before the flags are cleared, since gettingOnCar tells whether this ride was in a
  // car.
  if (gettingOnCar && carRecord) carRecord->object().setName(GameControl::kParked);
  gettingOnCar = gettingOnBike = false;
  // Both statuses return to Idle, so riding() is false and the next request starts from the walk
  // to the handle.
  playerCarStatus = PlayerCarStatus::Idle;
  playerBikeStatus = PlayerBikeStatus::Idle;
}

}  // namespace game
