// The vehicles' visible suspension: stretched and aimed struts, carriers and steering parts.
#include <gtest/gtest.h>

#include "engine/scene/quaternion.h"
#include "engine/scene/transform.h"
#include "scenes/suspension.h"
#include "tests/scenes/scenes_fixture.h"

namespace game::test {
namespace {

class SuspensionTest : public ScenesTest {
 protected:
  // Every pair set, ends 1 m apart along x (`at` moves the whole rig).
  SuspensionTraction* rig() {
    auto* s = runtime.createObject("Struts")->addComponent<SuspensionTraction>();
    for (int i = 0; i < SuspensionTraction::kPairs; ++i) {
      engine::Object* a = runtime.createObject("A" + std::to_string(i));
      engine::Object* b = runtime.createObject("B" + std::to_string(i));
      a->transform().setPosition({0, 0, float(i)});
      b->transform().setPosition({1, 0, float(i)});
      s->firstEnd[i] = a;
      s->secondEnd[i] = b;
    }
    return s;
  }
};

TEST_F(SuspensionTest, StretchedStrutsScaleAlongTheirLengthAndAllFaceEachOther) {
  SuspensionTraction* s = rig();
  runtime.step();
  const int f = SuspensionTraction::PairIndex("F"), v = SuspensionTraction::PairIndex("V");
  const int c = SuspensionTraction::PairIndex("C_SP");
  ASSERT_GE(f, 0);
  EXPECT_EQ(f, 4);  // rest length 5 belongs to F, the fifth of the table
  for (int i : {f, v, c}) s->secondEnd[i]->transform().setPosition({1.1f, 0, float(i)});
  runtime.step();
  for (int i : {f, c}) {
    engine::Vec3 scale = s->firstEnd[i]->transform().localScale();
    EXPECT_NEAR(scale.z, 1.1f, 1e-4f) << i;
    EXPECT_FLOAT_EQ(scale.x, 1);
    EXPECT_FLOAT_EQ(scale.y, 1);
  }
  EXPECT_EQ(s->firstEnd[v]->transform().localScale(), engine::Vec3(1, 1, 1));  // aimed only
  for (int i : {f, v}) {
    EXPECT_NEAR(s->firstEnd[i]->transform().forward().x, 1, 1e-4f);
    EXPECT_NEAR(s->secondEnd[i]->transform().forward().x, -1, 1e-4f);
  }
}

TEST_F(SuspensionTest, UnsetAndZeroLengthPairsAreSkippedNotBroken) {
  SuspensionTraction* s = rig();
  const int m = SuspensionTraction::PairIndex("M"), a = SuspensionTraction::PairIndex("A");
  const int b = SuspensionTraction::PairIndex("B");
  s->secondEnd[m] = {};                                                   // aimed-only pair left unset
  s->secondEnd[a]->transform().setPosition(s->firstEnd[a]->transform().position());  // no rest length
  s->firstEnd[b] = {};                                                    // stretched pair left unset
  runtime.stepFrames(2);
  EXPECT_EQ(s->firstEnd[m]->transform().rotation(), engine::Quat::identity());
  s->secondEnd[a]->transform().setPosition({2, 0, 0});
  runtime.step();
  EXPECT_FLOAT_EQ(s->firstEnd[a]->transform().localScale().z, 1);  // never infinite
  EXPECT_NEAR(s->firstEnd[a]->transform().forward().x, 1, 1e-4f);  // still aimed
}

TEST_F(SuspensionTest, CarriersFollowWheelsAndSteeringTurnsByTheFrameFactor) {
  auto* bolide = runtime.createObject("Bolide")->addComponent<SuspensionWheelBolide>();
  auto make = [&](const char* name, engine::Vec3 at) {
    engine::Object* o = runtime.createObject(name);
    o->transform().setPosition(at);
    return o;
  };
  bolide->wheelFL = make("WheelFL", {-1, 0.3f, 1.5f});
  bolide->suspensionFL = make("CarrierFL", {});
  bolide->susLook_FL = make("SteerFL", {0, 0, 0});
  bolide->wheelLook_FL = make("WheelPointFL", {1, 5, 0});  // heading back to the part: -x
  const engine::Quat target = engine::Quat::lookRotation({-1, 0, 0});

  runtime.setFrameDelta(0.01);  // factor 0.2: a fifth of the way
  runtime.step();
  EXPECT_EQ(bolide->suspensionFL->transform().position(), engine::Vec3(-1, 0.3f, 1.5f));
  float left = engine::angleBetween(bolide->susLook_FL->transform().rotation(), target);
  EXPECT_NEAR(left, 90 * 0.8f, 0.5f);

  runtime.setFrameDelta(0.05);  // factor 1: there at once
  runtime.step();
  EXPECT_NEAR(engine::angleBetween(bolide->susLook_FL->transform().rotation(), target), 0, 0.01f);

  bolide->wheelLook_FL->transform().setPosition({0, 3, 0});  // straight above: no heading
  runtime.step();
  EXPECT_NEAR(engine::angleBetween(bolide->susLook_FL->transform().rotation(), target), 0, 0.01f);
}

}  // namespace
}  // namespace game::test
