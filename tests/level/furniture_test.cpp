// Furniture and doors: the cupboard and the chest of drawers of the game's prefabs, a freezer and a
// suitcase, and the room door, in a small room made from scene text.
#include <cmath>

#include "engine/data/scene_file.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/renderer.h"
#include "enemies/enemy_parent.h"
#include "level/doors.h"
#include "level/furniture.h"
#include "level_fixture.h"

namespace game::test {
namespace {

// The tests find these objects by path and work out distances from the doorway at z = 10, so a
// changed name or position here must be carried into them. The player starts 6 m short of the
// doorway. Each freezer or suitcase names a separate object as its endTransform, which holds the
// pose it takes when open.
constexpr const char* kRoom = R"({"objects": [
  {"name": "SoundGroups", "components": [{"type": "SoundGroupManager", "fields": {"groups": "default"}}]},
  {"name": "Managers", "components": [{"type": "NewSoundManger"}, {"type": "InteractionManager"}]},
  {"name": "Player", "tag": "Player", "transform": {"position": [0, 0, 4]},
   "components": [{"type": "CharacterController", "fields": {"height": 1.8, "radius": 0.35, "center": [0, 0.9, 0]}}]},
  {"name": "Heart", "tag": "Heart", "parent": "Player", "transform": {"position": [0, 1.2, 0]}},
  {"prefab": "Cupboard", "name": "Cupboard", "transform": {"position": [-3, 0, 0]}},
  {"prefab": "ChestOfDrawers", "name": "Chest", "transform": {"position": [3, 0, 0]}},
  {"prefab": "Door", "name": "Door", "transform": {"position": [0, 0, 10]}},
  {"name": "Freezer Open", "transform": {"position": [6, 0, 0], "rotation": [0, -90, 0]}},
  {"name": "Freezer", "layer": "Interactable", "transform": {"position": [6, 0, 0]}, "components": [
    {"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false}}, {"type": "BoxCollider"},
    {"type": "Freezer", "fields": {"endTransform": "Freezer Open",
      "journalEntry": {"entryId": "PARCEL", "shortContent": "JournalParcelShort"}}}]},
  {"name": "Suitcase Open", "transform": {"position": [8, 0, 0], "rotation": [-80, 0, 0]}},
  {"name": "Suitcase", "layer": "Interactable", "transform": {"position": [8, 0, 0]}, "components": [
    {"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false}}, {"type": "BoxCollider"},
    {"type": "Suitcase", "fields": {"endTransform": "Suitcase Open",
      "suitcase": {"entryId": "SUITCASE", "shortContent": "JournalSuitcaseShort"}}}]}
]})";

// Folds the angle into the range above -180 up to 180, so a leaf turned the other way compares as
// a negative number: a reading of 270 becomes 270 - 360 = -90. Exactly -180 comes out as 180.
float yawOf(const engine::Object& o) {
  float y = o.transform().localEulerAngles().y;
  while (y > 180) y -= 360;
  while (y <= -180) y += 360;
  return y;
}

class FurnitureAndDoorsTest : public LevelTest {
 protected:
  // The observers are added before the two frames run, so anything posted while the room starts up
  // is recorded too. A scene text that fails to load is reported with the loader's own error.
  FurnitureAndDoorsTest() {
    std::string error;
    EXPECT_TRUE(engine::loadSceneText(runtime, kRoom, "room", error)) << error;
    MessageBus::AddObserver(Messages::FEEDBACK_LABEL, this, &FurnitureAndDoorsTest::OnFeedback);
    MessageBus::AddObserver(Messages::DOOR_DETECTED, this, &FurnitureAndDoorsTest::OnDoor);
    runtime.stepFrames(2);
  }
  // Each removal repeats the message, object and method of its AddObserver call. Without them the
  // bus would go on calling a fixture that no longer exists.
  ~FurnitureAndDoorsTest() override {
    MessageBus::RemoveObserver(Messages::FEEDBACK_LABEL, this, &FurnitureAndDoorsTest::OnFeedback);
    MessageBus::RemoveObserver(Messages::DOOR_DETECTED, this, &FurnitureAndDoorsTest::OnDoor);
  }
  void OnFeedback(const std::string& text) { feedback.push_back(text); }
  void OnDoor(const std::string& name) { doors.push_back(name); }

  // T may be a base class: the freezer and the suitcase are both fetched as Furniture. A path that
  // finds nothing fails the test and names itself in the output.
  template <class T>
  T* piece(std::string_view path) {
    engine::Object* o = runtime.find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->getComponent<T>() : nullptr;
  }
  // A tap through the latch, as the interaction manager hands it on.
  void tap(Interactable* prop) {
    prop->TryInteract();
    runtime.stepFrames(1);
  }
  // The player is put there in one jump, passing through nothing on the way. The three frames give
  // the doorway time to notice him before the checks.
  void walkPlayerTo(engine::Vec3 at) {
    object("Player")->transform().setPosition(at);
    runtime.stepFrames(3);
  }

  std::vector<std::string> feedback, doors;
};

TEST_F(FurnitureAndDoorsTest, ACupboardsBagCanBeTakenOnlyWhileItIsOpenAndItKeepsItsNewLook) {
  auto* cupboard = piece<Cupboard>("Cupboard/Cupboard Door");
  auto* bag = runtime.find("Cupboard/MoneyBag")->getComponent<engine::Collider>();
  // Read before the first tap, because the later checks compare which material is shared, not what
  // it looks like.
  auto original = cupboard->furnitureRenderer->sharedMaterial();
  EXPECT_FALSE(bag->enabled());
  tap(cupboard);
  EXPECT_TRUE(cupboard->isOpen);
  EXPECT_TRUE(bag->enabled());
  auto opened = cupboard->furnitureRenderer->sharedMaterial();
  EXPECT_NE(opened, original);
  EXPECT_EQ(opened, cupboard->materialAfterInteraction);
  // Lets the swing finish before the next tap, which has to be accepted for the closing half of
  // the test.
  runtime.stepSeconds(0.6);
  tap(cupboard);
  EXPECT_FALSE(cupboard->isOpen);
  EXPECT_FALSE(bag->enabled());
  EXPECT_EQ(cupboard->furnitureRenderer->sharedMaterial(), opened);
  // The latch is shared by all pieces, so one left set here would keep the others from answering.
  EXPECT_FALSE(Interactable::isAnyActive);
}

TEST_F(FurnitureAndDoorsTest, ACupboardSwingsToItsOpenPoseAndBackTheWayItStood) {
  auto* cupboard = piece<Cupboard>("Cupboard/Cupboard Door");
  // Both poses are read before the first tap. The return swing is therefore measured against where
  // the door really stood, not against an assumed zero rotation.
  const engine::Quat closed = cupboard->transform().rotation();
  const engine::Quat open = runtime.find("Cupboard/Open Pose")->transform().rotation();
  tap(cupboard);
  EXPECT_FALSE(cupboard->furnitureCollider->enabled()) << "off while it moves";
  runtime.stepSeconds(0.6);
  // The last frame's pose stays: within a frame's turn of the open pose.
  EXPECT_LT(engine::angleBetween(cupboard->transform().rotation(), open), 5.0f);
  EXPECT_TRUE(cupboard->furnitureCollider->enabled());
  tap(cupboard);
  runtime.stepSeconds(0.6);
  EXPECT_LT(engine::angleBetween(cupboard->transform().rotation(), closed), 5.0f);
}

TEST_F(FurnitureAndDoorsTest, ADrawerRefusesASecondTapWithinHalfASecondAndReleasesTheLatch) {
  auto* drawer = piece<Drawer>("Chest/Drawer");
  auto* cupboard = piece<Cupboard>("Cupboard/Cupboard Door");
  const engine::Vec3 closed = drawer->transform().position();
  tap(drawer);
  EXPECT_TRUE(drawer->isOpen);
  runtime.stepSeconds(0.2);
  tap(drawer);
  EXPECT_TRUE(drawer->isOpen) << "refused";
  // A refused tap has to give the latch back just as an accepted one does; the cupboard tapped
  // next proves it from the outside.
  EXPECT_FALSE(Interactable::isAnyActive);
  tap(cupboard);
  EXPECT_TRUE(cupboard->isOpen) << "the next piece still answers";
  // With the 0.2 s before, this makes 0.6 s and a few frames since the drawer's first tap: past
  // the half second, so the next tap is accepted, and long enough for the drawer to have slid
  // right out.
  runtime.stepSeconds(0.4);
  const engine::Vec3 out = runtime.find("Chest/Drawer Out")->transform().position();
  EXPECT_LT(engine::distance(drawer->transform().position(), out), 0.05f);
  tap(drawer);
  EXPECT_FALSE(drawer->isOpen);
  runtime.stepSeconds(0.6);
  EXPECT_LT(engine::distance(drawer->transform().position(), closed), 0.05f);
}

TEST_F(FurnitureAndDoorsTest, OneTouchActsOnceOnAPieceItPressesAndThatFramesTapRayIsSpent) {
  auto* cupboard = piece<Cupboard>("Cupboard/Cupboard Door");
  cupboard->onPointerDown();
  // No frame runs between the press and this call, as when one touch arrives by both routes. If
  // both acted, the second would shut what the first had opened.
  cupboard->TryInteract();
  EXPECT_TRUE(cupboard->isOpen) << "opened once, not opened and shut";
  EXPECT_TRUE(Interactable::PressedThisFrame());
  runtime.stepSeconds(0.6);
  // A waiting cupboard answers only its first press; taps through the latch go on working.
  cupboard->onPointerDown();
  EXPECT_TRUE(cupboard->isOpen);
  // The ignored press just above did not use up the frame: this tap comes in the same one and
  // still shuts the cupboard.
  tap(cupboard);
  EXPECT_FALSE(cupboard->isOpen);
}

TEST_F(FurnitureAndDoorsTest, TheFreezerAndTheSuitcaseTellTheirEntryOnTheFirstTapOnly) {
  struct Case {
    const char* path;
    const char* key;
    const char* text;
  };
  for (Case c : {Case{"Freezer", "journal_PARCEL", "A parcel"}, Case{"Suitcase", "journal_SUITCASE", "The suitcase"}}) {
    SCOPED_TRACE(c.path);
    // The fixture records for the whole test, so the freezer's line would otherwise be counted
    // with the suitcase's.
    feedback.clear();
    auto* prop = piece<Furniture>(c.path);
    tap(prop);
    EXPECT_EQ(engine::plainPrefs().getInt(c.key), 1);
    ASSERT_EQ(feedback.size(), 1u);
    EXPECT_EQ(feedback[0], c.text);
    runtime.stepSeconds(0.6);
    tap(prop);
    EXPECT_EQ(feedback.size(), 1u);
    // Shows that the second tap was accepted and shut the piece, so the missing second message is
    // not merely the result of a refused tap.
    EXPECT_FALSE(prop->isOpen);
  }
}

TEST_F(FurnitureAndDoorsTest, ADoorOpensAwayFromThePlayerAndClosesBehindHim) {
  struct Case {
    float z;     // where the player comes from, relative to the doorway
    float yaw;   // the leaf's open angle
  };
  auto* door = piece<Door>("Door");
  engine::Object* leaf = runtime.find("Door/Hinge");
  engine::Object* blocker = runtime.find("Door/Blocker");
  // For z = 2 the player stands at 14 (too far), 12 (opens) and 16 (closes), and the leaf turns to
  // 90. For z = -2 he stands at 6, 8 and 4, and it turns to -90. Between the cases he jumps from
  // 16 to 6 without stopping in the doorway.
  for (Case c : {Case{2, 90}, Case{-2, -90}}) {
    SCOPED_TRACE(c.z);
    walkPlayerTo({0, 0, 10 + 2 * c.z});
    EXPECT_FALSE(door->isOpen);
    walkPlayerTo({0, 0, 10 + c.z});
    EXPECT_TRUE(door->isOpen);
    EXPECT_FALSE(blocker->activeSelf());
    runtime.stepSeconds(0.6);
    EXPECT_NEAR(yawOf(*leaf), c.yaw, 0.5f);
    walkPlayerTo({0, 0, 10 + 3 * c.z});
    // The state and the blocker change as soon as he is out of reach, while the leaf still has to
    // swing home; its angle is checked only after the longer wait.
    EXPECT_FALSE(door->isOpen);
    EXPECT_TRUE(blocker->activeSelf());
    runtime.stepSeconds(1.6);
    EXPECT_NEAR(yawOf(*leaf), 0, 0.5f);
  }
}

TEST_F(FurnitureAndDoorsTest, WalkingBackInWhileTheDoorClosesLeavesItOpen) {
  engine::Object* leaf = runtime.find("Door/Hinge");
  walkPlayerTo({0, 0, 12});
  runtime.stepSeconds(0.6);
  walkPlayerTo({0, 0, 16});
  runtime.stepSeconds(0.3);
  walkPlayerTo({0, 0, 12});
  // Longer than the 1.6 s given to a full close above, so a closing still running from before
  // would have reached its end and shown in the angle.
  runtime.stepSeconds(2);
  EXPECT_TRUE(piece<Door>("Door")->isOpen);
  EXPECT_NEAR(yawOf(*leaf), 90, 0.5f);
}

TEST_F(FurnitureAndDoorsTest, ABreakOpensTheDoorAndDisablesItsBoxesAndTheLessonRestoresThem) {
  auto* door = piece<Door>("Door");
  // No frame is stepped between a post and its checks: the door must have changed by the time Post
  // returns.
  MessageBus::Post(Messages::BREAK_STARTED);
  EXPECT_TRUE(door->isOpen);
  // An empty list would let both loops below pass without checking one box.
  ASSERT_FALSE(door->colliders.empty());
  for (auto& box : door->colliders) EXPECT_FALSE(box->enabled());
  MessageBus::Post(Messages::LESSON_STARTED);
  EXPECT_FALSE(door->isOpen);
  for (auto& box : door->colliders) EXPECT_TRUE(box->enabled());
}

TEST_F(FurnitureAndDoorsTest, TheDoorwayNamesAMonsterThatWalksIntoItAndNothingElse) {
  // Both walkers have a solid capsule and start 4 m from the doorway; the EnemyParent component
  // and the zone are what set the monster apart. The name matters too, since it is what the
  // message carries.
  auto makeWalker = [&](const char* name, bool monster) {
    engine::Object* o = runtime.createObject(name);
    o->transform().setPosition({0, 0, 14});
    o->addComponent<engine::CapsuleCollider>();
    if (monster) {
      o->addComponent<EnemyParent>();
      // Its waking zone is no part of its body.
      engine::Object* zone = runtime.createObject("Wake Zone");
      zone->transform().setParent(&o->transform(), false);
      auto* sphere = zone->addComponent<engine::SphereCollider>();
      sphere->isTrigger = true;
      // From z = 13 the zone reaches back to z = 9, past the doorway at z = 10.
      sphere->radius = 4;
    }
    return o;
  };
  engine::Object* crate = makeWalker("Crate", false);
  engine::Object* monster = makeWalker("Enemy_Krasue", true);
  runtime.stepFrames(3);
  crate->transform().setPosition({0, 1, 10});
  runtime.stepFrames(3);
  monster->transform().setPosition({0, 1, 13});  // its waking zone reaches the doorway, its body not
  runtime.stepFrames(3);
  EXPECT_TRUE(doors.empty());
  monster->transform().setPosition({0, 1, 10});
  runtime.stepFrames(3);
  // Comparing the whole list also proves that the name came once and that the crate, still
  // standing in the doorway, was never named.
  EXPECT_EQ(doors, std::vector<std::string>{"Enemy_Krasue"});
}

}  // namespace
}  // namespace game::test
