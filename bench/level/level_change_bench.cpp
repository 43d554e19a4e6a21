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
//   BM_MansionFirstFrames  the level's first 150 frames (2.5 game s) after its load, as `horror
//                          --headless --autoplay --scene Mansion --difficulty Casual --seed S`
//                          plays them (S the argument): the bot and the frames, with the props'
//                          first steps of physics and the player's first moves. Each iteration
//                          loads the level afresh (not timed). "first_us" is frame 1 alone, and
//                          "later_us" the 150 frames from frame 601 on, for scale.
// Reported as the median of several runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/autoplay.h"
#include "app/game_setup.h"
#include "core/game_state.h"
#include "core/utils.h"
#include "engine/input/input.h"
#include "engine/platform/http.h"
#include "engine/platform/persistence.h"
#include "engine/platform/preferences.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/cloud_database.h"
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

void BM_MansionFirstFrames(benchmark::State& state) {
  quietLogAndTerms();
  constexpr int kFrames = 150, kLaterFrom = 600;
  double firstFrame = 0, later = 0;
  for (auto _ : state) {
    Game g(static_cast<std::uint64_t>(state.range(0)));
    // The stores, the web and the database are polled and written in a run's frames too.
    engine::attachPreferences(g.runtime);
    engine::attachHttp(g.runtime);
    engine::attachDatabase(g.runtime);
    game::GameState::currentDifficulty = game::Difficulty::Casual;
    if (!g.load("Mansion")) {
      state.SkipWithError("the Mansion did not load");
      return;
    }
    app::AutoplayBot bot(g.runtime, *g.input);
    auto frames = [&](int n) {
      const Clock::time_point start = Clock::now();
      for (int i = 0; i < n; ++i) {
        bot.beforeFrame();
        g.runtime.step();
      }
      return std::chrono::duration<double>(Clock::now() - start).count();
    };
    const double first = frames(1);
    state.SetIterationTime(first + frames(kFrames - 1));
    firstFrame += first;
    frames(kLaterFrom - kFrames);
    later += frames(kFrames);
    if (g.scenes.activeScene() != "Mansion") {
      state.SkipWithError("the run left the level before the frames were up");
      return;
    }
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["first_us"] = firstFrame / n * 1e6;
  state.counters["later_us"] = later / n * 1e6;
}
BENCHMARK(BM_MansionFirstFrames)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
