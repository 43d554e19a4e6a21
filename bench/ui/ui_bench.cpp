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

// A frame that brings up a small popup made by code (a photo with a caption and a close button,
// as a journal page found in the level), then the frame that takes it away again, in the HUD.
void BM_PopupMadeByCodeAndRemoved(benchmark::State& state) {
  Runtime rt;
  Input::of(rt);
  EventSystem::of(rt);
  buildHud(rt, static_cast<int>(state.range(0)));
  Object* canvas = rt.rootObjects().front();
  rt.step();
  for (auto _ : state) {
    Object* popup = rt.createObject("Popup", canvas);
    popup->addComponent<RectTransform>()->setSizeDelta({600, 400});
    popup->addComponent<Image>();
    for (const char* part : {"Photo", "Caption", "Close"}) {
      Object* o = rt.createObject(part, popup);
      o->addComponent<RectTransform>()->setSizeDelta({120, 40});
      o->addComponent<Image>();
    }
    rt.step();
    rt.destroy(popup);
    rt.step();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PopupMadeByCodeAndRemoved)->Arg(1)->Arg(4)->Arg(16);

// A frame in which one HUD element is moved by its setter (a tween on a label), the rest still.
void BM_FrameWithOneRectSet(benchmark::State& state) {
  Runtime rt;
  Input::of(rt);
  EventSystem::of(rt);
  buildHud(rt, static_cast<int>(state.range(0)));
  RectTransform* moving = rt.rootObjects().front()->transform().children().front()->object().getComponent<RectTransform>();
  rt.step();
  float x = 0;
  for (auto _ : state) {
    moving->setAnchoredPosition({x, 0});
    x = x > 100 ? 0 : x + 1;
    rt.step();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameWithOneRectSet)->Arg(1)->Arg(4)->Arg(16);

}  // namespace

BENCHMARK_MAIN();
