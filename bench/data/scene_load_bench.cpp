// Loading a generated scene file: 2,000 objects (and 500 to 8,000, to see how it grows) with three
// components each (a float and a vector, a string and an enum, a reference to the previous object),
// parented in rows of 20.
// Target: the whole load (read + parse + check + create + every create/enable/start) <= 15 ms,
// and linear in the number of objects.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include <fmt/format.h>

#include "engine/data/scene_file.h"
#include "engine/scene/scene.h"

namespace {

enum class Kind { Crate, Barrel, Lamp };
const engine::EnumNames<Kind> kKindNames{{"Crate", Kind::Crate}, {"Barrel", Kind::Barrel}, {"Lamp", Kind::Lamp}};

struct Spinner : engine::Component {
  float speed = 0;
  engine::Vec3 axis{0, 1, 0};
  void fields(engine::Fields& f) override {
    f("speed", speed);
    f("axis", axis);
  }
};
struct Label : engine::Component {
  std::string text;
  Kind kind = Kind::Crate;
  void fields(engine::Fields& f) override {
    f("text", text);
    f("kind", kind, kKindNames);
  }
};
struct Link : engine::Component {
  engine::Ref<engine::Object> target;
  void onCreate() override {}
  void fields(engine::Fields& f) override { f("target", target); }
};

std::string generate(int objects) {
  std::string text = "{\"objects\": [\n";
  for (int i = 0; i < objects; ++i) {
    bool rowStart = i % 20 == 0;
    std::string parent = rowStart ? "" : fmt::format(", \"parent\": \"#o{}\"", i - i % 20);
    std::string target = i == 0 ? "null" : fmt::format("\"#o{}\"", i - 1);
    text += fmt::format(
        "  {{\"name\": \"Prop {}\", \"id\": \"o{}\", \"tag\": \"Prop\"{}, \"transform\": {{\"position\": [{}, 0, {}], "
        "\"rotation\": [0, {}, 0]}},\n   \"components\": [{{\"type\": \"Spinner\", \"fields\": {{\"speed\": {}.5, \"axis\": [0, 1, 0]}}}}, "
        "{{\"type\": \"Label\", \"fields\": {{\"text\": \"prop number {}\", \"kind\": \"{}\"}}}}, "
        "{{\"type\": \"Link\", \"fields\": {{\"target\": {}}}}}]}}{}\n",
        i, i, parent, i % 20, i / 20, (i * 7) % 360, i % 90, i, i % 3 == 0 ? "Crate" : i % 3 == 1 ? "Barrel" : "Lamp", target,
        i + 1 < objects ? "," : "");
  }
  return text + "]}\n";
}

void registerComponents() {
  static bool done = [] {
    auto& r = engine::ComponentRegistry::global();
    r.add<Spinner>("Spinner");
    r.add<Label>("Label");
    r.add<Link>("Link");
    return true;
  }();
  (void)done;
}

std::filesystem::path sceneFile(int objects = 2000) {
  registerComponents();
  auto p = std::filesystem::temp_directory_path() / fmt::format("horror_bench_{}.json", objects);
  static std::vector<int> written;
  if (std::find(written.begin(), written.end(), objects) == written.end()) {
    std::ofstream(p) << generate(objects);
    written.push_back(objects);
  }
  return p;
}

void loadScene(benchmark::State& state, int objects) {
  auto path = sceneFile(objects);
  for (auto _ : state) {
    engine::Runtime runtime;
    std::string error;
    if (!engine::loadSceneFile(runtime, path, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(runtime.objectCount());
    state.PauseTiming();  // tearing the runtime down is not part of the load
    runtime.destroySceneObjects();
    state.ResumeTiming();
  }
  state.counters["objects"] = objects;
  state.counters["per_object"] =
      benchmark::Counter(objects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void parseDocument(benchmark::State& state, int objects) {
  auto path = sceneFile(objects);
  for (auto _ : state) {
    std::string error;
    auto doc = engine::readSceneDocument(path, error);
    benchmark::DoNotOptimize(doc.get());
  }
  state.counters["objects"] = objects;
}

// The whole load, as a scene change does it.
void BM_LoadSceneFile2000(benchmark::State& state) { loadScene(state, 2000); }
BENCHMARK(BM_LoadSceneFile2000)->Unit(benchmark::kMillisecond);

// Its parts: reading and parsing into a document; making the components and setting fields.
void BM_ParseDocument2000(benchmark::State& state) { parseDocument(state, 2000); }
BENCHMARK(BM_ParseDocument2000)->Unit(benchmark::kMillisecond);

void BM_BuildPlan2000(benchmark::State& state) {
  std::string error;
  auto doc = engine::readSceneDocument(sceneFile(), error);
  for (auto _ : state) {
    engine::ScenePlan plan(doc);
    if (!plan.build()) state.SkipWithError(plan.error().c_str());
    benchmark::DoNotOptimize(plan.done());
  }
}
BENCHMARK(BM_BuildPlan2000)->Unit(benchmark::kMillisecond);

// The same at other sizes: the cost per object (per_object) should stay flat from 500 to 8,000.
void BM_LoadSceneFile(benchmark::State& state) { loadScene(state, static_cast<int>(state.range(0))); }
BENCHMARK(BM_LoadSceneFile)->Arg(500)->Arg(1000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

void BM_ParseDocument(benchmark::State& state) { parseDocument(state, static_cast<int>(state.range(0))); }
BENCHMARK(BM_ParseDocument)->Arg(500)->Arg(1000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
