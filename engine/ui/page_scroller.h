#pragma once
// Page scroller: a row (or column) of pages that snaps so one page fills the view.
//
// The pages are the active children of `content`, in child order, wherever the layout put them;
// the scroller moves the content so the chosen page's centre meets the centre of its own rect.
// A drag moves the pages with the finger; letting go snaps to the page nearest the centre, or
// to the next one in the drag's direction when the drag covered `swipeThreshold` of a page.
// Snapping eases over real time (it runs while the game is paused) and is instant while the
// scroller is not shown.
//
// The starting page is shown the next time the scroller is shown (so a store can be opened on a
// chosen page); turning to a page before that wins over it (so a closed journal opens on the
// page turned to). onPageChanged runs with the page index whenever the page aimed at changes.
// A tap on a page (a neighbour showing beside the view, or anything on it that takes hits) turns
// to that page, so the names of the pages beside the chosen one are buttons too.
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_methods.h"

namespace engine {

class PageScroller : public Component, public UiDragHandler, public UiPointerHandler {
 public:
  RectTransform* content() const { return content_.get(); }
  void setContent(RectTransform* c) { content_ = c, settled_ = false; }
  int pageCount() const;
  // The page shown or being snapped to (the pending starting page before the first showing).
  int currentPage() const { return startPending_ ? startingPage_ : page_; }
  // Eases to page `index` (clamped to the pages there are).
  void goToPage(int index);
  // Jumps to page `index` at once.
  void setPageImmediately(int index);
  void nextPage() { goToPage(currentPage() + 1); }
  void previousPage() { goToPage(currentPage() - 1); }
  int startingPage() const { return startingPage_; }
  void setStartingPage(int index);

  UiEvent onPageChanged;  // int

  void fields(Fields& f) override;
  void onStart() override;
  void onUpdate() override;
  void onUiBeginDrag(const UiPointerEvent& e) override;
  void onUiDrag(const UiPointerEvent& e) override;
  void onUiEndDrag(const UiPointerEvent& e) override;
  void onUiClick(const UiPointerEvent& e) override;

 private:
  std::vector<RectTransform*> pages() const;
  // pages()[index] (null when there is no such page), without making the list: the snap and the
  // settled check ask for one page every time the layout moved.
  RectTransform* pageAt(int index) const;
  // Screen offset along the axis from page `index`'s centre to the view's centre.
  float offsetTo(int index) const;
  int nearestPage() const;
  void aimAt(int index);
  void moveBy(float screenPixels);

  // Notes that the chosen page sits in the view as things stand (see onUpdate); not on a
  // world-space canvas, where the camera places the view and the page on the screen too.
  void noteSettled();
  // Whether nothing the page's place was worked out from changed since.
  bool stillSettled() const;

  Ref<RectTransform> content_;
  bool settled_ = false;
  UiLayoutInputs settledLayout_;
  std::uint64_t settledStructure_ = 0;  // which pages are active, among the rest
  const Transform* settledPage_ = nullptr;  // read only while the layout stands (it lives as long)
  unsigned long long settledViewPose_ = 0, settledPagePose_ = 0;
  bool horizontal_ = true;
  int startingPage_ = 0;
  float snapSpeed_ = 10;         // 1/s: how fast the snap closes the gap
  float swipeThreshold_ = 0.15f; // share of a page
  int page_ = 0;
  bool startPending_ = true;
  bool dragging_ = false;
  bool wasShown_ = false;
  int dragStartPage_ = 0;
};

}  // namespace engine
