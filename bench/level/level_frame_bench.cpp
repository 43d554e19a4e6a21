// One headless frame of the Mansion while the player walks: everything a frame of level play
// costs (input, physics, the level's components, navigation, the HUD), measured over many frames.
// The player holds the joystick forward and turns around every two seconds, so it keeps walking
// (and bumping into walls) the whole time. Reported as the median of several runs.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/game_setup.h"
#include "core/game_state.h"
#include "engine/input/input.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/localisation.h"

namespace {

void BM_MansionFrameWalking(benchmark::State& state) {
  engine::log::init();  // before the level: the runtime would set up the log again, chatty
  spdlog::set_level(spdlog::level::warn);
  auto terms = std::make_shared<engine::LocalLocalisation>();
  terms->load(std::string(HORROR_CONTENT_DIR) + "/terms/terms.csv");
  engine::Localisation::install(terms);
  engine::Runtime runtime;
  engine::SceneManager scenes(runtime);
  app::registerEverything(scenes);
  engine::Input input(runtime);
  game::GameState::currentDifficulty = game::Difficulty::Normal;
  if (!scenes.loadSceneNow("Mansion")) {
    state.SkipWithError("the Mansion did not load");
    return;
  }
  engine::Object* player = runtime.findWithTag("Player");
  runtime.stepSeconds(1.5);  // past the level's first second
  input.setAxis("Vertical", 1);
  long long frame = 0;
  for (auto _ : state) {
    if (++frame % 120 == 0 && player) player->transform().rotate({0, 180, 0});
    runtime.step();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MansionFrameWalking)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
