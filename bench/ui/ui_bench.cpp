// The UI's per-frame costs: hit-testing a point (every new touch, the mouse hover, the world
// tap's "is it over the UI" question) and the whole event-system frame, on a HUD-sized tree.
#include <benchmark/benchmark.h>

#include "engine/input/input.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tree.h"

namespace {

using namespace engine;

// `panels` panels of a 4 x 4 grid of buttons with a label each, spread over three canvases.
void buildHud(Runtime& rt, int panels) {
  for (int c = 0; c < 3; ++c) {
    Object* canvas = rt.createObject("Canvas");
    canvas->addComponent<Canvas>()->setSortingOrder(c);
    for (int p = 0; p < panels; ++p) {
      Object* panel = rt.createObject("Panel", canvas);
      panel->addComponent<RectTransform>()->setSizeDelta({400, 400});
      for (int i = 0; i < 16; ++i) {
        Object* b = rt.createObject("Button", panel);
        auto* r = b->addComponent<RectTransform>();
        r->setSizeDelta({90, 90});
        r->setAnchoredPosition({-150.0f + 100 * static_cast<float>(i % 4), -150.0f + 100 * static_cast<float>(i / 4)});
        b->addComponent<Image>();
        b->addComponent<Button>();
        Object* label = rt.createObject("Label", b);
        label->addComponent<RectTransform>()->setSizeDelta({80, 30});
        label->addComponent<Image>()->setRaycastTarget(false);
      }
    }
  }
}

void BM_RaycastUi(benchmark::State& state) {
  Runtime rt;
  buildHud(rt, static_cast<int>(state.range(0)));
  rt.step();
  for (auto _ : state) benchmark::DoNotOptimize(raycastUi(rt, {10, 10}));  // a miss walks everything
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastUi)->Arg(1)->Arg(4)->Arg(16);

// The same with the panels in a masked list (a journal, a store): what the masks clip stands
// while they keep their place.
void BM_RaycastUiUnderMask(benchmark::State& state) {
  Runtime rt;
  buildHud(rt, static_cast<int>(state.range(0)));
  for (Object* o : rt.allObjects())
    if (o->name() == "Panel") o->addComponent<RectMask>();
  rt.step();
  for (auto _ : state) benchmark::DoNotOptimize(raycastUi(rt, {10, 10}));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastUiUnderMask)->Arg(1)->Arg(4)->Arg(16);

void BM_EventSystemFrame(benchmark::State& state) {
  Runtime rt;
  Input& input = Input::of(rt);
  EventSystem::of(rt);
  buildHud(rt, static_cast<int>(state.range(0)));
  input.injectMouseMove({640, 360});
  rt.step();
  for (auto _ : state) rt.step();  // layout, hover, and each button's look
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EventSystemFrame)->Arg(1)->Arg(4)->Arg(16);

}  // namespace

BENCHMARK_MAIN();
