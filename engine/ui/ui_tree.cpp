#include "engine/ui/ui_tree.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/input/on_screen_controls.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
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

void walk(Object& o, const UiRect* parentRect, GroupState groups, Walk& w, bool isStart) {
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
  if (node)
    for (Graphic* g : node->graphics)
      if (g->enabled() && g->isAlive()) w.out.push_back({g, w.sorting, w.root, mine, groups.alpha, groups.blocksRaycasts});
  for (Transform* child : o.transform().children()) walk(child->object(), rt ? &mine : nullptr, groups, w, false);
}

}  // namespace

void refreshUiLayout(const Runtime& runtime) {
  for (Canvas* c : enabledCanvases(runtime))
    if (c->isRootCanvas())
      if (auto* rt = c->getComponent<RectTransform>()) rt->refreshTree();
}

std::vector<UiElement> collectUi(const Runtime& runtime) {
  std::vector<Canvas*> sorting;
  for (Canvas* c : enabledCanvases(runtime))
    if (c->sortingCanvas() == c && isShownOnCanvas(c->object())) sorting.push_back(c);
  std::stable_sort(sorting.begin(), sorting.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  std::vector<UiElement> out;
  const UiIndex* index = UiIndex::find(runtime);
  if (!index || sorting.empty()) return out;
  std::vector<const Object*> hidden;
  if (Input* input = Input::find(runtime))
    for (auto& control : input->controls())
      if (auto* stick = dynamic_cast<OnScreenJoystick*>(control.get()); stick && !stick->visible()) hidden.push_back(&stick->object());
  for (Canvas* c : sorting) {
    Walk w{c, c->rootCanvas(), *index, hidden, out};
    walk(c->object(), nullptr, groupStateOf(c->object()), w, true);
  }
  return out;
}

Graphic* raycastUi(const Runtime& runtime, Vec2 point) {
  auto elements = collectUi(runtime);
  std::array<Vec2, 4> quad;
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (!it->blocksRaycasts || !it->graphic->raycastTarget()) continue;
    if (screenQuad(it->graphic->transform(), it->rect, it->rootCanvas, quad) && quadContains(quad, point)) return it->graphic;
  }
  return nullptr;
}

}  // namespace engine
