// The UI's pictures: SVG files drawn at the size they show, PNG files, and what a bad file gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_assets.h"
#include "engine/window/ui_layer.h"
#include "engine/window/ui_pictures.h"
#include "tests/engine/window/offscreen_fixture.h"

using namespace engine;

namespace {

// A red disc on a transparent field, 20 x 10 pixels of its own (the disc fills the height),
// that stretches to the box it is drawn in.
constexpr const char* kDisc =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10" preserveAspectRatio="none">)"
    R"(<circle cx="10" cy="5" r="5" fill="#ff0000"/></svg>)";

class PictureFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("horror-pictures-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "ui");
    write("disc.svg", kDisc);
    registerUiAssets(assets);
    registerPictureSprites(assets, dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / "ui" / name, std::ios::binary) << bytes;
  }
  std::shared_ptr<Sprite> sprite(const std::string& name, std::string& error) {
    return std::dynamic_pointer_cast<Sprite>(assets.find(Sprite::kKind, name, error));
  }

  std::filesystem::path dir;
  AssetRegistry assets;
};

TEST_F(PictureFolder, AnSvgIsAScalableSpriteOfItsOwnSizeDrawnSharpAtAnySize) {
  std::string error;
  auto disc = sprite("disc", error);
  ASSERT_TRUE(disc) << error;
  EXPECT_TRUE(disc->isScalable());
  EXPECT_FALSE(disc->texture);
  EXPECT_EQ(disc->size(), Vec2(20, 10));

  for (int scale : {1, 8}) {
    SCOPED_TRACE(scale);
    Picture p;
    ASSERT_TRUE(rasteriseScalablePicture(disc->scalablePicture, 20 * scale, 10 * scale, p, error)) << error;
    EXPECT_EQ(p.width, 20 * scale);
    Color centre = p.at(10 * scale, 5 * scale), corner = p.at(0, 0);
    EXPECT_GT(centre.r, 0.95f);
    EXPECT_GT(centre.a, 0.95f);
    EXPECT_EQ(corner.a, 0.0f);
  }
}

TEST_F(PictureFolder, PngFilesLoadAsTexturesAndOtherNamesFallBackToTextures) {
  Picture red{2, 2, std::vector<std::uint8_t>(16, 255)};
  ASSERT_TRUE(writePng(dir / "ui" / "white.png", red));
  std::string error;
  auto white = sprite("white", error);
  ASSERT_TRUE(white) << error;
  EXPECT_FALSE(white->isScalable());
  ASSERT_TRUE(white->texture);
  EXPECT_EQ(white->size(), Vec2(2, 2));
  EXPECT_EQ(white->texture->pixels(), red.rgba) << "decoded when first read, as written";

  EXPECT_FALSE(sprite("nothing", error));
  EXPECT_NE(error.find("no sprite or texture named \"nothing\""), std::string::npos) << error;
  EXPECT_FALSE(sprite("../escape", error));  // names never leave the content folder
}

TEST_F(PictureFolder, ABrokenPictureIsALoadErrorNamingTheFile) {
  write("broken.svg", "<svg this is not");
  write("damaged.png", "not a png at all");
  // A real picture cut short: its header reads, its data does not.
  std::vector<std::uint8_t> whole = encodePng(Picture{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 200)});
  write("cut.png", std::string(whole.begin(), whole.end() - 16));
  std::string error;
  for (const char* name : {"broken", "damaged", "cut"}) {
    SCOPED_TRACE(name);
    error.clear();
    EXPECT_FALSE(sprite(name, error));
    EXPECT_NE(error.find(name), std::string::npos) << error;
  }
  Picture p;
  EXPECT_FALSE(rasteriseScalablePicture(dir / "ui" / "missing.svg", 8, 8, p, error));
}

class ScalableDrawingTest : public engine::testing::OffscreenTest {};

TEST_F(ScalableDrawingTest, AnImageDrawsItsSvgAtTheSizeItShowsKeepingTheAspectWhenAsked) {
  auto dir = std::filesystem::temp_directory_path() / ("horror-scalable-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "disc.svg") << kDisc;
  UiLayer layer(*renderer, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  renderer->addLayer(&layer);
  Object* canvas = rt->createObject("Canvas");
  canvas->addComponent<Canvas>();
  Object* o = rt->createObject("Disc", canvas);
  o->addComponent<RectTransform>()->setSizeDelta({40, 40});
  auto sprite = std::make_shared<Sprite>();
  sprite->scalablePicture = dir / "disc.svg";
  sprite->rect = {0, 0, 20, 10};
  Image* image = o->addComponent<Image>();
  image->setSprite(sprite);
  // The 40 x 40 image around the screen centre (48, 32): stretched, the disc (half the picture's
  // width) becomes an ellipse 20 wide and 40 high; keeping the aspect, the box is 40 x 20 and
  // the disc a circle 20 across, so a point 15 pixels above the centre is outside it.
  Picture stretched = frame();
  EXPECT_GT(stretched.at(48, 32).r, 0.9f);
  EXPECT_GT(stretched.at(48, 47).r, 0.9f);
  EXPECT_LT(stretched.at(63, 32).r, 0.1f);
  image->setPreserveAspect(true);
  Picture kept = frame();
  EXPECT_GT(kept.at(48, 32).r, 0.9f);
  EXPECT_LT(kept.at(48, 47).r, 0.1f);
  std::filesystem::remove_all(dir);
  renderer->removeLayer(&layer);
}

}  // namespace
