// The velocity an agent takes round its neighbours and walls is the one Detour's own sampling
// takes, to the bit: thousands of random scenes (neighbours near and overlapping, walls ahead,
// behind and right by the agent, standing still and at full speed, more neighbours and walls than
// are weighed), under the game's settings and under others that shape the pattern differently.
// (Only odd divisions: with an even number Detour leaves one candidate of each ring unset.)
#include <DetourObstacleAvoidance.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "engine/nav/nav_sampling.h"

namespace engine::test {
namespace {

struct Settings {
  const char* name;
  float velBias;
  unsigned char divs, rings, depth;
};

TEST(VelocitySampling, ChoosesDetoursVelocityToTheBit) {
  const Settings table[] = {
      {"the game's", 0.5f, 5, 2, 2},
      {"Detour's defaults", 0.4f, 7, 2, 5},
      {"three rings", 0.3f, 9, 3, 3},
      {"one ring, one round", 0.0f, 1, 1, 1},
      {"widest", 0.9f, 31, 4, 4},
  };
  dtObstacleAvoidanceQuery* detour = dtAllocObstacleAvoidanceQuery();
  ASSERT_TRUE(detour->init(VelocitySampler::kCircles, VelocitySampler::kSegments));
  VelocitySampler ours;
  std::mt19937 random(17);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  auto flat = [&](float* v, float most) {
    const int kind = pick(6);
    v[0] = kind == 0 ? 0 : uniform(-most, most);
    v[1] = 0;
    v[2] = kind == 1 ? 0 : uniform(-most, most);
  };
  int weighed = 0, avoided = 0;
  for (const Settings& s : table) {
    dtObstacleAvoidanceParams params{};
    params.velBias = s.velBias;
    params.weightDesVel = 2.0f;
    params.weightCurVel = 0.75f;
    params.weightSide = 0.75f;
    params.weightToi = 2.5f;
    params.horizTime = 2.5f;
    params.gridSize = 33;
    params.adaptiveDivs = s.divs;
    params.adaptiveRings = s.rings;
    params.adaptiveDepth = s.depth;
    for (int scene = 0; scene < 4000; ++scene) {
      SCOPED_TRACE(testing::Message() << s.name << " settings, scene " << scene);
      const float pos[3] = {uniform(-5, 5), uniform(-0.5f, 0.5f), uniform(-5, 5)};
      const float rad = uniform(0.1f, 0.5f);
      const float vmax = pick(10) == 0 ? 0.0f : uniform(0.05f, 3.5f);
      float vel[3], dvel[3];
      flat(vel, vmax);
      flat(dvel, vmax);
      detour->reset();
      ours.reset();
      const int circles = pick(VelocitySampler::kCircles + 2);
      for (int i = 0; i < circles; ++i) {
        // Near the agent, some overlapping it, some on top of it, some a floor away.
        const float reach = pick(4) == 0 ? rad : 3.0f;
        float p[3] = {pos[0] + uniform(-reach, reach), pos[1] + (pick(8) == 0 ? 2.5f : uniform(-0.2f, 0.2f)),
                      pos[2] + uniform(-reach, reach)};
        if (pick(20) == 0) std::memcpy(p, pos, sizeof p);
        float v[3], dv[3];
        flat(v, 3);
        flat(dv, 3);
        const float r = uniform(0.1f, 0.5f);
        detour->addCircle(p, r, v, dv);
        ours.addCircle(p, r, v, dv);
      }
      const int segments = pick(VelocitySampler::kSegments + 3);
      for (int i = 0; i < segments; ++i) {
        float p[3] = {pos[0] + uniform(-3, 3), pos[1], pos[2] + uniform(-3, 3)};
        float q[3] = {p[0] + uniform(-3, 3), pos[1], p[2] + uniform(-3, 3)};
        if (pick(4) == 0) {
          // Passing right by the agent, within a centimetre.
          const float t = uniform(0, 1), off = uniform(-0.009f, 0.009f);
          p[0] = pos[0] - t * (q[0] - pos[0]) + off;
          p[2] = pos[2] - t * (q[2] - pos[2]);
        }
        detour->addSegment(p, q);
        ours.addSegment(p, q);
      }
      float want[3], got[3];
      const int detourCount = detour->sampleVelocityAdaptive(pos, rad, vmax, vel, dvel, want, &params, nullptr);
      const int ourCount = ours.sample(pos, rad, vmax, vel, dvel, got, params);
      EXPECT_EQ(ourCount, detourCount);
      EXPECT_EQ(std::memcmp(got, want, sizeof got), 0)
          << "(" << got[0] << ", " << got[2] << ") against (" << want[0] << ", " << want[2] << ")";
      if (std::memcmp(got, want, sizeof got) != 0) break;
      weighed += circles > 0 || segments > 0;
      avoided += want[0] != dvel[0] || want[2] != dvel[2];
    }
  }
  dtFreeObstacleAvoidanceQuery(detour);
  EXPECT_GT(weighed, 15000);
  EXPECT_GT(avoided, 15000);  // nearly always the chosen velocity is not simply the wanted one
}

}  // namespace
}  // namespace engine::test
