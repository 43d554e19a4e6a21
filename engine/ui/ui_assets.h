#pragma once
// The UI's assets: sprites (a picture cut from a texture) and fonts (text metrics).
//
// A sprite names its texture (the render module's "texture" asset) and the pixel rect it takes
// from it, or it is a scalable picture (an SVG file) that the window backend rasterises at the
// size the element takes on screen, so icons stay sharp on every screen. Fonts here carry metrics only, so layout works headless: every character advances by
// `advance` em and lines are `lineHeight` em apart (an em is the font size in pixels). The window
// backend draws real glyphs later, laid out to the same metrics.
#include <filesystem>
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
  // The scalable picture file, when the sprite is one: `texture` then stays null and `rect` holds
  // the picture's own size in pixels (its aspect and native size); the backend draws the file at
  // the size each element shows it.
  std::filesystem::path scalablePicture;

  Vec2 size() const { return {rect.z, rect.w}; }
  bool isScalable() const { return !scalablePicture.empty(); }
};

// Which typeface the window backend draws a font's glyphs with: the UI's plain face, or the bold
// serif of titles.
enum class FontFace { Text, Title };

class Font : public Asset {
 public:
  static constexpr const char* kKind = "font";

  float advance = 0.55f;    // em per character
  float lineHeight = 1.2f;  // em per line
  FontFace face = FontFace::Text;

  // Width in pixels of one line (UTF-8; counts code points) at `fontSize` pixels.
  float lineWidth(std::string_view utf8, float fontSize) const;
  // The metrics used when a text has no font.
  static const Font& fallback();
};

// Number of code points in UTF-8 text (continuation bytes do not count).
std::size_t utf8Length(std::string_view text);

// Sets up the UI's asset kinds in `registry`: the built-in fonts "Default" (the plain face) and
// "Title" (the title face, wider letters); a font loader that gives any other font name the
// default metrics (glyphs come with the window backend); and a
// sprite loader that makes the sprite of a name from the whole texture of the same name (a load
// error when there is no such texture). Call it after the render module's registration. The
// window backend then adds the picture files of content/ui (registerPictureSprites).
void registerUiAssets(AssetRegistry& registry);
// The sprite of the whole texture called `name`; null with `error` set when there is none.
std::shared_ptr<Sprite> spriteFromTexture(AssetRegistry& registry, std::string_view name, std::string& error);

}  // namespace engine
