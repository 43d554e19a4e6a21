#pragma once
// The UI parts of each object of a runtime: its rect transform, canvas, canvas groups and
// graphics. Each of those components adds itself when created and removes itself when destroyed
// (enabled or not: a disabled canvas still hides its tree), so the per-frame walks over the UI
// look objects up here instead of searching their components.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/math.h"

namespace engine {

class Runtime;
class Object;
class Component;
class RectTransform;
class Canvas;
class CanvasGroup;
class Graphic;

// Counts changes that move UI elements other than through their transforms: rect transform and
// canvas settings, UI parts made or removed, canvases turned on or off (process-wide; a canvas
// turned on or off moves nothing, see UiIndex::canvasSwitched, but what is shown changes).
void noteUiChange();
std::uint64_t uiChangeCount();
// A rect transform's own setting changed (counted in uiChangeCount). The setter lays out the
// element's subtree at once, and nothing outside that subtree stands on its settings (no layout
// here sizes a parent by its children), so the frame's layout of the whole UI need not follow.
void noteRectSettingChange();
// uiChangeCount without the rect transforms' own settings: the changes canvas groups' answers
// and the list of root canvases stand on.
std::uint64_t uiTreeChangeCount();
// uiTreeChangeCount without UI parts made: the changes after which the whole UI is laid out
// again. A new graphic or canvas group moves nothing, and a new rect transform moves only its own
// subtree, which the next layout lays out alone (UiIndex::takeNewRects).
std::uint64_t uiRelayoutCount();
// Counts changes that alter what the UI shows and hit-tests but not where anything sits: canvas
// sorting, canvas groups' settings (process-wide).
void noteUiLookChange();
std::uint64_t uiLookChangeCount();

// Everything the layout of a runtime's UI is worked out from, as counts that only grow: while
// they stand still, laying out again would place every element where it already is. (An element
// that code moved keeps its new place: only it is looked at, see RectTransform::adoptOutsideMoves.)
// Which objects are active does not count: the layout places inactive elements too.
struct UiLayoutInputs {
  std::uint64_t parents = 0, ui = 0, fields = 0;
  Vec2 screen{};
  bool operator==(const UiLayoutInputs&) const = default;
};

struct UiNode {
  RectTransform* rect = nullptr;
  Canvas* canvas = nullptr;
  std::vector<CanvasGroup*> groups;
  std::vector<Graphic*> graphics;  // in the order they were created
};

class UiIndex {
 public:
  // The index of `runtime`, made on first use (its attachment).
  static UiIndex& of(Runtime& runtime);
  static const UiIndex* find(const Runtime& runtime);
  explicit UiIndex(Runtime&) {}

  // The UI parts of an object, or null when it has none.
  const UiNode* node(const Object& object) const {
    auto it = nodes_.find(&object);
    return it == nodes_.end() ? nullptr : &it->second;
  }

  void add(RectTransform& c);
  void add(Canvas& c);
  void add(CanvasGroup& c);
  void add(Graphic& c);
  // Removes whichever part `c` is.
  void remove(Component& c);
  // A canvas turned on or off. No element moves (whether a canvas is a root, and every rect, stands
  // on the hierarchy, not on which canvases are on), so the whole UI is not laid out again: only
  // the root canvases to lay out and what is shown change. A root canvas turned on has its tree
  // laid out alone at the next layout, as a new rect transform's is (the layouts left it out while
  // it was off). A popup or the journal shown in a frame cost a layout of every element: 40-150 us.
  void canvasSwitched(Canvas& c, bool on);

  // The rect transforms made since the last call, in the order they were made (none that was
  // removed since). The layout lays out their subtrees.
  std::vector<RectTransform*> takeNewRects() const { return std::exchange(newRects_, {}); }
  bool hasNewRects() const { return !newRects_.empty(); }

  // The inputs the whole UI was last laid out from (refreshUiLayout; `ui` counts uiRelayoutCount).
  const UiLayoutInputs& laidOutFrom() const { return laidOutFrom_; }
  void setLaidOutFrom(const UiLayoutInputs& inputs) const { laidOutFrom_ = inputs; }
  // What the last walk over the UI in draw order found, kept by that walk (engine/ui/ui_tree.cpp).
  std::shared_ptr<void>& walkCache() const { return walkCache_; }
  // The root canvases the layout starts from, kept by refreshUiLayout (engine/ui/ui_tree.cpp).
  std::shared_ptr<void>& rootsCache() const { return rootsCache_; }

 private:
  // The node of c's object; `moves` when the part can move elements already laid out.
  UiNode& nodeOf(Component& c, bool moves);
  std::unordered_map<const Object*, UiNode> nodes_;
  mutable std::vector<RectTransform*> newRects_;
  mutable UiLayoutInputs laidOutFrom_;
  mutable std::shared_ptr<void> walkCache_;
  mutable std::shared_ptr<void> rootsCache_;
};

}  // namespace engine
