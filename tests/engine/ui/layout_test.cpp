// Rect transforms on overlay canvases: anchors, pivots, scaling and world corners.
#include "engine/render/texture.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_assets.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

using LayoutTest = UiTest;

TEST_F(LayoutTest, AnchorsPivotAndCorners) {
  Object* c = canvas();
  // A bar stretched along the top edge, 40 high, 10 in from each side.
  Object* bar = element(c, {}, {-20, 40}, "Bar");
  auto* r = bar->getComponent<RectTransform>();
  r->setAnchorMin({0, 1});
  r->setAnchorMax({1, 1});
  r->setPivot({0.5f, 1});
  auto corners = r->worldCorners();
  EXPECT_EQ(corners[0], Vec3(10, 680, 0));    // bottom-left
  EXPECT_EQ(corners[2], Vec3(1270, 720, 0));  // top-right
  EXPECT_EQ(r->rect().width, 1260);

  // A child in the bar's right end follows the bar when the screen changes.
  Object* icon = element(bar, {-20, -20}, {30, 30}, "Icon");
  auto* ir = icon->getComponent<RectTransform>();
  ir->setAnchorMin({1, 1});
  ir->setAnchorMax({1, 1});
  EXPECT_EQ(icon->transform().position(), Vec3(1250, 700, 0));
  Screen::setSize(800, 600);
  EXPECT_EQ(ir->worldCorners()[2], Vec3(785, 595, 0));  // rect transform reads see it at once...
  rt.step();
  EXPECT_EQ(icon->transform().position(), Vec3(770, 580, 0));  // ...plain reads from the next frame

  r->setSizeWithCurrentAnchors(UiAxis::Vertical, 61);
  EXPECT_EQ(r->rect().height, 61);
  EXPECT_EQ(r->rect().width, 780);  // the stretched width is kept
}

TEST_F(LayoutTest, ReferenceResolutionScalesTheCanvas) {
  Object* c = canvas();
  c->getComponent<Canvas>()->setReferenceResolution({640, 360});
  // Half-size reference on a 1280 x 720 screen: everything twice as big.
  Object* box = element(c, {100, 0}, {50, 50});
  UiRect r;
  ASSERT_TRUE(box->getComponent<RectTransform>()->screenRect(r));
  EXPECT_EQ(r.x, 640 + 200 - 50);
  EXPECT_EQ(r.width, 100);
  EXPECT_EQ(c->getComponent<RectTransform>()->rect().width, 640);
}

TEST_F(LayoutTest, AMoveOfTheTransformBecomesTheAnchoredPosition) {
  Object* c = canvas();
  Object* stick = element(c, {-400, -200}, {100, 100});
  auto* r = stick->getComponent<RectTransform>();
  EXPECT_EQ(stick->transform().position(), Vec3(240, 160, 0));
  stick->transform().setPosition({300, 100, 0});  // e.g. placed under a finger
  EXPECT_EQ(r->anchoredPosition(), Vec2(-340, -260));
  EXPECT_EQ(stick->transform().position(), Vec3(300, 100, 0));
  r->stretchToParent();
  EXPECT_EQ(r->rect().size(), Vec2(1280, 720));
  EXPECT_EQ(stick->transform().position(), Vec3(640, 360, 0));
}

// A move by the anchored position shows at once in plain Transform reads of everything under the
// element; each of those keeps its place and size in it (a child code had moved included), and
// the frame's layout leaves them there.
TEST_F(LayoutTest, AnAnchoredMoveCarriesWhatHangsUnderTheElement) {
  Object* c = canvas();
  Object* page = element(c, {0, 0}, {400, 300}, "Page");
  Object* title = element(page, {0, 100}, {200, 40}, "Title");
  Object* icon = element(title, {10, 5}, {8, 8}, "Icon");
  Object* frame = element(page, {}, {-20, -20}, "Frame");
  auto* fr = frame->getComponent<RectTransform>();
  fr->stretchToParent();
  fr->setSizeDelta({-20, -20});
  Object* note = element(page, {}, {10, 10}, "Note");
  note->transform().setPosition({600, 300, 0});  // placed by code: anchored (-40, -60)

  page->getComponent<RectTransform>()->setAnchoredPosition({100, -50});
  for (int frameStep = 0; frameStep < 2; ++frameStep) {
    SCOPED_TRACE(frameStep ? "after a frame" : "at once");
    EXPECT_EQ(page->transform().position(), Vec3(740, 310, 0));
    EXPECT_EQ(title->transform().position(), Vec3(740, 410, 0));
    EXPECT_EQ(icon->transform().position(), Vec3(750, 415, 0));
    EXPECT_EQ(frame->transform().position(), Vec3(740, 310, 0));
    EXPECT_EQ(fr->rect().width, 380);
    EXPECT_EQ(fr->worldCorners()[0], Vec3(550, 170, 0));
    EXPECT_EQ(note->transform().position(), Vec3(700, 250, 0));
    EXPECT_EQ(note->getComponent<RectTransform>()->anchoredPosition(), Vec2(-40, -60));
    rt.step();
  }
}

TEST_F(LayoutTest, TextLinesWrapAndAlign) {
  Text* t = element(canvas(), {}, {50, 100})->addComponent<Text>();
  t->setFontSize(10);  // 5.5 px per character with the fixed metrics
  t->setText("one two three\nfour");
  t->setAlignment(TextAnchor::UpperRight);
  auto lines = t->layout();
  ASSERT_EQ(lines.size(), 3u);  // "one two three" is 71.5 px wide: wraps before "three"
  EXPECT_EQ(lines[0].text, "one two");
  EXPECT_EQ(lines[1].text, "three");
  EXPECT_EQ(lines[2].text, "four");
  EXPECT_FLOAT_EQ(lines[0].topLeft.x + lines[0].width, 25);  // right edge of the rect
  EXPECT_FLOAT_EQ(lines[0].topLeft.y, 50);
  EXPECT_FLOAT_EQ(t->preferredSize().x, 71.5f);
}

TEST(UiAssets, SpritesComeFromTexturesAndFontsAlwaysLoad) {
  AssetRegistry assets;
  registerUiAssets(assets);
  auto wood = std::make_shared<Texture>(64, 32);
  wood->setName("wood");
  assets.add(Texture::kKind, wood);
  std::string error;
  auto sprite = std::dynamic_pointer_cast<Sprite>(assets.find(Sprite::kKind, "wood", error));
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->texture, wood);
  EXPECT_EQ(sprite->size(), Vec2(64, 32));
  EXPECT_FALSE(assets.find(Sprite::kKind, "nothing", error));
  EXPECT_NE(error.find("nothing"), std::string::npos);
  EXPECT_TRUE(assets.find(Font::kKind, "Default", error));
  EXPECT_TRUE(assets.find(Font::kKind, "Serif", error));
}

}  // namespace
}  // namespace engine::test
