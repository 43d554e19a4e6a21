#pragma once
// The UI parts of each object of a runtime: its rect transform, canvas, canvas groups and
// graphics. Each of those components adds itself when created and removes itself when destroyed
// (enabled or not: a disabled canvas still hides its tree), so the per-frame walks over the UI
// look objects up here instead of searching their components.
#include <unordered_map>
#include <vector>

namespace engine {

class Runtime;
class Object;
class Component;
class RectTransform;
class Canvas;
class CanvasGroup;
class Graphic;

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

 private:
  UiNode& nodeOf(Component& c);
  std::unordered_map<const Object*, UiNode> nodes_;
};

}  // namespace engine
