// The data folder's writes, as a level makes them: a preferences file of a few hundred bytes.
//   BM_BackgroundFileWrite  the processor time of one file written by the background writer (the
//                           caller sleeps while it waits, so the time is the writer's system
//                           calls): on a device with one free core this is what a frame loses
//                           when a write lands in it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <unistd.h>

#include "engine/platform/files.h"

using namespace engine;

namespace {

void BM_BackgroundFileWrite(benchmark::State& state) {
  char pattern[] = "/tmp/horror-writes-XXXXXX";
  const char* made = ::mkdtemp(pattern);
  if (!made) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::filesystem::path folder = made;
  {
    FileWriter writer;
    const std::string bytes(320, 'x');
    std::size_t done = 0;
    for (auto _ : state) {
      writer.write(folder / "preferences.json", bytes);
      ++done;
      while (writer.writesDone() < done) std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    writer.flush();
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_BackgroundFileWrite)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond)->Iterations(300)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
