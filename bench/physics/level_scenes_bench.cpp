// The navigation mesh of each of the game's levels as their scenes stand: the Mansion, the
// Hospital, the School and the Prison, loaded the way the game loads them.
//   NavMeshOfLevel/<level>        one whole build from the floor plan's walls, floors and stairs
//                                 (what a load does when the level's stored mesh is out of date);
//                                 "polygons" counts the mesh's polygons
//   StoredNavMeshOfLevel/<level>  what a load does with a fresh stored mesh: the geometry
//                                 gathered and hashed, the stored file read and handed to Detour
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

void navMesh(benchmark::State& state, const char* level, bool stored) {
  engine::log::init();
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
  if (!stored) nav.setStoredMeshFolder("");
  for (auto _ : state) benchmark::DoNotOptimize(nav.buildFromScene());
  state.counters["polygons"] = nav.polygonCount();
  if (stored && nav.meshOrigin() != engine::NavWorld::MeshOrigin::Stored) state.SkipWithError("the level's stored mesh is out of date");
  engine::Localisation::install(nullptr);
}
void NavMeshOfLevel(benchmark::State& state, const char* level) { navMesh(state, level, false); }
void StoredNavMeshOfLevel(benchmark::State& state, const char* level) { navMesh(state, level, true); }
BENCHMARK_CAPTURE(NavMeshOfLevel, Mansion, "Mansion")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NavMeshOfLevel, Hospital, "Hospital")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NavMeshOfLevel, School, "School")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NavMeshOfLevel, Prison, "Prison")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StoredNavMeshOfLevel, Mansion, "Mansion")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StoredNavMeshOfLevel, Prison, "Prison")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
