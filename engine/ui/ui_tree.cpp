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
  // The enabled masks met, with the pose each was clipped at, and whether one of them is seen
  // through a camera (then its clip moves with the camera).
  std::vector<std::pair<const Transform*, unsigned long long>> masks;
  bool maskThroughCamera = false;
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
  if (auto* mask = o.getComponent<RectMask>(); mask && mask->enabled() && rt) {
    UiRect r;
    if (maskRect(*rt, r)) clip = {true, clip.on ? overlap(clip.rect, r) : r};
    w.masks.emplace_back(&rt->transform(), rt->transform().poseVersion());
    if (const Canvas* c = rt->canvas(); c && c->renderMode() != CanvasMode::ScreenSpaceOverlay) w.maskThroughCamera = true;
  }
  if (node)
    for (Graphic* g : node->graphics)
      if (g->enabled() && g->isAlive()) w.out.push_back({g, w.sorting, w.root, mine, groups.alpha, groups.blocksRaycasts, clip.on, clip.rect});
  for (Transform* child : o.transform().children()) walk(child->object(), rt ? &mine : nullptr, groups, clip, w, false);
}

}  // namespace

UiLayoutInputs layoutInputs(const Runtime& runtime) {
  (void)runtime;  // the counts are process-wide; the runtime is the one whose UI is meant
  // Only reparents of trees that hold UI elements (whose transforms the UI watches) move a rect.
  return {Transform::watchedParentChanges(), uiChangeCount(), fieldWriteCount(), screenSize()};
}

namespace {

// What the whole UI's layout follows: layoutInputs but the rect transforms' own settings, whose
// setters lay out their own subtrees, and the UI parts made (see uiRelayoutCount).
UiLayoutInputs treeLayoutInputs() {
  return {Transform::watchedParentChanges(), uiRelayoutCount(), fieldWriteCount(), screenSize()};
}

// The root canvases' rect transforms, in scene order, and where each overlay canvas was last
// fitted over the screen. Which canvases are roots changes only with the hierarchy and the UI
// parts there are; a fit stands while the canvas's pose, the screen and its scaling do.
struct RootCanvases {
  struct Root {
    RectTransform* rect;
    const Transform* transform;  // the rect's, kept beside it: the frame's check reads only this
    bool fitted = false;
    unsigned long long pose = 0;  // the pose version the fit left (world-space canvases need none)
    Vec2 screen{};
    std::uint64_t fields = 0;
  };
  std::uint64_t structure = 0, ui = 0;
  std::vector<Root> roots;
};

RootCanvases& rootCanvases(const Runtime& runtime, const UiIndex& index) {
  auto* cache = static_cast<RootCanvases*>(index.rootsCache().get());
  if (cache && cache->structure == runtime.structureVersion() && cache->ui == uiTreeChangeCount()) return *cache;
  if (!cache) {
    index.rootsCache() = std::make_shared<RootCanvases>();
    cache = static_cast<RootCanvases*>(index.rootsCache().get());
  }
  cache->roots.clear();
  for (Canvas* c : enabledCanvases(runtime))
    if (c->isRootCanvas())
      if (auto* rt = c->getComponent<RectTransform>()) cache->roots.push_back({rt, &rt->transform()});
  cache->structure = runtime.structureVersion();
  cache->ui = uiTreeChangeCount();
  return *cache;
}

// Whether the layout of the whole UI lays `rect` out: it walks down from the enabled root
// canvases through the objects' rect transforms only.
bool reachedFromARoot(const RectTransform& rect, const UiIndex& index, const RootCanvases& roots) {
  const RectTransform* at = &rect;
  for (;;) {
    const UiNode* node = index.node(at->object());
    if (!node || node->rect != at) return false;  // an object's second rect transform is never laid out
    if (const Canvas* own = at->getComponent<Canvas>(); own && own->isRootCanvas())
      return std::any_of(roots.roots.begin(), roots.roots.end(), [&](const RootCanvases::Root& r) { return r.rect == at; });
    const Transform* parent = at->transform().parent();
    const UiNode* up = parent ? index.node(parent->object()) : nullptr;
    if (!up || !up->rect || !up->rect->isAlive()) return false;
    at = up->rect;
  }
}

}  // namespace

void refreshUiLayout(const Runtime& runtime) {
  const UiIndex* index = UiIndex::find(runtime);
  if (!index) {  // no UI parts were ever made here: nothing to lay out but moves to take in
    RectTransform::adoptOutsideMoves();
    return;
  }
  RootCanvases& roots = rootCanvases(runtime, *index);
  // An overlay canvas covers the screen wherever its object's parents went. Twice a frame every
  // root's pose is read, nearly always to find it where it was: the roots lie apart in memory, so
  // all of them are asked for before the first is read.
  const Vec2 screen = screenSize();
  const std::uint64_t fields = fieldWriteCount();
  for (const RootCanvases::Root& r : roots.roots) r.transform->prefetchPoseVersion();
  for (RootCanvases::Root& r : roots.roots) {
    const Transform& t = *r.transform;
    if (r.fitted && r.pose == t.poseVersion() && r.screen == screen && r.fields == fields) continue;
    r.rect->refresh();
    r.fitted = true;
    r.pose = t.poseVersion(), r.screen = screen, r.fields = fieldWriteCount();
  }
  RectTransform::adoptOutsideMoves();
  if (index->laidOutFrom() == treeLayoutInputs()) {
    // Only new rect transforms: each subtree is laid out where the whole layout would reach it.
    if (index->hasNewRects())
      for (RectTransform* r : index->takeNewRects())
        if (reachedFromARoot(*r, *index, roots)) r->refreshTree();
    return;
  }
  (void)index->takeNewRects();
  for (const RootCanvases::Root& r : roots.roots) r.rect->refreshTree();
  index->setLaidOutFrom(treeLayoutInputs());
}

namespace {

std::vector<const Object*> hiddenSticks(const Runtime& runtime) {
  std::vector<const Object*> hidden;
  if (Input* input = Input::find(runtime))
    for (auto& control : input->controls())
      if (auto* stick = dynamic_cast<OnScreenJoystick*>(control.get()); stick && !stick->visible()) hidden.push_back(&stick->object());
  return hidden;
}

using MaskPoses = std::vector<std::pair<const Transform*, unsigned long long>>;

std::vector<UiElement> walkAll(const Runtime& runtime, const UiIndex& index, const std::vector<const Object*>& hidden, MaskPoses& masks,
                               bool& maskThroughCamera) {
  std::vector<Canvas*> sorting;
  for (Canvas* c : enabledCanvases(runtime))
    if (c->sortingCanvas() == c && isShownOnCanvas(c->object())) sorting.push_back(c);
  std::stable_sort(sorting.begin(), sorting.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  std::vector<UiElement> out;
  for (Canvas* c : sorting) {
    Walk w{c, c->rootCanvas(), index, hidden, out, {}, false};
    walk(c->object(), nullptr, groupStateOf(c->object()), Clip{}, w, true);
    masks.insert(masks.end(), w.masks.begin(), w.masks.end());
    maskThroughCamera = maskThroughCamera || w.maskThroughCamera;
  }
  return out;
}

// The last walk and everything it was worked out from. Every touch, hover and tap on the world
// asks the UI what is under a point; while nothing it reads changed, the answer of the walk
// stands (only the screen quads, which follow the transforms, are worked out per question).
// A mask clips where it stands on the screen: the walk also stands while every mask met keeps
// its pose (its corners are worked out from the layout and its pose alone), unless one is seen
// through a camera.
struct WalkCache {
  UiLayoutInputs inputs;
  std::uint64_t structure = 0;  // which objects are active, among the rest
  std::uint64_t looks = 0, enabled = 0;
  std::vector<const Object*> hidden;
  MaskPoses masks;
  std::uint64_t components = 0;  // with masks met: a mask added since would clip too
  std::vector<UiElement> elements;
};

// Read only once the structure stands, so every mask transform is still there.
bool masksStand(const WalkCache& cache, const Runtime& runtime) {
  if (cache.masks.empty()) return true;
  if (cache.components != runtime.componentsVersion()) return false;
  for (const auto& [t, pose] : cache.masks)
    if (t->poseVersion() != pose) return false;
  return true;
}

// Every shown graphic back to front: the cached walk, or a fresh one in `fresh`.
const std::vector<UiElement>& walked(const Runtime& runtime, std::vector<UiElement>& fresh) {
  const UiIndex* index = UiIndex::find(runtime);
  if (!index) return fresh;
  std::vector<const Object*> hidden = hiddenSticks(runtime);
  const UiLayoutInputs inputs = layoutInputs(runtime);
  auto* cache = static_cast<WalkCache*>(index->walkCache().get());
  if (cache && cache->inputs == inputs && cache->structure == runtime.structureVersion() && cache->looks == uiLookChangeCount() && cache->enabled == Component::enabledChanges() &&
      cache->hidden == hidden && masksStand(*cache, runtime))
    return cache->elements;
  MaskPoses masks;
  bool maskThroughCamera = false;
  fresh = walkAll(runtime, *index, hidden, masks, maskThroughCamera);
  if (maskThroughCamera) {  // such a mask's rect moves with the camera: walked afresh each time
    index->walkCache().reset();
    return fresh;
  }
  if (!cache) {
    index->walkCache() = std::make_shared<WalkCache>();
    cache = static_cast<WalkCache*>(index->walkCache().get());
  }
  *cache = {inputs, runtime.structureVersion(), uiLookChangeCount(), Component::enabledChanges(), std::move(hidden), std::move(masks), runtime.componentsVersion(), std::move(fresh)};
  return cache->elements;
}

}  // namespace

std::vector<UiElement> collectUi(const Runtime& runtime) {
  std::vector<UiElement> fresh;
  const std::vector<UiElement>& found = walked(runtime, fresh);
  if (&found == &fresh) return fresh;
  return found;
}

Graphic* raycastUi(const Runtime& runtime, Vec2 point) {
  std::vector<UiElement> fresh;
  const std::vector<UiElement>& elements = walked(runtime, fresh);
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
