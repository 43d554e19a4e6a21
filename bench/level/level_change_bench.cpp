// The change of scene at the end of the Mansion, headless:
//   BM_MansionEscapeFrame  the frame in which the bot's escape leaves the level, as `horror
//                          --headless --autoplay --scene Mansion --difficulty Casual --seed 1`
//                          plays it: the Mansion torn down and the next scene ("Outro") loaded at
//                          the frame's end, the old scene's memory given back. Each iteration
//                          plays the run afresh (about 31 game seconds) and times that frame alone.
//   BM_MansionTeardown     the Mansion's teardown alone: the level loaded and played for two
//                          seconds, then the frame that replaces it with a scene of nothing.
//   BM_OutroLoad           the next scene's load alone: the frame that replaces a scene of
//                          nothing with "Outro".
// Reported as the median of several runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/autoplay.h"
#include "app/game_setup.h"
#include "core/game_state.h"
#include "core/utils.h"
#include "engine/input/input.h"
#include "engine/platform/persistence.h"
#include "engine/platform/preferences.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/localisation.h"
#include "level/scene_loads.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kNothing = "Nothing";  // a scene without objects, made in code

void quietLogAndTerms() {
  engine::log::init();  // before the level: the runtime would set up the log again, chatty
  spdlog::set_level(spdlog::level::warn);
  auto terms = std::make_shared<engine::LocalLocalisation>();
  terms->load(std::string(HORROR_CONTENT_DIR) + "/terms/terms.csv");
  engine::Localisation::install(terms);
}

// A fresh install and a fresh game, as a run in a new data folder with the given seed: what an
// earlier iteration stored or left in the game's state would change the play.
struct Game {
  engine::Runtime runtime;
  engine::SceneManager scenes{runtime};
  engine::Input* input = nullptr;

  explicit Game(std::uint64_t seed) : runtime(options(seed)) {
    game::GameState::ResetToProcessStart();
    app::registerEverything(scenes);
    scenes.registerScene(kNothing, [](engine::Runtime&) {});
    input = &engine::Input::of(runtime);  // the input the game reads
    runtime.random().reseed(seed);
    Diderivud::Utils::rng.reseed(seed);
  }
  static engine::RuntimeOptions options(std::uint64_t seed) {
    engine::plainPrefs().deleteAll();
    engine::obscuredPrefs().deleteAll();
    engine::RuntimeOptions o;
    o.seed = seed;
    return o;
  }
  bool load(const char* scene) {
    game::PlayLevelOfScene(scenes.resolve(scene));
    return scenes.loadSceneNow(scene);
  }
  // The wall time of one frame in which `scene` replaces the one that stands.
  double changeTo(const char* scene) {
    scenes.loadScene(scene);
    const Clock::time_point start = Clock::now();
    runtime.step();
    return std::chrono::duration<double>(Clock::now() - start).count();
  }
};

void BM_MansionEscapeFrame(benchmark::State& state) {
  quietLogAndTerms();
  constexpr int kFrameLimit = 60 * 60;  // the run escapes after about 31 game seconds
  for (auto _ : state) {
    Game g(1);
    game::GameState::currentDifficulty = game::Difficulty::Casual;
    if (!g.load("Mansion")) {
      state.SkipWithError("the Mansion did not load");
      return;
    }
    app::AutoplayBot bot(g.runtime, *g.input);
    double last = 0;
    for (int n = 0; n < kFrameLimit && g.scenes.activeScene() == "Mansion"; ++n) {
      bot.beforeFrame();
      const Clock::time_point start = Clock::now();
      g.runtime.step();
      last = std::chrono::duration<double>(Clock::now() - start).count();
    }
    if (g.scenes.activeScene() == "Mansion") {
      state.SkipWithError("the bot did not leave the Mansion");
      return;
    }
    state.SetIterationTime(last);
  }
}
BENCHMARK(BM_MansionEscapeFrame)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_MansionTeardown(benchmark::State& state) {
  quietLogAndTerms();
  for (auto _ : state) {
    Game g(1);
    game::GameState::currentDifficulty = game::Difficulty::Casual;
    if (!g.load("Mansion")) {
      state.SkipWithError("the Mansion did not load");
      return;
    }
    g.runtime.stepSeconds(2);  // the first settling done, routines waiting, as in play
    state.SetIterationTime(g.changeTo(kNothing));
  }
}
BENCHMARK(BM_MansionTeardown)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_OutroLoad(benchmark::State& state) {
  quietLogAndTerms();
  Game g(1);
  if (!g.load(kNothing)) {
    state.SkipWithError("the empty scene did not load");
    return;
  }
  for (auto _ : state) {
    state.SetIterationTime(g.changeTo("Outro"));
    g.changeTo(kNothing);  // not timed: the clock is the bench's own
  }
}
BENCHMARK(BM_OutroLoad)->Unit(benchmark::kMicrosecond)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
