// The raycast vehicle drives on flat ground: wheels touch, the engine pushes it forward, the
// steering turns it, the brake stops it.
#include "engine/physics/raycast_vehicle.h"

#include "engine/physics/rigidbody.h"
#include "physics_fixture.h"

namespace engine::test {
namespace {

class Driving : public ::testing::Test {
 protected:
  void SetUp() override {
    rt.setFrameDelta(0.02);
    makeBox(rt, "Ground", {0, -0.5f, 0}, {400, 1, 400});
    car = makeObject(rt, "Car", {0, 1.0f, 0});
    addBox(car, {1.8f, 0.6f, 4});
    body = car->addComponent<Rigidbody>();
    body->mass = 800;
    vehicle = car->addComponent<RaycastVehicle>();
    vehicle->wheelPositions = {{-0.9f, -0.2f, 1.4f}, {0.9f, -0.2f, 1.4f}, {-0.9f, -0.2f, -1.4f}, {0.9f, -0.2f, -1.4f}};
    vehicle->steeredWheels = {0, 1};
    vehicle->drivenWheels = {2, 3};
    rt.stepSeconds(2);  // settle on the springs
  }
  Runtime rt;
  Object* car = nullptr;
  Rigidbody* body = nullptr;
  RaycastVehicle* vehicle = nullptr;
};

TEST_F(Driving, RestsOnItsWheels) {
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(vehicle->wheelInContact(i)) << i;
    EXPECT_NEAR(vehicle->wheelContactPoint(i).y, 0, 0.02f);
  }
  EXPECT_NEAR(vehicle->forwardSpeed(), 0, 0.05f);
  float y = car->transform().position().y;
  EXPECT_GT(y, 0.3f);  // held up by the springs, not lying on the ground (0.3)
  EXPECT_LT(y, 1.0f);
}

TEST_F(Driving, DrivesForwardTurnsRightAndBrakes) {
  vehicle->setEngineForce(2000);
  rt.stepSeconds(3);
  EXPECT_GT(vehicle->forwardSpeed(), 4.0f);
  EXPECT_GT(car->transform().position().z, 5.0f);
  EXPECT_NEAR(car->transform().position().x, 0, 0.1f);

  vehicle->setSteering(20);
  rt.stepSeconds(2);
  EXPECT_GT(car->transform().position().x, 1.0f);
  EXPECT_GT(car->transform().eulerAngles().y, 10.0f);  // heading turned toward +X

  vehicle->setEngineForce(0);
  vehicle->setSteering(0);
  vehicle->setBrake(500);
  rt.stepSeconds(4);
  EXPECT_NEAR(vehicle->forwardSpeed(), 0, 0.2f);

  vehicle->setBrake(0);
  vehicle->setEngineForce(-2000);
  rt.stepSeconds(2);
  EXPECT_LT(vehicle->forwardSpeed(), -1.0f);
}

}  // namespace
}  // namespace engine::test
