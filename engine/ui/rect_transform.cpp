/*
 * Turns anchors, pivot and sizes into local positions and rects, and those into corners on the
 * screen. Reads climb through refreshed(), which settles the parent's rect before placing the
 * child in it; changes that can alter a rect go through change() and are pushed down by
 * layoutDown(). Both ways meet in place(), which also takes over moves made by other code. Cached
 * rects and corners count only while pose, structure and layout still match.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_index.h"
#include "engine/ui/ui_tree.h"

namespace engine {

RectTransform& rectTransformOf(Object& object) {
  if (RectTransform* rt = object.getComponent<RectTransform>()) return *rt;
  return *object.addComponent<RectTransform>();
}

bool quadContains(const std::array<Vec2, 4>& q, Vec2 p) {
  // Inside when on the same side of all four edges (either winding).
  bool anyPositive = false, anyNegative = false;
  for (int i = 0; i < 4; ++i) {
    Vec2 a = q[i], b = q[(i + 1) % 4];
    // The sign tells the side. For the quad (0,0), (0,10), (10,10), (10,0), point (5,5) gives -50
    // on all four edges and is inside; (15,5) gives -150 on the first but +50 on the third, so it
    // is outside. Values within 1e-4 count for neither side, which keeps points on an edge inside.
    float side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (side > 1e-4f) anyPositive = true;
    if (side < -1e-4f) anyNegative = true;
  }
  return !(anyPositive && anyNegative);
}

void RectTransform::fields(Fields& f) {
  f("anchorMin", anchorMin_);
  f("anchorMax", anchorMax_);
  f("anchoredPosition", anchoredPosition_);
  f("sizeDelta", sizeDelta_);
  f("pivot", pivot_);
}

void RectTransform::onCreate() {
  // layoutDown() finds children through this index, and adoptOutsideMoves() learns of moves
  // through the watch, so an element needs both.
  UiIndex::of(runtime()).add(*this);
  transform().setLocalChangesWatched(true);
}

void RectTransform::onDestroy() {
  UiIndex::of(runtime()).remove(*this);
  transform().setLocalChangesWatched(false);
}

const RectTransform* RectTransform::parentRect() const {
  Transform* parent = transform().parent();
  return parent ? parent->object().getComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::referencePoint(const UiRect& p) const {
  // With a parent 200 wide from x -100, anchors 0.25 and 0.75 give -50 and 50; pivot 0.5 then puts
  // the reference at 0, pivot 0 at -50.
  Vec2 aMin{p.x + anchorMin_.x * p.width, p.y + anchorMin_.y * p.height};
  Vec2 aMax{p.x + anchorMax_.x * p.width, p.y + anchorMax_.y * p.height};
  return {aMin.x + (aMax.x - aMin.x) * pivot_.x, aMin.y + (aMax.y - aMin.y) * pivot_.y};
}

bool RectTransform::isRootCanvasRect() const {
  auto* own = getComponent<Canvas>();
  return own && own->isRootCanvas();
}

UiRect RectTransform::rectWithin(const UiRect* parent, bool rootCanvas) const {
  Vec2 size = sizeDelta_;
  Vec2 pivot = pivot_;
  if (rootCanvas) {
    auto* own = getComponent<Canvas>();
    if (own && own->renderMode() == CanvasMode::ScreenSpaceOverlay) {
      // Pixels over scale give canvas units: 1920 pixels at scale 2 are 960 units, starting at x
      // -480. The element's own sizeDelta and pivot play no part here.
      size = screenSize() / own->scaleFactor();
      pivot = {0.5f, 0.5f};
    }
  } else if (parent) {
    // Anchors 0 to 1 in a parent 200 wide with sizeDelta.x -20 give a width of 180; pivot 0.5 then
    // puts the left edge at -90.
    size.x += (anchorMax_.x - anchorMin_.x) * parent->width;
    size.y += (anchorMax_.y - anchorMin_.y) * parent->height;
  }
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

UiRect RectTransform::rect() const {
  bool root = isRootCanvasRect();
  const RectTransform* parent = root ? nullptr : parentRect();
  if (!parent) return rectWithin(nullptr, root);
  UiRect p = parent->rect();
  return rectWithin(&p, false);
}

void RectTransform::place(const UiRect& parent) const {
  Vec2 reference = referencePoint(parent);
  Vec3 local = transform().localPosition();
  // Someone else moved the Transform since the last layout: that is the new place.
  if (hasWritten_ && (local.x != written_.x || local.y != written_.y)) anchoredPosition_ = Vec2(local.x, local.y) - reference;
  Vec2 want = reference + anchoredPosition_;
  if (!hasWritten_ || want.x != local.x || want.y != local.y) transform().setLocalPosition({want.x, want.y, local.z});
  written_ = want;
  hasWritten_ = true;
}

void RectTransform::refresh() const { refreshed(); }

// One walk up the parent chain, each level handing its rect down: asking every level for its
// rect again (rect() walks up too) would cost the square of the depth.
UiRect RectTransform::refreshed() const {
  if (isRootCanvasRect()) {
    auto* own = getComponent<Canvas>();
    if (own->renderMode() == CanvasMode::ScreenSpaceOverlay) own->fitScreen();
    return rectWithin(nullptr, true);
  }
  const RectTransform* parent = parentRect();
  if (!parent) return rectWithin(nullptr, false);
  const Runtime& runtime = this->runtime();
  const UiLayoutInputs layout = layoutInputs(runtime);
  Refreshed& seen = refreshed_;
  if (seen.valid && seen.pose == transform().poseVersion() && seen.structure == runtime.structureVersion() && seen.layout == layout) return seen.rect;
  const UiRect p = parent->refreshed();
  place(p);
  const UiRect mine = rectWithin(&p, false);
  // The pose version is read after place(), which may have moved the Transform; one read earlier
  // would make this entry stale at once.
  seen = {true, transform().poseVersion(), runtime.structureVersion(), layout, mine};
  return mine;
}

void RectTransform::layoutDown(const UiRect* parent, bool rootCanvas, bool underCanvas) const {
  if (rootCanvas) {
    auto* own = getComponent<Canvas>();
    if (own->renderMode() == CanvasMode::ScreenSpaceOverlay) own->fitScreen();
  } else if (parent) {
    place(*parent);
  }
  UiRect mine = rectWithin(parent, rootCanvas);
  bool childrenUnderCanvas = underCanvas || rootCanvas;
  const UiIndex& index = UiIndex::of(runtime());
  for (Transform* child : transform().children()) {
    const UiNode* node = index.node(child->object());
    RectTransform* rt = node ? node->rect : nullptr;
    // A child without a live rect transform ends the branch: nothing under it is laid out from
    // here.
    if (!rt || !rt->isAlive()) continue;
    // Below a canvas nothing is a root canvas; below a free element a canvas may be.
    bool childRoot = !childrenUnderCanvas && rt->isRootCanvasRect();
    rt->layoutDown(childRoot ? nullptr : &mine, childRoot, childrenUnderCanvas);
  }
}

void RectTransform::adoptOutsideMoves() {
  // Kept between calls (a refresh may queue more moves, which the next call takes).
  static std::vector<Transform*> moved;
  Transform::takeWatchedChanges(moved);
  for (Transform* t : moved)
    if (RectTransform* rt = t->object().getComponent<RectTransform>(); rt && rt->isAlive()) rt->refresh();
}

Vec2 RectTransform::anchoredPosition() const {
  refresh();
  return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(Vec2 p) {
  // The anchored position moves the element inside its parent's rect and leaves its own rect as
  // it is, so every rect below it, and each child's place in its parent, stands: only the element
  // is placed, and what hangs under it follows through the Transforms. A page scroller moves a
  // journal of hundreds of elements every frame of a snap.
  if (isRootCanvasRect()) return change([&] { anchoredPosition_ = p; });  // the screen places it
  adoptOutsideMoves();
  // Settles older outside moves before p is stored. Otherwise place() below could still find the
  // Transform away from written_ and replace p with that move.
  refresh();
  anchoredPosition_ = p;
  noteRectSettingChange();
  if (const RectTransform* parent = parentRect()) place(parent->refreshed());
}

void RectTransform::refreshTree() const {
  bool root = isRootCanvasRect();
  const RectTransform* parent = root ? nullptr : parentRect();
  if (!parent) {
    layoutDown(nullptr, root, canvas() != nullptr);
    return;
  }
  const UiRect p = parent->refreshed();
  layoutDown(&p, false, canvas() != nullptr);
}

void RectTransform::setSizeWithCurrentAnchors(UiAxis axis, float size) {
  int i = static_cast<int>(axis);
  float parentSize = 0;
  if (const RectTransform* parent = parentRect()) parentSize = i == 0 ? parent->rect().width : parent->rect().height;
  float span = i == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
  // The anchors already supply span * parentSize: for size 150 between anchors 0 and 1 in a parent
  // 200 wide, sizeDelta.x becomes -50. With equal anchors the span is 0 and the delta is the size
  // itself.
  change([&] { (i == 0 ? sizeDelta_.x : sizeDelta_.y) = size - span * parentSize; });
}

void RectTransform::stretchToParent() {
  change([&] {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {};
    anchoredPosition_ = {};
  });
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
  const UiRect r = refreshed();
  const Transform& t = transform();
  return {t.transformPoint({r.x, r.y, 0}), t.transformPoint({r.x, r.y + r.height, 0}),
          t.transformPoint({r.x + r.width, r.y + r.height, 0}), t.transformPoint({r.x + r.width, r.y, 0})};
}

bool screenQuad(const Transform& t, const UiRect& r, const Canvas* root, std::array<Vec2, 4>& quad) {
  const Mat4& m = t.localToWorld();
  const Vec3 corners[4] = {m.multiplyPoint3x4({r.x, r.y, 0}), m.multiplyPoint3x4({r.x, r.y + r.height, 0}),
                           m.multiplyPoint3x4({r.x + r.width, r.y + r.height, 0}), m.multiplyPoint3x4({r.x + r.width, r.y, 0})};
  // On an overlay, world x and y already are screen pixels. Through a camera, one corner that
  // cannot be placed fails the whole quad, and earlier entries may already be written.
  bool overlay = !root || root->renderMode() == CanvasMode::ScreenSpaceOverlay;
  for (int i = 0; i < 4; ++i) {
    if (overlay) quad[i] = {corners[i].x, corners[i].y};
    else if (!root->worldToScreen(corners[i], quad[i])) return false;
  }
  return true;
}

bool cornersOnScreen(const RectTransform& rt, std::array<Vec2, 4>& quad) {
  RectTransform::ScreenCorners& seen = rt.screenCorners_;
  const Runtime& runtime = rt.runtime();
  const unsigned long long structure = runtime.structureVersion();
  if (seen.valid && seen.structure == structure && seen.layout == layoutInputs(runtime) && seen.pose == rt.transform().poseVersion()) {
    quad = seen.quad;
    return true;
  }
  // Cleared first, so a failure or a camera canvas below leaves no old corners marked valid.
  seen.valid = false;
  const UiRect rect = rt.refreshed();
  const Canvas* canvas = rt.canvas();
  if (!screenQuad(rt.transform(), rect, canvas, quad)) return false;
  // Through a camera the corners move with it: those are worked out every time.
  if (canvas && canvas->renderMode() != CanvasMode::ScreenSpaceOverlay) return true;
  seen = {true, rt.transform().poseVersion(), structure, layoutInputs(runtime), quad};
  return true;
}

namespace {
bool screenQuad(const RectTransform& rt, std::array<Vec2, 4>& quad) { return cornersOnScreen(rt, quad); }
}  // namespace

bool RectTransform::screenRect(UiRect& out) const {
  std::array<Vec2, 4> q;
  if (!screenQuad(*this, q)) return false;
  // Rotation can put any corner at an extreme, so all four are compared: a square of side 100
  // turned by 45 degrees gives a box about 141 wide.
  Vec2 lo = q[0], hi = q[0];
  for (Vec2 p : q) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  out = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  return true;
}

bool RectTransform::screenCorners(std::array<Vec2, 4>& out) const { return screenQuad(*this, out); }

bool RectTransform::containsScreenPoint(Vec2 point) const {
  std::array<Vec2, 4> q;
  // Tests the quad and not its bounding box, so the empty corners around a turned element do not
  // count.
  return screenQuad(*this, q) && quadContains(q, point);
}

Vec2 screenDeltaInParent(const RectTransform& rt, Vec2 screenDelta) {
  Transform* parent = rt.transform().parent();
  if (!parent) return screenDelta;
  // Subtracting the mapped origin cancels the parent's position and leaves its rotation and scale:
  // under an unrotated parent scaled by 2, a 10 pixel delta becomes 5 units.
  Vec3 a = parent->inverseTransformPoint({0, 0, 0});
  Vec3 b = parent->inverseTransformPoint({screenDelta.x, screenDelta.y, 0});
  return {b.x - a.x, b.y - a.y};
}

Canvas* RectTransform::canvas() const {
  Canvas* c = object().getComponentInParent<Canvas>(true);
  return c ? c->rootCanvas() : nullptr;
}

}  // namespace engine
