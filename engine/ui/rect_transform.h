#pragma once
// Rect transforms: where a UI element sits inside its parent's rectangle.
//
// A rect transform sits beside the object's Transform and drives its local position: the element's
// anchors are fractions of the parent's rect (anchorMin..anchorMax, (0,0) bottom-left, (1,1)
// top-right); its size is the anchored span plus `sizeDelta`; its pivot (fractions of its own
// rect) is placed at the anchors' reference point plus `anchoredPosition`. Units are the canvas's
// units (pixels on an unscaled overlay canvas). Rotation and scale stay on the Transform.
//
// Layout is worked out when read, up the parent chain, and pushed down the tree when a value is
// set, so a value set in code shows at once (the event system also lays out every canvas once a
// frame, for screen size changes; plain Transform reads see that). If
// other code moves the Transform directly (a joystick placed at a finger), the rect transform
// takes that as its new anchored position. An element whose parent has no rect transform keeps
// its Transform position and is `sizeDelta` big; the root rect of an overlay canvas is the screen.
#include <array>
#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/ui/ui_index.h"

namespace engine {

class Canvas;
class Object;

struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: bottom-left corner
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vec2 size() const { return {width, height}; }
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

enum class UiAxis { Horizontal = 0, Vertical = 1 };

class RectTransform : public Component {
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  void setAnchorMin(Vec2 a) { change([&] { anchorMin_ = a; }); }
  Vec2 anchorMax() const { return anchorMax_; }
  void setAnchorMax(Vec2 a) { change([&] { anchorMax_ = a; }); }
  Vec2 pivot() const { return pivot_; }
  void setPivot(Vec2 p) { change([&] { pivot_ = p; }); }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void setSizeDelta(Vec2 s) { change([&] { sizeDelta_ = s; }); }
  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 p);

  // Own rect in local units, relative to the pivot.
  UiRect rect() const;
  // Sets the size along one axis to `size`, keeping the anchors (adjusts sizeDelta).
  void setSizeWithCurrentAnchors(UiAxis axis, float size);
  // Fills the parent: anchors (0,0)-(1,1), no size delta, no offset.
  void stretchToParent();

  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec3, 4> worldCorners() const;
  // Bounding box of the corners on the screen, in pixels; false when they cannot be placed (a
  // world-space canvas without a camera, or a corner behind it).
  bool screenRect(UiRect& out) const;
  // The corners on the screen (order as worldCorners); false as for screenRect.
  bool screenCorners(std::array<Vec2, 4>& out) const;
  // Whether a screen point (pixels) falls inside the element's quad on the screen.
  bool containsScreenPoint(Vec2 point) const;

  // The root canvas this element is drawn on, or null.
  Canvas* canvas() const;
  // Brings the Transform up to date with the layout (done by every read above).
  void refresh() const;
  // The same for this element and everything under it, in one pass down the tree (done by every
  // setter, and for all canvases once a frame by the event system).
  void refreshTree() const;

  // Own rect given the parent's (null when the parent has no rect transform); `rootCanvas` says
  // this is the rect transform of a root canvas. For walks down the tree that carry the parent's.
  UiRect rectWithin(const UiRect* parent, bool rootCanvas) const;

  // Takes the Transform moves that other code made since the last layout as the new anchored
  // positions of those elements, measured in their parents' rects as they stand now. The layout
  // does this before anything could change a parent's rect, as a walk over every element would.
  static void adoptOutsideMoves();

  void fields(Fields& f) override;
  void onCreate() override;
  void onDestroy() override;

 private:
  friend class Canvas;
  // Adopts outside moves, applies the change, then lays out the subtree again.
  template <class F>
  void change(F&& apply) {
    adoptOutsideMoves();
    refresh();
    apply();
    noteRectSettingChange();
    refreshTree();
  }
  const RectTransform* parentRect() const;
  // refresh(), answering the own rect (what rect() would answer after it).
  UiRect refreshed() const;
  bool isRootCanvasRect() const;
  Vec2 referencePoint(const UiRect& parent) const;
  // Sets the Transform's local position from the parent's rect (adopting an outside move first).
  void place(const UiRect& parent) const;
  void layoutDown(const UiRect* parent, bool rootCanvas, bool underCanvas) const;

  // The corners on the screen last worked out (on an overlay canvas), and what they stood on:
  // the pose (its parents' moves count in it), the layout and which objects there are. The
  // controls and the scrollers ask every frame, and the answer is the same while these are.
  struct ScreenCorners {
    bool valid = false;
    unsigned long long pose = 0;
    std::uint64_t structure = 0;
    UiLayoutInputs layout;
    std::array<Vec2, 4> quad{};
  };
  friend bool cornersOnScreen(const RectTransform& rt, std::array<Vec2, 4>& quad);
  mutable ScreenCorners screenCorners_;
  // The rect the last refresh answered, and what it stood on (as above). While these stand the
  // refresh would place this element and every one above it where each already is (a pose that
  // moved, its own or a parent's, moves the pose version), so the rect is answered as it was: the
  // elements code moves every frame (a stick's knob) refresh without walking up to the canvas.
  struct Refreshed {
    bool valid = false;
    unsigned long long pose = 0;
    std::uint64_t structure = 0;
    UiLayoutInputs layout;
    UiRect rect{};
  };
  mutable Refreshed refreshed_;

  Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  mutable Vec2 anchoredPosition_{};
  mutable Vec2 written_{};  // local position last written to the Transform
  mutable bool hasWritten_ = false;
};

// The object's rect transform; adds one when it has none (UI components call this).
RectTransform& rectTransformOf(Object& object);

// A movement of `screenDelta` pixels on an overlay canvas, in the local units of `rt`'s parent
// (what its anchored position is measured in). The scrolling widgets use it.
Vec2 screenDeltaInParent(const RectTransform& rt, Vec2 screenDelta);

// The corners of `rect` (in `t`'s local units) on the screen, order as worldCorners, for an
// element drawn on `root` (null: overlay). False as for RectTransform::screenRect.
bool screenQuad(const Transform& t, const UiRect& rect, const Canvas* root, std::array<Vec2, 4>& out);

// Whether `point` is inside the convex quad a, b, c, d (in order around it).
bool quadContains(const std::array<Vec2, 4>& quad, Vec2 point);

}  // namespace engine
