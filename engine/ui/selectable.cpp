#include "engine/ui/selectable.h"

#include <vector>

#include "engine/data/fields.h"
#include "engine/scene/frame_pass.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"

namespace engine {

// ---------------------------------------------------------------- selectable

void Selectable::fields(Fields& f) {
  f("interactable", interactable_);
  f("targetGraphic", targetGraphic_);
  f("normalColor", normalColor_);
  f("highlightedColor", highlightedColor_);
  f("pressedColor", pressedColor_);
  f("disabledColor", disabledColor_);
}

void Selectable::setInteractable(bool on) {
  interactable_ = on;
  if (!on) pressed_ = false;
  applyLook();
}

bool Selectable::isInteractable() const {
  if (!interactable_) return false;
  if (const GroupInputs now = groupInputs(runtime()); !(now == groupsSeen_)) {
    groupsAllow_ = groupStateOf(object()).interactable;
    groupsSeen_ = now;
  }
  return groupsAllow_;
}

Graphic* Selectable::targetGraphic() const {
  if (Graphic* g = targetGraphic_.get()) return g;
  // The object's first graphic stays its first while it lives (components are only ever added
  // after it), so it is looked up again only once it is gone.
  if (Graphic* g = ownGraphic_.get()) return g;
  Graphic* g = getComponent<Graphic>();
  ownGraphic_ = g;
  return g;
}

std::uint64_t Selectable::lookInputs(const Runtime& r) {
  const GroupInputs g = groupInputs(r);
  return g.structure + g.ui + g.looks + g.enabled + g.fields + r.componentsVersion() + Graphic::tintChanges();
}

// A runtime's controls are looked at together once a frame (FramePass: after the update pass
// and its routines, before anything is drawn). The sum of what looks depend on is worked out
// once; while it stands, and no control joined, left or dropped its look, since a look found
// every control showing its look, none is looked at.
void Selectable::passAll(FramePass<Selectable>& pass) {
  PassState& state = pass.state;
  const std::uint64_t inputs = lookInputs(pass.runtime());
  if (state.settled && inputs == state.inputs && !pass.changed) return;
  pass.changed = false;  // a control dropping its look during the walk shows at the next pass
  const std::vector<Selectable*>& members = pass.members();
  bool settled = true;
  const std::size_t n = members.size();  // a look makes or ends no control
  constexpr std::size_t kAhead = 4;
  for (std::size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) {
      __builtin_prefetch(members[i + kAhead]);
      if (i + kAhead / 2 < n) members[i + kAhead / 2]->object().prefetchActivity();
    }
    Selectable* s = members[i];
    if (!FramePass<Selectable>::atWork(*s)) continue;
    if (s->lookShown_ && s->lookSeen_ == inputs) continue;
    s->applyLook();
    settled = false;  // its tint may have moved the inputs on: the others are asked again next frame
  }
  state.settled = settled;
  state.inputs = inputs;
}

void Selectable::onEnable() {
  if (!joinedLooks_) {
    FramePass<Selectable>::of(runtime()).join(*this);
    joinedLooks_ = true;
  }
  applyLook();
}

void Selectable::onDestroy() {
  if (joinedLooks_) FramePass<Selectable>::left(*this);
  joinedLooks_ = false;
}

void Selectable::setTargetGraphic(Graphic* g) {
  targetGraphic_ = g;
  lookShown_ = false;
  FramePass<Selectable>::touched(*this);
}

void Selectable::refreshLook() {
  if (lookShown_ && lookSeen_ == lookInputs(*lookRuntime_)) return;
  applyLook();
}

void Selectable::applyLook() {
  lookRuntime_ = &object().runtime();
  if (Graphic* g = targetGraphic()) {
    Color c = !isInteractable() ? disabledColor_ : pressed_ ? pressedColor_ : hovered_ ? highlightedColor_ : normalColor_;
    g->setTint(c);
  }
  // With no graphic, one added later moves the components' count.
  lookSeen_ = lookInputs(*lookRuntime_);
  lookShown_ = true;
}

void Selectable::onDisable() {
  hovered_ = pressed_ = false;
  lookShown_ = false;
  FramePass<Selectable>::touched(*this);
  if (Graphic* g = targetGraphic()) g->setTint(Color::white());
}

void Selectable::onUiPointerEnter(const UiPointerEvent&) {
  hovered_ = true;
  applyLook();
}

void Selectable::onUiPointerExit(const UiPointerEvent&) {
  hovered_ = false;
  applyLook();
}

void Selectable::onUiPointerDown(const UiPointerEvent&) {
  pressed_ = isInteractable();
  applyLook();
}

void Selectable::onUiPointerUp(const UiPointerEvent&) {
  pressed_ = false;
  applyLook();
}

// ---------------------------------------------------------------- button

void Button::fields(Fields& f) {
  Selectable::fields(f);
  f("onClick", onClick.calls);
}

void Button::click() {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  onClick.invoke();
}

// ---------------------------------------------------------------- toggle

void Toggle::fields(Fields& f) {
  Selectable::fields(f);
  f("isOn", isOn_);
  f("graphic", graphic_);
  f("onValueChanged", onValueChanged.calls);
}

void Toggle::showState() {
  if (Graphic* g = graphic_.get()) g->setEnabled(isOn_);
}

void Toggle::setIsOnWithoutNotify(bool on) {
  isOn_ = on;
  showState();
}

void Toggle::setIsOn(bool on) {
  if (on == isOn_) return;
  setIsOnWithoutNotify(on);
  onValueChanged.invoke(isOn_);
}

void Toggle::onUiClick(const UiPointerEvent&) {
  if (isActiveAndEnabled() && isInteractable()) setIsOn(!isOn_);
}

}  // namespace engine
