// Buttons clicked through the event system, blocked and not blocked, and the calls they make.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/log.h"
#include "engine/ui/selectable.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

struct ClickCase {
  const char* name;
  // Changes the scene before the tap; gets the button and the canvas it is on.
  std::function<void(UiTest&, Button&, Object& canvas)> setup;
  bool clicked;
  bool overUi;  // isPointerOverUi at the tap point
};

class ButtonTest : public UiTest {
 protected:
  // A 200 x 80 button in the middle of the screen that calls Counter.Hit on `target`.
  Button& makeButton(Object* onCanvas) {
    Image* look = image(onCanvas, {}, {200, 80}, "Button");
    auto* b = look->object().addComponent<Button>();
    UiCall call;
    call.target = target;
    call.component = "Counter";
    call.method = "Hit";
    b->onClick.calls.push_back(call);
    return *b;
  }
  Object* target = rt.createObject("Target");
  Counter* counter = target->addComponent<Counter>();
};

TEST_F(ButtonTest, ClickThroughTheEventSystem) {
  const std::vector<ClickCase> cases = {
      {"a free button is clicked", [](UiTest&, Button&, Object&) {}, true, true},
      {"a tap on its label reaches it",
       [](UiTest& t, Button& b, Object&) { t.image(&b.object(), {}, {100, 30}, "Label"); }, true, true},
      {"a large panel on a higher canvas blocks it",
       [](UiTest& t, Button&, Object&) { t.image(t.canvas(5), {}, {600, 600}, "Panel"); }, false, true},
      {"a panel on a lower canvas does not",
       [](UiTest& t, Button&, Object&) { t.image(t.canvas(-5), {}, {600, 600}, "Panel"); }, true, true},
      {"a later sibling on the same canvas covers it",
       [](UiTest& t, Button&, Object& c) { t.image(&c, {}, {400, 400}, "Cover"); }, false, true},
      {"a panel that is no raycast target lets it through",
       [](UiTest& t, Button&, Object&) { t.image(t.canvas(5), {}, {600, 600})->setRaycastTarget(false); }, true, true},
      {"a panel in a group that does not block raycasts lets it through",
       [](UiTest& t, Button&, Object&) {
         Object* top = t.canvas(5);
         top->addComponent<CanvasGroup>()->setBlocksRaycasts(false);
         t.image(top, {}, {600, 600});
       },
       true, true},
      {"a panel on a disabled canvas lets it through",
       [](UiTest& t, Button&, Object&) {
         Object* top = t.canvas(5);
         t.image(top, {}, {600, 600});
         top->getComponent<Canvas>()->setEnabled(false);
       },
       true, true},
      {"a button that is not interactable is not clicked but still blocks the world",
       [](UiTest&, Button& b, Object&) { b.setInteractable(false); }, false, true},
      {"a button under a group that is not interactable is not clicked",
       [](UiTest&, Button&, Object& c) { c.addComponent<CanvasGroup>()->setInteractable(false); }, false, true},
      {"a hidden button is neither clicked nor in the way",
       [](UiTest&, Button& b, Object&) { b.object().setActive(false); }, false, false},
      {"a button on a disabled canvas is neither clicked nor in the way",
       [](UiTest&, Button&, Object& c) { c.getComponent<Canvas>()->setEnabled(false); }, false, false},
  };
  for (const ClickCase& c : cases) {
    // A fresh scene per case.
    for (Object* o : rt.allObjects())
      if (o != target) rt.destroy(o);
    rt.step();
    counter->hits = 0;
    Object* onCanvas = canvas();
    Button& b = makeButton(onCanvas);
    c.setup(*this, b, *onCanvas);
    rt.step();
    EXPECT_EQ(events.isPointerOverUi(kCentre), c.overUi) << c.name;
    EXPECT_FALSE(events.isPointerOverUi({10, 10})) << c.name;
    tap(kCentre);
    EXPECT_EQ(counter->hits, c.clicked ? 1 : 0) << c.name;
  }
}

TEST_F(ButtonTest, ReleasingOffTheButtonOrDraggingIsNoClick) {
  makeButton(canvas());
  drag(kCentre, kCentre + Vec2(300, 0));  // slid off before lifting
  EXPECT_EQ(counter->hits, 0);
  drag(kCentre, kCentre + Vec2(4, 0));  // a wobble under the drag threshold still clicks
  EXPECT_EQ(counter->hits, 1);
}

TEST_F(ButtonTest, DisabledLookFollowsInteractable) {
  Button& b = makeButton(canvas());
  rt.step();
  Graphic* look = b.targetGraphic();
  EXPECT_EQ(look->tint(), b.normalColor());
  b.setInteractable(false);
  EXPECT_EQ(look->tint(), b.disabledColor());  // at once, not next frame
  EXPECT_EQ(look->color(), Color::white());    // the graphic's own colour is left alone
  b.setInteractable(true);
  EXPECT_EQ(look->tint(), b.normalColor());
}

// What changes under a button shows on its look by the next frame, and only what it is given.
TEST_F(ButtonTest, TheLookFollowsWhatChangesUnderItByTheNextFrame) {
  struct Case {
    const char* name;
    // Changes the scene between frames; returns the tint the button's graphic shows after one.
    std::function<Color(ButtonTest&, Button&, Object& canvas)> change;
  };
  const Case cases[] = {
      {"nothing changes", [](ButtonTest&, Button& b, Object&) { return b.normalColor(); }},
      {"a canvas group above stops interaction",
       [](ButtonTest&, Button& b, Object& c) {
         c.addComponent<CanvasGroup>()->setInteractable(false);
         return b.disabledColor();
       }},
      {"the group that stopped it is disabled again",
       [](ButtonTest& t, Button& b, Object& c) {
         auto* g = c.addComponent<CanvasGroup>();
         g->setInteractable(false);
         t.rt.step();
         g->setEnabled(false);
         return b.normalColor();
       }},
      {"someone else tints its graphic",
       [](ButtonTest&, Button& b, Object&) {
         b.targetGraphic()->setTint(Color::black());
         return b.normalColor();
       }},
      {"the button is pointed at another graphic",
       [](ButtonTest& t, Button& b, Object& c) {
         Image* second = t.image(&c, {300, 0}, {50, 50}, "Second");
         second->setTint(Color::black());
         t.rt.step();  // settles with the first graphic; nothing else changes from here
         b.setTargetGraphic(second);
         return b.normalColor();
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Object* c = canvas();
    Button& b = makeButton(c);
    b.targetGraphic()->setTint(Color::black());  // what a stale look would leave
    rt.step();
    ASSERT_EQ(b.targetGraphic()->tint(), b.normalColor());
    Color want = k.change(*this, b, *c);
    rt.step();
    EXPECT_EQ(b.targetGraphic()->tint(), want);
    rt.destroy(c);
    rt.step();
  }
}

// Turns a canvas group off from its update, in the frame it is told to.
class GroupSwitch : public Component {
 public:
  CanvasGroup* group = nullptr;
  bool now = false;
  void onUpdate() override {
    if (now && group) group->setInteractable(false);
    now = false;
  }
};

// A script that stops a HUD's buttons in its update, made before or after them, shows them
// stopped in the frame it did so: the frame's look at the controls comes after the update pass.
// Frames with nothing changed in between leave the look as it is.
TEST_F(ButtonTest, WhatTheUpdatePassChangesShowsInThatFrame) {
  for (bool scriptFirst : {true, false}) {
    SCOPED_TRACE(scriptFirst ? "script made first" : "script made last");
    Object* c = canvas();
    GroupSwitch* script = scriptFirst ? rt.createObject("Script")->addComponent<GroupSwitch>() : nullptr;
    Button& b = makeButton(c);
    if (!scriptFirst) script = rt.createObject("Script")->addComponent<GroupSwitch>();
    script->group = c->addComponent<CanvasGroup>();
    rt.stepFrames(5);
    ASSERT_EQ(b.targetGraphic()->tint(), b.normalColor());
    script->now = true;
    rt.step();
    EXPECT_EQ(b.targetGraphic()->tint(), b.disabledColor());
    rt.destroy(c);
    rt.destroy(&script->object());
    rt.step();
  }
}

TEST_F(ButtonTest, MouseClicksWhenItDoesNotEmulateTouches) {
  makeButton(canvas());
  input.injectMouseMove(kCentre);
  input.injectMouseButton(0, true);
  input.injectMouseButton(0, false);
  rt.stepFrames(2);
  EXPECT_EQ(counter->hits, 1);
  // A finger that also drives the mouse is one click, not two.
  input.setTouchesEmulateMouse(true);
  tap(kCentre);
  EXPECT_EQ(counter->hits, 2);
}

// Plays a sound when the mouse comes over its button (what a menu's hover sound does).
class HoverSound : public Component, public UiPointerHandler {
 public:
  int enters = 0, exits = 0;
  void onUiPointerEnter(const UiPointerEvent&) override { ++enters; }
  void onUiPointerExit(const UiPointerEvent&) override { ++exits; }
};

TEST_F(ButtonTest, TheMouseHoversAndFingersDoNot) {
  Button& b = makeButton(canvas());
  auto* sound = b.object().addComponent<HoverSound>();
  tap(kCentre);  // a finger on a phone: no hover
  EXPECT_EQ(sound->enters, 0);
  input.injectMouseMove(kCentre + Vec2(50, 0));
  rt.step();
  EXPECT_EQ(sound->enters, 1);
  EXPECT_NE(b.targetGraphic()->tint(), b.normalColor());  // the highlighted look
  input.injectMouseMove(kCentre + Vec2(60, 0));  // still over it
  rt.step();
  input.injectMouseMove({10, 10});
  rt.step();
  EXPECT_EQ(sound->enters, 1);
  EXPECT_EQ(sound->exits, 1);
  EXPECT_EQ(b.targetGraphic()->tint(), b.normalColor());
}

TEST_F(ButtonTest, CallsWithArgumentsAndTheirFailures) {
  Button& b = makeButton(canvas());
  UiCall add;
  add.target = target;
  add.component = "Counter";
  add.method = "Add";
  add.argument = UiArgument::Int;
  add.intArgument = 3;
  UiCall wrongKind = add;
  wrongKind.argument = UiArgument::String;
  wrongKind.stringArgument = "three";
  UiCall unknown = add;
  unknown.method = "Subtract";
  Object* gone = rt.createObject("Gone");
  gone->addComponent<Counter>();
  UiCall goneTarget = add;
  goneTarget.target = gone;
  rt.destroy(gone);
  b.onClick.calls.insert(b.onClick.calls.begin(), {wrongKind, unknown, goneTarget, add});
  int listened = 0;
  b.onClick.addListener([&] { ++listened; });

  log::Capture capture;
  tap(kCentre);
  // The calls that cannot run are logged and skipped; the others still run.
  EXPECT_EQ(counter->added, 3);
  EXPECT_EQ(counter->hits, 1);
  EXPECT_EQ(listened, 1);
  EXPECT_TRUE(capture.contains("Counter.Add cannot take a string"));
  EXPECT_TRUE(capture.contains("Counter.Subtract"));
  EXPECT_TRUE(capture.contains("target of Counter.Add is gone"));
}

TEST_F(ButtonTest, UntypedRegistrationFindsTheComponentByTypeName) {
  int calls = 0;
  UiMethods::add("PauseMenu", "Resume", [&](Component&) { ++calls; });
  Button& b = makeButton(canvas());
  b.onClick.calls.clear();
  Object* menu = rt.createObject("Menu");
  menu->addComponent<Counter>()->setTypeName("PauseMenu");
  UiCall resume;
  resume.target = menu;
  resume.component = "PauseMenu";
  resume.method = "Resume";
  b.onClick.calls.push_back(resume);
  tap(kCentre);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine::test
