// The third-person test pieces on small fixtures made in code.
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/data/asset.h"
#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "scenes/third_person_pieces.h"
#include "scenes_fixture.h"

namespace game::test {
namespace {

using engine::KeyCode;
using engine::Vec3;

class ThirdPersonTest : public ScenesTest {
 protected:
  // Looks a controller up by name in the global registry. The arsenal test compares the results as
  // pointers, so two lookups of one name must give the same shared object.
  std::shared_ptr<engine::AnimatorController> controller(std::string_view name) {
    return engine::AssetRegistry::global().find<engine::AnimatorController>(name);
  }
  // A character with a controller and an animator with the ints "battle" and "moving", started,
  // standing high above nothing (so it falls unless a test gives it ground).
  template <class Ctrl>
  Ctrl* character(Vec3 at = {0, 50, 0}) {
    engine::Object* o = runtime.createObject("Character");
    o->transform().setPosition(at);
    // The controller and the animator go on before the tested piece, so that both are there when
    // it starts.
    o->addComponent<engine::CharacterController>();
    o->addComponent<engine::Animator>()->setController(controller("thc"));
    auto* c = o->addComponent<Ctrl>();
    // This frame starts the piece, so a test can change its fields afterwards without the start
    // overwriting them.
    runtime.step();
    return c;
  }
  int moving(engine::Component* c) { return c->object().getComponent<engine::Animator>()->getInt("moving"); }
  // A key stays down over the following frames until it is let go, so keys held one after another
  // in a test add up.
  void hold(KeyCode key, bool down = true) { input().injectKey(key, down); }
};

TEST_F(ThirdPersonTest, TheSpawnerFillsItsGridAtWorldPositionsUnderItself) {
  engine::Object* crate = runtime.createObject("Crate", nullptr, false);
  engine::Object* o = runtime.createObject("Spawner");
  o->transform().setPosition({10, 0, 0});  // copies go to world positions, not offset by it
  auto* s = o->addComponent<spawner>();
  s->prefab = crate;
  // 2 * 1 * 3 = 6 copies, spaced 2 apart.
  s->x = 2, s->y = 1, s->z = 3, s->span = 2;
  runtime.step();
  ASSERT_EQ(o->transform().childCount(), 6);
  std::vector<Vec3> at;
  for (engine::Transform* child : o->transform().children()) {
    // The crate is an inactive template, so the spawner has to switch its copies on.
    EXPECT_TRUE(child->object().activeInHierarchy());
    at.push_back(child->position());
  }
  // The order counts as well as the places: z runs fastest and x slowest.
  EXPECT_EQ(at, (std::vector<Vec3>{{0, 0, 0}, {0, 0, 2}, {0, 0, 4}, {2, 0, 0}, {2, 0, 2}, {2, 0, 4}}));
}

TEST_F(ThirdPersonTest, TheArsenalSwapsTheGunAndTheControllerByName) {
  // The templates' parent is inactive, which keeps both guns out of the scene without switching
  // off the guns themselves.
  engine::Object* templates = runtime.createObject("Templates", nullptr, false);
  engine::Object* pistol = runtime.createObject("Pistol", templates);
  engine::Object* cube = runtime.createObject("Cube Gun", templates);
  // The rig is put together inactive, so that its components do not start before the hand and the
  // arsenal are filled in.
  engine::Object* rig = runtime.createObject("Rig", nullptr, false);
  engine::Object* hand = runtime.createObject("Hand", rig);
  auto* animator = rig->addComponent<engine::Animator>();
  auto* p = rig->addComponent<PlayerController>();
  rig->addComponent<SwitchWeapon>();
  p->rightGunBone = hand;
  p->arsenal = {{"Pistol", pistol, nullptr, controller("thc")}, {"Cube", cube, nullptr, controller("thc_cube")}};
  rig->setActive(true);  // made: the first entry is taken
  runtime.step();
  ASSERT_EQ(hand->transform().childCount(), 1);
  // This reference is good only until the next swap replaces the gun, so the later checks fetch
  // the child again.
  engine::Transform& gun = *hand->transform().child(0);
  EXPECT_EQ(gun.object().name(), "Pistol");
  EXPECT_EQ(gun.localPosition(), Vec3{});
  EXPECT_NEAR(gun.localEulerAngles().x, 90, 1e-3);
  EXPECT_EQ(animator->controller(), controller("thc"));

  p->SetArsenal("Shotgun");  // no such entry: nothing changes
  runtime.step();
  EXPECT_EQ(hand->transform().child(0)->object().name(), "Pistol");
  EXPECT_EQ(animator->controller(), controller("thc"));

  // This goes through SwitchWeapon, unlike the direct SetArsenal calls around it, and both ways
  // must end with a single gun in the hand.
  press(KeyCode::K);
  ASSERT_EQ(hand->transform().childCount(), 1);
  EXPECT_EQ(hand->transform().child(0)->object().name(), "Cube Gun");
  EXPECT_EQ(animator->controller(), controller("thc_cube"));

  // The pistol made by the first call must go too, although no frame passes before the second
  // call.
  p->SetArsenal("Pistol");  // two swaps in one frame still leave one gun
  p->SetArsenal("Cube");
  runtime.step();
  ASSERT_EQ(hand->transform().childCount(), 1);
  EXPECT_EQ(hand->transform().child(0)->object().name(), "Cube Gun");
}

TEST_F(ThirdPersonTest, Thc3TakesUpOverDownAndOneFrameActionsOverBoth) {
  auto* c = character<THC3_ctrl>();
  hold(KeyCode::UpArrow);
  hold(KeyCode::DownArrow);
  runtime.step();
  EXPECT_EQ(moving(c), 1);
  EXPECT_FLOAT_EQ(c->runSpeed, 1);
  hold(KeyCode::UpArrow, false);
  runtime.step();
  // Down was held all along and shows once Up is released: 20 at half speed, where Up gave 1 at
  // full speed.
  EXPECT_EQ(moving(c), 20);
  EXPECT_FLOAT_EQ(c->runSpeed, 0.5f);
  // The digit changes the state, not the movement itself: with the same Down key still held,
  // moving goes from 20 to 21 and the speed from 0.5 to 1.5.
  hold(KeyCode::Digit2);
  runtime.step();
  EXPECT_EQ(moving(c), 21);
  EXPECT_FLOAT_EQ(c->runSpeed, 1.5f);
  hold(KeyCode::I);
  hold(KeyCode::X);
  // Down is still held and would give 21, but the action keys are applied after the movement, so
  // their value is the one that stays.
  runtime.step();
  EXPECT_EQ(moving(c), 8);  // "x" comes after "i"
}

TEST_F(ThirdPersonTest, Thc1KeyTable) {
  struct Case {
    const char* what;
    std::vector<KeyCode> held;  // held from one frame on
    KeyCode released;           // then let go (None: nothing let go)
    int moving;
    float runSpeed;
  };
  // In the "up" rows the digit and Up go down in the same frame, so the digit must be read first:
  // Digit2 with Up gives 2, not the 1 of state 0. Rows without Up leave runSpeed at 3.
  const Case cases[] = {
      {"state 0 up", {KeyCode::UpArrow}, KeyCode::None, 1, 1},
      {"state 1 up", {KeyCode::Digit2, KeyCode::UpArrow}, KeyCode::None, 2, 3},
      {"state 2 up", {KeyCode::Digit3, KeyCode::UpArrow}, KeyCode::None, 3, 0.66f},
      {"state 3 up keeps moving", {KeyCode::Digit4, KeyCode::UpArrow}, KeyCode::None, 42, 0},
      {"down is not used", {KeyCode::DownArrow}, KeyCode::None, 0, 3},
      {"right mouse", {KeyCode::Mouse1}, KeyCode::None, 5, 3},
      {"i", {KeyCode::I}, KeyCode::None, 13, 3},
      {"o", {KeyCode::O}, KeyCode::None, 12, 3},
      {"p down", {KeyCode::P}, KeyCode::None, 14, 3},
      {"p up", {KeyCode::P}, KeyCode::P, 15, 3},
      {"z down", {KeyCode::Z}, KeyCode::None, 17, 3},
      {"z up", {KeyCode::Z}, KeyCode::Z, 0, 3},
      {"x", {KeyCode::X}, KeyCode::None, 7, 3},
      {"c", {KeyCode::C}, KeyCode::None, 8, 3},
      {"space", {KeyCode::Space}, KeyCode::None, 16, 3},
      {"v", {KeyCode::V}, KeyCode::None, 18, 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto* c = character<THC1_ctrl>();
    // 42 is a marker that shows whether the piece wrote to "moving" at all. In state 3 it
    // survives, so nothing was written; with Down it becomes 0, so the piece did write.
    c->object().getComponent<engine::Animator>()->setInt("moving", 42);
    for (KeyCode key : k.held) hold(key);
    runtime.step();
    // The key has been down for one full frame by now, so its release is a change of its own: P
    // goes from 14 to 15 and Z from 17 back to 0.
    if (k.released != KeyCode::None) {
      hold(k.released, false);
      runtime.step();
    }
    EXPECT_EQ(moving(c), k.moving);
    EXPECT_FLOAT_EQ(c->runSpeed, k.runSpeed);
    // All keys are let go and two frames pass before the character is destroyed, so no held key or
    // late release reaches the next row's character.
    input().releaseAll();
    runtime.stepFrames(2);
    runtime.destroy(&c->object());
  }
}

TEST_F(ThirdPersonTest, InTheAirTheCharacterKeepsItsHorizontalMotionAndFallsEverFaster) {
  auto* c = character<THC3_ctrl>();
  // Set by hand after the start; with no ground below, the piece must carry this motion on rather
  // than work it out from the keys.
  c->moveDirection = {0, 0, 5};  // walking when it left the ground
  engine::Transform& t = c->transform();
  std::vector<Vec3> at{t.position()};
  for (int i = 0; i < 3; ++i) {
    runtime.step();
    at.push_back(t.position());
  }
  EXPECT_FLOAT_EQ(c->moveDirection.z, 5);
  // Starts at 1 because each drop is compared with the one before it, which takes three positions;
  // the first frame's own move is not checked.
  for (int i = 1; i < 3; ++i) {
    // 5 units a second in frames of 1/60 s is about 0.083 units a frame.
    EXPECT_NEAR(at[i + 1].z - at[i].z, 5.0f / 60, 1e-4);
    EXPECT_LT(at[i + 1].y - at[i].y, at[i].y - at[i - 1].y);  // each frame's drop is larger
  }
}

TEST_F(ThirdPersonTest, TheOrbitCameraSitsBehindAndAboveAndLooksAtTheHead) {
  engine::Object* cam = runtime.createObject("Camera");
  // The orbit is never handed the camera, so it has to find this one by itself.
  cam->setTag("MainCamera");
  cam->addComponent<engine::Camera>();
  engine::Object* hero = runtime.createObject("Hero");
  hero->transform().setPosition({1, 0, 1});
  auto* orbit = hero->addComponent<ThridPersonInput>();
  runtime.step();
  // With the hero at (1, 0, 1), the camera is 3 up and 4 back along +z.
  EXPECT_EQ(cam->transform().position(), (Vec3{1, 3, 5}));
  Vec3 f = cam->transform().forward();
  // From height 3, going down 1 over those 4 units ends at height 2 above the hero, the point
  // looked at. Both parts are negative, so the ratio is positive.
  EXPECT_NEAR(f.y / f.z, 0.25f, 1e-4);  // down 1 over 4 back towards the head
  // The angle is in degrees and turns the offset about the hero: 4 along +z becomes 4 along +x, so
  // the camera moves to x = 1 + 4 = 5 and z = 1.
  orbit->CameraAngle = 90;
  runtime.step();
  Vec3 p = cam->transform().position();
  EXPECT_NEAR(p.x, 5, 1e-4);
  EXPECT_NEAR(p.z, 1, 1e-4);
}

}  // namespace
}  // namespace game::test
