// Reading frames back and PNG files.
#include "tests/engine/window/offscreen_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/texture.h"

using namespace engine;
using engine::testing::OffscreenTest;

// The sizes run from larger than the window through an odd 31 x 17 to exactly its own, so a
// capture that merely copied the window's picture would fail on the first two.
TEST_F(OffscreenTest, ACaptureHasTheAskedSizeAndTheScreenKeepsItsOwn) {
  camera({0, 0, -4})->getComponent<Camera>()->setBackgroundColor({0, 0, 1, 1});
  rt->step();
  for (auto [w, h] : {std::pair{200, 120}, std::pair{31, 17}, std::pair{kWidth, kHeight}}) {
    Picture image = renderer->renderPicture(*rt, w, h);
    EXPECT_EQ(image.width, w);
    EXPECT_EQ(image.height, h);
    // Four bytes per pixel and no padding between rows: 31 x 17 must give exactly 2108 bytes.
    ASSERT_EQ(image.rgba.size(), static_cast<std::size_t>(w * h * 4));
    // The far corner is blue only if the camera filled the whole requested picture, not just a
    // window-sized part of it.
    EXPECT_GT(image.at(w - 1, h - 1).b, 0.99f);
  }
  EXPECT_EQ(Screen::width(), kWidth);
  EXPECT_EQ(Screen::height(), kHeight);
  // A zero width yields an empty picture instead of a failure the caller has to catch.
  EXPECT_TRUE(renderer->renderPicture(*rt, 0, 10).empty());
}

// The two rows differ, so a flip in either the writer or the reader breaks the comparison. The
// last pixel holds 128 in all four channels, which would come back changed if colour were
// multiplied by alpha on the way.
TEST(Png, WrittenPicturesReadBackTheSameWayUp) {
  Picture image;
  image.width = 3;
  image.height = 2;
  // Bottom row red, green, blue; top row white, black, half-transparent grey.
  image.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255, 128, 128, 128, 128};
  auto file = std::filesystem::temp_directory_path() / ("horror_png_roundtrip_" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(writePng(file, image));

  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Picture back;
  std::string error;
  ASSERT_TRUE(decodePicture(bytes, back, error)) << error;
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.rgba, image.rgba);

  // Loading through the texture path must keep the same row order as decoding the bytes directly.
  Texture texture;
  EXPECT_TRUE(loadTextureFile(file, texture));
  EXPECT_EQ(texture.width(), 3);
  EXPECT_EQ(texture.pixels(), image.rgba);
  std::filesystem::remove(file);
}

// A screenshot written into the data folder, where a link may have been planted at its name.
TEST(Png, APictureIsNeverWrittenThroughALink) {
  auto folder = std::filesystem::temp_directory_path() / ("horror_png_link_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "target") << "kept";
  std::filesystem::create_symlink(folder / "target", folder / "shot.png");
  Picture image;
  image.width = image.height = 1;
  image.rgba = {1, 2, 3, 255};
  // The write succeeds, yet the link itself is replaced by a regular file and its target keeps its
  // old text.
  EXPECT_TRUE(writePng(folder / "shot.png", image));
  EXPECT_FALSE(std::filesystem::is_symlink(folder / "shot.png"));
  std::ifstream in(folder / "target");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
  std::filesystem::remove_all(folder);
}

TEST(Png, BadPictureDataLeavesTheTextureAsItWas) {
  Texture texture(4, 4);
  const std::vector<std::vector<std::uint8_t>> bad = {
      {},
      {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'},
      // A PNG signature and a header chunk claiming 9000 x 9000 pixels: refused before decoding.
      {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0x23, 0x28, 0, 0, 0x23, 0x28, 8, 6, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const auto& bytes : bad) {
    // One texture goes through all the cases, so its size and its still empty pixels show that no
    // failed load left anything behind.
    EXPECT_FALSE(loadTextureBytes(bytes, texture));
    EXPECT_EQ(texture.width(), 4);
    EXPECT_TRUE(texture.pixels().empty());
  }
  EXPECT_FALSE(loadTextureFile("/nonexistent/picture.png", texture));
}
