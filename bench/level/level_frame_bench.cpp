// Headless frames of the Mansion, measured over many frames:
//   BM_MansionFrameWalking  one whole frame (input, physics, the level's components, navigation,
//                           the HUD) while the player holds the joystick forward and turns around
//                           every two seconds, so it keeps walking (and bumping into walls).
//   BM_MansionNavigation    the Navigation phase alone (the monster's and the rats' agents) in the
//                           first minute of the bot's Normal run of seed 1, per frame; "frame_us"
//                           is the whole frame with the bot, for scale.
//   BM_MansionFrameWithBot  the whole frame with the autoplay bot driving, as `horror --headless
//                           --autoplay --scene Mansion --difficulty Normal --seed 1` plays it: the
//                           bot reads the level and moves its fingers, then the frame runs. Each
//                           repetition loads the level afresh and plays the same first 100 game
//                           seconds (the run escapes after about 127): bags, doors, the monster.
//                           "bot_us" is the bot's own share of a frame.
//   BM_MansionPhysics       the physics fixed steps alone, as BM_MansionNavigation times its phase.
//   BM_MansionUpdatePass    the update pass and the routines resumed after it, in the minute that
//                           BM_MansionNavigation plays: the level's own scripts, with the
//                           player's controller and the HUD's buttons (engine components) among
//                           them; "frame_us" as there.
// Reported as the median of several runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>

#include "app/autoplay.h"
#include "app/game_setup.h"
#include "core/game_state.h"
#include "core/utils.h"
#include "level/scene_loads.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/persistence.h"
#include "engine/platform/preferences.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/localisation.h"

namespace {

void quietLogAndTerms() {
  engine::log::init();  // before the level: the runtime would set up the log again, chatty
  spdlog::set_level(spdlog::level::warn);
  auto terms = std::make_shared<engine::LocalLocalisation>();
  terms->load(std::string(HORROR_CONTENT_DIR) + "/terms/terms.csv");
  engine::Localisation::install(terms);
}

void BM_MansionFrameWalking(benchmark::State& state) {
  quietLogAndTerms();
  engine::Runtime runtime;
  engine::SceneManager scenes(runtime);
  app::registerEverything(scenes);
  engine::Input& input = engine::Input::of(runtime);  // the input the game reads
  game::GameState::currentDifficulty = game::Difficulty::Normal;
  if (!scenes.loadSceneNow("Mansion")) {
    state.SkipWithError("the Mansion did not load");
    return;
  }
  engine::Object* player = runtime.findWithTag("Player");
  runtime.stepSeconds(1.5);  // past the level's first second
  input.setAxis("Vertical", 1);
  long long frame = 0;
  double walked = 0;  // metres, to show the player did walk
  engine::Vec3 last = player ? player->transform().position() : engine::Vec3{};
  for (auto _ : state) {
    if (++frame % 120 == 0 && player) player->transform().rotate({0, 180, 0});
    runtime.step();
    if (player) {
      const engine::Vec3 now = player->transform().position();
      walked += (now - last).length();
      last = now;
    }
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["walked_m"] = walked;
}
BENCHMARK(BM_MansionFrameWalking)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

constexpr int kBotFrames = 6000;  // 100 game seconds at 60 frames a second

void BM_MansionFrameWithBot(benchmark::State& state) {
  quietLogAndTerms();
  // A fresh install every repetition, as a run in a new data folder: what the last one stored
  // (the sprint offer taken, the journal seen) would change the play.
  engine::plainPrefs().deleteAll();
  engine::obscuredPrefs().deleteAll();
  constexpr std::uint64_t kSeed = 1;
  engine::RuntimeOptions options;
  options.seed = kSeed;
  engine::Runtime runtime(options);
  engine::SceneManager scenes(runtime);
  app::registerEverything(scenes);
  engine::Input& input = engine::Input::of(runtime);  // the input the game reads
  // As the command line sets a level run up: the level of the scene, the difficulty, the seeds.
  game::PlayLevelOfScene(scenes.resolve("Mansion"));
  game::GameState::currentDifficulty = game::Difficulty::Normal;
  runtime.random().reseed(kSeed);
  Diderivud::Utils::rng.reseed(kSeed);
  if (!scenes.loadSceneNow("Mansion")) {
    state.SkipWithError("the Mansion did not load");
    return;
  }
  app::AutoplayBot bot(runtime, input);
  // The bot's own share is timed apart too ("bot_us": microseconds a frame in the bot).
  std::chrono::steady_clock::duration inBot{};
  for (auto _ : state) {
    const auto botStart = std::chrono::steady_clock::now();
    bot.beforeFrame();
    inBot += std::chrono::steady_clock::now() - botStart;
    runtime.step();
  }
  if (scenes.activeScene() != "Mansion") state.SkipWithError("the run left the level before the frames were up");
  state.SetItemsProcessed(state.iterations());
  state.counters["bags"] = game::GameState::collectedBags;
  state.counters["bot_us"] = std::chrono::duration<double, std::micro>(inBot).count() / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MansionFrameWithBot)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kBotFrames)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Plays the bot's first minute of the Mansion (Normal, seed 1) once per iteration, timing one
// stretch of every frame: the hooks start and stop the stretch's clock from phase hooks, added
// where the stretch needs them (phase hooks run in the order they were added). The iteration's
// time is the stretch's time per frame; `share` names the counter of its part of the whole frame.
using Clock = std::chrono::steady_clock;

struct Stretch {
  Clock::time_point start;
  double seconds = 0;
  void begin() { start = Clock::now(); }
  void end() { seconds += std::chrono::duration<double>(Clock::now() - start).count(); }
};

struct StretchHooks {
  std::function<void(engine::Runtime&, Stretch&)> beforeGame;   // the runtime made, nothing else
  std::function<void(engine::Runtime&, Stretch&)> afterSystems;  // the game's systems registered
  std::function<void(engine::Runtime&, Stretch&)> afterLoad;     // the Mansion loaded
};

void measureWithBot(benchmark::State& state, const char* share, const StretchHooks& hooks) {
  constexpr int kFrames = 3600;  // the first minute of play
  quietLogAndTerms();
  double stretchSeconds = 0, frameSeconds = 0;
  long long frames = 0;
  for (auto _ : state) {
    engine::plainPrefs().deleteAll();  // a fresh install each time, as BM_MansionFrameWithBot
    engine::obscuredPrefs().deleteAll();
    engine::Runtime runtime;
    Stretch stretch;
    if (hooks.beforeGame) hooks.beforeGame(runtime, stretch);
    engine::SceneManager scenes(runtime);
    app::registerEverything(scenes);
    if (hooks.afterSystems) hooks.afterSystems(runtime, stretch);
    engine::Input& input = engine::Input::of(runtime);  // the input the game reads
    game::GameState::currentDifficulty = game::Difficulty::Normal;
    runtime.random().reseed(1);
    Diderivud::Utils::rng.reseed(1);
    if (!scenes.loadSceneNow("Mansion")) {
      state.SkipWithError("the Mansion did not load");
      return;
    }
    if (hooks.afterLoad) hooks.afterLoad(runtime, stretch);
    app::AutoplayBot bot(runtime, input);
    const Clock::time_point start = Clock::now();
    int n = 0;
    for (; n < kFrames && scenes.activeScene() == "Mansion"; ++n) {
      bot.beforeFrame();
      runtime.step();
    }
    const double whole = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(n ? stretch.seconds / n : 0);
    stretchSeconds += stretch.seconds;
    frameSeconds += whole;
    frames += n;
  }
  state.counters["frame_us"] = frames ? frameSeconds / static_cast<double>(frames) * 1e6 : 0;
  state.counters[share] = frameSeconds > 0 ? stretchSeconds / frameSeconds : 0;
}

// One phase whole: its clock starts before the hooks of the systems made after the runtime (the
// world `makeWorld` makes, the ones the game registers) and stops after them.
void measurePhaseWithBot(benchmark::State& state, engine::Phase phase, const char* share,
                         const std::function<void(engine::Runtime&)>& makeWorld) {
  StretchHooks hooks;
  hooks.beforeGame = [&](engine::Runtime& runtime, Stretch& stretch) {
    runtime.addPhaseHook(phase, [&stretch] { stretch.begin(); });
    makeWorld(runtime);
  };
  hooks.afterSystems = [&](engine::Runtime& runtime, Stretch& stretch) {
    runtime.addPhaseHook(phase, [&stretch] { stretch.end(); });
  };
  measureWithBot(state, share, hooks);
}

void BM_MansionNavigation(benchmark::State& state) {
  measurePhaseWithBot(state, engine::Phase::Navigation, "nav_share", [](engine::Runtime&) {});
}
BENCHMARK(BM_MansionNavigation)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The physics fixed steps (poses and shapes taken, Bullet's step, trigger and collision hooks),
// per frame: a frame of 1/60 s holds 0.83 steps of 0.02 s on average.
void BM_MansionPhysics(benchmark::State& state) {
  measurePhaseWithBot(state, engine::Phase::FixedStep, "physics_share",
                      [](engine::Runtime& runtime) { engine::PhysicsWorld::of(runtime); });
}
BENCHMARK(BM_MansionPhysics)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_MansionUpdatePass(benchmark::State& state) {
  // The clock starts when the input and the fixed steps (physics) are done, each after the
  // game's own hooks for them, and stops as the Navigation phase begins (that hook is added
  // before the navigation world's): what lies between is the update pass and the routines.
  StretchHooks hooks;
  hooks.beforeGame = [](engine::Runtime& runtime, Stretch& stretch) {
    runtime.addPhaseHook(engine::Phase::Navigation, [&stretch] { stretch.end(); });
  };
  hooks.afterLoad = [](engine::Runtime& runtime, Stretch& stretch) {
    runtime.addPhaseHook(engine::Phase::Input, [&stretch] { stretch.begin(); });
    runtime.addPhaseHook(engine::Phase::FixedStep, [&stretch] { stretch.begin(); });
  };
  measureWithBot(state, "pass_share", hooks);
}
BENCHMARK(BM_MansionUpdatePass)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
