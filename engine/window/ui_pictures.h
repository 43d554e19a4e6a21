#pragma once
// The UI's pictures by name: content/ui/NAME.svg (or content/ui/NAME.png) is the sprite "NAME".
//
// This is how the game adds a picture: draw it as an SVG file of our own (simple, bold shapes that
// read at phone size) in content/ui and name it in an Image's "sprite" field. An SVG sprite is
// scalable (Sprite::scalablePicture): its native size is the picture's own width and height, and
// the UI layer rasterises it with librsvg at the pixel size the element shows, once per size
// (ScalableSprites below). A PNG is decoded once into the sprite's texture. A name with neither
// file falls back to the texture of that name (registerUiAssets). librsvg and cairo stay private
// to engine/window.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/data/asset.h"
#include "engine/scene/math.h"
#include "engine/window/picture.h"

namespace engine {

class Sprite;
class Texture;

// The picture's own size in pixels (its width and height, else its view box); false with `error`
// when the file is missing or not an SVG picture librsvg reads.
bool scalablePictureSize(const std::filesystem::path& file, Vec2& size, std::string& error);
// Draws the SVG file into a width x height picture (straight alpha, bottom row first, as
// Picture holds it), its own size stretched to that box as every sprite is (an Image that keeps
// the aspect asks for a box of the picture's shape). Edges are clamped to 1..Texture::kMaxSize.
// False with `error` when the file cannot be drawn.
bool rasteriseScalablePicture(const std::filesystem::path& file, int width, int height, Picture& out, std::string& error);

// Replaces the sprite loader of `registry` with one that looks in contentDir/ui first (NAME.svg,
// then NAME.png) and otherwise makes the sprite from the texture of that name. A picture file
// that cannot be read is a load error naming the file (the scene that names it is refused).
// Call it after registerUiAssets.
void registerPictureSprites(AssetRegistry& registry, const std::filesystem::path& contentDir);

// The rasterised copies of scalable sprites, one texture per sprite and pixel size. Sizes are
// rounded up to whole multiples of 4 pixels so an element that animates its size does not
// rasterise every frame; copies not drawn for a while are dropped by sweep(). A picture that
// cannot be drawn is logged once and gives null (the element draws plain).
class ScalableSprites {
 public:
  // The texture of `sprite` drawn at about width x height pixels; `frame` marks it as used.
  std::shared_ptr<Texture> at(const Sprite& sprite, float width, float height, long long frame);
  // Drops the copies not used in the last `keepFrames` frames.
  void sweep(long long frame, long long keepFrames = 300);
  std::size_t size() const { return copies_.size(); }

 private:
  struct Copy {
    std::shared_ptr<Texture> texture;  // null: the picture could not be drawn
    long long lastUsed = 0;
  };
  std::map<std::tuple<std::string, int, int>, Copy> copies_;
};

}  // namespace engine
