#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/scene/scene.h"

using namespace engine;

namespace {
void expectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

TEST(Math, EulerAnglesApplyZThenXThenYAndRoundTrip) {
  // Yaw 90 turns forward (+Z) to +X in a left-handed, Y-up space; pitch 90 turns forward down.
  expectNear(Quat::euler(0, 90, 0) * Vec3::forward(), Vec3::right());
  expectNear(Quat::euler(90, 0, 0) * Vec3::forward(), Vec3::down());
  expectNear(Quat::euler(0, 0, 90) * Vec3::right(), Vec3::up());
  // Z first, then X, then Y.
  Quat q = Quat::euler(30, 40, 50);
  Quat composed = Quat::euler(0, 40, 0) * Quat::euler(30, 0, 0) * Quat::euler(0, 0, 50);
  expectNear(q * Vec3{1, 2, 3}, composed * Vec3{1, 2, 3});
  for (Vec3 e : {Vec3{10, 20, 30}, Vec3{350, 5, 270}, Vec3{80, 200, 10}}) {
    Vec3 back = Quat::euler(e).eulerAngles();
    expectNear(Quat::euler(back) * Vec3{1, 2, 3}, Quat::euler(e) * Vec3{1, 2, 3});
  }
}

TEST(Math, LookRotationSlerpAndTransforms) {
  Quat look = Quat::lookRotation({1, 0, 1});
  expectNear(look * Vec3::forward(), Vec3{1, 0, 1}.normalized());
  expectNear(look * Vec3::up(), Vec3::up());
  Quat a = Quat::identity(), b = Quat::euler(0, 90, 0);
  EXPECT_NEAR(angleBetween(slerp(a, b, 0.5f), a), 45.0f, 1e-3f);
  EXPECT_EQ(slerp(a, b, 2.0f), slerp(a, b, 1.0f)) << "t is clamped";
  EXPECT_EQ(lerp(Vec3{0, 0, 0}, Vec3{10, 0, 0}, -1.0f), Vec3{}) << "t is clamped";

  Runtime rt;
  Object* parent = rt.createObject("P");
  Object* child = rt.createObject("C", parent);
  parent->transform().setPosition({10, 0, 0});
  parent->transform().setEulerAngles({0, 90, 0});
  child->transform().setLocalPosition({0, 0, 2});
  expectNear(child->transform().position(), {12, 0, 0});
  expectNear(parent->transform().inverseTransformPoint({12, 0, 0}), {0, 0, 2});
  child->transform().setParent(nullptr);
  expectNear(child->transform().position(), {12, 0, 0});
  expectNear(child->transform().forward(), Vec3::right());  // detaching keeps the world pose
}

// Normalising gives, to the bit, what dividing each part by the length gives, also where the
// sum of the squares sits just beside 1 (where a short cut would be tempting and wrong).
TEST(Math, NormalisingIsExactNextToUnitLength) {
  auto longHand = [](Quat q) {
    float l = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return Quat{q.x / l, q.y / l, q.z / l, q.w / l};
  };
  // Sums of squares of exactly 1 + 2^-23 (its root rounds to 1), 1 - 2^-24 and 1 + 2^-22 (theirs
  // do not), then everyday ones.
  for (Quat q : {Quat{0, 0, 0, 1}, Quat{0x1p-12f, 0x1p-12f, 0, 1}, Quat{0x1p-12f, 0, 0, 1 - 0x1p-24f}, Quat{0x1p-11f, 0, 0, 1},
                 Quat{0.5f, 0.5f, 0.5f, 0.5f}, Quat::euler(10, 20, 30), Quat{1e-3f, 2, 0, 0}, Quat{0.6f, 0, 0.8f, 1e-4f}}) {
    const Quat n = q.normalized(), expected = longHand(q);
    EXPECT_EQ(std::memcmp(&n, &expected, sizeof n), 0) << q.x << " " << q.y << " " << q.z << " " << q.w;
  }
  EXPECT_EQ(Quat({0, 0, 0, 0}).normalized(), Quat::identity());
}

TEST(Math, RoundingModes) {
  struct Case {
    double v, awayFromZero, toEven;
  };
  const Case cases[] = {{2.5, 3, 2}, {3.5, 4, 4}, {-2.5, -3, -2}, {0.5, 1, 0}, {1.4, 1, 1}, {-1.6, -2, -2}, {7.0, 7, 7}};
  for (const Case& c : cases) {
    EXPECT_EQ(roundHalfAwayFromZero(c.v), c.awayFromZero) << c.v;
    EXPECT_EQ(roundHalfToEven(c.v), c.toEven) << c.v;
  }
}

TEST(Chance, SeededRandomIsRepeatableAndInRange) {
  RandomSource a(42), b(42);
  bool sawMin = false;
  for (int i = 0; i < 1000; ++i) {
    int x = a.range(3, 7);
    EXPECT_EQ(x, b.range(3, 7));
    EXPECT_GE(x, 3);
    EXPECT_LT(x, 7) << "the upper bound of the int range is excluded";
    sawMin |= x == 3;
    float f = a.range(-1.0f, 1.0f);
    EXPECT_EQ(f, b.range(-1.0f, 1.0f));
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawMin);
  EXPECT_EQ(a.range(5, 5), 5) << "an empty range gives its lower bound";
}
