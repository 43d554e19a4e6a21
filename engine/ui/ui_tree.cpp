#include "engine/ui/ui_tree.h"

#include <algorithm>

#include "engine/input/on_screen_controls.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

void walk(Object& o, Canvas& sorting, GroupState groups, std::vector<UiElement>& out, bool isStart) {
  if (!o.activeInHierarchy()) return;
  if (Canvas* c = o.getComponent<Canvas>(); c && !isStart) {
    if (!c->enabled() || c->overrideSorting()) return;  // hidden, or walked in its own turn
  }
  if (auto* stick = o.getComponent<OnScreenJoystick>(); stick && !stick->visible()) return;
  // The start's own groups (and those above it) are already in `groups`.
  for (CanvasGroup* g : isStart ? std::vector<CanvasGroup*>{} : o.getComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    if (g->ignoreParentGroups()) groups = {};
    groups.alpha *= g->alpha();
    groups.interactable = groups.interactable && g->interactable();
    groups.blocksRaycasts = groups.blocksRaycasts && g->blocksRaycasts();
  }
  for (Graphic* g : o.getComponents<Graphic>())
    if (g->enabled()) out.push_back({g, &sorting, groups.alpha, groups.blocksRaycasts});
  for (Transform* child : o.transform().children()) walk(child->object(), sorting, groups, out, false);
}

}  // namespace

void refreshUiLayout(const Runtime& runtime) {
  for (Canvas* c : runtime.findObjectsOfType<Canvas>())
    if (c->isRootCanvas())
      if (auto* rt = c->getComponent<RectTransform>()) rt->refreshTree();
}

std::vector<UiElement> collectUi(const Runtime& runtime) {
  std::vector<Canvas*> sorting;
  for (Canvas* c : runtime.findObjectsOfType<Canvas>())
    if (c->enabled() && c->sortingCanvas() == c && isShownOnCanvas(c->object())) sorting.push_back(c);
  std::stable_sort(sorting.begin(), sorting.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  std::vector<UiElement> out;
  for (Canvas* c : sorting) walk(c->object(), *c, groupStateOf(c->object()), out, true);
  return out;
}

Graphic* raycastUi(const Runtime& runtime, Vec2 point) {
  auto elements = collectUi(runtime);
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (!it->blocksRaycasts || !it->graphic->raycastTarget()) continue;
    if (it->graphic->rectTransform().containsScreenPoint(point)) return it->graphic;
  }
  return nullptr;
}

}  // namespace engine
