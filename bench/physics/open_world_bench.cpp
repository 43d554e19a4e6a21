// One headless frame of the open-world town with 20 traffic cars on its roads: everything a frame
// costs (input, physics with the parked cars on their wheels, the traffic, the game's open-world
// pieces, the cameras and the HUD), measured over many frames. The walker stands by the car park.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/game_setup.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/localisation.h"
#include "engine/vehicle/traffic.h"

namespace {

constexpr int kTrafficCars = 20;

void BM_OpenWorldFrameWithTraffic(benchmark::State& state) {
  spdlog::set_level(spdlog::level::warn);
  auto terms = std::make_shared<engine::LocalLocalisation>();
  terms->load(std::string(HORROR_CONTENT_DIR) + "/terms/terms.csv");
  engine::Localisation::install(terms);
  engine::Runtime runtime;
  engine::SceneManager scenes(runtime);
  app::registerEverything(scenes);
  if (!scenes.loadSceneNow("OpenW")) {
    state.SkipWithError("the open world did not load");
    return;
  }
  auto* traffic = runtime.findObjectOfType<engine::TrafficManager>();
  if (!traffic) {
    state.SkipWithError("the open world has no traffic");
    return;
  }
  traffic->maxVehicles = kTrafficCars;
  // Every road of the grid gets cars, both ways, until there are 20.
  for (std::size_t i = 0; traffic->liveVehicles < kTrafficCars; i = (i + 2) % traffic->links.size()) {
    const bool back = (traffic->liveVehicles / static_cast<int>(traffic->links.size() / 2)) % 2 == 1;
    traffic->spawnAt(traffic->links[i + (back ? 1 : 0)], traffic->links[i + (back ? 0 : 1)]);
  }
  runtime.stepSeconds(2);  // the parked cars settle on their wheels, the traffic gets going
  for (auto _ : state) runtime.step();
  state.counters["traffic"] = traffic->liveVehicles;
  state.SetItemsProcessed(state.iterations());
  engine::Localisation::install(nullptr);
}
BENCHMARK(BM_OpenWorldFrameWithTraffic)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
