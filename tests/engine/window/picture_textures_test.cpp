// Textures from picture files beside the described ones: content/textures/NAME.png wins, a JSON
// description still loads, and a damaged picture is refused with its file named.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/render/registration.h"
#include "engine/render/texture.h"
#include "engine/window/picture.h"
#include "engine/window/picture_textures.h"

using namespace engine;
namespace fs = std::filesystem;

TEST(PictureTextures, PicturesAndDescriptionsLoadSideBySide) {
  // The process id keeps test programs running at the same time out of each other's folders.
  fs::path dir = fs::temp_directory_path() / ("horror_picture_textures_" + std::to_string(::getpid()));
  fs::create_directories(dir / "textures");
  Picture p;
  p.width = 3;
  p.height = 2;
  // Six different pixels, so swapped rows or columns would show in the comparison below.
  p.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255};
  ASSERT_TRUE(writePng(dir / "textures" / "Lit.png", p));
  // The unnamed stream closes at the end of the statement, so the file is complete before the
  // registry looks for it.
  std::ofstream(dir / "textures" / "Described.json") << R"({"width": 8, "height": 4})";
  std::ofstream(dir / "textures" / "Broken.png") << "not a picture";

  AssetRegistry assets;
  registerRenderAssets(assets, dir);
  registerPictureTextures(assets, dir);
  std::string error;
  auto lit = std::dynamic_pointer_cast<Texture>(assets.find(Texture::kKind, "Lit", error));
  ASSERT_NE(lit, nullptr) << error;
  EXPECT_EQ(lit->width(), 3);
  EXPECT_EQ(lit->height(), 2);
  EXPECT_EQ(lit->pixels(), p.rgba) << "rows bottom up, as the picture was written";
  auto described = std::dynamic_pointer_cast<Texture>(assets.find(Texture::kKind, "Described", error));
  ASSERT_NE(described, nullptr) << error;
  EXPECT_EQ(described->width(), 8);
  // The description gives a size but no pixels.
  EXPECT_TRUE(described->pixels().empty());

  // Cleared so that text left by an earlier lookup can't satisfy the check on the message.
  error.clear();
  EXPECT_EQ(assets.find(Texture::kKind, "Broken", error), nullptr);
  EXPECT_NE(error.find("Broken.png"), std::string::npos) << error;
  error.clear();
  // This path leads back to the existing Lit.png, so a null result means that the name was
  // refused, not that a file was missing.
  EXPECT_EQ(assets.find(Texture::kKind, "../textures/Lit", error), nullptr) << "nothing outside the folder";
  EXPECT_FALSE(error.empty());
  fs::remove_all(dir);
}

// A picture is checked whole when it loads, though its pixels are decoded only when first read: a
// file cut short or with a damaged byte is refused then, with the file named, as decoding would.
TEST(PictureTextures, DamagedPicturesAreRefusedAtLoad) {
  fs::path dir = fs::temp_directory_path() / ("horror_damaged_pictures_" + std::to_string(::getpid()));
  fs::create_directories(dir / "textures");
  Picture p;
  p.width = 16;
  p.height = 16;
  for (int i = 0; i < 16 * 16; ++i) p.rgba.insert(p.rgba.end(), {static_cast<std::uint8_t>(i), 40, static_cast<std::uint8_t>(255 - i), 255});
  const std::vector<std::uint8_t> good = encodePng(p);
  // The cases below keep 33 bytes from the front or drop 20 from the end, so this size keeps their
  // iterators in range.
  ASSERT_GT(good.size(), 60u);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  // A PNG ends in a 12-byte IEND chunk and starts with 33 bytes of signature and IHDR. NoEnd
  // therefore loses just the end chunk, CutShort loses 8 bytes more, and HeaderOnly has no picture
  // data at all.
  std::vector<Case> cases = {
      {"CutShort", {good.begin(), good.end() - 20}},
      {"NoEnd", {good.begin(), good.end() - 12}},
      {"FlippedByte", good},
      {"HeaderOnly", {good.begin(), good.begin() + 33}},
  };
  // Picks FlippedByte by its position in the list, so keep the index in step with the order. One
  // flipped bit changes no length, but the chunk's CRC no longer matches.
  cases[2].bytes[good.size() - 20] ^= 0x10;  // inside the picture data
  for (const Case& c : cases)
    std::ofstream(dir / "textures" / (std::string(c.name) + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
  std::ofstream(dir / "textures" / "Good.png", std::ios::binary).write(reinterpret_cast<const char*>(good.data()), static_cast<std::streamsize>(good.size()));

  AssetRegistry assets;
  registerRenderAssets(assets, dir);
  registerPictureTextures(assets, dir);
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(assets.find(Texture::kKind, c.name, error), nullptr) << c.name;
    EXPECT_NE(error.find(std::string(c.name) + ".png"), std::string::npos) << c.name << ": " << error;
  }
  // The same bytes undamaged do load, so the refusals above come from the damage and not from the
  // setup.
  std::string error;
  auto texture = std::dynamic_pointer_cast<Texture>(assets.find(Texture::kKind, "Good", error));
  ASSERT_NE(texture, nullptr) << error;
  EXPECT_EQ(texture->pixels(), p.rgba);
  fs::remove_all(dir);
}
