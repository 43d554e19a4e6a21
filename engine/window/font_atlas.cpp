/*
 * Bakes the characters of a fixed set of ranges into one texture and looks them up by code point.
 * load reads the font, packs the glyphs with stb_truetype into a one-channel sheet, turns the
 * results into Glyph records and uploads the sheet as RGBA. It needs the GL functions loaded and a
 * current context. decodeUtf8 stands apart and turns text into the code points that glyph() takes.
 */
#include "engine/window/font_atlas.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <fstream>
#include <iterator>

#include "engine/window/gl_api.h"

namespace engine::gl {

namespace {

// Both ends are included, so a range holds last - first + 1 characters; {0x20ac, 0x20ac} holds
// one.
struct Range {
  char32_t first, last;
};
constexpr Range kRanges[] = {
    {0x20, 0x7e}, {0xa0, 0x17f}, {0x391, 0x3c9}, {0x400, 0x45f}, {0x2010, 0x2027}, {0x20ac, 0x20ac}, {0x2122, 0x2122},
};

}  // namespace

FontAtlas::~FontAtlas() {
  // The function pointer is null while the GL functions are not loaded.
  if (texture_ && api.DeleteTextures) api.DeleteTextures(1, &texture_);
}

bool FontAtlas::load(const std::string& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "no font file " + file;
    return false;
  }
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
    error = file + " is not a TrueType font";
    return false;
  }
  // Scales by the em, as STBTT_POINT_SIZE does for the packing below; the two must agree, or
  // ascent and descent would not match the glyphs.
  float scale = stbtt_ScaleForMappingEmToPixels(&info, kBakeEm);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  ascent_ = static_cast<float>(ascent) * scale;
  // The font gives descent as a negative number below the baseline; it is kept positive.
  descent_ = -static_cast<float>(descent) * scale;

  // Grows the sheet until every range fits.
  int width = 1024, height = 512;
  std::vector<unsigned char> coverage;
  std::vector<std::vector<stbtt_packedchar>> packed;
  // Tries heights 512, 1024, 2048 and 4096, then gives up.
  for (;; height *= 2) {
    if (height > 4096) {
      error = "the glyphs of " + file + " do not fit a 1024 x 4096 sheet";
      return false;
    }
    // Cleared for each try, because a failed packing may already have drawn some glyphs.
    coverage.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    stbtt_pack_context pack;
    // One pixel of padding keeps texture filtering from mixing neighbouring glyphs.
    if (!stbtt_PackBegin(&pack, coverage.data(), width, height, 0, 1, nullptr)) {
      error = "cannot start packing glyphs";
      return false;
    }
    std::vector<stbtt_pack_range> ranges;
    packed.assign(std::size(kRanges), {});
    for (std::size_t i = 0; i < std::size(kRanges); ++i) {
      packed[i].resize(kRanges[i].last - kRanges[i].first + 1);
      stbtt_pack_range r{};
      r.font_size = STBTT_POINT_SIZE(kBakeEm);
      r.first_unicode_codepoint_in_range = static_cast<int>(kRanges[i].first);
      r.num_chars = static_cast<int>(packed[i].size());
      // stb writes through this pointer, so packed[i] must not be resized before packing ends.
      r.chardata_for_range = packed[i].data();
      ranges.push_back(r);
    }
    int ok = stbtt_PackFontRanges(&pack, data.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
    stbtt_PackEnd(&pack);
    if (ok) break;
  }

  glyphs_.clear();
  float fw = static_cast<float>(width), fh = static_cast<float>(height);
  for (std::size_t i = 0; i < std::size(kRanges); ++i)
    for (std::size_t k = 0; k < packed[i].size(); ++k) {
      // Position within the range gives the character: k = 0x21 in the first range is 0x41, 'A'.
      char32_t cp = kRanges[i].first + static_cast<char32_t>(k);
      // A character the font lacks maps to its empty "missing" glyph; '?' reads better.
      if (cp != ' ' && stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) == 0) continue;
      const stbtt_packedchar& p = packed[i][k];
      Glyph g;
      g.x0 = p.xoff;
      g.y0 = p.yoff;
      g.x1 = p.xoff2;
      g.y1 = p.yoff2;
      // Sheet pixels to texture coordinates: x0 = 256 on a sheet 1024 wide gives 0.25.
      g.u0 = static_cast<float>(p.x0) / fw;
      g.v0 = static_cast<float>(p.y0) / fh;
      g.u1 = static_cast<float>(p.x1) / fw;
      g.v1 = static_cast<float>(p.y1) / fh;
      g.advance = p.xadvance;
      glyphs_[cp] = g;
    }
  // In a font without '?', the fallback is an empty glyph that takes no width.
  missing_ = glyphs_.count(U'?') ? glyphs_[U'?'] : Glyph{};

  // White with the coverage as alpha: the glyph takes the text's colour.
  std::vector<unsigned char> rgba(coverage.size() * 4, 255);
  for (std::size_t i = 0; i < coverage.size(); ++i) rgba[i * 4 + 3] = coverage[i];
  // A second load reuses the texture name and replaces its contents.
  if (!texture_) api.GenTextures(1, &texture_);
  api.BindTexture(GL_TEXTURE_2D, texture_);
  api.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  api.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  api.GenerateMipmap(GL_TEXTURE_2D);
  api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

// The reference points into this atlas, and the next load may invalidate it.
const Glyph& FontAtlas::glyph(char32_t codePoint) const {
  auto it = glyphs_.find(codePoint);
  return it == glyphs_.end() ? missing_ : it->second;
}

std::u32string decodeUtf8(const std::string& text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    auto b = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many bytes follow; -1 marks a byte that cannot start a character.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xe ? 2 : (b >> 3) == 0x1e ? 3 : -1;
    // Also catches text cut off inside a character, before the loop below could read past the end.
    if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= text.size())) {
      out.push_back(0xfffd);
      ++i;
      continue;
    }
    char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1f) : extra == 2 ? (b & 0x0f) : (b & 0x07);
    bool good = true;
    for (int k = 1; k <= extra; ++k) {
      auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((c & 0xc0) != 0x80) {
        good = false;
        break;
      }
      // Each following byte adds six bits: e2 82 ac goes 0x2, 0x82, 0x20ac.
      cp = (cp << 6) | (c & 0x3f);
    }
    // Skips only the lead byte, so an intact character after it survives: c3 41 gives U+FFFD, then
    // 'A'.
    if (!good) {
      out.push_back(0xfffd);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace engine::gl
