#include <gtest/gtest.h>

#include <vector>

#include "core/utils.h"
#include "engine/scene/scene.h"

using Diderivud::Utils;

TEST(Utils, MapClampsOutsideTheRangeAndInterpolatesInside) {
  struct Case {
    float value, low1, high1, low2, high2, expected;
  };
  const Case cases[] = {
      {5, 0, 10, 0, 1, 0.5f}, {12, 0, 10, 0, 1, 1}, {-3, 0, 10, 0, 1, 0},   {0, 0, 10, 2, 4, 2},
      {10, 0, 10, 2, 4, 4},   {2, 0, 10, 1, -1, 0.6f}, {5, 5, 5, 3, 9, 3},  // a degenerate range maps to low2
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Utils::Map(c.value, c.low1, c.high1, c.low2, c.high2), c.expected)
        << "Map(" << c.value << ", " << c.low1 << ", " << c.high1 << ", " << c.low2 << ", " << c.high2 << ")";
}

TEST(Utils, ApproximatelyIsAStrictTolerance) {
  EXPECT_TRUE(Utils::Approximately(1.0f, 1.05f, 0.1f));
  EXPECT_FALSE(Utils::Approximately(1.0f, 2.0f, 1.0f));
}

TEST(Utils, ProbabilityCountsTheDrawsBelowTheChanceOutOf101) {
  engine::Runtime rt;
  // Every outcome 0..100 of the engine's draw is equally likely; count the chances that win against
  // each draw by replaying the same seed.
  auto trueCount = [&](int chance, int draws) {
    rt.random().reseed(1234);
    int n = 0;
    for (int i = 0; i < draws; ++i) n += Utils::Probability(chance) ? 1 : 0;
    return n;
  };
  EXPECT_EQ(trueCount(0, 2000), 0);
  EXPECT_EQ(trueCount(101, 2000), 2000);
  // Probability(50) is true exactly when the draw is 0..49: compare with the draws themselves.
  rt.random().reseed(99);
  std::vector<int> draws;
  for (int i = 0; i < 500; ++i) draws.push_back(rt.random().range(0, 101));
  rt.random().reseed(99);
  for (int d : draws) EXPECT_EQ(Utils::Probability(50), d < 50) << "draw " << d;
}

TEST(Utils, ShuffleFollowsItsSwapRuleAndDrawsNothingForOneElement) {
  Utils::rng.reseed(7);
  std::vector<int> list{0, 1, 2, 3, 4, 5};
  Utils::Shuffle(list);

  // The same swaps by hand: k in [0, n), n -= 1, swap(k, n), while n > 1.
  engine::RandomSource replay(7);
  std::vector<int> expected{0, 1, 2, 3, 4, 5};
  for (int n = 6; n > 1;) {
    int k = replay.range(0, n);
    --n;
    std::swap(expected[k], expected[n]);
  }
  EXPECT_EQ(list, expected);

  Utils::rng.reseed(11);
  std::vector<std::string> one{"only"};
  Utils::Shuffle(one);
  std::vector<int> none;
  Utils::Shuffle(none);
  EXPECT_EQ(one, std::vector<std::string>{"only"});
  engine::RandomSource fresh(11);
  EXPECT_EQ(Utils::rng.range(0, 1000000), fresh.range(0, 1000000)) << "no number was drawn";
}

namespace {
class Waiter : public engine::Component {
 public:
  int stage = 0;
  engine::Routine delayed() {
    co_await Utils::GetDelay(1);
    stage = 1;
    co_await Utils::WaitForRealSeconds(0.5f);
    stage = 2;
  }
};
}  // namespace

TEST(Utils, CachedDelaysAreSharedAndRealSecondsIgnoreTheTimeScale) {
  EXPECT_EQ(&Utils::GetDelay(60), &Utils::GetDelay(60));
  EXPECT_NE(&Utils::GetDelay(60), &Utils::GetDelay(61));

  engine::Runtime rt;
  auto* w = rt.createObject("W")->addComponent<Waiter>();
  w->startRoutine(w->delayed());
  rt.stepSeconds(1.1);
  ASSERT_EQ(w->stage, 1);
  rt.time().setTimeScale(0);
  rt.stepFrames(40);  // 40 real frames of 1/60 s: more than half a second of real time
  EXPECT_EQ(w->stage, 2) << "the real-time wait ends while the game is frozen";
}
