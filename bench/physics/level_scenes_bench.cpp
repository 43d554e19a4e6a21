// Building the navigation mesh of each of the game's levels as their scenes stand: the Mansion,
// the Hospital, the School and the Prison, loaded the way the game loads them (the mesh is built
// from the floor plan's walls, floors and stairs when the level loads).
//   NavMeshOfLevel/<level>   one whole build; "polygons" counts the mesh's polygons
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/game_setup.h"
#include "engine/nav/nav_world.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/localisation.h"

namespace {

void NavMeshOfLevel(benchmark::State& state, const char* level) {
  spdlog::set_level(spdlog::level::warn);
  auto terms = std::make_shared<engine::LocalLocalisation>();
  terms->load(std::string(HORROR_CONTENT_DIR) + "/terms/terms.csv");
  engine::Localisation::install(terms);
  engine::Runtime runtime;
  engine::SceneManager scenes(runtime);
  app::registerEverything(scenes);
  if (!scenes.loadSceneNow(level)) {
    state.SkipWithError("the level did not load");
    return;
  }
  engine::NavWorld& nav = engine::NavWorld::of(runtime);
  for (auto _ : state) benchmark::DoNotOptimize(nav.buildFromScene());
  state.counters["polygons"] = nav.polygonCount();
  engine::Localisation::install(nullptr);
}
BENCHMARK_CAPTURE(NavMeshOfLevel, Mansion, "Mansion")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NavMeshOfLevel, Hospital, "Hospital")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NavMeshOfLevel, School, "School")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NavMeshOfLevel, Prison, "Prison")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
