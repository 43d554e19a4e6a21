#pragma once
// A runtime with input and a UI event system, and helpers that build small UIs on the headless
// 1280 x 720 screen.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_methods.h"
#include "engine/render/screen.h"

namespace engine::test {

// Counts what buttons and sliders call on it.
class Counter : public Component {
 public:
  int hits = 0;
  int added = 0;
  float level = -1;
  void Hit() { ++hits; }
  void Add(int n) { added += n; }
  void SetLevel(float v) { level = v; }
};

class UiTest : public ::testing::Test {
 public:
  void SetUp() override {
    Screen::resetDefaults();
    input.setMouseEmulatesTouches(false);
    UiMethods::add<Counter>("Counter", "Hit", &Counter::Hit);
    UiMethods::add<Counter>("Counter", "Add", &Counter::Add);
    UiMethods::add<Counter>("Counter", "SetLevel", &Counter::SetLevel);
  }
  void TearDown() override {
    UiMethods::clear();
    Screen::resetDefaults();
  }

  Object* canvas(int sortingOrder = 0) {
    Object* o = rt.createObject("Canvas");
    o->addComponent<Canvas>()->setSortingOrder(sortingOrder);
    return o;
  }
  // An element anchored at the parent's centre, `size` big, its centre `offset` from there.
  Object* element(Object* parent, Vec2 offset, Vec2 size, const char* name = "Element") {
    Object* o = rt.createObject(name, parent);
    auto* r = o->addComponent<RectTransform>();
    r->setSizeDelta(size);
    r->setAnchoredPosition(offset);
    return o;
  }
  Image* image(Object* parent, Vec2 offset, Vec2 size, const char* name = "Image") {
    return element(parent, offset, size, name)->addComponent<Image>();
  }
  // A whole tap: down on one frame, up on the next.
  void tap(Vec2 at) {
    input.injectTap(0, at);
    rt.stepFrames(2);
  }
  void drag(Vec2 from, Vec2 to, int steps = 4) {
    input.injectTouch(0, TouchPhase::Began, from);
    rt.step();
    for (int i = 1; i <= steps; ++i) {
      input.injectTouch(0, TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / steps));
      rt.step();
    }
    input.injectTouch(0, TouchPhase::Ended, to);
    rt.step();
  }

  Runtime rt;
  Input& input = Input::of(rt);
  EventSystem& events = EventSystem::of(rt);
};

inline constexpr Vec2 kCentre{640, 360};

}  // namespace engine::test
