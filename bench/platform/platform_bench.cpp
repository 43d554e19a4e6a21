// Save-file codec and preference store figures.
//   BM_Records125_*    the best-times file: a List<float> of 125 entries (target: write + read <= 20 us)
//   BM_Pref*           one preference set, the file write being deferred (target: <= 100 ns)
//   BM_File_*          with HORROR_BENCH_SAVE_DIR set: read and write each save file in that folder
//                      (compare_mono.sh sets it to files Mono wrote, and runs Mono on the same files)
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/files.h"
#include "engine/platform/nrbf.h"
#include "engine/platform/preferences.h"

using namespace engine;

namespace {

nrbf::FloatList records() {
  nrbf::FloatList l{std::vector<float>(125, 90000.0f), 125, 0};
  for (int i = 0; i < 125; i += 7) l.items[i] = 12.5f + i;
  return l;
}

void BM_Records125_WriteRead(benchmark::State& state) {
  nrbf::Value v = records();
  for (auto _ : state) {
    std::string bytes = nrbf::encode(v);
    auto back = nrbf::decode(bytes, nrbf::Shape::FloatList);
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(BM_Records125_WriteRead);

void BM_Records125_Write(benchmark::State& state) {
  nrbf::Value v = records();
  for (auto _ : state) benchmark::DoNotOptimize(nrbf::encode(v));
}
BENCHMARK(BM_Records125_Write);

void BM_Records125_Read(benchmark::State& state) {
  std::string bytes = nrbf::encode(records());
  for (auto _ : state) benchmark::DoNotOptimize(nrbf::decode(bytes, nrbf::Shape::FloatList));
}
BENCHMARK(BM_Records125_Read);

// A store of a realistic size: the game's ~150 keys.
template <class Store>
void fill(Store& s) {
  for (int i = 0; i < 150; ++i) s.setInt("Task" + std::to_string(i), i);
}

void BM_PrefSetInt(benchmark::State& state) {
  PreferenceStore p;
  fill(p);
  int i = 0;
  for (auto _ : state) p.setInt("Task42", ++i);
}
BENCHMARK(BM_PrefSetInt);

void BM_PrefSetIntUnchanged(benchmark::State& state) {
  PreferenceStore p;
  fill(p);
  for (auto _ : state) p.setInt("Task42", 1);  // the store pass writes the same flags every frame
}
BENCHMARK(BM_PrefSetIntUnchanged);

void BM_PrefSetFloat(benchmark::State& state) {
  PreferenceStore p;
  fill(p);
  float f = 0;
  for (auto _ : state) p.setFloat("musicVolume", f += 0.25f);
}
BENCHMARK(BM_PrefSetFloat);

void BM_PrefSetString(benchmark::State& state) {
  PreferenceStore p;
  fill(p);
  const std::string values[2] = {"2026-12-25T21:05:09", "2026-12-26T21:05:09"};
  int i = 0;
  for (auto _ : state) p.setString("NEXT_VIDEO", values[++i & 1]);
}
BENCHMARK(BM_PrefSetString);

void BM_ObscuredSetInt(benchmark::State& state) {
  ObscuredStore p;
  fill(p);
  int i = 0;
  for (auto _ : state) p.setInt("COINS", ++i);
}
BENCHMARK(BM_ObscuredSetInt);

void BM_PrefGetInt(benchmark::State& state) {
  PreferenceStore p;
  fill(p);
  for (auto _ : state) benchmark::DoNotOptimize(p.getInt("Task42"));
}
BENCHMARK(BM_PrefGetInt);

// One save file of the folder: read (decode) and write (encode), as Mono's side does in memory.
void registerFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (auto& e : std::filesystem::directory_iterator(folder))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (auto& path : files) {
    std::string bytes = readFile(path).bytes;
    auto decoded = nrbf::decodeAny(bytes);
    if (!decoded) continue;
    nrbf::Value value = *decoded.value;
    nrbf::Shape shape = nrbf::shapeOf(value);
    std::string name = path.filename().string();
    benchmark::RegisterBenchmark(("BM_File_Read/" + name).c_str(), [bytes, shape](benchmark::State& s) {
      for (auto _ : s) benchmark::DoNotOptimize(nrbf::decode(bytes, shape));
    });
    benchmark::RegisterBenchmark(("BM_File_Write/" + name).c_str(), [value](benchmark::State& s) {
      for (auto _ : s) benchmark::DoNotOptimize(nrbf::encode(value));
    });
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (const char* dir = std::getenv("HORROR_BENCH_SAVE_DIR")) registerFiles(dir);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
