// The UI is laid out and walked again only when something it reads changed: each change below,
// made between two questions, must show in the next answer.
#include <functional>

#include "engine/ui/ui_tree.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

class UiChangesTest : public UiTest {};

// Two images over the screen's centre, the front one (Front) drawn after the back one (Back),
// on a canvas with a group; each case changes one thing and names who the centre hits then.
struct HitCase {
  const char* what;
  std::function<void(UiChangesTest&, Image& back, Image& front)> change;
  const char* expected;  // the image hit at the centre, or "" for none
};

TEST_F(UiChangesTest, EachChangeShowsInTheNextHitTest) {
  const HitCase cases[] = {
      {"nothing", [](auto&, Image&, Image&) {}, "Front"},
      {"the front image disabled", [](auto&, Image&, Image& f) { f.setEnabled(false); }, "Back"},
      {"the front image's object deactivated", [](auto&, Image&, Image& f) { f.object().setActive(false); }, "Back"},
      {"the front image destroyed", [](auto& t, Image&, Image& f) { t.rt.destroy(&f); }, "Back"},
      {"the front image sent behind", [](auto&, Image&, Image& f) { f.transform().setSiblingIndex(0); }, "Back"},
      {"the front image shrunk off the centre", [](auto&, Image&, Image& f) { f.getComponent<RectTransform>()->setSizeDelta({10, 10}); f.getComponent<RectTransform>()->setAnchoredPosition({200, 0}); }, "Back"},
      {"the front image moved away by its transform", [](auto&, Image&, Image& f) { f.transform().setLocalPosition({300, 0, 0}); }, "Back"},
      {"the canvas group stops raycasts", [](auto&, Image& b, Image&) { b.transform().parent()->object().getComponent<CanvasGroup>()->setBlocksRaycasts(false); }, ""},
      {"the canvas disabled", [](auto&, Image& b, Image&) { b.transform().parent()->object().getComponent<Canvas>()->setEnabled(false); }, ""},
      {"a canvas sorted over it", [](auto& t, Image&, Image&) {
         Object* top = t.canvas(0);
         t.image(top, {}, {50, 50}, "Top");
         top->getComponent<Canvas>()->setSortingOrder(5);
       }, "Top"},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.what);
    Object* root = canvas(1);
    root->addComponent<CanvasGroup>();
    Image* back = image(root, {}, {200, 200}, "Back");
    Image* front = image(root, {}, {100, 100}, "Front");
    rt.step();
    Graphic* before = raycastUi(rt, kCentre);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->object().name(), "Front");
    c.change(*this, *back, *front);
    rt.step();
    Graphic* hit = raycastUi(rt, kCentre);
    EXPECT_EQ(hit ? hit->object().name() : "", c.expected);
    for (Object* o : rt.rootObjects()) rt.destroy(o);
    rt.step();
  }
}

// An element given another parent is laid out against it at the next frame, though objects
// outside the UI are reparented in the same frame too.
TEST_F(UiChangesTest, AReparentedElementIsLaidOutInItsNewParent) {
  Object* root = canvas();
  Object* big = element(root, {}, {400, 400}, "Big");
  Object* small = element(root, {}, {200, 200}, "Small");
  Object* knob = element(big, {}, {20, 20}, "Knob");
  auto* knobRect = knob->getComponent<RectTransform>();
  knobRect->setAnchorMin({1, 1});
  knobRect->setAnchorMax({1, 1});  // hangs on its parent's top-right corner
  rt.step();
  EXPECT_EQ(knob->transform().localPosition(), Vec3(200, 200, 0));
  Object* elsewhere = rt.createObject("Elsewhere");
  rt.createObject("Prop")->transform().setParent(&elsewhere->transform());
  knob->transform().setParent(&small->transform(), false);
  rt.step();
  EXPECT_EQ(knob->transform().localPosition(), Vec3(100, 100, 0));
  knob->transform().setParent(&big->transform(), false);
  rt.step();
  EXPECT_EQ(knob->transform().localPosition(), Vec3(200, 200, 0));
}

// A knob hangs on the top-right corner of a panel stretched over a frame; each change above it
// shows in where the knob is laid out, asked for at once (its anchored position) and after a frame.
TEST_F(UiChangesTest, ChangesAboveAnElementShowInItsPlace) {
  struct Case {
    const char* what;
    std::function<void(Object& frame, Object& panel)> change;
    Vec2 panelOffset;  // the panel's anchored position after the change
    Vec3 knobLocal;    // the knob's local position after the change
  };
  const Case cases[] = {
      {"nothing", [](Object&, Object&) {}, {0, 0}, {100, 50, 0}},
      {"the panel moved by code", [](Object&, Object& p) { p.transform().setLocalPosition({30, 40, 0}); }, {30, 40}, {100, 50, 0}},
      {"the frame moved by code", [](Object& f, Object&) { f.transform().setLocalPosition({-70, 10, 0}); }, {0, 0}, {100, 50, 0}},
      {"the frame resized", [](Object& f, Object&) { f.getComponent<RectTransform>()->setSizeDelta({300, 300}); }, {0, 0}, {150, 150, 0}},
      {"the panel's stretch changed", [](Object&, Object& p) { p.getComponent<RectTransform>()->setSizeDelta({-100, -50}); }, {0, 0}, {50, 25, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Object* root = canvas();
    Object* frame = element(root, {}, {200, 100}, "Frame");
    Object* panel = element(frame, {}, {0, 0}, "Panel");
    auto* panelRect = panel->getComponent<RectTransform>();
    panelRect->stretchToParent();
    Object* knob = element(panel, {}, {20, 20}, "Knob");
    auto* knobRect = knob->getComponent<RectTransform>();
    knobRect->setAnchorMin({1, 1});
    knobRect->setAnchorMax({1, 1});
    rt.step();
    knob->transform().setLocalPosition({90, 40, 0});  // a finger drags it: 10 in from the corner
    rt.step();
    ASSERT_EQ(knobRect->anchoredPosition(), Vec2(-10, -10));
    c.change(*frame, *panel);
    EXPECT_EQ(panelRect->anchoredPosition(), c.panelOffset);
    rt.step();
    EXPECT_EQ(panelRect->anchoredPosition(), c.panelOffset);
    EXPECT_EQ(knob->transform().localPosition(), c.knobLocal - Vec3(10, 10, 0));
    EXPECT_EQ(knobRect->anchoredPosition(), Vec2(-10, -10));
    for (Object* o : rt.rootObjects()) rt.destroy(o);
    rt.step();
  }
}

// An element that code moved keeps its offset from its parent's anchor when the parent is later
// resized, as it would had every frame laid the UI out; a new screen size lays everything out.
TEST_F(UiChangesTest, MovesByCodeAndScreenChangesAreLaidOut) {
  Object* root = canvas();
  Object* panel = element(root, {}, {400, 400}, "Panel");
  Object* knob = element(panel, {}, {20, 20}, "Knob");
  auto* knobRect = knob->getComponent<RectTransform>();
  knobRect->setAnchorMin({1, 1});
  knobRect->setAnchorMax({1, 1});  // hangs on the panel's top-right corner
  rt.step();
  EXPECT_EQ(knob->transform().localPosition(), Vec3(200, 200, 0));
  knob->transform().setLocalPosition({150, 180, 0});  // a finger drags it
  rt.step();
  panel->getComponent<RectTransform>()->setSizeDelta({600, 600});  // the corner goes 100 out
  EXPECT_EQ(knob->transform().localPosition(), Vec3(250, 280, 0));
  EXPECT_EQ(knobRect->anchoredPosition(), Vec2(-50, -20));

  Vec3 before = root->transform().position();
  Screen::setSize(1920, 1080);
  rt.step();
  EXPECT_NE(root->transform().position(), before);
  EXPECT_EQ(root->transform().position(), Vec3(960, 540, 0));
}

// A rect transform's own setting lays out its subtree at once, and the frame then leaves the rest
// of the UI alone: after each change every element (and what the walk and hit test answer) must
// stand where a layout of the whole UI puts it.
TEST_F(UiChangesTest, ARectSettingLeavesTheUiWhereAWholeLayoutWouldPutIt) {
  struct Case {
    const char* what;
    std::function<void(RectTransform& frame, RectTransform& panel, RectTransform& knob, RectTransform& side)> change;
  };
  const Case cases[] = {
      {"the frame resized", [](auto& f, auto&, auto&, auto&) { f.setSizeDelta({320, 180}); }},
      {"the frame's pivot moved", [](auto& f, auto&, auto&, auto&) { f.setPivot({0, 1}); }},
      {"the panel's stretch changed", [](auto&, auto& p, auto&, auto&) { p.setAnchorMin({0.25f, 0}); }},
      {"the knob anchored elsewhere", [](auto&, auto&, auto& k, auto&) { k.setAnchorMax({0.5f, 1}); }},
      {"the knob dragged, then its panel resized", [](auto&, auto& p, auto& k, auto&) {
         k.transform().setLocalPosition({70, 20, 0});
         p.setSizeDelta({-40, -20});
       }},
      {"the side panel filled its parent", [](auto&, auto&, auto&, auto& s) { s.stretchToParent(); }},
      {"the frame moved", [](auto& f, auto&, auto&, auto&) { f.setAnchoredPosition({-60, 80}); }},
      {"the knob dragged, then its panel moved", [](auto&, auto& p, auto& k, auto&) {
         k.transform().setLocalPosition({70, 20, 0});
         p.setAnchoredPosition({10, -10});
       }},
      {"the panel moved, then the frame resized", [](auto& f, auto& p, auto&, auto&) {
         p.setAnchoredPosition({10, 5});
         f.setSizeDelta({300, 120});
       }},
      {"the knob moved twice in a frame", [](auto&, auto&, auto& k, auto&) {
         k.setAnchoredPosition({-30, -30});
         k.setAnchoredPosition({k.anchoredPosition().x + 8, -12});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Object* root = canvas();
    Object* frame = element(root, {-100, 50}, {200, 100}, "Frame");
    Object* panel = element(frame, {}, {0, 0}, "Panel");
    panel->getComponent<RectTransform>()->stretchToParent();
    Object* knob = element(panel, {5, -5}, {20, 20}, "Knob");
    knob->getComponent<RectTransform>()->setAnchorMin({1, 1});
    knob->getComponent<RectTransform>()->setAnchorMax({1, 1});
    knob->addComponent<Image>();
    Object* side = element(root, {300, 0}, {100, 300}, "Side");
    Object* badge = &image(side, {0, -50}, {40, 40}, "Badge")->object();
    rt.step();
    c.change(*frame->getComponent<RectTransform>(), *panel->getComponent<RectTransform>(), *knob->getComponent<RectTransform>(),
             *side->getComponent<RectTransform>());
    rt.step();
    struct Seen {
      Vec3 local;
      Vec2 anchored;
      UiRect rect;
      Vec3 world;
    };
    auto look = [&] {
      std::vector<Seen> seen;
      for (Object* o : {frame, panel, knob, side, badge}) {
        auto* r = o->getComponent<RectTransform>();
        seen.push_back({o->transform().localPosition(), r->anchoredPosition(), r->rect(), o->transform().position()});
      }
      return seen;
    };
    auto walkRects = [&] {
      std::vector<std::pair<std::string, Vec2>> rects;
      for (const UiElement& e : collectUi(rt)) rects.emplace_back(e.graphic->object().name(), e.rect.size());
      return rects;
    };
    const std::vector<Seen> after = look();
    const auto walked = walkRects();
    Graphic* hit = raycastUi(rt, kCentre + Vec2(300, -50));
    noteUiChange();  // lays the whole UI out at the next frame
    rt.step();
    const std::vector<Seen> whole = look();
    for (std::size_t i = 0; i < after.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(after[i].local, whole[i].local);
      EXPECT_EQ(after[i].anchored, whole[i].anchored);
      EXPECT_EQ(after[i].rect.x, whole[i].rect.x);
      EXPECT_EQ(after[i].rect.y, whole[i].rect.y);
      EXPECT_EQ(after[i].rect.width, whole[i].rect.width);
      EXPECT_EQ(after[i].rect.height, whole[i].rect.height);
      EXPECT_EQ(after[i].world, whole[i].world);
    }
    EXPECT_EQ(walked, walkRects());
    EXPECT_EQ(hit, raycastUi(rt, kCentre + Vec2(300, -50)));
    for (Object* o : rt.rootObjects()) rt.destroy(o);
    rt.step();
  }
}

// UI parts made by code (no fields read) are laid out alone, without the whole UI: each must stand
// where a layout of the whole UI puts it, and so must everything else.
TEST_F(UiChangesTest, UiPartsMadeByCodeStandWhereAWholeLayoutWouldPutThem) {
  struct Case {
    const char* what;
    std::function<void(UiChangesTest& t, Object& root, Object& panel, Object& hidden)> make;
  };
  const Case cases[] = {
      {"an element in the panel", [](auto& t, Object&, Object& p, Object&) {
         Object* o = t.rt.createObject("New", &p);
         auto* r = o->template addComponent<RectTransform>();
         r->setAnchorMin({0, 1});
         r->setAnchorMax({0, 1});
         o->template addComponent<Image>();
       }},
      {"an element and its child made before their rects", [](auto& t, Object&, Object& p, Object&) {
         Object* o = t.rt.createObject("New", &p);
         Object* child = t.rt.createObject("Child", o);
         auto* c = child->template addComponent<RectTransform>();
         c->setAnchorMin({1, 0});
         c->setAnchorMax({1, 0});
         o->template addComponent<RectTransform>()->stretchToParent();
       }},
      {"a plain object under the panel given a rect", [](auto& t, Object&, Object& p, Object&) {
         Object* o = t.rt.createObject("New", &p);
         o->transform().setLocalPosition({7, 7, 0});
         o->template addComponent<Image>();
       }},
      {"an element under a turned-off canvas, then the canvas turned on", [](auto& t, Object&, Object&, Object& h) {
         t.element(&h, {30, 0}, {10, 10}, "New");
         t.rt.step();
         h.getComponent<Canvas>()->setEnabled(true);
       }},
      {"an element under an object without a rect", [](auto& t, Object& root, Object&, Object&) {
         Object* loose = t.rt.createObject("Loose", &root);
         t.element(loose, {0, 0}, {10, 10}, "New")->transform().setLocalPosition({3, 4, 0});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Object* root = canvas();
    Object* panel = element(root, {-50, 20}, {300, 200}, "Panel");
    image(panel, {10, 10}, {20, 20}, "Old");
    Object* hidden = canvas();
    hidden->getComponent<Canvas>()->setEnabled(false);
    rt.step();
    c.make(*this, *root, *panel, *hidden);
    rt.step();
    auto look = [&] {
      std::vector<std::pair<std::string, Vec3>> seen;
      for (Object* o : rt.allObjects())
        if (o->getComponent<RectTransform>()) seen.emplace_back(o->name(), o->transform().localPosition());
      return seen;
    };
    const auto after = look();
    noteUiChange();  // lays the whole UI out at the next frame
    rt.step();
    EXPECT_EQ(after, look());
    for (Object* o : rt.rootObjects()) rt.destroy(o);
    rt.step();
  }
}

}  // namespace
}  // namespace engine::test
