#include "engine/ui/ui_tree.h"

#include <algorithm>
#include <array>

#include "engine/input/input.h"
#include "engine/input/on_screen_controls.h"
#include "engine/data/field_json.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_index.h"

namespace engine {
namespace {

struct Walk {
  Canvas* sorting;
  Canvas* root;
  const UiIndex& index;
  std::vector<const Object*> hiddenSticks;
  std::vector<UiElement>& out;
};

// The overlap of two screen rects (empty when they do not meet).
UiRect overlap(const UiRect& a, const UiRect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct Clip {
  bool on = false;
  UiRect rect;
};

// The screen rect of a mask: the box around its corners (masks are used unrotated).
bool maskRect(const RectTransform& rt, UiRect& out) {
  std::array<Vec2, 4> c;
  if (!rt.screenCorners(c)) return false;
  float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
  for (Vec2 p : c) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  out = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

void walk(Object& o, const UiRect* parentRect, GroupState groups, Clip clip, Walk& w, bool isStart) {
  if (!o.activeInHierarchy()) return;
  if (std::find(w.hiddenSticks.begin(), w.hiddenSticks.end(), &o) != w.hiddenSticks.end()) return;
  const UiNode* node = w.index.node(o);
  RectTransform* rt = node && node->rect && node->rect->isAlive() ? node->rect : nullptr;
  if (node && !isStart) {
    if (Canvas* c = node->canvas; c && c->isAlive() && (!c->enabled() || c->overrideSorting())) return;  // hidden, or walked in its own turn
    for (CanvasGroup* g : node->groups) {  // the start's own groups (and those above it) are already in `groups`
      if (!g->enabled() || !g->isAlive()) continue;
      if (g->ignoreParentGroups()) groups = {};
      groups.alpha *= g->alpha();
      groups.interactable = groups.interactable && g->interactable();
      groups.blocksRaycasts = groups.blocksRaycasts && g->blocksRaycasts();
    }
  }
  UiRect mine{};
  if (rt) mine = isStart ? rt->rect() : rt->rectWithin(parentRect, false);
  if (rt) {
    // The object's first mask that is still alive, as getComponent would find it.
    RectMask* mask = nullptr;
    for (RectMask* m : node->masks)
      if (m->isAlive()) {
        mask = m;
        break;
      }
    UiRect r;
    if (mask && mask->enabled() && maskRect(*rt, r)) clip = {true, clip.on ? overlap(clip.rect, r) : r};
  }
  if (node)
    for (Graphic* g : node->graphics)
      if (g->enabled() && g->isAlive()) w.out.push_back({g, w.sorting, w.root, mine, groups.alpha, groups.blocksRaycasts, clip.on, clip.rect});
  for (Transform* child : o.transform().children()) walk(child->object(), rt ? &mine : nullptr, groups, clip, w, false);
}

}  // namespace

namespace {
UiLayoutInputs layoutInputs(const Runtime& runtime) {
  return {runtime.structureVersion(), uiChangeCount(), fieldWriteCount(), screenSize()};
}
}  // namespace

void refreshUiLayout(const Runtime& runtime) {
  std::vector<RectTransform*> roots;
  for (Canvas* c : enabledCanvases(runtime))
    if (c->isRootCanvas())
      if (auto* rt = c->getComponent<RectTransform>()) roots.push_back(rt);
  // An overlay canvas covers the screen wherever its object's parents went.
  for (RectTransform* rt : roots) rt->refresh();
  RectTransform::adoptOutsideMoves();
  const UiIndex* index = UiIndex::find(runtime);
  if (index && index->laidOutFrom() == layoutInputs(runtime)) return;
  for (RectTransform* rt : roots) rt->refreshTree();
  if (index) index->setLaidOutFrom(layoutInputs(runtime));
}

namespace {
// collectUi into `out` (cleared first), so a caller may keep one buffer across frames.
void collectUiInto(const Runtime& runtime, std::vector<UiElement>& out) {
  out.clear();
  std::vector<Canvas*> sorting;
  for (Canvas* c : enabledCanvases(runtime))
    if (c->sortingCanvas() == c && isShownOnCanvas(c->object())) sorting.push_back(c);
  std::stable_sort(sorting.begin(), sorting.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  const UiIndex* index = UiIndex::find(runtime);
  if (!index || sorting.empty()) return;
  std::vector<const Object*> hidden;
  if (Input* input = Input::find(runtime))
    for (auto& control : input->controls())
      if (auto* stick = dynamic_cast<OnScreenJoystick*>(control.get()); stick && !stick->visible()) hidden.push_back(&stick->object());
  for (Canvas* c : sorting) {
    Walk w{c, c->rootCanvas(), *index, hidden, out};
    walk(c->object(), nullptr, groupStateOf(c->object()), Clip{}, w, true);
  }
}
}  // namespace

std::vector<UiElement> collectUi(const Runtime& runtime) {
  std::vector<UiElement> out;
  collectUiInto(runtime, out);
  return out;
}

Graphic* raycastUi(const Runtime& runtime, Vec2 point) {
  // One buffer per thread, kept between calls: a big UI would otherwise take and give back a
  // large block of memory on every hover and touch.
  thread_local std::vector<UiElement> elements;
  collectUiInto(runtime, elements);
  std::array<Vec2, 4> quad;
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (!it->blocksRaycasts || !it->graphic->raycastTarget()) continue;
    const UiRect& c = it->clip;
    if (it->clipped && !(point.x >= c.x && point.x <= c.x + c.width && point.y >= c.y && point.y <= c.y + c.height)) continue;
    if (screenQuad(it->graphic->transform(), it->rect, it->rootCanvas, quad) && quadContains(quad, point)) return it->graphic;
  }
  return nullptr;
}

}  // namespace engine
