// The assets a level start loads, by kind: every file of content/models, materials, textures
// (pictures and described textures), audio and lightprobes, loaded by name into a fresh registry
// set up as the game sets up its own (so a model's materials, a material's textures and shaders
// load with it, once). Each iteration starts from an empty registry; counters: assets per run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/register_audio.h"
#include "engine/data/asset.h"
#include "engine/data/mesh.h"
#include "engine/render/registration.h"
#include "engine/window/picture_textures.h"

namespace {

const std::filesystem::path kContent = HORROR_CONTENT_DIR;

void setUp(engine::AssetRegistry& assets) {
  engine::registerBuiltinMeshes(assets);
  engine::registerRenderAssets(assets, kContent);
  engine::registerPictureTextures(assets, kContent);
  engine::registerAudioAssets(assets, kContent);
}

// The asset names in content/FOLDER: the stems of its files ending in one of `extensions`.
std::vector<std::string> names(const char* folder, std::vector<std::string> extensions) {
  std::vector<std::string> out;
  for (const auto& entry : std::filesystem::directory_iterator(kContent / folder))
    for (const auto& ext : extensions)
      if (entry.path().extension() == ext) out.push_back(entry.path().stem().string());
  return out;
}

void loadAll(benchmark::State& state, const char* kind, const char* folder, std::vector<std::string> extensions) {
  const std::vector<std::string> all = names(folder, std::move(extensions));
  for (auto _ : state) {
    state.PauseTiming();
    auto assets = std::make_unique<engine::AssetRegistry>();
    setUp(*assets);
    state.ResumeTiming();
    for (const auto& name : all) {
      std::string error;
      if (!assets->find(kind, name, error)) {
        state.SkipWithError((name + ": " + error).c_str());
        return;
      }
    }
    state.PauseTiming();
    assets.reset();  // freeing is not loading
    state.ResumeTiming();
  }
  state.counters["assets"] = static_cast<double>(all.size());
}

void models(benchmark::State& state) { loadAll(state, "mesh", "models", {".json"}); }
void materials(benchmark::State& state) { loadAll(state, "material", "materials", {".json"}); }
void textures(benchmark::State& state) { loadAll(state, "texture", "textures", {".json", ".png"}); }
void audioClips(benchmark::State& state) { loadAll(state, "audio", "audio", {".wav"}); }
void lightProbes(benchmark::State& state) { loadAll(state, "lightprobes", "lightprobes", {".json"}); }

BENCHMARK(models)->Unit(benchmark::kMillisecond);
BENCHMARK(materials)->Unit(benchmark::kMillisecond);
BENCHMARK(textures)->Unit(benchmark::kMillisecond);
BENCHMARK(audioClips)->Unit(benchmark::kMillisecond);
BENCHMARK(lightProbes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
