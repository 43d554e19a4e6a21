#include "engine/ui/selectable.h"

#include <vector>

#include "engine/data/fields.h"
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

// A runtime's controls, looked at together once a frame from a Navigation phase hook, so after
// the update pass and its routines and before anything is drawn. The sum of what looks depend on
// is worked out once; while it and the resets stand since a look found every control showing
// its look, none is looked at.
class SelectableLooks {
 public:
  explicit SelectableLooks(Runtime& runtime) : runtime_(runtime) {
    hook_ = runtime.addPhaseHook(Phase::Navigation, [this] { refresh(); });
  }
  ~SelectableLooks() { runtime_.removePhaseHook(hook_); }
  SelectableLooks(const SelectableLooks&) = delete;
  SelectableLooks& operator=(const SelectableLooks&) = delete;

  void join(Selectable& s) {
    members_.push_back(&s);
    ++Selectable::lookResets_;
  }
  void leave(Selectable& s) {
    std::erase(members_, &s);
    ++Selectable::lookResets_;
  }

 private:
  void refresh() {
    const std::uint64_t inputs = Selectable::lookInputs(runtime_);
    if (settled_ && inputs == settledInputs_ && Selectable::lookResets_ == settledResets_) return;
    const std::uint64_t resets = Selectable::lookResets_;
    bool settled = true;
    const std::size_t n = members_.size();  // a look makes or ends no control
    constexpr std::size_t kAhead = 4;
    for (std::size_t i = 0; i < n; ++i) {
      if (i + kAhead < n) {
        __builtin_prefetch(members_[i + kAhead]);
        if (i + kAhead / 2 < n) members_[i + kAhead / 2]->object().prefetchActivity();
      }
      Selectable* s = members_[i];
      if (!s->enabled() || !s->object().activeInHierarchy()) continue;
      if (s->lookShown_ && s->lookSeen_ == inputs) continue;
      s->applyLook();
      settled = false;  // its tint may have moved the inputs on: the others are asked again next frame
    }
    settled_ = settled;
    settledInputs_ = inputs;
    settledResets_ = resets;
  }

  Runtime& runtime_;
  int hook_ = 0;
  std::vector<Selectable*> members_;
  bool settled_ = false;
  std::uint64_t settledInputs_ = 0, settledResets_ = 0;
};

void Selectable::onEnable() {
  if (!joinedLooks_) {
    runtime().attachment<SelectableLooks>().join(*this);
    joinedLooks_ = true;
  }
  applyLook();
}

void Selectable::onDestroy() {
  if (joinedLooks_)
    if (SelectableLooks* looks = runtime().findAttachment<SelectableLooks>()) looks->leave(*this);
  joinedLooks_ = false;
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
  ++lookResets_;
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
