#pragma once
// The walking character getting into and out of cars and onto and off bikes, step by step.
//
// While the character's collider stands in a trigger tagged "HandleTrigger" the get-in prompt
// shows; a get-in request there (key F held in simple mode, GameControl::driving in touch mode)
// takes the vehicle (its root's CarRecord or BikeRecord, VehicleAI and controller) and starts the
// car or bike sequence. Each frame one step of the running sequence runs (GetinCar / GetinBike):
//
//   car:  Idle -> OpenDoor -> inCar -> RollDoor -> Sit -> OutCar -> CloseDoor -> Idle
//   bike: Idle -> GettingOn -> Sit -> GettingOff -> Idle
//
// The steps move on by the rig animator's clip time (the normalised time of its current state),
// which each step restarts ("CarStatus"/"BikeStatus" = the step's number). In Idle the character
// walks to the handle (3 m/s, 250 degrees a second) and the door opens once it stands exactly
// there; it then walks to the seat, the door shuts, and in Sit the chase camera takes over and the
// vehicle is the player's (status 3). An exit request (F held, or driving false in touch mode)
// after the sit has played starts the way out, which ends with the character back on foot, upright,
// and the vehicle empty (status 0). The characters kr and ch never drive: for them nothing happens.
//
// Walking "to" a point ends exactly on it (the last step lands on the point and on its rotation),
// so the "at the handle" test (squared distance below 1e-10, rotations within a dot of 0.999999,
// either sign of the quaternion) is always reached and Idle cannot hang.
//
// The pulses ("testcar", "testcarout", "test", "testout": true for 0.2 s) go to the visible
// model's animator `anim`, which CopyAnim hands over; without one they are skipped.
#include <string>

#include "engine/data/fields.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace engine {
class Animator;
class BikeController;
class BikeRecord;
class CarController;
class CarRecord;
class Collider;
class Rigidbody;
class ThirdPersonInput;
class ThirdPersonMovement;
class VehicleAI;
class VehicleRecord;
}  // namespace engine

namespace game {

enum class PlayerCarStatus : int { Idle = 0, OpenDoor = 1, inCar = 2, RollDoor = 3, Sit = 4, OutCar = 5, CloseDoor = 6 };
enum class PlayerBikeStatus : int { Idle = 0, GettingOn = 1, Sit = 2, GettingOff = 3 };

const engine::EnumNames<PlayerCarStatus>& playerCarStatusNames();
const engine::EnumNames<PlayerBikeStatus>& playerBikeStatusNames();

// The rig's own parts that are switched off while it rides.
struct CharacterComponents {
  engine::Ref<engine::Rigidbody> myRigidbody;
  engine::Ref<engine::Collider> myCollider;
  engine::Ref<engine::Component> myNavMeshObstacle;
  engine::Ref<engine::ThirdPersonMovement> myThirdPersonCharacter;
  engine::Ref<engine::ThirdPersonInput> myThirdPersonUserControl;
  void fields(engine::Fields& f);
};

class DriveVehicle : public engine::Component {
 public:
  static constexpr float kWalkSpeed = 3;       // metres a second
  static constexpr float kWalkTurn = 250;      // degrees a second
  static constexpr float kSeatTurn = 500;      // degrees a second (settling into the seat)
  static constexpr float kPulseSeconds = 0.2f;

  CharacterComponents characterComponents;
  PlayerCarStatus playerCarStatus = PlayerCarStatus::Idle;
  PlayerBikeStatus playerBikeStatus = PlayerBikeStatus::Idle;
  bool gettingOnCar = false, gettingOnBike = false;
  engine::Ref<engine::Animator> m_Animator;
  engine::Ref<engine::Animator> anim;  // the visible model's, from CopyAnim

  // The vehicle taken at the handle.
  engine::Ref<engine::CarRecord> carRecord;
  engine::Ref<engine::BikeRecord> bikeRecord;
  engine::Ref<engine::VehicleAI> vehicleAI;
  engine::Ref<engine::CarController> carController;
  engine::Ref<engine::BikeController> bikeController;
  engine::Ref<engine::Object> handleTrigger, door, sitPoint;

  void ComponentsStatus(bool active);
  engine::Routine ExampleRoutine(std::string name);
  void GetinCar();
  void GetinBike();
  // Ends a ride (or a get-in or get-out under way) at once: the character off the vehicle where
  // it stands, upright and on foot, the cameras back, the vehicle empty and off.
  void FinishExit();
  // Whether the character is in a vehicle or on the way in or out.
  bool riding() const;

  // The walking and the "at" test of the sequences (public for the tests).
  static bool At(const engine::Object& who, const engine::Object& target);
  static void WalkTo(engine::Object& who, const engine::Object& target, float speed, float turn);

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;
  void onTriggerStay(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

 private:
  float ClipTime() const;
  void StepTo(const char* parameter, float n);
  void Pulse(const char* name);
  void DoorTo(float degrees, float speed);
  void CamerasToVehicle(const engine::VehicleRecord& record);
  void CamerasToWalker();
  bool ExitRequested() const;
  void KeepYawOnly();
  void Unparent();
  void ShowPrompt(bool on);
  bool NeverDrives() const;
};

}  // namespace game
