#pragma once
// Selectables: the controls a pointer works (buttons, toggles, sliders, input fields), with
// their looks for normal, hovered, pressed and not interactable.
//
// A control works only while it is interactable and every canvas group above it is too; when
// it is not, its target graphic shows the disabled colour at once. The look is a tint on the
// target graphic (by default the graphic on the same object); the graphic's own colour stays.
// What a canvas group changes shows in the same frame: a runtime's controls are looked at
// together once a frame, after the update pass and its routines (a HUD carries twenty of them,
// and nearly every frame none has anything to do).
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/math.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_methods.h"

namespace engine {

template <class T>
class FramePass;

class Selectable : public Component, public UiPointerHandler {
 public:
  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  // Interactable and allowed by the canvas groups above.
  bool isInteractable() const;
  Graphic* targetGraphic() const;
  void setTargetGraphic(Graphic* g);

  Color normalColor() const { return normalColor_; }
  Color disabledColor() const { return disabledColor_; }

  void fields(Fields& f) override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  void onUiPointerEnter(const UiPointerEvent&) override;
  void onUiPointerExit(const UiPointerEvent&) override;
  void onUiPointerDown(const UiPointerEvent&) override;
  void onUiPointerUp(const UiPointerEvent&) override;

 protected:
  void applyLook();
  // Works the look out again if what it depends on changed since (the frame's look at every
  // control does this; a control with a frame's work of its own may ask first).
  void refreshLook();

 private:
  // The frame's look at every control (FramePass); joined at the first enable.
  friend class FramePass<Selectable>;
  struct PassState {
    bool settled = false;     // the last look found every control showing its look
    std::uint64_t inputs = 0;  // the sum of what looks depend on, then
  };
  static void passAll(FramePass<Selectable>& pass);
  bool joinedLooks_ = false;
  // What the last look was worked out from, first among the fields so the frame's check reads
  // the fewest lines: the sum of the counts the look depends on (the canvas groups' inputs, the
  // components there are, every graphic's tint). Each count only grows, so while the sum stands
  // every count does, and the target graphic still shows the look this control gave it.
  bool lookShown_ = false;
  const Runtime* lookRuntime_ = nullptr;
  std::uint64_t lookSeen_ = 0;
  static std::uint64_t lookInputs(const Runtime& runtime);
  bool interactable_ = true;
  Ref<Graphic> targetGraphic_;
  mutable Ref<Graphic> ownGraphic_;  // the object's own graphic, found when there is no target
  Color normalColor_ = Color::white();
  Color highlightedColor_{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor_{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor_{0.78f, 0.78f, 0.78f, 0.5f};
  bool hovered_ = false;
  bool pressed_ = false;
  // What the canvas groups above allowed, and what that was worked out from: asked every frame.
  mutable GroupInputs groupsSeen_;
  mutable bool groupsAllow_ = true;
};

class Button : public Selectable {
 public:
  // Scene calls and code listeners run on a click while interactable.
  UiEvent onClick;
  // Clicks the button from code (same rule: nothing happens while not interactable).
  void click();

  void fields(Fields& f) override;
  void onUiClick(const UiPointerEvent&) override { click(); }
};

class Toggle : public Selectable {
 public:
  bool isOn() const { return isOn_; }
  // Changes the state and, when it changed, runs onValueChanged with the new state.
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);
  // The check mark, shown while on.
  Graphic* graphic() const { return graphic_.get(); }

  UiEvent onValueChanged;  // bool

  void fields(Fields& f) override;
  void onStart() override { showState(); }
  void onUiClick(const UiPointerEvent&) override;

 private:
  void showState();
  bool isOn_ = false;
  Ref<Graphic> graphic_;
};

}  // namespace engine
