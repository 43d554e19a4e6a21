/*
 * Shows a long row of items through a small set of reused cells. The position is measured in
 * items, so 2.5 lies midway between items 2 and 3, and the view's middle shows that place.
 * Dragging and setPosition() change the position directly, while scrollTo() sets a target that
 * onUpdate() glides to. Each update then lays out the cells around the position, and listeners
 * hear of moves through positionChanged().
 */
#include "engine/ui/carousel.h"

#include <algorithm>
#include <cmath>

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"

namespace engine {

void Carousel::fields(Fields& f) {
  f("content", content_);
  f("horizontal", horizontal_);
  f("cellInterval", cellInterval_);
  f("snapSpeed", snapSpeed_);
  f("onSelectionChanged", onSelectionChanged.calls);
}

void Carousel::onStart() {
  Object& root = content_ ? content_->object() : object();
  for (CarouselCell* c : root.getComponentsInChildren<CarouselCell>(true)) cells_.emplace_back(c);
  // layoutCells() and dragging divide by the interval, so it must not be zero or negative.
  if (cellInterval_ <= 0.001f) cellInterval_ = 0.2f;
  layoutCells(true);
}

// Five items allow 0 to 4; an empty carousel stays at 0.
float Carousel::clampPosition(float p) const { return itemCount_ > 0 ? clamp(p, 0.0f, static_cast<float>(itemCount_ - 1)) : 0; }

void Carousel::setItemCount(int count) {
  count = std::max(count, 0);
  if (count == itemCount_) return;
  // Must be set before setPosition(), whose clamp uses the new count.
  itemCount_ = count;
  contentDirty_ = true;
  setPosition(position_);
  target_ = std::round(clampPosition(target_));
}

void Carousel::setPosition(float p) {
  float clamped = clampPosition(p);
  // The target moves along, so no earlier scroll pulls the position back; a position of 1.3 then
  // settles at 1.
  target_ = std::round(clamped);
  if (clamped != position_) {
    position_ = clamped;
    positionChanged();
  }
}

void Carousel::scrollTo(int itemIndex) { target_ = clampPosition(static_cast<float>(itemIndex)); }

int Carousel::selectedIndex() const { return itemCount_ > 0 ? static_cast<int>(std::lround(clampPosition(position_))) : -1; }

void Carousel::refresh() {
  contentDirty_ = true;
  layoutCells(true);
}

int Carousel::addPositionListener(std::function<void(float)> listener) {
  positionListeners_.emplace_back(nextListener_, std::move(listener));
  return nextListener_++;
}

void Carousel::removePositionListener(int id) {
  std::erase_if(positionListeners_, [id](const auto& l) { return l.first == id; });
}

void Carousel::positionChanged() {
  // A copy is walked, so listeners may add or remove listeners while being called; one removed
  // meanwhile is still called this time.
  auto listeners = positionListeners_;
  for (auto& [id, fn] : listeners)
    if (fn) fn(position_);
  // Read after the listeners have run, so a position they changed counts.
  int now = selectedIndex();
  if (now != selected_) {
    selected_ = now;
    if (now >= 0) onSelectionChanged.invoke(now);
  }
}

void Carousel::layoutCells(bool forceContent) {
  std::erase_if(cells_, [](const Ref<CarouselCell>& c) { return !c; });
  // Items whose place lies within one interval of the view.
  int first = static_cast<int>(std::ceil(position_ - (0.5f + cellInterval_) / cellInterval_));
  int last = static_cast<int>(std::floor(position_ + (0.5f + cellInterval_) / cellInterval_));
  first = std::max(first, 0);
  last = std::min(last, itemCount_ - 1);
  std::size_t used = 0;
  for (int item = first; item <= last && used < cells_.size(); ++item, ++used) {
    CarouselCell& cell = *cells_[used];
    if (!cell.object().activeSelf()) cell.object().setActive(true);
    // Cells are dealt out from the first item in reach, so when that item changes, the cells after
    // it change items too and need new content.
    if (forceContent || contentDirty_ || cell.item_ != item) {
      cell.item_ = item;
      updateCellContent(cell, item);
    }
    cell.updatePosition(0.5f + (static_cast<float>(item) - position_) * cellInterval_);
  }
  for (; used < cells_.size(); ++used) {
    // With -1 a spare cell ignores clicks and gets its content again when reused.
    cells_[used]->item_ = -1;
    if (cells_[used]->object().activeSelf()) cells_[used]->object().setActive(false);
  }
  contentDirty_ = false;
}

void Carousel::onUpdate() {
  if (!dragging_ && position_ != target_) {
    float dt = runtime().time().unscaledDelta();
    float gap = target_ - position_;
    // Covers a share of the gap that depends on the time passed: speed 10 over 0.1 s closes about
    // 63 percent. The last 0.001 is jumped, so the glide ends exactly on the target.
    float next = std::fabs(gap) < 0.001f ? target_ : position_ + gap * (1 - std::exp(-snapSpeed_ * dt));
    position_ = clampPosition(next);
    positionChanged();
  }
  layoutCells(false);
}

void Carousel::onUiDrag(const UiPointerEvent& e) {
  UiRect view;
  if (!rectTransformOf(object()).screenRect(view)) return;
  float viewSize = horizontal_ ? view.width : view.height;
  if (viewSize <= 0) return;
  // Items run left to right or top to bottom: dragging left or up brings later ones to the middle.
  float along = horizontal_ ? -e.delta.x : e.delta.y;
  float before = position_;
  // In a view 500 wide with interval 0.2 an item takes 100, so dragging 50 to the left moves half
  // an item on.
  position_ = clampPosition(position_ + along / (viewSize * cellInterval_));
  if (position_ != before) positionChanged();
}

void Carousel::onUiEndDrag(const UiPointerEvent&) {
  dragging_ = false;
  target_ = std::round(clampPosition(position_));
}

void Carousel::onUiClick(const UiPointerEvent& e) {
  for (auto& ref : cells_) {
    CarouselCell* c = ref.get();
    if (c && c->item_ >= 0 && e.hit && e.hit->transform().isChildOf(c->transform())) {
      scrollTo(c->item_);
      return;
    }
  }
}

}  // namespace engine
