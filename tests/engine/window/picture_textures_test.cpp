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
  fs::path dir = fs::temp_directory_path() / ("horror_picture_textures_" + std::to_string(::getpid()));
  fs::create_directories(dir / "textures");
  Picture p;
  p.width = 3;
  p.height = 2;
  p.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255};
  ASSERT_TRUE(writePng(dir / "textures" / "Lit.png", p));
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
  EXPECT_TRUE(described->pixels().empty());

  error.clear();
  EXPECT_EQ(assets.find(Texture::kKind, "Broken", error), nullptr);
  EXPECT_NE(error.find("Broken.png"), std::string::npos) << error;
  error.clear();
  EXPECT_EQ(assets.find(Texture::kKind, "../textures/Lit", error), nullptr) << "nothing outside the folder";
  EXPECT_FALSE(error.empty());
  fs::remove_all(dir);
}
