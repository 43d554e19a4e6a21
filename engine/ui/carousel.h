#pragma once
// Carousel: a list of many items shown through a few recycled cells, scrolled by dragging.
//
// The carousel knows only how many items there are and where the scroll stands (`position`,
// in items: 2.0 centres item 2). Its cells are the CarouselCell components found under `content`
// (this object when not set) when it starts. Each frame every item near the view gets a cell:
// the cell is shown, told which item it shows (updateContent, only when that changes or on
// refresh) and where it sits (updatePosition: 0 at the view's start, 0.5 in the middle, 1 at
// its end; items are `cellInterval` apart). Cells left over are hidden.
//
// The game's list views derive from Carousel and override updateCellContent to hand each cell
// its record; the game's cells derive from CarouselCell. Dragging scrolls, letting go snaps to
// the nearest item, a click on a cell scrolls to its item, and onSelectionChanged (int) runs when
// the item in the middle changes. Animation runs on real time.
#include <functional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_methods.h"

namespace engine {

class CarouselCell : public Component {
 public:
  // The item shown, or -1.
  int itemIndex() const { return item_; }
  virtual void updateContent(int /*itemIndex*/) {}
  virtual void updatePosition(float /*position*/) {}

 private:
  friend class Carousel;
  int item_ = -1;
};

class Carousel : public Component, public UiPointerHandler, public UiDragHandler {
 public:
  int itemCount() const { return itemCount_; }
  // Changes the number of items (negative counts as 0); the position is kept within them.
  void setItemCount(int count);
  float position() const { return position_; }
  // Jumps to a position (clamped to the items).
  void setPosition(float itemPosition);
  // Eases to an item.
  void scrollTo(int itemIndex);
  // The item nearest the middle, or -1 when there are none.
  int selectedIndex() const;
  // Hands every shown cell its content again (after the data changed).
  void refresh();

  UiEvent onSelectionChanged;  // int
  // Code that follows the scroll position (in items) each time it changes.
  int addPositionListener(std::function<void(float)> listener);
  void removePositionListener(int id);

  const std::vector<Ref<CarouselCell>>& cells() const { return cells_; }

  void fields(Fields& f) override;
  void onStart() override;
  void onUpdate() override;
  void onUiClick(const UiPointerEvent& e) override;
  void onUiBeginDrag(const UiPointerEvent&) override { dragging_ = true; }
  void onUiDrag(const UiPointerEvent& e) override;
  void onUiEndDrag(const UiPointerEvent&) override;

 protected:
  // Gives a cell its item's content; the default calls cell.updateContent(itemIndex).
  virtual void updateCellContent(CarouselCell& cell, int itemIndex) { cell.updateContent(itemIndex); }

 private:
  void layoutCells(bool forceContent);
  void positionChanged();
  float clampPosition(float p) const;

  Ref<RectTransform> content_;
  bool horizontal_ = true;
  float cellInterval_ = 0.2f;  // view share between neighbouring items
  float snapSpeed_ = 10;
  int itemCount_ = 0;
  float position_ = 0;
  float target_ = 0;
  bool dragging_ = false;
  bool contentDirty_ = true;
  int selected_ = -1;
  std::vector<Ref<CarouselCell>> cells_;
  std::vector<std::pair<int, std::function<void(float)>>> positionListeners_;
  int nextListener_ = 1;
};

}  // namespace engine
