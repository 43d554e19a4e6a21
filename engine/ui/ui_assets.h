#pragma once
// The UI's assets: sprites (a picture cut from a texture) and fonts (text metrics).
//
// A sprite names its texture (the render module's "texture" asset) and the pixel rect it takes
// from it. Fonts here carry metrics only, so layout works headless: every character advances by
// `advance` em and lines are `lineHeight` em apart (an em is the font size in pixels). The window
// backend draws real glyphs later, laid out to the same metrics.
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/asset.h"
#include "engine/render/texture.h"
#include "engine/scene/math.h"

namespace engine {

class Sprite : public Asset {
 public:
  static constexpr const char* kKind = "sprite";

  std::shared_ptr<Texture> texture;  // null: drawn plain in the image's colour
  Vec4 rect{};                     // x, y, width, height in texture pixels; zero: unknown
  Vec2 pivot{0.5f, 0.5f};
  Vec4 border{};                   // left, bottom, right, top in pixels, for sliced images
  float pixelsPerUnit = 100;

  Vec2 size() const { return {rect.z, rect.w}; }
};

class Font : public Asset {
 public:
  static constexpr const char* kKind = "font";

  float advance = 0.55f;    // em per character
  float lineHeight = 1.2f;  // em per line

  // Width in pixels of one line (UTF-8; counts code points) at `fontSize` pixels.
  float lineWidth(std::string_view utf8, float fontSize) const;
  // The metrics used when a text has no font.
  static const Font& fallback();
};

// Number of code points in UTF-8 text (continuation bytes do not count).
std::size_t utf8Length(std::string_view text);

// Sets up the UI's asset kinds in `registry`: the built-in font "Default"; a font loader that
// gives any other font name the default metrics (glyphs come with the window backend); and a
// sprite loader that makes the sprite of a name from the whole texture of the same name (a load
// error when there is no such texture). Call it after the render module's registration.
void registerUiAssets(AssetRegistry& registry);

}  // namespace engine
