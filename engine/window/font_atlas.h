#pragma once
// Glyphs of a TrueType font baked once into a texture, for the UI's text. Private to
// engine/window.
//
// Baked at a size of kBakeEm pixels per em for Latin (with Latin-1 and Latin Extended-A), Greek,
// Cyrillic and the common punctuation; a character outside those, or one the font lacks, draws as
// '?'. The texture is white with the glyphs' coverage as alpha, so it draws with any colour.
// Glyph metrics are in baked pixels: x right, y down from the baseline (as the font has them).
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::gl {

struct Glyph {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad from the pen on the baseline (y down)
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture coordinates of (x0, y0) and (x1, y1)
  float advance = 0;
};

class FontAtlas {
 public:
  static constexpr float kBakeEm = 48;

  FontAtlas() = default;
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // Reads and bakes the font file, and uploads the texture (needs the GL context); false with
  // `error` when the file is missing or not a font.
  bool load(const std::string& file, std::string& error);
  bool loaded() const { return texture_ != 0; }
  unsigned texture() const { return texture_; }

  // The glyph of a code point, or of '?' when there is none.
  const Glyph& glyph(char32_t codePoint) const;
  // Font-wide metrics in baked pixels: ascent above the baseline, descent below it (positive).
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }

 private:
  std::unordered_map<char32_t, Glyph> glyphs_;
  Glyph missing_;
  float ascent_ = 0, descent_ = 0;
  unsigned texture_ = 0;
};

// Decodes UTF-8 into code points; a malformed sequence gives U+FFFD and resynchronises.
std::u32string decodeUtf8(const std::string& text);

}  // namespace engine::gl
