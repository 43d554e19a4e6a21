// Start-up of the game's executable, measured from outside as a player meets it: the wall time
// from starting the process until it exits after its first frame (or after printing its help).
//   Help:     horror --help
//   Menu:     horror --headless --scene Menu --frames 1 --data-dir FRESH
//   Mansion:  horror --headless --scene Mansion --frames 1 --data-dir FRESH
// Each run gets a fresh, empty data folder (a first start: nothing stored yet) and its output goes
// to /dev/null. Headless runs never try a sound device. Run it pinned to one core, with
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

std::string game() {
  const char* other = std::getenv("HORROR_GAME");
  return other && *other ? other : HORROR_GAME;
}

// Runs the game with `args` (a fresh data folder appended when `dataDir`), returns its exit status.
int runGame(std::vector<std::string> args, bool dataDir) {
  std::filesystem::path folder;
  if (dataDir) {
    char pattern[] = "/tmp/horror-startup-XXXXXX";
    if (!mkdtemp(pattern)) return -1;
    folder = pattern;
    args.push_back("--data-dir");
    args.push_back(folder.string());
  }
  std::string program = game();
  std::vector<char*> argv{program.data()};
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int status = -1;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  if (dataDir) {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  return status;
}

void measure(benchmark::State& state, std::vector<std::string> args, bool dataDir) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    int status = runGame(args, dataDir);
    auto end = std::chrono::steady_clock::now();
    if (status != 0) {
      state.SkipWithError(("the game exited with status " + std::to_string(status)).c_str());
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
}

void help(benchmark::State& state) { measure(state, {"--help"}, false); }
void menuReady(benchmark::State& state) { measure(state, {"--headless", "--scene", "Menu", "--frames", "1"}, true); }
void mansionReady(benchmark::State& state) {
  measure(state, {"--headless", "--scene", "Mansion", "--frames", "1"}, true);
}

BENCHMARK(help)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(menuReady)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(mansionReady)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
