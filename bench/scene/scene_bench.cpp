// Frame dispatch and routine costs of the scene core.
#include <benchmark/benchmark.h>

#include "engine/scene/scene.h"

using namespace engine;

namespace {

class Ticker : public Component {
 public:
  int ticks = 0;
  void onUpdate() override { ++ticks; }
};

class Idle : public Component {};

class Looper : public Component {
 public:
  Routine loop() {
    for (;;) co_await wait::nextFrame();
  }
  Routine once() { co_await wait::nextFrame(); }
  // Sleeps in turns of `seconds`, for good.
  Routine dozer(double seconds) {
    for (;;) co_await wait::seconds(seconds);
  }
};

}  // namespace

// One frame with 10,000 components that have an update hook (budget: 50 us).
static void BM_UpdateDispatch10k(benchmark::State& state) {
  Runtime rt;
  for (int i = 0; i < 10000; ++i) rt.createObject("T")->addComponent<Ticker>();
  rt.step();
  for (auto _ : state) rt.step();
  state.counters["components"] = 10000;
}
BENCHMARK(BM_UpdateDispatch10k)->Unit(benchmark::kMicrosecond);

// The same with 100,000: the cost per component should stay that of 10,000 (budget: 500 us).
static void BM_UpdateDispatch100k(benchmark::State& state) {
  Runtime rt;
  for (int i = 0; i < 100000; ++i) rt.createObject("T")->addComponent<Ticker>();
  rt.step();
  for (auto _ : state) rt.step();
  state.counters["components"] = 100000;
}
BENCHMARK(BM_UpdateDispatch100k)->Unit(benchmark::kMicrosecond);

// The same frame with 10,000 components that have no update hook: they cost nothing per frame.
static void BM_IdleComponents10k(benchmark::State& state) {
  Runtime rt;
  for (int i = 0; i < 10000; ++i) rt.createObject("I")->addComponent<Idle>();
  rt.step();
  for (auto _ : state) rt.step();
}
BENCHMARK(BM_IdleComponents10k)->Unit(benchmark::kMicrosecond);

// One frame with 1,000 updating components among 9,000 on inactive objects, as in a level whose
// rooms and menus mostly sleep: the sleeping ones should cost nothing, not a visit each.
static void BM_UpdateDispatchAmongSleepers10k(benchmark::State& state) {
  Runtime rt;
  Object* asleep = rt.createObject("Asleep", nullptr, false);
  for (int i = 0; i < 10000; ++i) rt.createObject("T", i % 10 ? asleep : nullptr)->addComponent<Ticker>();
  rt.step();
  for (auto _ : state) rt.step();
  state.counters["updating"] = 1000;
}
BENCHMARK(BM_UpdateDispatchAmongSleepers10k)->Unit(benchmark::kMicrosecond);

// Resuming one routine waiting on the next frame (budget: 30 ns). Measured as whole frames with
// 10,000 such routines; the per-item rate is per routine (the frame's own cost is a few hundred ns).
static void BM_ResumeNextFrame(benchmark::State& state) {
  Runtime rt;
  auto* host = rt.createObject("L")->addComponent<Looper>();
  constexpr int kRoutines = 10000;
  for (int i = 0; i < kRoutines; ++i) host->startRoutine(host->loop());
  rt.step();
  for (auto _ : state) rt.step();
  state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BM_ResumeNextFrame)->Unit(benchmark::kMicrosecond);

// Starting and finishing a routine with one wait (budget: 300 ns).
static void BM_StartAndFinishOneWait(benchmark::State& state) {
  Runtime rt;
  auto* host = rt.createObject("L")->addComponent<Looper>();
  constexpr int kBatch = 1000;
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) host->startRoutine(host->once());
    rt.step();
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_StartAndFinishOneWait)->Unit(benchmark::kMicrosecond);

// A frame while 1,000 routines sleep on time waits, a few of them ending each frame (a level's
// patrols, sound loops and timers): the frame's cost per sleeper.
static void BM_FrameAmongSleepingRoutines(benchmark::State& state) {
  Runtime rt;
  auto* host = rt.createObject("L")->addComponent<Looper>();
  constexpr int kRoutines = 1000;
  for (int i = 0; i < kRoutines; ++i) host->startRoutine(host->dozer(5.0 + 0.01 * i));
  rt.step();
  for (auto _ : state) rt.step();
  state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BM_FrameAmongSleepingRoutines)->Unit(benchmark::kMicrosecond);

// A player's rig moved four times a frame (the controller, the camera's bob, the shake, a
// turn), with 25 character models of 20 bones each hanging under it that nobody reads, and the
// camera read after each move, as the level's scripts do.
static void BM_MoveARigFourTimesAFrame(benchmark::State& state) {
  Runtime rt;
  Object* rig = rt.createObject("Rig");
  Transform& camera = rt.createObject("Camera", rig)->transform();
  for (int m = 0; m < 25; ++m) {
    Object* parent = rt.createObject("Model", rig);
    for (int b = 0; b < 20; ++b) parent = rt.createObject("Bone", parent);
  }
  float x = 0;
  for (auto _ : state) {
    for (int i = 0; i < 4; ++i) {
      rig->transform().setLocalPosition({x += 0.01f, 0, 0});
      benchmark::DoNotOptimize(camera.position());
    }
  }
  state.counters["transforms"] = 2 + 25 * 21;
}
BENCHMARK(BM_MoveARigFourTimesAFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
