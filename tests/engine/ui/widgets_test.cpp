// Sliders, toggles, input fields and the scrolling widgets driven through the event system.
#include "engine/services/localisation.h"
#include "engine/ui/carousel.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/page_scroller.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tree.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

class WidgetTest : public UiTest {
 protected:
  Object* target = rt.createObject("Target");
  Counter* counter = target->addComponent<Counter>();
};

TEST_F(WidgetTest, SliderFollowsPressAndDragAndReportsItsValue) {
  // 400 wide, from x 440 to 840, range 0..10.
  Image* track = image(canvas(), {}, {400, 40}, "Slider");
  auto* s = track->object().addComponent<Slider>();
  s->setRange(10, 0);  // either order
  UiCall call;
  call.target = target;
  call.component = "Counter";
  call.method = "SetLevel";
  call.argument = UiArgument::EventValue;
  s->onValueChanged.calls.push_back(call);
  auto* fill = element(&track->object(), {}, {}, "Fill")->getComponent<RectTransform>();
  s->setFillRect(fill);
  rt.step();

  tap({540, 360});  // a quarter of the way along
  EXPECT_FLOAT_EQ(s->value(), 2.5f);
  EXPECT_FLOAT_EQ(counter->level, 2.5f);
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f);  // the fill reaches the value

  drag({540, 360}, {2000, 380});  // past the end: clamped
  EXPECT_FLOAT_EQ(s->value(), 10);
  EXPECT_FLOAT_EQ(counter->level, 10);

  s->setWholeNumbers(true);
  s->setValue(3.4f);
  EXPECT_EQ(s->value(), 3);
  counter->level = -1;
  s->setValue(3.2f);  // rounds to the same value: no event
  EXPECT_EQ(counter->level, -1);
  s->setInteractable(false);
  tap({840, 360});
  EXPECT_EQ(s->value(), 3);
}

TEST_F(WidgetTest, ToggleFlipsAndShowsItsMark) {
  Image* box = image(canvas(), {}, {60, 60}, "Toggle");
  auto* t = box->object().addComponent<Toggle>();
  bool last = false;
  t->onValueChanged.addListener([&](const UiValue& v) { last = std::get<bool>(v); });
  tap(kCentre);
  EXPECT_TRUE(t->isOn());
  EXPECT_TRUE(last);
  tap(kCentre);
  EXPECT_FALSE(t->isOn());
  EXPECT_FALSE(last);
}

TEST_F(WidgetTest, DropdownStepsThroughItsOptionsAndShowsTheChoice) {
  Image* box = image(canvas(), {}, {300, 60}, "Dropdown");
  auto* d = box->object().addComponent<Dropdown>();
  auto* caption = rt.createObject("Caption", &box->object())->addComponent<Text>();
  d->setCaptionText(caption);
  d->addOptions({"Low", "Medium", "High"});
  d->setValueWithoutNotify(2);
  EXPECT_EQ(caption->text(), "High");
  int last = -1;
  d->onValueChanged.addListener([&](const UiValue& v) { last = std::get<int>(v); });
  tap(kCentre);  // the right part steps on, wrapping
  EXPECT_EQ(d->value(), 0);
  EXPECT_EQ(last, 0);
  EXPECT_EQ(caption->text(), "Low");
  tap(kCentre - Vec2{120, 0});  // the left third steps back
  EXPECT_EQ(d->value(), 2);
  d->setValue(7);  // clamped to the options
  EXPECT_EQ(d->value(), 2);
  d->clearOptions();
  EXPECT_EQ(d->shownText(), "");
}

TEST_F(WidgetTest, InputFieldTakesTypedTextWhileFocused) {
  Object* c = canvas();
  Image* box = image(c, {}, {300, 50}, "Field");
  auto* field = box->object().addComponent<InputField>();
  field->setContentType(InputContentType::IntegerNumber);
  field->setCharacterLimit(4);
  std::string ended;
  field->onEndEdit.addListener([&](const UiValue& v) { ended = std::get<std::string>(v); });

  input.injectText("12");
  rt.step();
  EXPECT_EQ(field->text(), "");  // not focused yet
  tap(kCentre);
  EXPECT_TRUE(field->isFocused());
  input.injectText("-4a5\n678");  // only an integer, at most 4 characters
  rt.step();
  EXPECT_EQ(field->text(), "-456");
  input.injectKey(KeyCode::Backspace, true);
  rt.step();
  EXPECT_EQ(field->text(), "-45");
  tap({50, 50});  // a press elsewhere ends the edit
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, "-45");
}

TEST_F(WidgetTest, DragOnAButtonInAScrollViewScrollsInsteadOfClicking) {
  Object* c = canvas();
  Image* view = image(c, {}, {400, 200}, "View");
  auto* scroll = view->object().addComponent<ScrollRect>();
  Object* content = element(&view->object(), {}, {400, 600}, "Content");
  auto* cr = content->getComponent<RectTransform>();
  cr->setAnchorMin({0.5f, 1});
  cr->setAnchorMax({0.5f, 1});
  cr->setPivot({0.5f, 1});
  scroll->setContent(cr);
  scroll->setHorizontal(false);
  scroll->setInertia(false);
  Image* b = image(content, {0, -100}, {200, 80}, "Button");
  auto* button = b->object().addComponent<Button>();
  int clicks = 0;
  button->onClick.addListener([&] { ++clicks; });
  rt.step();
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1);  // showing the top

  drag({640, 360}, {640, 460});  // up by 100: the content follows
  EXPECT_EQ(clicks, 0);
  EXPECT_FLOAT_EQ(cr->anchoredPosition().y, 100);
  drag({640, 300}, {640, 1000});  // far past the end: clamped
  EXPECT_FLOAT_EQ(cr->anchoredPosition().y, 400);
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0);
}

TEST_F(WidgetTest, PageScrollerSnapsAndKeepsTheStartingPageForTheNextShowing) {
  Object* c = canvas();
  Image* view = image(c, {}, {400, 300}, "Pager");
  auto* pager = view->object().addComponent<PageScroller>();
  Object* content = element(&view->object(), {}, {1200, 300}, "Pages");
  for (int i = 0; i < 3; ++i) image(content, {-400.0f + 400 * i, 0}, {400, 300}, "Page");
  pager->setContent(content->getComponent<RectTransform>());
  std::vector<int> changes;
  pager->onPageChanged.addListener([&](const UiValue& v) { changes.push_back(std::get<int>(v)); });
  rt.stepFrames(30);
  EXPECT_EQ(pager->currentPage(), 0);
  EXPECT_NEAR(content->transform().position().x, 640 + 400, 0.5f);

  drag({700, 360}, {600, 360});  // a quarter page to the left: the next page
  rt.stepFrames(60);
  EXPECT_EQ(pager->currentPage(), 1);
  EXPECT_NEAR(content->transform().position().x, 640, 0.5f);
  drag({700, 360}, {680, 360});  // too short a swipe: back to the same page
  rt.stepFrames(60);
  EXPECT_EQ(pager->currentPage(), 1);

  // Hidden: a starting page waits for the next showing, unless a page is turned to first.
  c->getComponent<Canvas>()->setEnabled(false);
  pager->setStartingPage(2);
  rt.step();
  EXPECT_EQ(pager->currentPage(), 2);
  c->getComponent<Canvas>()->setEnabled(true);
  rt.step();
  EXPECT_NEAR(content->transform().position().x, 640 - 400, 0.5f);
  c->getComponent<Canvas>()->setEnabled(false);
  pager->setStartingPage(0);
  pager->goToPage(1);
  rt.step();
  c->getComponent<Canvas>()->setEnabled(true);
  rt.step();
  EXPECT_EQ(pager->currentPage(), 1);
  EXPECT_NEAR(content->transform().position().x, 640, 0.5f);
  EXPECT_EQ(changes, (std::vector<int>{1, 2, 1}));  // page 0 was never shown again
}

TEST_F(WidgetTest, ATapOnAPageBesideTheViewTurnsToIt) {
  // Three 300-wide pages in a 300-wide view: the neighbours show beside it and take taps.
  Image* view = image(canvas(), {}, {300, 80}, "Pager");
  auto* pager = view->object().addComponent<PageScroller>();
  Object* content = element(&view->object(), {}, {900, 80}, "Pages");
  for (int i = 0; i < 3; ++i) image(content, {-300.0f + 300 * i, 0}, {300, 80}, "Page");
  pager->setContent(content->getComponent<RectTransform>());
  pager->setStartingPage(1);
  std::vector<int> changes;
  pager->onPageChanged.addListener([&](const UiValue& v) { changes.push_back(std::get<int>(v)); });
  rt.stepFrames(5);
  tap({kCentre.x + 300, kCentre.y});  // the page to the right
  rt.stepFrames(60);
  EXPECT_EQ(pager->currentPage(), 2);
  EXPECT_NEAR(content->transform().position().x, 640 - 300, 0.5f);
  tap({kCentre.x, kCentre.y});  // the page now in the view stays
  rt.stepFrames(60);
  EXPECT_EQ(pager->currentPage(), 2);
  tap({kCentre.x - 300, kCentre.y});  // back to the middle one
  rt.stepFrames(60);
  EXPECT_EQ(pager->currentPage(), 1);
  EXPECT_EQ(changes, (std::vector<int>{1, 2, 1}));
}

TEST_F(WidgetTest, AMaskClipsWhatIsDrawnAndHitUnderItToItsRect) {
  Object* c = canvas();
  Image* panel = image(c, {}, {400, 200}, "Panel");  // x 440..840, y 260..460
  panel->object().addComponent<RectMask>();
  Image* card = image(&panel->object(), {250, 0}, {200, 100}, "Card");  // half past the right edge
  Image* inner = image(&card->object(), {-50, 0}, {50, 300}, "Tall");   // across the edge, past top and bottom
  Image* outside = image(c, {0, -300}, {100, 50}, "Outside");
  rt.step();
  auto elements = collectUi(rt);
  auto of = [&](Graphic* g) {
    for (const UiElement& e : elements)
      if (e.graphic == g) return e;
    ADD_FAILURE() << "not collected";
    return UiElement{};
  };
  EXPECT_TRUE(of(panel).clipped);
  EXPECT_TRUE(of(inner).clipped);
  EXPECT_FALSE(of(outside).clipped);
  UiRect clip = of(inner).clip;
  EXPECT_FLOAT_EQ(clip.x, 440);
  EXPECT_FLOAT_EQ(clip.width, 400);
  EXPECT_FLOAT_EQ(clip.y, 260);
  EXPECT_FLOAT_EQ(clip.height, 200);
  // The card's part beyond the panel takes no hits; the part inside does.
  EXPECT_EQ(raycastUi(rt, {820, 360}), inner);
  EXPECT_EQ(raycastUi(rt, {900, 360}), nullptr);
  EXPECT_EQ(raycastUi(rt, {890, 330}), nullptr);
  EXPECT_EQ(raycastUi(rt, {640, 60}), outside);

  // A mask inside a mask: only where both rects overlap.
  card->object().addComponent<RectMask>();
  elements = collectUi(rt);
  clip = of(inner).clip;
  EXPECT_FLOAT_EQ(clip.x, 790);
  EXPECT_FLOAT_EQ(clip.width, 50);
  EXPECT_FLOAT_EQ(clip.y, 310);
  EXPECT_FLOAT_EQ(clip.height, 100);
  panel->object().getComponent<RectMask>()->setEnabled(false);
  card->object().getComponent<RectMask>()->setEnabled(false);
  elements = collectUi(rt);
  EXPECT_FALSE(of(inner).clipped);
}

// What a pointer hits under a mask follows the mask as it moves, by itself or with its parent.
TEST_F(WidgetTest, AMovedMaskClipsWhereItNowStands) {
  Object* c = canvas();
  Image* holder = image(c, {}, {400, 200}, "Holder");
  holder->setRaycastTarget(false);
  Image* panel = image(&holder->object(), {}, {400, 200}, "Panel");  // x 440..840
  panel->setRaycastTarget(false);
  panel->object().addComponent<RectMask>();
  Image* wide = image(&panel->object(), {}, {1200, 100}, "Wide");  // reaches far past both edges
  rt.step();
  ASSERT_EQ(raycastUi(rt, {820, 360}), wide);
  ASSERT_EQ(raycastUi(rt, {900, 360}), nullptr);
  struct Move {
    const char* what;
    Object* moved;
    float dx;
  };
  const Move moves[] = {{"the mask itself", &panel->object(), 100}, {"its parent", &holder->object(), -200}};
  float shift = 0;
  for (const Move& m : moves) {
    SCOPED_TRACE(m.what);
    m.moved->transform().setPosition(m.moved->transform().position() + Vec3{m.dx, 0, 0});
    shift += m.dx;
    // The mask's right edge is now at 840 + shift.
    EXPECT_EQ(raycastUi(rt, {835 + shift, 360}), wide);
    EXPECT_EQ(raycastUi(rt, {845 + shift, 360}), nullptr);
    rt.step();
    EXPECT_EQ(raycastUi(rt, {835 + shift, 360}), wide);
    EXPECT_EQ(raycastUi(rt, {845 + shift, 360}), nullptr);
  }
}

// A cell that remembers what it was told.
class NumberCell : public CarouselCell {
 public:
  int content = -1;
  float place = -1;
  void updateContent(int item) override { content = item; }
  void updatePosition(float p) override { place = p; }
};

TEST_F(WidgetTest, CarouselRecyclesCellsOverItsItems) {
  Image* view = image(canvas(), {}, {1000, 200}, "Carousel");
  auto* carousel = view->object().addComponent<Carousel>();
  std::vector<NumberCell*> cells;
  for (int i = 0; i < 7; ++i) cells.push_back(element(&view->object(), {}, {100, 100}, "Cell")->addComponent<NumberCell>());
  carousel->setItemCount(20);
  std::vector<int> selected;
  carousel->onSelectionChanged.addListener([&](const UiValue& v) { selected.push_back(std::get<int>(v)); });
  rt.step();
  // Position 0: items 0..3 show (item 3 sits at 1.1, within one interval of the view).
  EXPECT_EQ(cells[0]->content, 0);
  EXPECT_FLOAT_EQ(cells[0]->place, 0.5f);
  EXPECT_FLOAT_EQ(cells[2]->place, 0.9f);
  EXPECT_FALSE(cells[6]->object().activeSelf());

  carousel->scrollTo(5);
  rt.stepFrames(120);
  EXPECT_FLOAT_EQ(carousel->position(), 5);
  EXPECT_EQ(carousel->selectedIndex(), 5);
  EXPECT_EQ(selected.back(), 5);
  int middle = -1;
  for (NumberCell* c : cells)
    if (c->object().activeSelf() && c->place == 0.5f) middle = c->content;
  EXPECT_EQ(middle, 5);

  carousel->setItemCount(3);  // fewer items: the position stays within them
  rt.step();
  EXPECT_FLOAT_EQ(carousel->position(), 2);
}

TEST_F(WidgetTest, GroupsFadeTheirTree) {
  Object* c = canvas();
  c->addComponent<CanvasGroup>()->setAlpha(0.5f);
  Object* panel = element(c, {}, {100, 100});
  panel->addComponent<CanvasGroup>()->setAlpha(0.5f);
  Image* i = image(panel, {}, {10, 10});
  i->setColor({1, 1, 1, 0.8f});
  EXPECT_FLOAT_EQ(i->drawColor().a, 0.2f);
  auto ui = collectUi(rt);
  ASSERT_EQ(ui.size(), 1u);
  EXPECT_FLOAT_EQ(ui[0].alpha, 0.25f);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(UiTest, ALabelWithATermShowsTheTermsTextInTheCurrentLanguageWhenEnabled) {
  auto terms = std::make_shared<LocalLocalisation>();
  ASSERT_TRUE(terms->loadText("Term,English,German\nResume,Resume,Weiter\n", "test"));
  Localisation::install(terms);
  Text* label = element(canvas(), {}, {200, 40}, "Label")->addComponent<Text>();
  label->setTerm("Resume");
  EXPECT_EQ(label->text(), "Resume");
  ASSERT_TRUE(terms->setLanguage("German"));
  label->setEnabled(false);
  label->setEnabled(true);
  EXPECT_EQ(label->text(), "Weiter");
  label->setTerm("NoSuchTerm");  // shown as the term itself, never blank
  EXPECT_EQ(label->text(), "NoSuchTerm");
  Localisation::install(nullptr);
}

}  // namespace
}  // namespace engine::test
