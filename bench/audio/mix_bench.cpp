// The end-of-frame mix: how long a frame's audio takes for a number of 3D voices.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"

namespace {

void mixVoices(benchmark::State& state) {
  engine::Runtime runtime;
  runtime.createObject("Ears")->addComponent<engine::AudioListener>();
  auto clip = engine::AudioClip::tone(2.0, 440);
  for (int i = 0; i < state.range(0); ++i) {
    engine::Object* o = runtime.createObject("Speaker");
    o->transform().setPosition({static_cast<float>(i % 7), 0, static_cast<float>(i / 7)});
    auto* s = o->addComponent<engine::AudioSource>();
    s->setClip(clip);
    s->setLoop(true);
    s->setSpatialBlend(1);
    s->setMaxDistance(50);
    s->play();
  }
  engine::AudioWorld& world = *engine::AudioWorld::find(runtime);
  const std::size_t frames = engine::AudioOutput::kRate / 60;
  std::vector<float> out(frames * 2);
  for (auto _ : state) {
    runtime.step();  // advances the voices; the mix below renders that frame's stretch
    std::fill(out.begin(), out.end(), 0.0f);
    world.mix(out.data(), frames);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(mixVoices)->Arg(1)->Arg(16)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
