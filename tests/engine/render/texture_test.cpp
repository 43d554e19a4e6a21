// Pixels given on demand: made once, at the first read, and never when something else replaced
// them first; a maker that fails or gives the wrong byte count leaves the texture without pixels.
#include <gtest/gtest.h>

#include "engine/render/texture.h"

using namespace engine;

namespace {

// Four bytes go to each pixel, so 4 by 2 gives 32. The casts come before the multiplication to
// keep it out of int.
std::vector<std::uint8_t> bytesOf(int width, int height, std::uint8_t value) {
  return std::vector<std::uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, value);
}

}  // namespace

TEST(TexturePixelsOnDemand, MadeOnceAtTheFirstRead) {
  Texture texture;
  int made = 0;
  auto before = texture.revision();
  // The size is passed along with the maker, so width and height are known without running it.
  texture.setPixelsOnDemand(4, 2, [&made](std::vector<std::uint8_t>& rgba, std::string&) {
    ++made;
    rgba = bytesOf(4, 2, 7);
    return true;
  });
  EXPECT_EQ(texture.width(), 4);
  EXPECT_EQ(texture.height(), 2);
  EXPECT_GT(texture.revision(), before) << "the backend must see the new pixels";
  EXPECT_EQ(made, 0) << "nothing read them yet";
  // Taken after the maker was set and before the first read, so the last check isolates what
  // reading does to the revision.
  auto revision = texture.revision();
  EXPECT_EQ(texture.pixels(), bytesOf(4, 2, 7));
  EXPECT_EQ(texture.pixels(), bytesOf(4, 2, 7));
  EXPECT_EQ(made, 1);
  EXPECT_EQ(texture.revision(), revision) << "making them is not a change";
}

TEST(TexturePixelsOnDemand, WhatReplacesThemDropsTheMaker) {
  struct Case {
    const char* what;
    void (*replace)(Texture&);
    std::vector<std::uint8_t> expected;
  };
  // Only setPixels supplies new bytes; the other two must leave the texture empty, not fall back
  // to the maker's 4 by 2 image.
  const Case cases[] = {
      {"setPixels", [](Texture& t) { t.setPixels(2, 2, bytesOf(2, 2, 9)); }, bytesOf(2, 2, 9)},
      {"clearPixels", [](Texture& t) { t.clearPixels(); }, {}},
      {"a new size", [](Texture& t) { t.setSize(8, 8); }, {}},
  };
  for (const Case& c : cases) {
    Texture texture;
    bool made = false;
    texture.setPixelsOnDemand(4, 2, [&made](std::vector<std::uint8_t>& rgba, std::string&) {
      made = true;
      rgba = bytesOf(4, 2, 7);
      return true;
    });
    auto revision = texture.revision();
    c.replace(texture);
    // The revision has to rise even though the replaced pixels were never made.
    EXPECT_GT(texture.revision(), revision) << c.what;
    EXPECT_EQ(texture.pixels(), c.expected) << c.what;
    EXPECT_FALSE(made) << c.what;
  }
}

TEST(TexturePixelsOnDemand, AFailingMakerLeavesNoPixels) {
  struct Case {
    const char* what;
    bool ok;
    std::vector<std::uint8_t> gives;
  };
  // A 4 by 2 texture needs 32 bytes. The first case supplies exactly that, so only its false
  // result can reject it; the others report success with 16 and 64 bytes.
  const Case cases[] = {
      {"the maker fails", false, bytesOf(4, 2, 7)},
      {"too few bytes", true, bytesOf(2, 2, 7)},
      {"too many bytes", true, bytesOf(4, 4, 7)},
  };
  for (const Case& c : cases) {
    Texture texture;
    int made = 0;
    texture.setPixelsOnDemand(4, 2, [&](std::vector<std::uint8_t>& rgba, std::string& error) {
      ++made;
      rgba = c.gives;
      error = "damaged";
      return c.ok;
    });
    EXPECT_TRUE(texture.pixels().empty()) << c.what;
    EXPECT_TRUE(texture.pixels().empty()) << c.what;
    EXPECT_EQ(made, 1) << c.what << ": tried once, not at every read";
    // The failure costs the pixels only, and the size given with the maker stays.
    EXPECT_EQ(texture.width(), 4) << c.what;
  }
}
