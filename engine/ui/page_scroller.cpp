#include "engine/ui/page_scroller.h"

#include <cmath>

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tree.h"

namespace engine {
namespace {

float axisOf(Vec2 v, bool horizontal) { return horizontal ? v.x : v.y; }

}  // namespace

void PageScroller::fields(Fields& f) {
  f("content", content_);
  f("horizontal", horizontal_);
  f("startingPage", startingPage_);
  f("snapSpeed", snapSpeed_);
  f("swipeThreshold", swipeThreshold_);
  f("onPageChanged", onPageChanged.calls);
}

std::vector<RectTransform*> PageScroller::pages() const {
  std::vector<RectTransform*> out;
  RectTransform* c = content_.get();
  if (!c) return out;
  for (Transform* child : c->transform().children())
    if (child->object().activeSelf())
      if (auto* rt = child->object().getComponent<RectTransform>()) out.push_back(rt);
  return out;
}

RectTransform* PageScroller::pageAt(int index) const {
  RectTransform* c = content_.get();
  if (!c || index < 0) return nullptr;
  for (Transform* child : c->transform().children())
    if (child->object().activeSelf())
      if (auto* rt = child->object().getComponent<RectTransform>(); rt && index-- == 0) return rt;
  return nullptr;
}

int PageScroller::pageCount() const { return static_cast<int>(pages().size()); }

void PageScroller::onUiClick(const UiPointerEvent& e) {
  if (!e.hit) return;
  std::vector<RectTransform*> list = pages();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (e.hit->transform().isChildOf(list[i]->transform())) {
      goToPage(static_cast<int>(i));
      return;
    }
}

float PageScroller::offsetTo(int index) const {
  RectTransform* target = pageAt(index);
  if (!target) return 0;
  UiRect view, page;
  if (!rectTransformOf(object()).screenRect(view) || !target->screenRect(page)) return 0;
  return axisOf(view.center(), horizontal_) - axisOf(page.center(), horizontal_);
}

int PageScroller::nearestPage() const {
  int best = 0;
  float bestDistance = 1e30f;
  for (int i = 0; i < pageCount(); ++i) {
    float d = std::fabs(offsetTo(i));
    if (d < bestDistance) best = i, bestDistance = d;
  }
  return best;
}

void PageScroller::moveBy(float pixels) {
  RectTransform* c = content_.get();
  if (!c || pixels == 0) return;
  Vec2 d = horizontal_ ? Vec2{pixels, 0} : Vec2{0, pixels};
  c->setAnchoredPosition(c->anchoredPosition() + screenDeltaInParent(*c, d));
}

void PageScroller::aimAt(int index) {
  int count = pageCount();
  int clamped = count > 0 ? clamp(index, 0, count - 1) : std::max(index, 0);
  bool changed = clamped != page_;
  page_ = clamped;
  settled_ = settled_ && !changed;
  startPending_ = false;
  if (changed) onPageChanged.invoke(page_);
}

void PageScroller::goToPage(int index) { aimAt(index); }

void PageScroller::setPageImmediately(int index) {
  aimAt(index);
  moveBy(offsetTo(page_));
}

void PageScroller::setStartingPage(int index) {
  startingPage_ = std::max(index, 0);
  startPending_ = true;
  wasShown_ = false;  // shown again: the starting page applies then
}

void PageScroller::onStart() { wasShown_ = false; }

void PageScroller::onUpdate() {
  // Whether it is shown matters for the starting page, and for a snap. wasShown_ is read only
  // while the starting page waits, and whatever makes it wait clears wasShown_: a scroller at
  // rest on its page does not ask.
  bool shown = false, knowShown = false;
  if (startPending_) {
    shown = isShownOnCanvas(object()), knowShown = true;
    if (shown && !wasShown_) setPageImmediately(startingPage_);
    wasShown_ = shown;
  }
  if (dragging_) return;
  // A journal sits on its page nearly all the time: while neither its view nor the page moved
  // and the layout stands, the page is still where it was, and nothing is worked out again.
  if (stillSettled()) return;
  if (!knowShown) shown = wasShown_ = isShownOnCanvas(object());
  settled_ = false;
  float gap = offsetTo(page_);
  if (gap == 0) noteSettled();
  if (!shown || std::fabs(gap) < 0.5f) {
    moveBy(gap);
    return;
  }
  float dt = runtime().time().unscaledDelta();
  moveBy(gap * (1 - std::exp(-snapSpeed_ * dt)));
}

void PageScroller::noteSettled() {
  RectTransform* page = pageAt(page_);
  if (!page) return;
  const RectTransform* both[] = {&rectTransformOf(object()), page};
  for (const RectTransform* rt : both)
    if (const Canvas* c = rt->canvas(); c && c->renderMode() != CanvasMode::ScreenSpaceOverlay) return;
  settled_ = true;
  settledLayout_ = layoutInputs(runtime());
  settledStructure_ = runtime().structureVersion();
  settledPage_ = &page->transform();
  settledViewPose_ = transform().poseVersion();
  settledPagePose_ = settledPage_->poseVersion();
}

bool PageScroller::stillSettled() const {
  // The structure first: a page that went away changed it, and the page is not read then.
  return settled_ && settledStructure_ == runtime().structureVersion() && settledLayout_ == layoutInputs(runtime()) && settledViewPose_ == transform().poseVersion() &&
         settledPagePose_ == settledPage_->poseVersion();
}

void PageScroller::onUiBeginDrag(const UiPointerEvent&) {
  dragging_ = true;
  dragStartPage_ = currentPage();
}

void PageScroller::onUiDrag(const UiPointerEvent& e) { moveBy(axisOf(e.delta, horizontal_)); }

void PageScroller::onUiEndDrag(const UiPointerEvent& e) {
  dragging_ = false;
  int target = nearestPage();
  float dragged = axisOf(e.position - e.pressPosition, horizontal_);
  auto ps = pages();
  UiRect pageBox;
  float pageSize = 0;
  if (!ps.empty() && ps[0]->screenRect(pageBox)) pageSize = horizontal_ ? pageBox.width : pageBox.height;
  if (target == dragStartPage_ && pageSize > 0 && std::fabs(dragged) >= swipeThreshold_ * pageSize) {
    // Pages run left to right or top to bottom: dragging left or up brings the next one in.
    bool forward = horizontal_ ? dragged < 0 : dragged > 0;
    target += forward ? 1 : -1;
  }
  aimAt(target);
}

}  // namespace engine
