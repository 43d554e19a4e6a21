// Content bundle check figures: opening a bundle is done once per load (from the cache or a
// download), before anything of it is used.
//   BM_OpenBundle/N   open and check a signed bundle holding one scene of N KB (signature, every
//                     hash, the manifest)
#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform/content_bundle.h"

using namespace engine;

namespace {

void BM_OpenBundle(benchmark::State& state) {
  static const BundleKeys keys = makeBundleKeys();
  BundleSource source;
  source.name = "bench";
  source.scenes = {{"scenes/Level.json", R"({"objects": [{"name": ")" + std::string(state.range(0) * 1024, 'x') + R"("}]})"}};
  const std::string bytes = *writeBundle(source, keys.secretKey);
  for (auto _ : state) {
    auto opened = openBundle(bytes, keys.publicKey);
    benchmark::DoNotOptimize(opened);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_OpenBundle)->Arg(16)->Arg(1024);

}  // namespace
