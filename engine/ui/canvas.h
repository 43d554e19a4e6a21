#pragma once
// Canvases and canvas groups.
//
// A canvas is the root of a tree of UI elements. Screen-space overlay canvases cover the screen
// (engine/render's Screen): their world space is screen pixels from the bottom-left, so an
// element's world position is where it shows. World-space canvases are placed by their Transform
// and sized by their rect transform, like any object in the level, and are seen (and hit) through
// their world camera (the main camera when none is set).
//
// Draw and hit order: root canvases by sorting order (higher on top; equal orders in the order
// they were created), and within a canvas in hierarchy order (later siblings on top). A canvas
// inside another one is part of it unless it overrides sorting. A disabled canvas hides its
// whole tree and takes no input.
//
// A canvas group fades and gates its subtree: alphas multiply down the tree, and a group that
// is not interactable or does not block raycasts switches that off for everything under it
// (up to a group that ignores its parents).
#include <cstdint>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/math.h"
#include "engine/ui/ui_index.h"

namespace engine {

class Object;
class Camera;
class Runtime;

enum class CanvasMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Component {
 public:
  CanvasMode renderMode() const { return mode_; }
  void setRenderMode(CanvasMode mode) { mode_ = mode, noteUiChange(); }
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order, noteUiLookChange(); }
  // For a canvas inside another: draw and hit-test by its own sorting order.
  bool overrideSorting() const { return overrideSorting_; }
  void setOverrideSorting(bool on) { overrideSorting_ = on, noteUiLookChange(); }

  // Overlay scaling: with a reference resolution set (both sides > 0), the canvas is scaled so
  // that the reference fills the screen, matching width (0), height (1) or a blend between.
  // Without one, one canvas unit is one pixel.
  Vec2 referenceResolution() const { return referenceResolution_; }
  void setReferenceResolution(Vec2 r) { referenceResolution_ = r, noteUiChange(); }
  float matchWidthOrHeight() const { return match_; }
  void setMatchWidthOrHeight(float m) { match_ = clamp01(m), noteUiChange(); }
  // Pixels per canvas unit (1 for world-space canvases).
  float scaleFactor() const;
  // The camera a world-space canvas is seen through: the field, else the main camera; may be null.
  Camera* worldCamera() const;
  // Where a world point of this canvas's tree shows on the screen (pixels, bottom-left origin).
  // Overlay: the point itself. World space: through the world camera; false without one or
  // behind it.
  bool worldToScreen(Vec3 world, Vec2& screen) const;

  // No canvas above it.
  bool isRootCanvas() const;
  // The outermost canvas this one belongs to (itself when it is a root).
  Canvas* rootCanvas() const;
  // The canvas that sorts this one: itself when root or overriding, else the parent's.
  Canvas* sortingCanvas() const;

  void fields(Fields& f) override;
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class RectTransform;
  // Places a root overlay canvas over the screen.
  void fitScreen() const;

  CanvasMode mode_ = CanvasMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera_;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  Vec2 referenceResolution_{};
  float match_ = 0;
};

class CanvasGroup : public Component {
 public:
  float alpha() const { return alpha_; }
  void setAlpha(float a) { alpha_ = clamp01(a), noteUiLookChange(); }
  bool interactable() const { return interactable_; }
  void setInteractable(bool on) { interactable_ = on, noteUiLookChange(); }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void setBlocksRaycasts(bool on) { blocksRaycasts_ = on, noteUiLookChange(); }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void setIgnoreParentGroups(bool on) { ignoreParentGroups_ = on, noteUiLookChange(); }

  void fields(Fields& f) override;
  void onCreate() override;
  void onDestroy() override;

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

// What the canvas groups above an object (and on it) allow. Disabled groups count for nothing.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
GroupState groupStateOf(const Object& object);
// Everything groupStateOf's answers are worked out from, as counts that only grow: the hierarchy,
// the UI parts there are, the groups' settings (set in code or from data) and which components
// are enabled. While they read the same, every answer stands.
struct GroupInputs {
  std::uint64_t structure = 0, ui = 0, looks = 0, enabled = 0, fields = 0;
  bool operator==(const GroupInputs&) const = default;
};
GroupInputs groupInputs(const Runtime& runtime);

// The enabled canvases of a runtime (on active objects), in scene order. Kept as they are
// enabled and disabled, so nothing scans the scene for them.
std::vector<Canvas*> enabledCanvases(const Runtime& runtime);

// The screen size in pixels (engine/render's Screen).
Vec2 screenSize();

// Whether an object would show: active, under an enabled root canvas with every canvas between
// enabled, and not under a hidden on-screen joystick.
bool isShownOnCanvas(const Object& object);

}  // namespace engine
