#pragma once
// Walking the UI of a runtime in draw order, and hit-testing it.
//
// Back to front: sorting canvases by sorting order (ties in creation order), each canvas's tree
// in hierarchy order. Only shown elements count (isShownOnCanvas); a nested canvas that
// overrides sorting is walked in its own place in the order, not inside its parent. Elements under
// a RectMask carry its screen rect (the overlap of nested masks) as their clip.
#include <vector>

#include "engine/scene/math.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Runtime;
class Object;
class Graphic;
class Canvas;

struct UiElement {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;      // the sorting canvas it is drawn with
  Canvas* rootCanvas = nullptr;  // the canvas whose space it is in (overlay or world)
  UiRect rect;                   // its rect, in its own local units
  float alpha = 1;               // canvas groups' alpha
  bool blocksRaycasts = true;
  bool clipped = false;          // under a RectMask: shown and hit only inside `clip`
  UiRect clip;                   // screen pixels, bottom-left origin
};

// What the layout of the runtime's UI stands on now: while it reads the same, every element's
// rect stays as it was (elements still move with their transforms).
UiLayoutInputs layoutInputs(const Runtime& runtime);
// Lays out every root canvas's tree (RectTransform::refreshTree).
void refreshUiLayout(const Runtime& runtime);
// Every shown, enabled graphic of the runtime, back to front. Valid until objects change.
std::vector<UiElement> collectUi(const Runtime& runtime);
// The front-most graphic under a screen point that takes raycasts, or null.
Graphic* raycastUi(const Runtime& runtime, Vec2 screenPoint);

}  // namespace engine
