// The extra scenes' props: trigger zones, the parking gate, the spawner, labels, keys and the ghost.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/clip_player.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/light.h"
#include "engine/scene/transform.h"
#include "engine/ui/text.h"
#include "scenes/scene_props.h"
#include "tests/scenes/scenes_fixture.h"

namespace game::test {
namespace {

// Tries the props one at a time on objects made by hand, with no scene loaded. Zones and the gate
// are driven by calling their trigger methods with a tagged collider, the ghost by its button
// methods and the light by a real key press. The runtime is then stepped so that starting,
// animation, spawning and destruction can take effect before the result is read.
class ScenePropsTest : public ScenesTest {
 protected:
  // The tag doubles as the object's name. The collider is returned because the trigger methods
  // take one; it belongs to the runtime's object, not to the caller.
  engine::Collider& visitor(const char* tag) {
    engine::Object* o = runtime.createObject(tag);
    o->setTag(tag);
    return *o->addComponent<engine::BoxCollider>();
  }
};

TEST_F(ScenePropsTest, EntryZonesReactOnceOrEveryTime) {
  engine::Collider& player = visitor("Player");
  engine::Collider& stranger = visitor("Untagged");
  engine::Object* lamp = runtime.createObject("Lamp");
  for (bool selfDestroy : {true, false}) {
    engine::Object* zoneObject = runtime.createObject("Zone");
    auto* zone = zoneObject->addComponent<setActiveOnEntry>();
    zone->objectsToSet = {lamp};
    zone->active = false;
    zone->selfDestroy = selfDestroy;
    zone->onTriggerEnter(stranger);
    EXPECT_TRUE(lamp->activeSelf());  // only the player counts
    zone->onTriggerEnter(player);
    EXPECT_FALSE(lamp->activeSelf());
    // A Ref turns empty when its object is destroyed, whereas the raw pointer would dangle. The
    // step that follows lets the destruction happen, so `!still` is true just for the zone that
    // destroys itself.
    engine::Ref<engine::Object> still = zoneObject;
    runtime.step();
    EXPECT_EQ(!still, selfDestroy);
    // Lit again so that the second pass can see its own zone switch it off.
    lamp->setActive(true);
  }

  engine::Object* box = runtime.createObject("Box");
  engine::Object* shelf = runtime.createObject("Shelf");
  auto* carry = runtime.createObject("Carry Zone")->addComponent<setParentOnEntry>();
  carry->parentObject = box;
  carry->parentTo = shelf;
  // The zone has to survive the first entry, because the same one is entered again below.
  carry->selfDestroy = false;
  carry->onTriggerEnter(player);
  EXPECT_EQ(box->transform().parent(), &shelf->transform());
  // An empty target is a valid setting: the box is detached and ends up without a parent.
  carry->parentTo = {};
  carry->onTriggerEnter(player);
  EXPECT_EQ(box->transform().parent(), nullptr);
}

TEST_F(ScenePropsTest, ParkingGateClosesBackwardsFromWhereItStands) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->length = 2;
  // The clip's name is also the key under which its state is looked up below.
  clip->setName("gate_lift");
  engine::Object* gate = runtime.createObject("Gate");
  auto* player = gate->addComponent<engine::ClipPlayer>();
  player->setClip(clip);
  auto* door = gate->addComponent<QAParking_Door>();
  door->AnimSpeed = 1;
  runtime.step();
  engine::ClipState* s = player->state("gate_lift");
  ASSERT_TRUE(s);
  engine::Collider& car = visitor("Vehicle");

  door->onTriggerEnter(car);
  runtime.stepSeconds(1);  // half open
  // One second of a two-second clip is 0.5. Leaving keeps that time and only turns the speed to
  // -1, so the gate closes from where it stands instead of jumping to fully open.
  door->onTriggerExit(car);
  EXPECT_NEAR(s->normalizedTime(), 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(s->speed, -1);
  EXPECT_TRUE(player->isPlaying());

  door->onTriggerEnter(car);
  EXPECT_FLOAT_EQ(s->normalizedTime(), 0);  // opens from the start
  runtime.stepSeconds(2.5);                  // ran to its end, rewound to 0
  // The finished clip has gone back to 0, and playing backwards from there would show no closing
  // at all. The door therefore has to start at 1 in this case, unlike the half-open one.
  door->onTriggerExit(car);
  EXPECT_FLOAT_EQ(s->normalizedTime(), 1);  // closes from fully open
}

TEST_F(ScenePropsTest, SpawnerKeepsAboutTenCopiesAlive) {
  engine::Object* templ = runtime.createObject("Leaf", nullptr, false);
  // Inactive until the template is set, so the spawner does not wake without one.
  engine::Object* tree = runtime.createObject("Tree", nullptr, false);
  tree->transform().setPosition({5, 5, 5});
  auto* spawner = tree->addComponent<PeriodicSpawner>();
  spawner->templ = templ;
  tree->setActive(true);
  // The template shares the name prefix, so it is left out by pointer. Copies are matched by
  // prefix and must be active, although the template itself is not.
  auto copies = [&] {
    std::vector<engine::Object*> out;
    for (engine::Object* o : runtime.allObjects())
      if (o != templ && o->name().starts_with("Leaf") && o->activeSelf()) out.push_back(o);
    return out;
  };
  runtime.stepSeconds(0.5);
  ASSERT_FALSE(copies().empty());
  const engine::Vec3 at = copies()[0]->transform().position();
  // Copies are scattered around the tree in x and y only: z stays exactly 5, and the whole offset
  // is at most 1.
  EXPECT_FLOAT_EQ(at.z, 5);
  EXPECT_LE(engine::distance(at, {5, 5, 5}), 1.0f);
  // Long enough for old copies to be removed as new ones come. The range of 9 to 11 leaves room
  // for a copy just added or just removed.
  runtime.stepSeconds(25);
  EXPECT_GE(copies().size(), 9u);
  EXPECT_LE(copies().size(), 11u);
}

TEST_F(ScenePropsTest, ButtonLabelsGhostStatesAndDemoKeys) {
  auto* names = runtime.createObject("Labels")->addComponent<ButtonName>();
  for (int i = 0; i < 3; ++i) {
    auto* t = runtime.createObject("Label")->addComponent<engine::Text>();
    t->setText("?");
    names->buttontexts.push_back(t);
  }
  // Two names for three labels: the extra label keeps its "?" and nothing is read past the end of
  // the names.
  names->buttonnames = {"Day", "Night"};  // one name short
  runtime.step();
  EXPECT_EQ(names->buttontexts[1]->text(), "Night");
  EXPECT_EQ(names->buttontexts[2]->text(), "?");

  std::string error;
  engine::AssetRegistry clips;
  // The state names must be spelled exactly as Ghost plays them, "RoatetLeft" included, or the
  // animators would not reach them.
  auto controller = engine::AnimatorController::parse(
      R"({"states": [{"name": "Idle2", "length": 1, "loop": true}, {"name": "RoatetLeft", "length": 1, "loop": true},
                     {"name": "Weird", "length": 1, "loop": true}]})",
      clips, error);
  ASSERT_TRUE(controller) << error;
  auto* ghost = runtime.createObject("Ghost")->addComponent<Ghost>();
  // Two bodies, because one call must switch every animator in the list.
  for (int i = 0; i < 2; ++i) {
    auto* a = runtime.createObject("Body")->addComponent<engine::Animator>();
    a->setController(controller);
    ghost->myanimator.push_back(a);
  }
  ghost->Rotateleft();
  runtime.step();
  for (auto& a : ghost->myanimator) EXPECT_EQ(a->currentStateName(), "RoatetLeft");
  ghost->wierd();
  runtime.step();
  EXPECT_EQ(ghost->myanimator[1]->currentStateName(), "Weird");

  auto* keys = runtime.createObject("Keys")->addComponent<UIKeys>();
  keys->sunlight = runtime.createObject("Sun")->addComponent<engine::Light>();
  // press() also lets the key go, so the second press counts as a new one and switches the light
  // back on.
  press(engine::KeyCode::F);
  EXPECT_FALSE(keys->sunlight->enabled());
  press(engine::KeyCode::F);
  EXPECT_TRUE(keys->sunlight->enabled());
}

}  // namespace
}  // namespace game::test
