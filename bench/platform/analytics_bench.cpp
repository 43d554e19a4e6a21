// The line of an analytics event, as a bag taken writes it.
#include <benchmark/benchmark.h>

#include "engine/services/analytics.h"

namespace {

using namespace engine;

void BM_AnalyticsEventLine(benchmark::State& state) {
  // Built once, before the timed loop, so the figure leaves out making the map and its strings;
  // the values mix whole numbers, a float and text.
  const AnalyticsParameters parameters = {{"Collected bags", 3},
                                          {"Collected varnels", 0},
                                          {"Local time", std::string("31/12/2026 01:55:09")},
                                          {"Time since the level load", 5.233333f},
                                          {"Version", std::string("5.6.0")}};
  // DoNotOptimize keeps the otherwise unused line from being optimised away along with its work.
  for (auto _ : state) benchmark::DoNotOptimize(LocalAnalytics::eventLine("Bag collected", parameters));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AnalyticsEventLine);

}  // namespace
