// The UI layer: texts and images of overlay canvases where their rect transforms put them.
#include "tests/engine/window/offscreen_fixture.h"

#include "engine/input/input.h"
#include "engine/radar/radar.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_assets.h"
#include "engine/render/render_world.h"
#include "engine/window/ui_layer.h"

using namespace engine;
using engine::testing::OffscreenTest;

namespace {

// Adds a UI layer and one canvas to the offscreen scene. The fixture owns the layer, while the
// runtime creates the canvas object.
class UiDrawingTest : public OffscreenTest {
 protected:
  void SetUp() override {
    OffscreenTest::SetUp();
    // Without a renderer the next line would dereference null, as rt would further down.
    if (HasFatalFailure()) return;
    layer = std::make_unique<UiLayer>(*renderer, "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    renderer->addLayer(layer.get());
    canvasObject = rt->createObject("Canvas");
    canvasObject->addComponent<Canvas>();
  }
  void TearDown() override {
    // The renderer is shared by the whole program and outlives this test's layer, so the layer
    // must be taken off before the fixture destroys it. The renderer is null if the base SetUp
    // failed.
    if (renderer) renderer->removeLayer(layer.get());
    OffscreenTest::TearDown();
  }

  // An element of the canvas, `size` big, its centre `offset` from the screen centre.
  Object* element(Vec2 offset, Vec2 size, Object* parent = nullptr) {
    Object* o = rt->createObject("Element", parent ? parent : canvasObject);
    auto* r = o->addComponent<RectTransform>();
    r->setSizeDelta(size);
    r->setAnchoredPosition(offset);
    return o;
  }
  // Lit pixels (brightness above 0.3) inside and outside a screen box (pixels, bottom-left).
  static std::pair<int, int> litInAndOut(const Picture& p, UiRect box) {
    int in = 0, out = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        if (brightness(p.at(x, y)) <= 0.3f) continue;
        // Tests pixel centres, hence the 0.5: a box from 28 to 68 takes columns 28 to 67, exactly
        // 40.
        bool inside = x + 0.5f >= box.x && x + 0.5f <= box.x + box.width && y + 0.5f >= box.y && y + 0.5f <= box.y + box.height;
        (inside ? in : out)++;
      }
    return {in, out};
  }

  std::unique_ptr<UiLayer> layer;
  Object* canvasObject = nullptr;
};

}  // namespace

TEST_F(UiDrawingTest, ALabelsTextShowsInsideItsRectAndFollowsIt) {
  Object* label = element({-20, 10}, {40, 20});
  Text* text = label->addComponent<Text>();
  text->setText("HEH");
  text->setFontSize(16);
  text->setAlignment(TextAnchor::MiddleCenter);
  struct Case {
    Vec2 offset;
  };
  // The two boxes, x 8..48 by y 32..52 and x 53..93 by y 4..24, don't overlap, so text left at the
  // old place would count as outside.
  for (Case c : {Case{{-20, 10}}, Case{{25, -18}}}) {
    SCOPED_TRACE(c.offset.x);
    label->getComponent<RectTransform>()->setAnchoredPosition(c.offset);
    // The rect is 40 x 20 around screen centre (48, 32) plus the offset.
    UiRect box{48 + c.offset.x - 20, 32 + c.offset.y - 10, 40, 20};
    auto [in, out] = litInAndOut(frame(), box);
    EXPECT_GT(in, 30);  // three capital letters' strokes
    EXPECT_EQ(out, 0);
  }
  text->setText("");
  // No pixel centre falls in an empty box, so the outside count covers the whole picture.
  EXPECT_EQ(litInAndOut(frame(), {0, 0, 0, 0}).second, 0);
}

TEST_F(UiDrawingTest, FilledImagesShowTheirShareFromTheOrigin) {
  Image* image = element({0, 0}, {40, 40})->addComponent<Image>();
  image->setColor({0, 1, 0, 1});
  image->setType(ImageType::Filled);
  struct Case {
    const char* what;
    FillMethod method;
    float amount;
    Vec2 filled, empty;  // sample points, screen pixels
  };
  // The image covers x 28..68, y 12..52.
  const Case cases[] = {
      {"horizontal half from the left", FillMethod::Horizontal, 0.5f, {35, 32}, {60, 32}},
      {"vertical quarter from the bottom", FillMethod::Vertical, 0.25f, {48, 15}, {48, 30}},
      {"radial quarter from the bottom, clockwise", FillMethod::Radial360, 0.25f, {32, 16}, {64, 48}},
      {"radial, nearly full", FillMethod::Radial360, 0.95f, {64, 48}, {49, 13}},
  };
  // Half of the width fills x 28..48, and a quarter of the height y 12..22. Clockwise from the
  // bottom, the first radial quarter is the lower left one. At 0.95 the missing 18 degrees lie
  // just right of the bottom, where (49, 13) is.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    image->setFillMethod(c.method);
    image->setFillAmount(c.amount);
    Picture p = frame();
    EXPECT_GT(p.at(static_cast<int>(c.filled.x), static_cast<int>(c.filled.y)).g, 0.9f);
    EXPECT_LT(p.at(static_cast<int>(c.empty.x), static_cast<int>(c.empty.y)).g, 0.1f);
  }
}

TEST_F(UiDrawingTest, SpritesDrawTheirPartOfTheTextureAndHigherCanvasesDrawOnTop) {
  auto texture = std::make_shared<Texture>(2, 1);
  // Point sampling keeps the red neighbour from blending into the magnified blue pixel.
  texture->setFilterMode(FilterMode::Point);
  texture->setPixels(2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = texture;
  sprite->rect = {1, 0, 1, 1};  // the blue pixel only
  Image* image = element({0, 0}, {20, 20})->addComponent<Image>();
  image->setSprite(sprite);
  Color centre = frame().at(48, 32);
  EXPECT_GT(centre.b, 0.9f);
  EXPECT_LT(centre.r, 0.1f);

  Object* top = rt->createObject("Top");
  top->addComponent<Canvas>()->setSortingOrder(1);
  Object* cover = rt->createObject("Cover", top);
  auto* r = cover->addComponent<RectTransform>();
  r->setSizeDelta({10, 10});
  // Yellow reverses all three channels of the blue sprite beneath, so the checks can't pass on the
  // old picture.
  cover->addComponent<Image>()->setColor({1, 1, 0, 1});
  centre = frame().at(48, 32);
  EXPECT_GT(centre.r, 0.9f);
  EXPECT_GT(centre.g, 0.9f);
  EXPECT_LT(centre.b, 0.1f);
}

TEST_F(UiDrawingTest, TextsInTheLevelShowWhereTheyStandAndHideBehindWalls) {
  RenderWorld::of(*rt).settings().ambientLight = {0.5f, 0.5f, 0.5f, 1};
  camera({0, 0, -3});
  Object* sign = rt->createObject("Sign");
  WorldText* text = sign->addComponent<WorldText>();
  text->setText("HHH");
  text->setCharacterSize(1.2f);
  // Counts text pixels only: the wall added below shows at about 0.5 * 0.2 = 0.1, far under the
  // 0.6 threshold.
  auto lit = [&](const Picture& p) {
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) n += brightness(p.at(x, y)) > 0.6f;
    return n;
  };
  EXPECT_GT(lit(frame()), 60);
  // At 1.45 m from the camera, a 4 m wall covers the whole view, so no letter can show past its
  // edges.
  cube({0, 0, -1.5f}, {4, 4, 0.1f}, {0.2f, 0.2f, 0.2f, 1});  // a wall between the camera and the sign
  EXPECT_EQ(lit(frame()), 0);
}

TEST_F(UiDrawingTest, TheRadarDrawsItsShownBlipsOverItsDialAndALockedMouseACrosshair) {
  // A 40 x 40 dial at the screen centre (48, 32) with a 10 m range; the centre looks along +z.
  Object* dial = element({0, 0}, {40, 40});
  dial->addComponent<Image>()->setColor({0, 0, 0, 1});
  auto* radar = dial->addComponent<RadarDisplay>();
  radar->center = rt->createObject("Player");
  // Ten metres over the dial's 20-pixel radius makes 2 pixels a metre, so a blip 8 m away sits 16
  // pixels from the centre, and the samples at 15 fall on it.
  radar->range = 10;
  Object* ahead = rt->createObject("Ahead");
  ahead->transform().setPosition({0, 0, 8});
  ahead->addComponent<RadarBlip>()->color = {0, 1, 0, 1};
  Object* right = rt->createObject("Right");
  right->transform().setPosition({8, 0, 0});
  auto* hidden = right->addComponent<RadarBlip>();
  hidden->color = {1, 0, 0, 1};
  hidden->setEnabled(false);

  Picture p = frame();
  EXPECT_GT(p.at(48, 32 + 15).g, 0.8f) << "the blip 8 m ahead shows near the dial's top";
  EXPECT_LT(p.at(48 + 15, 32).r, 0.1f) << "a switched-off blip draws nothing";
  EXPECT_LT(p.at(48, 32).g, 0.1f);

  hidden->setEnabled(true);
  EXPECT_GT(frame().at(48 + 15, 32).r, 0.8f);

  // The centre is checked dark before the cursor is locked, so the brightness afterwards can only
  // come from the crosshair.
  EXPECT_LT(brightness(frame().at(48, 32)), 0.1f);
  Input::of(*rt).setCursorLocked(true);
  EXPECT_GT(brightness(frame().at(48, 32)), 0.8f) << "the crosshair marks the centre";
}

TEST_F(UiDrawingTest, ACardHalfOutOfAMaskedPanelShowsOnlyItsInsideHalf) {
  // A 40 x 30 panel at the centre (28..68, 17..47) and a white card reaching past its right edge.
  Object* panel = element({0, 0}, {40, 30});
  panel->addComponent<RectMask>();
  // Made a child of the panel, so the panel's mask applies to it.
  Object* card = element({25, 0}, {30, 20}, panel);  // 58..88 across
  card->addComponent<Image>()->setColor(Color::white());
  // The panel has no image of its own, so every lit pixel is the card's. The card's columns 58 to
  // 67 lie inside, 10 across and 20 high.
  auto [in, out] = litInAndOut(frame(), {28, 17, 40, 30});
  EXPECT_EQ(in, 10 * 20) << "the part inside the panel, whole pixels";
  EXPECT_EQ(out, 0);
  panel->getComponent<RectMask>()->setEnabled(false);
  // The other 20 columns, 68 to 87, still fit on the 96-pixel screen, so all of them are counted.
  EXPECT_EQ(litInAndOut(frame(), {28, 17, 40, 30}).second, 20 * 20) << "unmasked, the rest shows past the panel";
}
