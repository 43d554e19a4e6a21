// The navigation mesh's point and path queries on the Mansion as it loads in the game, per call.
//   SamplePositionNear   samplePosition within 0.2 m of points a few centimetres off the mesh (how
//                        the monster's tilt looks at the floor just ahead of it every frame)
//   SamplePositionWide   samplePosition within 1.5 m of points around the level (how the bot
//                        looks for places to run to)
//   CalculatePath        calculatePath between mesh points, twenty ends from each start (how the
//                        bot weighs its goals and refuges from where the player stands)
// The points are drawn once from a fixed seed, so every run asks the same questions.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "engine/nav/nav_world.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/localisation.h"

namespace {

struct Mansion {
  engine::Runtime runtime;
  engine::SceneManager scenes{runtime};
  std::vector<engine::Vec3> onMesh;  // mesh points spread over the level's floors
  bool loaded = false;

  Mansion() {
    engine::log::init();
    spdlog::set_level(spdlog::level::warn);
    auto terms = std::make_shared<engine::LocalLocalisation>();
    terms->load(std::string(HORROR_CONTENT_DIR) + "/terms/terms.csv");
    engine::Localisation::install(terms);
    app::registerEverything(scenes);
    loaded = scenes.loadSceneNow("Mansion");
    if (!loaded) return;
    engine::NavWorld& nav = engine::NavWorld::of(runtime);
    std::mt19937 rng(17);
    std::uniform_real_distribution<float> x(-10, 50), y(-1, 10), z(-50, 10);
    while (onMesh.size() < 1000) {
      engine::NavMeshHit hit;
      if (nav.samplePosition({x(rng), y(rng), z(rng)}, 1.5f, hit)) onMesh.push_back(hit.position);
    }
  }
  ~Mansion() { engine::Localisation::install(nullptr); }
};

Mansion& mansion() {
  static Mansion m;
  return m;
}

void samplePositionAround(benchmark::State& state, float jitter, float radius) {
  Mansion& m = mansion();
  if (!m.loaded) return state.SkipWithError("the Mansion did not load");
  engine::NavWorld& nav = engine::NavWorld::of(m.runtime);
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> off(-jitter, jitter);
  std::vector<engine::Vec3> points;
  for (engine::Vec3 p : m.onMesh) points.push_back(p + engine::Vec3{off(rng), off(rng), off(rng)});
  std::size_t i = 0, found = 0;
  for (auto _ : state) {
    engine::NavMeshHit hit;
    found += nav.samplePosition(points[i], radius, hit);
    benchmark::DoNotOptimize(hit);
    i = (i + 1) % points.size();
  }
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

void SamplePositionNear(benchmark::State& state) { samplePositionAround(state, 0.12f, 0.2f); }
void SamplePositionWide(benchmark::State& state) { samplePositionAround(state, 1.0f, 1.5f); }
BENCHMARK(SamplePositionNear)->Unit(benchmark::kNanosecond);
BENCHMARK(SamplePositionWide)->Unit(benchmark::kNanosecond);

void CalculatePath(benchmark::State& state) {
  Mansion& m = mansion();
  if (!m.loaded) return state.SkipWithError("the Mansion did not load");
  engine::NavWorld& nav = engine::NavWorld::of(m.runtime);
  std::size_t i = 0, corners = 0;
  for (auto _ : state) {
    engine::NavPath path;
    const engine::Vec3 from = m.onMesh[(i / 20 * 37) % m.onMesh.size()];
    const engine::Vec3 to = m.onMesh[(i * 13 + 1) % m.onMesh.size()];
    if (nav.calculatePath(from, to, path)) corners += path.corners.size();
    benchmark::DoNotOptimize(path);
    i = (i + 1) % (20 * m.onMesh.size());
  }
  state.counters["corners"] = static_cast<double>(corners) / static_cast<double>(state.iterations());
}
BENCHMARK(CalculatePath)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
