// Start-up of the game's executable, measured from outside as a player meets it:
//   help:          horror --help, from starting the process until it has exited.
//   menuReady:     horror --headless --scene Menu --frames 1 --data-dir FRESH
//   mansionReady:  horror --headless --scene Mansion --frames 1 --data-dir FRESH
// A headless run is ready when its first frame has run: the time is taken when the line the game
// prints after its frames (scene "NAME": 1 frames, ...) arrives on its standard output; the
// counter "exit_ms" is the time until the process has exited (the scene and engine taken down).
// Each run gets a fresh, empty data folder (a first start: nothing stored yet); its log goes to
// /dev/null. Headless runs never try a sound device. Run it pinned to one core, with
// repetitions, and read the medians:
//   taskset -c 3 build/release/bench/startup/startup_bench --benchmark_repetitions=15
//   (add --benchmark_report_aggregates_only=true for the medians alone)
// Each repetition is the mean of three runs. HORROR_GAME=/path/to/horror measures another build
// of the game the same way (before and after a change, alternating).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::string game() {
  const char* other = std::getenv("HORROR_GAME");
  return other && *other ? other : HORROR_GAME;
}

struct Run {
  int status = -1;
  double ready = 0;   // seconds until the first line on standard output (or the exit)
  double exited = 0;  // seconds until the process had exited
};

// Runs the game with `args` (a fresh data folder appended when `dataDir`).
Run runGame(std::vector<std::string> args, bool dataDir) {
  Run run;
  std::filesystem::path folder;
  if (dataDir) {
    char pattern[] = "/tmp/horror-startup-XXXXXX";
    if (!mkdtemp(pattern)) return run;
    folder = pattern;
    args.push_back("--data-dir");
    args.push_back(folder.string());
  }
  std::string program = game();
  std::vector<char*> argv{program.data()};
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  auto start = Clock::now();
  bool spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned) {
    bool lineSeen = false;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
      if (!lineSeen && std::string_view(buffer, static_cast<std::size_t>(n)).find('\n') != std::string_view::npos) {
        run.ready = std::chrono::duration<double>(Clock::now() - start).count();
        lineSeen = true;
      }
    waitpid(pid, &run.status, 0);
    run.exited = std::chrono::duration<double>(Clock::now() - start).count();
    if (!lineSeen) run.ready = run.exited;
  }
  close(out[0]);
  if (dataDir) {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  return run;
}

void measure(benchmark::State& state, std::vector<std::string> args, bool dataDir, bool untilExit) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  double exited = 0;
  for (auto _ : state) {
    Run run = runGame(args, dataDir);
    if (run.status != 0) {
      state.SkipWithError(("the game exited with status " + std::to_string(run.status)).c_str());
      return;
    }
    state.SetIterationTime(untilExit ? run.exited : run.ready);
    exited += run.exited;
  }
  state.counters["exit_ms"] = benchmark::Counter(exited * 1000, benchmark::Counter::kAvgIterations);
}

void help(benchmark::State& state) { measure(state, {"--help"}, false, true); }
void menuReady(benchmark::State& state) { measure(state, {"--headless", "--scene", "Menu", "--frames", "1"}, true, false); }
void mansionReady(benchmark::State& state) {
  measure(state, {"--headless", "--scene", "Mansion", "--frames", "1"}, true, false);
}

BENCHMARK(help)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(menuReady)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(mansionReady)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
