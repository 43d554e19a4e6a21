// Choosing an agent's velocity round its neighbours and walls, per agent, under the game's
// sampling settings: the world's own sampling against Detour's query on the same scenes.
//   VelocitySampling        the world's (engine/nav/nav_sampling.h)
//   VelocitySamplingDetour  Detour's obstacle-avoidance query
// The scenes are what a rat among rats meets in the Mansion: one to three neighbours within its
// reach, none to four wall pieces, walking or setting off. Drawn once from a fixed seed.
#include <DetourObstacleAvoidance.h>
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/nav/nav_sampling.h"

namespace {

struct Scene {
  float pos[3], vel[3], dvel[3];
  float rad = 0.1f, vmax = 1.6f;
  std::vector<float> circles;   // p, rad, vel, dvel: 10 each
  std::vector<float> segments;  // p, q: 6 each
};

const std::vector<Scene>& scenes() {
  static const std::vector<Scene> all = [] {
    std::vector<Scene> out;
    std::mt19937 random(21);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    for (int i = 0; i < 256; ++i) {
      Scene s;
      s.pos[0] = uniform(-5, 5), s.pos[1] = 0, s.pos[2] = uniform(-5, 5);
      const float heading = uniform(0, 6.283f), speed = uniform(0, 1.6f);
      s.vel[0] = speed * std::cos(heading), s.vel[1] = 0, s.vel[2] = speed * std::sin(heading);
      s.dvel[0] = 1.6f * std::cos(heading + 0.3f), s.dvel[1] = 0, s.dvel[2] = 1.6f * std::sin(heading + 0.3f);
      const int circles = 1 + static_cast<int>(uniform(0, 3));
      for (int c = 0; c < circles; ++c)
        s.circles.insert(s.circles.end(), {s.pos[0] + uniform(-1.2f, 1.2f), 0, s.pos[2] + uniform(-1.2f, 1.2f), 0.1f,
                                           uniform(-1, 1), 0, uniform(-1, 1), uniform(-1.6f, 1.6f), 0, uniform(-1.6f, 1.6f)});
      const int segments = static_cast<int>(uniform(0, 5));
      for (int w = 0; w < segments; ++w) {
        const float x = s.pos[0] + uniform(-1, 1), z = s.pos[2] + uniform(-1, 1);
        s.segments.insert(s.segments.end(), {x, 0, z, x + uniform(-2, 2), 0, z + uniform(-2, 2)});
      }
      out.push_back(s);
    }
    return out;
  }();
  return all;
}

dtObstacleAvoidanceParams gameSettings() {
  dtObstacleAvoidanceParams p{};
  p.velBias = 0.5f;
  p.weightDesVel = 2.0f;
  p.weightCurVel = 0.75f;
  p.weightSide = 0.75f;
  p.weightToi = 2.5f;
  p.horizTime = 2.5f;
  p.gridSize = 33;
  p.adaptiveDivs = 5;
  p.adaptiveRings = 2;
  p.adaptiveDepth = 2;
  return p;
}

template <typename Sampler, typename Sample>
void sampleAll(benchmark::State& state, Sampler& sampler, Sample sample) {
  const std::vector<Scene>& all = scenes();
  for (auto _ : state) {
    for (const Scene& s : all) {
      sampler.reset();
      for (std::size_t c = 0; c < s.circles.size(); c += 10) {
        const float* o = &s.circles[c];
        sampler.addCircle(o, o[3], o + 4, o + 7);
      }
      for (std::size_t w = 0; w < s.segments.size(); w += 6) sampler.addSegment(&s.segments[w], &s.segments[w + 3]);
      float nvel[3];
      benchmark::DoNotOptimize(sample(s, nvel));
      benchmark::DoNotOptimize(nvel);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(all.size()));
}

void BM_VelocitySampling(benchmark::State& state) {
  engine::VelocitySampler sampler;
  const dtObstacleAvoidanceParams params = gameSettings();
  sampleAll(state, sampler, [&](const Scene& s, float* nvel) {
    return sampler.sample(s.pos, s.rad, s.vmax, s.vel, s.dvel, nvel, params);
  });
}
BENCHMARK(BM_VelocitySampling);

void BM_VelocitySamplingDetour(benchmark::State& state) {
  dtObstacleAvoidanceQuery* query = dtAllocObstacleAvoidanceQuery();
  query->init(engine::VelocitySampler::kCircles, engine::VelocitySampler::kSegments);
  const dtObstacleAvoidanceParams params = gameSettings();
  sampleAll(state, *query, [&](const Scene& s, float* nvel) {
    return query->sampleVelocityAdaptive(s.pos, s.rad, s.vmax, s.vel, s.dvel, nvel, &params, nullptr);
  });
  dtFreeObstacleAvoidanceQuery(query);
}
BENCHMARK(BM_VelocitySamplingDetour);

}  // namespace

BENCHMARK_MAIN();
