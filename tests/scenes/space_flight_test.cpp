// The space flight: the ship's arrival, speed, shake, dodge and death; the turrets' aim and fire;
// the guns; the shots' damage, splash and lifetime.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/scene/log.h"
#include "engine/scene/quaternion.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "scenes/space_base.h"
#include "scenes/space_flight.h"
#include "tests/scenes/scenes_fixture.h"

namespace game::test {
namespace {

using engine::Vec3;

// The fixture starts out empty: marker_ stays null until a test calls ship(). That method makes
// objects with fixed names, and tests look "Goal" up by name, so call it once in a test.
class SpaceFlightTest : public ScenesTest {
 protected:
  // A ship whose marker (on "Marker") measures the distance to "Goal".
  ShipController& ship() {
    engine::Object* goal = runtime.createObject("Goal");
    engine::Object* marker = runtime.createObject("Marker");
    marker_ = marker->addComponent<TargetManager>();
    marker_->target = goal;
    engine::Object* o = runtime.createObject("Ship");
    ShipController* s = o->addComponent<ShipController>();
    // The ship gets the marker's object, not its TargetManager, so the component has to be on that
    // object before the ship's first frame.
    s->CA = marker;
    // Created inactive, so finding it active later proves that the ship switched it on.
    s->openn = runtime.createObject("Arrived", nullptr, false);
    return *s;
  }
  TargetManager* marker_ = nullptr;
};

TEST_F(SpaceFlightTest, ArrivalUnder320FiresOnceAndLoadsOutroLater) {
  ShipController& s = ship();
  // The marker has not measured yet on the ship's first frame: that is not an arrival.
  EXPECT_EQ(marker_->dis, TargetManager::kNotMeasured);
  // 320.5 is measured as the whole number 320, and 320 itself is not yet an arrival. The two
  // distances, 320.5 and 319.5, sit on either side of the limit.
  find("Goal")->transform().setPosition({0, 0, 320.5f});
  runtime.step();
  EXPECT_EQ(marker_->dis, 320);
  // The first step gets the distance measured; this one makes sure the ship has also acted on the
  // 320 before the checks.
  runtime.step();
  EXPECT_TRUE(s.ff);
  EXPECT_FALSE(s.openn->activeSelf());

  find("Goal")->transform().setPosition({0, 0, 319.5f});
  runtime.stepFrames(2);
  // ff works the other way round from what one might expect: it is true while the ship is under
  // way and turns false on arrival.
  EXPECT_FALSE(s.ff);
  EXPECT_TRUE(s.openn->activeSelf());
  // The load is delayed. 0.7 s after the arrival frames the old scene must still be there, and 0.2
  // s later "Outro" must be, so the test accepts a delay within that window rather than one exact
  // length.
  runtime.stepSeconds(0.7);
  EXPECT_NE(runtime.sceneName(), "Outro");
  runtime.stepSeconds(0.2);
  EXPECT_EQ(runtime.sceneName(), "Outro");
}

TEST_F(SpaceFlightTest, SpeedSliderSetsSpeedAndPitchOnlyInItsBand) {
  struct Case {
    float value, val, pitch;
  };
  // val is the slider's value over 315: 157.5 gives 0.5, 472.5 gives 1.5 and 100 gives about
  // 0.317. The pitch follows val in the first case alone; for 1.5 and 0.317 it is expected to be
  // 1. forwardSpeed takes the slider's value unchanged in all three.
  for (const Case c : {Case{157.5f, 0.5f, 0.5f}, Case{472.5f, 1.5f, 1.0f}, Case{100, 100 / 315.0f, 1.0f}}) {
    SCOPED_TRACE(c.value);
    engine::Object* o = runtime.createObject("Ship");
    // The sound sits on the ship's own object and is added first, so it is there when the ship
    // starts.
    auto* sound = o->addComponent<engine::AudioSource>();
    ShipController* s = o->addComponent<ShipController>();
    engine::Object* ui = runtime.createObject("Speed");
    auto* slider = ui->addComponent<engine::Slider>();
    // The range is set before the value, so that each tested value already lies inside it.
    slider->setRange(0, 1000);
    slider->setValue(c.value);
    s->ss = slider;
    runtime.step();
    EXPECT_FLOAT_EQ(s->val, c.val);
    EXPECT_FLOAT_EQ(s->forwardSpeed, c.value);
    EXPECT_FLOAT_EQ(sound->pitch(), c.pitch);
    runtime.destroy(o);
    runtime.destroy(ui);
  }
}

TEST_F(SpaceFlightTest, ShakeTakesTheLargerOrAdds) {
  struct Case {
    float before, s, after;
  };
  // A shake already stronger than the new one grows by it: 0.3 and 0.1 give 0.4. A weaker one is
  // replaced, not added to: 0.05 and 0.1 give 0.1, not 0.15. From rest the new shake is taken as
  // it is.
  for (const Case c : {Case{0.3f, 0.1f, 0.4f}, Case{0.05f, 0.1f, 0.1f}, Case{0, 0.25f, 0.25f}}) {
    // Built without an object or a scene, so ApplyShake has to work on the ship's own fields
    // alone.
    ShipController s;
    s.camShake = c.before;
    s.ApplyShake(c.s);
    EXPECT_FLOAT_EQ(s.camShake, c.after) << c.before << " + " << c.s;
  }
}

TEST_F(SpaceFlightTest, DeathRestoresFullArmourAtTheOriginNextFrame) {
  ShipController& s = ship();
  engine::Object* text = runtime.createObject("Armour");
  s.armourTxt = text->addComponent<engine::Text>();
  // Far from the origin and turned, so that the position check below can tell a real return from a
  // ship that never moved.
  s.object().transform().setPositionAndRotation({40, 5, 900}, engine::Quat::euler(10, 20, 0));
  s.armour = 1;
  s.ApplyDMG(5);
  // ApplyDMG just subtracts, 1 - 5 = -4, with no floor at zero. The death is dealt with in the
  // ship's next frame, which is why the armour can be seen below zero here.
  EXPECT_EQ(s.armour, -4);
  runtime.step();
  EXPECT_EQ(s.armour, 15);
  EXPECT_LT(s.object().transform().position().length(), 1e-3f);
  EXPECT_EQ(s.armourTxt->text(), "ARMOUR: 15/15");
}

// The flight itself: the ship's stick, held at 0.99 and fully over, with "left shift".
TEST_F(SpaceFlightTest, OnlyAFullyDeflectedStickDodges) {
  // Both touches push the stick to the right. At 0.99 of the radius it is not quite fully over; at
  // 1.5 the finger is beyond the rim, which counts as full deflection.
  for (const float deflection : {0.99f, 1.5f}) {
    SCOPED_TRACE(deflection);
    load("Space");
    runtime.step();
    // Looked up again in each round, because load() has just built the scene anew.
    auto* s = find("Ship")->getComponent<ShipController>();
    engine::UiRect r;
    ASSERT_TRUE(engine::rectTransformOf(*find("HUD/Stick")).screenRect(r));
    // The radius is 100 on a stick 240 wide and scales with it: a stick 480 pixels wide on screen
    // gives 200 pixels.
    const float radius = 100 * r.width / 240;  // the stick's radius in screen pixels
    // The touch begins at the centre and gets a frame of its own, so the stick has taken hold of
    // the finger before it moves.
    input().injectTouch(5, engine::TouchPhase::Began, r.center());
    runtime.step();
    input().injectTouch(5, engine::TouchPhase::Moved, r.center() + engine::Vec2{radius * deflection, 0});
    input().injectKey(engine::KeyCode::LeftShift, true);
    runtime.stepFrames(3);
    if (deflection < 1) {
      EXPECT_LE(s->dodgeTimer, 0);
    } else {
      EXPECT_GT(s->dodgeTimer, 0);
      EXPECT_GT(s->dodgeCool, 0);
    }
    // Key and finger are let go, with a frame to take that in, so the next deflection does not
    // start with the old input still held.
    input().injectKey(engine::KeyCode::LeftShift, false);
    input().injectTouch(5, engine::TouchPhase::Ended, r.center());
    runtime.step();
  }
}

class TurretTest : public ScenesTest {
 protected:
  // A turret at the origin whose barrel looks `offDegrees` to the side of a target 100 ahead.
  TurretScript& turret(float offDegrees) {
    engine::Object* root = runtime.createObject("Turret");
    engine::Object* barrel = runtime.createObject("Barrel", root);
    barrel->transform().setRotation(engine::Quat::euler(0, offDegrees, 0));
    engine::Object* target = runtime.createObject("Target");
    target->transform().setPosition({0, 0, 100});
    // Without gravity the target stays at its height, so the angle to it does not change while the
    // scene runs.
    target->addComponent<engine::Rigidbody>()->useGravity = false;
    engine::Object* shot = runtime.createObject("Shot", nullptr, false);
    shot->addComponent<BulletScript>();
    shot_ = shot;
    TurretScript* t = root->addComponent<TurretScript>();
    t->turret = barrel;
    t->target = target;
    t->proj = shot;
    t->rotateSpeed = 0;  // it holds its aim, so the angle is the one set here
    // A fresh shot sets cool to this value, which is how the firing test recognises one.
    t->cooldown = 5;
    t->spread = 0;
    return *t;
  }
  engine::Object* shot_ = nullptr;
};

TEST_F(TurretTest, FiresOnlyWithinHalfADegreeAndAClearLine) {
  struct Case {
    float off;
    bool wall, fires;
  };
  // 0.4 and 0.6 degrees lie on either side of the half-degree limit. The third case repeats the
  // good angle with a wall in the way, so the wall alone must stop the shot.
  for (const Case c : {Case{0.4f, false, true}, Case{0.6f, false, false}, Case{0.4f, true, false}}) {
    SCOPED_TRACE(testing::Message() << c.off << (c.wall ? " behind a wall" : ""));
    TurretScript& t = turret(c.off);
    engine::Object* wall = nullptr;
    if (c.wall) {
      wall = runtime.createObject("Wall");
      // Halfway to the target. At 50 units a barrel 0.4 degrees off is only about 0.35 units to
      // the side, well within the wall's 10 by 10 face.
      wall->transform().setPosition({0, 0, 50});
      wall->addComponent<engine::BoxCollider>()->size = {10, 10, 1};
    }
    runtime.step();
    EXPECT_EQ(t.cool == t.cooldown, c.fires);
    // The world is emptied, and the step after it lets the destruction take effect, so no wall,
    // target or turret is left over for the next case.
    for (engine::Object* o : runtime.allObjects()) runtime.destroy(o);
    runtime.step();
  }
}

TEST_F(TurretTest, LeadFollowsTheTargetsHeadingTimesItsSpeed) {
  TurretScript& t = turret(0);
  t.projSpeed = 50;  // 100 units away: two seconds of flight
  auto* body = t.target->getComponent<engine::Rigidbody>();
  EXPECT_LT(engine::distance(t.CalculateLead(), {0, 0, 100}), 1e-4f);  // standing still: its position
  body->setVelocity({10, 0, 0});  // drifting sideways while it faces +z
  // The lead takes the speed from the body but the direction from where the target faces. 100
  // units at 50 is 2 s, and 10 * 2 = 20 units further along +z makes 120; x stays 0 in spite of
  // the sideways drift.
  const Vec3 lead = t.CalculateLead();
  EXPECT_NEAR(lead.x, 0, 1e-4f);
  EXPECT_NEAR(lead.z, 120, 1e-3f);
}

TEST_F(TurretTest, ShootsItsCountOfShotsAlongItsBarrel) {
  TurretScript& t = turret(0);
  t.shotCount = 3;
  t.projSpeed = 40;
  const std::size_t before = runtime.allObjects().size();
  // Called directly, with no frame run, so aim, line of sight and cooldown play no part and the
  // new objects are just the shots.
  t.Shoot();
  const auto all = runtime.allObjects();
  EXPECT_EQ(all.size(), before + 3);
  // Takes the newest object to be the last in the list, so this check relies on allObjects()
  // keeping the order of creation.
  engine::Object* copy = all.back();
  EXPECT_LT(engine::distance(copy->transform().position(), {0, 0, -1}), 1e-4f);  // one unit behind
}

TEST_F(SpaceFlightTest, AGunWithoutAProjectileSaysSo) {
  engine::log::Capture log;
  engine::Object* o = runtime.createObject("Gun");
  WeaponScript* gun = o->addComponent<WeaponScript>();
  gun->shotCount = 2;
  gun->Shoot();
  // The message comes once for each shot of the count, not once for each call: shotCount 2 logs it
  // twice.
  EXPECT_EQ(log.count("No projectile set!"), 2);
}

// What a shot's "ApplyDMG" reaches: a turret above the object that was hit, by tag and flags.
class ShotTest : public ScenesTest {
 protected:
  void SetUp() override {
    engine::Object* root = runtime.createObject("Base");
    base_ = root->addComponent<TurretScript>();
    base_->hp = 10;
    // The part has a collider but no receiver of its own; the turret script is on its parent, so
    // damage has to climb from the part to reach hp.
    part_ = runtime.createObject("Part", root);
    part_->addComponent<engine::SphereCollider>();
  }
  BulletScript& shot(Vec3 at) {
    engine::Object* o = runtime.createObject("Shot");
    o->transform().setPosition(at);
    return *o->addComponent<BulletScript>();
  }
  TurretScript* base_ = nullptr;
  engine::Object* part_ = nullptr;
};

TEST_F(ShotTest, DamageByTagReachesTheReceiverUpTheParents) {
  struct Case {
    const char* tag;
    bool hitEnemy, hitPlayer;
    int hp;
  };
  // Each flag opens just its own tag: "Enemy" needs hitEnemy and "Player" needs hitPlayer. Then 10
  // - 2 = 8; otherwise hp stays 10. An untagged part takes no damage even with both flags set.
  for (const Case c : {Case{"Enemy", true, true, 8}, Case{"Enemy", false, true, 10}, Case{"Player", true, true, 8},
                       Case{"Player", true, false, 10}, Case{"Untagged", true, true, 10}}) {
    SCOPED_TRACE(testing::Message() << c.tag << " " << c.hitEnemy << c.hitPlayer);
    base_->hp = 10;
    part_->setTag(c.tag);
    BulletScript& b = shot({0, 0, 5});
    b.damage = 2;
    b.hitEnemy = c.hitEnemy;
    b.hitPlayer = c.hitPlayer;
    // The collision is filled in by hand and passed straight to the shot, so the result does not
    // depend on physics bringing the two together.
    engine::Collision hit;
    hit.object = part_;
    hit.collider = part_->getComponent<engine::Collider>();
    b.onCollisionEnter(hit);
    EXPECT_EQ(base_->hp, c.hp);
    runtime.step();
    EXPECT_EQ(runtime.find("Shot"), nullptr);  // a hit ends the shot
  }
}

TEST_F(ShotTest, SplashDamagesOncePerColliderInRange) {
  part_->setTag("Enemy");
  engine::Object* second = runtime.createObject("Second Part", &base_->object());
  second->setTag("Enemy");
  second->transform().setPosition({2, 0, 0});
  second->addComponent<engine::SphereCollider>();
  engine::Object* far = runtime.createObject("Far Part", &base_->object());
  far->setTag("Enemy");
  far->transform().setPosition({50, 0, 0});
  far->addComponent<engine::SphereCollider>();
  // This frame lets physics take in the colliders where they now stand, before the splash searches
  // for them.
  runtime.step();
  // Between the two near parts: each centre is 1 unit away, inside the radius of 4, while "Far
  // Part" is 49 away.
  BulletScript& b = shot({1, 0, 0});
  b.explosive = true;
  b.radius = 4;
  b.damage = 1;
  engine::Collision hit;
  hit.object = part_;
  b.onCollisionEnter(hit);  // an explosive shot gives no direct hit, only the splash
  // Both near parts pass their damage up to the same turret, which is hurt once for each: 10 - 1 -
  // 1 = 8. A direct hit on top would give 7.
  EXPECT_EQ(base_->hp, 8);
}

TEST_F(ShotTest, AShotThatHitsNothingEndsAfterItsLifetimeAndItsTrailFades) {
  BulletScript& b = shot({0, 0, 0});
  b.lifetime = 1;
  b.trailFade = 0.5f;
  engine::Object* trail = runtime.createObject("Trail", &b.object());
  b.trail = trail;
  runtime.stepSeconds(0.9);
  ASSERT_NE(runtime.find("Shot"), nullptr);
  // 1.1 s in all, just past the lifetime of 1 s.
  runtime.stepSeconds(0.2);
  EXPECT_EQ(runtime.find("Shot"), nullptr);
  engine::Object* left = runtime.find("Trail");
  ASSERT_NE(left, nullptr);
  // The trail was a child of the shot and would have gone with it, so the shot must let go of it
  // before it ends.
  EXPECT_EQ(left->transform().parent(), nullptr);
  // The fade of 0.5 s counts from the shot's end at about 1 s. The trail is therefore still there
  // at 1.1 s and gone by 1.7 s.
  runtime.stepSeconds(0.6);
  EXPECT_EQ(runtime.find("Trail"), nullptr);
}

}  // namespace
}  // namespace game::test
