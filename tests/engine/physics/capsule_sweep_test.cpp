// The capsule's sweep by our own sums: exact on placements whose answer is known, and the same as
// Bullet's iterative sweep over many random sweeps of every kind it answers (hit or miss alike but
// within a hair of grazing, where the fraction and normal agree).
#include "engine/physics/capsule_sweep.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>

namespace engine::test {
namespace {

const btQuaternion kSquare = btQuaternion::getIdentity();

btTransform at(float x, float y, float z, btQuaternion q = kSquare) { return btTransform(q, btVector3(x, y, z)); }

TEST(CapsuleSweep, MeetsEachFeatureWhereTheShapesTouch) {
  // A capsule of radius 0.5 and half height 0.5 (1 m of core, 2 m tall) moved 4 m.
  btCapsuleShape capsule(0.5f, 1.0f);
  btBoxShape box(btVector3(1, 1, 1));
  box.setMargin(0.01f);
  btSphereShape sphere(0.25f);
  btCapsuleShapeX lying(0.25f, 2.0f);  // along x, core from -1 to 1
  const btQuaternion turned(btVector3(0, 1, 0), float(M_PI / 4));
  struct Case {
    const char* name;
    btCollisionShape* shape;
    btTransform pose;
    btTransform from;
    btVector3 motion;
    bool hit;
    float fraction;  // of the motion
    btVector3 normal;
  } cases[] = {
      // Into a face: the faces lie at 1 (the core plus its margin is the box as built).
      {"face", &box, at(0, 0, 0), at(-3, 0, 0), {4, 0, 0}, true, 1.5f / 4, {-1, 0, 0}},
      // Onto a face from above: the capsule's lower end sphere meets the top.
      {"top", &box, at(0, 0, 0), at(0.2f, 3, 0.3f), {0, -4, 0}, true, 1.0f / 4, {0, 1, 0}},
      // Onto the box's top edge, off to the side: the lower end sphere meets the rounded edge
      // (the core's edge at 0.99, grown by 0.51) 0.31 across from it.
      {"edge", &box, at(0, 0, 0), at(0, 3, 1.3f), {0, -4, 0}, true, (2.5f - 0.99f - std::sqrt(0.51f * 0.51f - 0.31f * 0.31f)) / 4,
       btVector3(0, std::sqrt(0.51f * 0.51f - 0.31f * 0.31f), 0.31f) / 0.51f},
      // A box turned 45 degrees about the vertical: its vertical edge meets the capsule's side.
      {"turned edge", &box, at(0, 0, 0, turned), at(-4, 0, 0), {4, 0, 0}, true, (4 - std::sqrt(2.0f) * 0.99f - 0.51f) / 4, {-1, 0, 0}},
      // The middle of the core meets a top edge: a capsule leaning 45 degrees over the edge, its
      // lower end out past the side, its upper end over the top.
      {"leaning on an edge", &box, at(0, 0, 0), at(1.19f, 3, 0, btQuaternion(btVector3(0, 0, 1), float(M_PI / 4))), {0, -4, 0}, true,
       (3 - 0.79f - 0.51f * std::sqrt(2.0f)) / 4, btVector3(1, 1, 0).normalized()},
      // Passing 1 cm clear of a face.
      {"clear", &box, at(0, 0, 0), at(-3, 0, 1.52f), {6, 0, 0}, false, 0, {}},
      // Along a face it touches already: moving away from it, or square to it.
      {"along", &box, at(0, 0, 0), at(-1.498f, 0, 0), {0, 0, 2}, false, 0, {}},
      {"away", &box, at(0, 0, 0), at(-1.498f, 0, 0), {-1, 0, 0}, false, 0, {}},
      {"into at once", &box, at(0, 0, 0), at(-1.498f, 0, 0), {1, 0, 0}, true, 0, {-1, 0, 0}},
      // Spheres and capsules: their side, and the middle of one capsule's core against another's.
      {"sphere", &sphere, at(0, 0, 0), at(-3, 0.2f, 0), {4, 0, 0}, true, 2.25f / 4, {-1, 0, 0}},
      {"sphere end", &sphere, at(0, 0, 0), at(0, 4, 0), {0, -4, 0}, true, 2.75f / 4, {0, 1, 0}},
      {"capsule", &lying, at(0, 0, 0), at(0.5f, 0, -3), {0, 0, 4}, true, 2.25f / 4, {0, 0, -1}},
      {"capsule end", &lying, at(0, 0, 0), at(-4, 0, 0), {4, 0, 0}, true, 2.25f / 4, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    btCollisionObject other;
    other.setCollisionShape(c.shape);
    other.setWorldTransform(c.pose);
    SweepContact contact;
    const SweepAnswer answer = sweepCapsule(capsule, c.from, c.motion, other, contact);
    ASSERT_EQ(answer, c.hit ? SweepAnswer::Hit : SweepAnswer::Miss);
    if (!c.hit) continue;
    EXPECT_NEAR(contact.fraction, c.fraction, 1e-5f);
    EXPECT_GT(contact.normal.dot(c.normal), 0.99999f) << contact.normal.x() << " " << contact.normal.y() << " " << contact.normal.z();
  }
}

TEST(CapsuleSweep, AnUprightCapsuleTouchesABoxWithTheRightPart) {
  // The player's capsule against the level's upright boxes: which part of it meets which part of
  // the box decides where it stops, which way it slides and where the touch lies. Radius 0.5, half
  // height 0.5; the box's core reaches 0.99, its margin 0.01.
  btCapsuleShape capsule(0.5f, 1.0f);
  btBoxShape box(btVector3(1, 1, 1));
  box.setMargin(0.01f);
  const float r = 0.51f;  // the capsule's radius and the box's margin
  const float cornerUp = std::sqrt(r * r - 2 * 0.31f * 0.31f), edgeAcross = std::sqrt(r * r - 0.2f * 0.2f);
  const btQuaternion turned(btVector3(0, 1, 0), float(M_PI / 2));
  struct Case {
    const char* name;
    btTransform pose;
    btTransform from;
    btVector3 motion;
    float fraction;
    btVector3 normal, point;
  } cases[] = {
      // Rising under it: the upper end sphere meets the bottom face.
      {"ceiling", at(0, 0, 0), at(0.2f, -3, 0.3f), {0, 4, 0}, 1.0f / 4, {0, -1, 0}, {0.2f, -1, 0.3f}},
      // Dropping past a top corner: the lower end sphere meets the rounded corner.
      {"top corner", at(0, 0, 0), at(1.3f, 3, 1.3f), {0, -4, 0}, (2.5f - 0.99f - cornerUp) / 4,
       btVector3(0.31f, cornerUp, 0.31f) / r, btVector3(0.99f, 0.99f, 0.99f) + btVector3(0.31f, cornerUp, 0.31f) / r * 0.01f},
      // Walking into it with the top edge at the capsule's side: a face, touched along its top.
      {"side at a top edge", at(0, 0, 0), at(-3, 1.2f, 0), {4, 0, 0}, 1.5f / 4, {-1, 0, 0}, {-1, 0.99f, 0}},
      // Walking into it a little above it: the lower end sphere meets the top edge (a step).
      {"lower end on a top edge", at(0, 0, 0), at(-3, 1.69f, 0), {4, 0, 0}, (3 - 0.99f - edgeAcross) / 4,
       btVector3(-edgeAcross, 0.2f, 0) / r, btVector3(-0.99f, 0.99f, 0) + btVector3(-edgeAcross, 0.2f, 0) / r * 0.01f},
      // The same box turned a quarter about the vertical, and placed off the origin.
      {"turned and placed", at(5, 1, 0, turned), at(2, 2.2f, 0.4f), {4, 0, 0}, 1.5f / 4, {-1, 0, 0}, {4, 1.99f, 0.4f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    btCollisionObject other;
    other.setCollisionShape(&box);
    other.setWorldTransform(c.pose);
    SweepContact contact;
    ASSERT_EQ(sweepCapsule(capsule, c.from, c.motion, other, contact), SweepAnswer::Hit);
    EXPECT_NEAR(contact.fraction, c.fraction, 1e-5f);
    EXPECT_GT(contact.normal.dot(c.normal), 0.99999f) << contact.normal.x() << " " << contact.normal.y() << " " << contact.normal.z();
    EXPECT_LT((contact.point - c.point).length(), 1e-5f) << contact.point.x() << " " << contact.point.y() << " " << contact.point.z();
  }
}

// Bullet's sweep as the character controller asks it: the first hit, not counting hits it moves
// away from.
struct BulletSweep : btCollisionWorld::ClosestConvexResultCallback {
  BulletSweep(const btVector3& from, const btVector3& to) : ClosestConvexResultCallback(from, to), direction((to - from).normalized()) {}
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    if (r.m_hitNormalLocal.dot(direction) >= -1e-4f) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
  }
  btVector3 direction;
};

class CapsuleSweepAgainstBullet : public ::testing::Test {
 protected:
  std::mt19937 random{18};
  std::vector<std::unique_ptr<btConvexShape>> shapes;

  float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }
  btQuaternion anyTurn() { return btQuaternion(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)).normalized(); }
  // Mostly as the levels stand: square, or turned about the vertical.
  btQuaternion levelTurn() {
    const unsigned pick = random() % 4;
    if (pick == 0) return kSquare;
    if (pick == 1) return btQuaternion(btVector3(0, 1, 0), uniform(0, 6.3f));
    return anyTurn();
  }
  btConvexShape* makeOther(int kind) {
    if (kind == 0) {
      const btVector3 half(uniform(0.05f, 3), uniform(0.05f, 3), uniform(0.05f, 3));
      auto box = std::make_unique<btBoxShape>(half);
      box->setMargin(std::min(0.01f, std::min({half.x(), half.y(), half.z()}) * 0.5f));
      shapes.push_back(std::move(box));
    } else if (kind == 1) {
      shapes.push_back(std::make_unique<btSphereShape>(uniform(0.05f, 1.5f)));
    } else {
      const float r = uniform(0.05f, 1), h = uniform(0.2f, 2);
      const unsigned axis = random() % 3;
      if (axis == 0) shapes.push_back(std::make_unique<btCapsuleShapeX>(r, h));
      else if (axis == 1) shapes.push_back(std::make_unique<btCapsuleShape>(r, h));
      else shapes.push_back(std::make_unique<btCapsuleShapeZ>(r, h));
    }
    return shapes.back().get();
  }
};

// The least of a convex function of t on [0, 1], by golden sections.
template <class F>
double least(F f) {
  const double g = (std::sqrt(5.0) - 1) / 2;
  double lo = 0, hi = 1, x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo), f1 = f(x1), f2 = f(x2);
  for (int k = 0; k < 48; ++k) {
    if (f1 < f2) hi = x2, x2 = x1, f2 = f1, x1 = hi - g * (hi - lo), f1 = f(x1);
    else lo = x1, x1 = x2, f1 = f2, x2 = lo + g * (hi - lo), f2 = f(x2);
  }
  return std::min({f(0), f(1), f1, f2});
}

// The gap between a capsule at `pose` and the other shape as built, by plain search: the
// distance from the points of the capsule's core to the other's core is convex along the core.
// Negative when they overlap (only as deep as the radii reach).
double gap(const btCapsuleShape& capsule, const btTransform& pose, const btCollisionObject& other) {
  const btTransform& at = other.getWorldTransform();
  const btCollisionShape* shape = other.getCollisionShape();
  double rounding = 0;
  btVector3 half(0, 0, 0), otherHalf(0, 0, 0), core(0, 0, 0);
  half[capsule.getUpAxis()] = capsule.getHalfHeight();
  const int type = shape->getShapeType();
  if (type == BOX_SHAPE_PROXYTYPE) {
    core = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithoutMargin();
    rounding = shape->getMargin();
  } else if (type == SPHERE_SHAPE_PROXYTYPE) {
    rounding = static_cast<const btSphereShape*>(shape)->getRadius();
  } else {
    auto* c = static_cast<const btCapsuleShape*>(shape);
    otherHalf[c->getUpAxis()] = c->getHalfHeight();
    rounding = c->getRadius();
  }
  const btVector3 a = pose * -half, b = pose * half, c0 = at * -otherHalf, c1 = at * otherHalf;
  auto toCore = [&](const btVector3& p) -> double {
    if (type == BOX_SHAPE_PROXYTYPE) {
      const btVector3 local = at.invXform(p);
      double sum = 0;
      for (int i = 0; i < 3; ++i) sum += std::pow(std::max(0.0, std::fabs(double(local[i])) - core[i]), 2);
      return std::sqrt(sum);
    }
    const btVector3 e = c1 - c0;
    const double t = e.length2() > 0 ? std::clamp(double((p - c0).dot(e) / e.length2()), 0.0, 1.0) : 0;
    return (p - (c0 + e * btScalar(t))).length();
  };
  return least([&](double s) { return toCore(a + (b - a) * btScalar(s)); }) - capsule.getRadius() - rounding;
}

TEST_F(CapsuleSweepAgainstBullet, AgreesOnHitFractionAndNormal) {
  const char* names[] = {"box", "sphere", "capsule"};
  for (int kind = 0; kind < 3; ++kind) {
    int hits = 0, misses = 0, grazing = 0, unsure = 0;
    for (int i = 0; i < 3000; ++i) {
      const float radius = uniform(0.1f, 0.6f);
      // (Bullet's own sweep strays by millimetres for a capsule much shorter than it is wide.)
      btCapsuleShape capsule(radius, uniform(0.2f, 2));
      btConvexShape* shape = makeOther(kind);
      btCollisionObject other;
      other.setCollisionShape(shape);
      other.setWorldTransform(btTransform(levelTurn(), btVector3(0, 0, 0)));
      // Most of the player's capsules stand upright.
      const btTransform from(random() % 4 ? kSquare : anyTurn(), btVector3(uniform(-4, 4), uniform(-4, 4), uniform(-4, 4)));
      // Aimed near the collider, so that many sweeps hit.
      const btVector3 aim(uniform(-2, 2), uniform(-2, 2), uniform(-2, 2));
      const btVector3 motion = (aim - from.getOrigin()).normalized() * uniform(0.01f, 8);
      const btTransform to(from.getBasis(), from.getOrigin() + motion);
      // Starts inside are the controller's to get out of first.
      if (gap(capsule, from, other) < 0) continue;
      SCOPED_TRACE(std::string(names[kind]) + ", case " + std::to_string(i));

      SweepContact ours;
      const SweepAnswer answer = sweepCapsule(capsule, from, motion, other, ours);
      if (answer == SweepAnswer::Unsure) {
        ++unsure;
        continue;
      }
      BulletSweep bullet(from.getOrigin(), to.getOrigin());
      btCollisionWorld::objectQuerySingle(&capsule, from, to, &other, shape, other.getWorldTransform(), bullet, 0);

      // The least gap along the path (the gap is convex in the fraction).
      auto gapAt = [&](double t) { return gap(capsule, btTransform(from.getBasis(), from.getOrigin() + motion * btScalar(t)), other); };
      const double leastGap = least(gapAt);
      const bool oursHit = answer == SweepAnswer::Hit, bulletHit = bullet.hasHit();
      // A hair from grazing (Bullet counts a touch from a millimetre off), or a touch the motion
      // only skims, either may count.
      const btVector3 dir = motion.normalized();
      const bool skims = (oursHit && ours.normal.dot(dir) > -0.02f) || (bulletHit && bullet.m_hitNormalWorld.dot(dir) > -0.02f);
      if (oursHit != bulletHit) {
        EXPECT_TRUE((leastGap > -1e-4 && leastGap < 1.2e-3) || skims) << "ours " << oursHit << " least gap " << leastGap;
        ++grazing;
        continue;
      }
      if (!oursHit) {
        ++misses;
        continue;
      }
      ++hits;
      if (skims) continue;
      // Bullet stops within a millimetre short of the touch, measured along the normal.
      const float length = motion.length();
      const float closing = -ours.normal.dot(dir);
      EXPECT_GE(ours.fraction * length, bullet.m_closestHitFraction * length - 1e-4f);
      EXPECT_LE((ours.fraction - bullet.m_closestHitFraction) * length * closing, 1.2e-3f);
      EXPECT_GT(ours.normal.dot(bullet.m_hitNormalWorld.normalized()), 0.98f);
      // Our touch is a touch: the shapes there lie within rounding of each other.
      EXPECT_NEAR(gapAt(ours.fraction), 0, 1e-5);
    }
    SCOPED_TRACE(names[kind]);
    EXPECT_GT(hits, 500);
    EXPECT_GT(misses, 200);
    EXPECT_LT(grazing, 30);
    EXPECT_LT(unsure, 10);
    std::printf("%s: %d hits, %d misses, %d grazing, %d unsure\n", names[kind], hits, misses, grazing, unsure);
  }
}

// Bullet's closest-hit ray test of one collider.
struct BulletRay : btCollisionWorld::ClosestRayResultCallback {
  using ClosestRayResultCallback::ClosestRayResultCallback;
};

TEST_F(CapsuleSweepAgainstBullet, RaysEnterSpheresAndCapsulesWhereBulletsDo) {
  const char* names[] = {"", "sphere", "capsule"};
  for (int kind = 1; kind < 3; ++kind) {
    int hits = 0, misses = 0, inside = 0;
    for (int i = 0; i < 3000; ++i) {
      btConvexShape* shape = makeOther(kind);
      btCollisionObject other;
      other.setCollisionShape(shape);
      other.setWorldTransform(btTransform(levelTurn(), btVector3(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1))));
      btVector3 from(uniform(-4, 4), uniform(-4, 4), uniform(-4, 4));
      // Some start inside (a look from within the player's own capsule).
      if (i % 8 == 0) from = other.getWorldTransform().getOrigin() + btVector3(uniform(-0.02f, 0.02f), uniform(-0.02f, 0.02f), 0);
      const btVector3 aim(uniform(-1.5f, 1.5f), uniform(-1.5f, 1.5f), uniform(-1.5f, 1.5f));
      const btVector3 to = from + (aim - from).normalized() * uniform(0.5f, 12);
      SCOPED_TRACE(std::string(names[kind]) + ", case " + std::to_string(i));
      SweepContact ours;
      const SweepAnswer answer = sweepRay(from, to, *shape, other.getWorldTransform(), ours);
      ASSERT_NE(answer, SweepAnswer::Unsure);
      BulletRay bullet(from, to);
      btTransform a, b;
      a.setIdentity();
      a.setOrigin(from);
      b.setIdentity();
      b.setOrigin(to);
      btCollisionWorld::rayTestSingle(a, b, &other, shape, other.getWorldTransform(), bullet);
      // The least gap of the ray's line to the shape (a capsule of no radius swept along it).
      btCapsuleShape point(0, 0);
      const double startGap = gap(point, a, other);
      if (startGap <= 0) {
        // Starting inside: neither counts a hit.
        ++inside;
        EXPECT_EQ(answer, SweepAnswer::Miss);
        EXPECT_FALSE(bullet.hasHit());
        continue;
      }
      const double leastGap = least([&](double t) { return gap(point, btTransform(a.getBasis(), from.lerp(to, btScalar(t))), other); });
      // Bullet counts a ray's touch from up to a centimetre off the surface.
      if ((answer == SweepAnswer::Hit) != bullet.hasHit()) {
        EXPECT_LT(std::fabs(leastGap), 0.011) << "ours " << (answer == SweepAnswer::Hit);
        continue;
      }
      if (answer != SweepAnswer::Hit) {
        ++misses;
        continue;
      }
      ++hits;
      // Bullet's iterative answer stops short of the exact entry, by up to a centimetre measured
      // along the normal.
      const float length = (to - from).length();
      const float closing = -ours.normal.dot((to - from) / length);
      EXPECT_GE(ours.fraction * length, bullet.m_closestHitFraction * length - 1e-4f);
      EXPECT_LE((ours.fraction - bullet.m_closestHitFraction) * length * closing, 0.011f);
      EXPECT_GT(ours.normal.dot(bullet.m_hitNormalWorld.normalized()), 0.97f);
      EXPECT_NEAR(gap(point, btTransform(a.getBasis(), from.lerp(to, ours.fraction)), other), 0, 1e-5);
    }
    SCOPED_TRACE(names[kind]);
    EXPECT_GT(hits, 300);
    EXPECT_GT(misses, 200);
    EXPECT_GT(inside, 300);
    std::printf("%s rays: %d hits, %d misses, %d from inside\n", names[kind], hits, misses, inside);
  }
}

}  // namespace
}  // namespace engine::test
