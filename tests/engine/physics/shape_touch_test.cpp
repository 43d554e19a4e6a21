// The quick touch test of simple shapes against Bullet's own narrow phase: wherever the quick test
// answers, Bullet answers the same, over many random placements of every pair of kinds.
#include "engine/physics/shape_touch.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace engine::test {
namespace {

// Checks two quick touch tests, quickTouch against Bullet's contactPairTest and sphereByBox
// against quickTouch, on random shapes and poses and on a few placements with known gaps. Each
// gives a verdict and a list of touching child index pairs. Unsure makes no claim, so those cases
// are skipped and counts make sure enough real answers remain. Bullet's contacts are collected
// here as pairs in the same (first, second) order and stripped of repeats before the lists are
// compared.
struct BulletTouches : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* first = nullptr;
  std::vector<std::pair<int, int>> touches;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper*, int, int index1) override {
    // Bullet can also report points where the shapes are still slightly apart; only a distance of
    // zero or less counts as touching.
    if (cp.getDistance() > 0) return 0;
    // Bullet may hand the two objects over in either order, so the indices are swapped back when
    // its first object is not ours.
    if (w0->getCollisionObject() == first) touches.emplace_back(index0, index1);
    else touches.emplace_back(index1, index0);
    return 0;
  }
};

// One pair of children can give several contact points. Sorting comes first because unique drops
// only neighbouring repeats: (1,0) (0,0) (1,0) becomes (0,0) (1,0).
std::vector<std::pair<int, int>> distinct(std::vector<std::pair<int, int>> v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

class ShapeTouch : public ::testing::Test {
 protected:
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  // Keeps every shape alive until the test ends, since collision objects and compounds hold bare
  // pointers to them.
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  // The fixed seed repeats the same cases on each run of a build; one extra draw anywhere shifts
  // all the cases after it.
  std::mt19937 random{17};

  float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }

  // A shape as the physics world builds them: 0 box (small margin), 1 sphere, 2 capsule, 3 a
  // compound of a box and a capsule (a body with two colliders).
  btCollisionShape* makeShape(int kind) {
    auto box = [&] {
      // These are half extents, so edges run from 0.1 to 4 m, and the smallest half extent still
      // exceeds the margin.
      auto b = std::make_unique<btBoxShape>(btVector3(uniform(0.05f, 2), uniform(0.05f, 2), uniform(0.05f, 2)));
      b->setMargin(0.01f);
      return b;
    };
    auto capsule = [&]() -> std::unique_ptr<btCollisionShape> {
      // h is the straight part between the cap centres: r 0.5 and h 1 make a capsule 2 m long.
      float r = uniform(0.1f, 1), h = uniform(0, 2);
      int axis = static_cast<int>(random() % 3);
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
      if (axis == 1) return std::make_unique<btCapsuleShape>(r, h);
      return std::make_unique<btCapsuleShapeZ>(r, h);
    };
    if (kind == 0) shapes.push_back(box());
    if (kind == 1) shapes.push_back(std::make_unique<btSphereShape>(uniform(0.1f, 2)));
    if (kind == 2) shapes.push_back(capsule());
    if (kind == 3) {
      auto compound = std::make_unique<btCompoundShape>();
      // The box becomes child 0 and the capsule child 1, the indices seen in the touch pairs. The
      // compound is stored last because the return below takes the newest shape.
      shapes.push_back(box());
      compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, uniform(-1, 1), 0)), shapes.back().get());
      shapes.push_back(capsule());
      compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(uniform(-1, 1), 0, 0)), shapes.back().get());
      shapes.push_back(std::move(compound));
    }
    return shapes.back().get();
  }

  btTransform randomPose(float spread) {
    btQuaternion q(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1), uniform(-1, 1));
    if (random() % 3 == 0) q = btQuaternion::getIdentity();  // the level's zones mostly stand square
    return btTransform(q.normalized(), btVector3(uniform(-spread, spread), uniform(-spread, spread), uniform(-spread, spread)));
  }
};

TEST_F(ShapeTouch, AnswersAsBulletDoesWhereverItAnswers) {
  const char* names[] = {"box", "sphere", "capsule", "compound"};
  for (int ka = 0; ka < 4; ++ka)
    for (int kb = 0; kb < 4; ++kb) {
      int answered = 0, touching = 0;
      for (int i = 0; i < 400; ++i) {
        btCollisionObject a, b;
        a.setCollisionShape(makeShape(ka));
        b.setCollisionShape(makeShape(kb));
        a.setWorldTransform(randomPose(0.5f));
        // Centres end up at most 3.5 m apart on each axis, near enough for a good mix of touching
        // and separate pairs.
        b.setWorldTransform(randomPose(3));
        std::vector<std::pair<int, int>> quick;
        Touch t = quickTouch(a, b, quick);
        if (t == Touch::Unsure) continue;
        BulletTouches bullet;
        bullet.first = &a;
        world.contactPairTest(&a, &b, bullet);
        ++answered;
        touching += t == Touch::Touching ? 1 : 0;
        SCOPED_TRACE(std::string(names[ka]) + " with " + names[kb] + ", case " + std::to_string(i));
        EXPECT_EQ(t == Touch::Touching, !bullet.touches.empty());
        // Also checks that an Apart verdict lists no pairs, as Bullet's list is then empty.
        EXPECT_EQ(distinct(quick), distinct(bullet.touches));
      }
      // Boxes with boxes are left to Bullet unless a face parts them; every other pair is
      // answered nearly always, touching or not.
      SCOPED_TRACE(std::string(names[ka]) + " with " + names[kb]);
      EXPECT_GT(answered, 200);
      auto boxy = [](int k) { return k == 0 || k == 3; };
      if (!(boxy(ka) && boxy(kb))) {
        EXPECT_GT(touching, 20);
      }
    }
}

TEST_F(ShapeTouch, NearlyTouchingAndOtherKindsAreLeftToBullet) {
  btBoxShape box(btVector3(1, 1, 1));
  box.setMargin(0.01f);
  btSphereShape sphere(0.5f);
  btCollisionObject a, b;
  a.setCollisionShape(&box);
  b.setCollisionShape(&sphere);
  std::vector<std::pair<int, int>> touches;
  // The box face is at x 1 and the sphere's radius is 0.5, so they just meet at x 1.5. A gap or
  // overlap of 0.1 gets an answer; one of 0.0003 does not.
  struct Case {
    float x;
    Touch expected;
  } cases[] = {{1.6f, Touch::Apart}, {1.5003f, Touch::Unsure}, {1.4997f, Touch::Unsure}, {1.4f, Touch::Touching}, {0, Touch::Touching}};
  for (const Case& c : cases) {
    b.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(c.x, 0, 0)));
    EXPECT_EQ(quickTouch(a, b, touches), c.expected) << "sphere at x " << c.x;
  }
  // The pose stays at x 0, deep inside the box, so only the cylinder's kind can make this Unsure.
  btCylinderShape cylinder(btVector3(0.5f, 1, 0.5f));
  b.setCollisionShape(&cylinder);
  EXPECT_EQ(quickTouch(a, b, touches), Touch::Unsure);
}

TEST_F(ShapeTouch, ASphereToldByTheOthersBoxAnswersAsThePartsDo) {
  const char* names[] = {"box", "sphere", "capsule", "compound"};
  for (int kind = 0; kind < 4; ++kind) {
    int inside = 0, apart = 0, unsure = 0;
    for (int i = 0; i < 400; ++i) {
      btSphereShape ball(uniform(2, 5));  // a monster's waking zone, or smaller
      btCollisionObject zone, other;
      zone.setCollisionShape(&ball);
      other.setCollisionShape(makeShape(kind));
      zone.setWorldTransform(randomPose(0.5f));
      other.setWorldTransform(randomPose(4));
      btVector3 lo, hi;
      other.getCollisionShape()->getAabb(other.getWorldTransform(), lo, hi);
      SCOPED_TRACE(std::string(names[kind]) + ", case " + std::to_string(i));
      for (bool zoneFirst : {true, false}) {
        // The made-up pair (7,7) shows what happens to old contents: Unsure must leave it, while
        // an answer must replace it, as parts starts empty.
        std::vector<std::pair<int, int>> told{{7, 7}}, parts;
        const Touch t = sphereByBox(zone, other, lo, hi, zoneFirst, told);
        if (t == Touch::Unsure) {
          EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{7, 7}}));  // left as it was
          unsure += zoneFirst ? 1 : 0;
          continue;
        }
        const Touch exact = zoneFirst ? quickTouch(zone, other, parts) : quickTouch(other, zone, parts);
        EXPECT_EQ(t, exact);
        EXPECT_EQ(told, parts);  // the same parts, in the same order
        // Counted for one order only, so each placement adds to just one of the three counts.
        if (zoneFirst) (t == Touch::Touching ? inside : apart) += 1;
      }
    }
    SCOPED_TRACE(names[kind]);
    EXPECT_GT(inside, 10);
    EXPECT_GT(apart, 30);
    EXPECT_GT(unsure, 30);
  }
  // Near the ball's surface, and for a kind the parts test leaves to Bullet, it does not answer.
  btSphereShape ball(4);
  btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
  btCylinderShape cylinder(btVector3(0.5f, 1, 0.5f));
  btCollisionObject zone, other;
  zone.setCollisionShape(&ball);
  zone.setWorldTransform(btTransform::getIdentity());
  // The ball reaches x 4 and the box 0.5 either side of its centre. At 2 the box is wholly inside;
  // at 3.6 it spans 3.1 to 4.1 and at 4.4 it starts at 3.9, both crossing the surface; at 4.6 it
  // starts at 4.1, clear of it. The cylinder stays Unsure even at 9.
  struct Case {
    btCollisionShape* shape;
    float x;
    Touch expected;
  } cases[] = {{&box, 2, Touch::Touching},      {&box, 3.6f, Touch::Unsure}, {&box, 4.4f, Touch::Unsure},
               {&box, 4.6f, Touch::Apart},      {&cylinder, 0, Touch::Unsure}, {&cylinder, 9, Touch::Unsure}};
  for (const Case& c : cases) {
    other.setCollisionShape(c.shape);
    other.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(c.x, 0, 0)));
    btVector3 lo, hi;
    other.getCollisionShape()->getAabb(other.getWorldTransform(), lo, hi);
    std::vector<std::pair<int, int>> touches;
    EXPECT_EQ(sphereByBox(zone, other, lo, hi, true, touches), c.expected) << "at x " << c.x;
  }
}

}  // namespace
}  // namespace engine::test
