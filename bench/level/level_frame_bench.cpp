// One headless frame of the Mansion while the player walks: everything a frame of level play
// costs (input, physics, the level's components, navigation, the HUD), measured over many frames.
// The player holds the joystick forward and turns around every two seconds, so it keeps walking
// (and bumping into walls) the whole time. Reported as the median of several runs.
//
// BM_MansionFrameWithBot is the same frame with the autoplay bot driving, as
// `horror --headless --autoplay --scene Mansion --difficulty Normal --seed 1` plays it: the bot reads
// the level and moves its fingers, then the frame runs. Each repetition loads the level afresh
// with the same seed and plays the same first 100 game seconds (the run escapes after about 127),
// so every repetition measures the same stretch of play: bags, doors, the monster, a chase or two.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/autoplay.h"
#include "app/game_setup.h"
#include "core/game_state.h"
#include "core/utils.h"
#include "level/scene_loads.h"
#include "engine/input/input.h"
#include "engine/platform/persistence.h"
#include "engine/platform/preferences.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/localisation.h"

namespace {

void installTerms() {
  engine::log::init();  // before the level: the runtime would set up the log again, chatty
  spdlog::set_level(spdlog::level::warn);
  auto terms = std::make_shared<engine::LocalLocalisation>();
  terms->load(std::string(HORROR_CONTENT_DIR) + "/terms/terms.csv");
  engine::Localisation::install(terms);
}

void BM_MansionFrameWalking(benchmark::State& state) {
  installTerms();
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

constexpr int kBotFrames = 6000;  // 100 game seconds at 60 frames a second

void BM_MansionFrameWithBot(benchmark::State& state) {
  installTerms();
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

}  // namespace

BENCHMARK_MAIN();
