#pragma once
// Reading UTF-8 one code point at a time, strictly: no overlong forms, no surrogates, nothing
// past U+10FFFF. Shared by the JSON checks and the log's escaping of outside text.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine::utf8 {

// The length of the well-formed sequence starting at `text[at]` (1 to 4), with its code point in
// `codePoint`; 0 when the bytes there are not well-formed UTF-8.
inline std::size_t decode(std::string_view text, std::size_t at, std::uint32_t& codePoint) {
  auto c = static_cast<unsigned char>(text[at]);
  std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (!n || at + n > text.size()) return 0;
  std::uint32_t cp = n == 1 ? c : c & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) {
    auto d = static_cast<unsigned char>(text[at + k]);
    if ((d >> 6) != 2) return 0;
    cp = (cp << 6) | (d & 0x3F);
  }
  if ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
      (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  codePoint = cp;
  return n;
}

// Code points that change how the text around them is shown: the bidirectional embeddings,
// overrides, isolates and marks, and the line and paragraph separators.
inline bool isLayoutControl(std::uint32_t cp) {
  return cp == 0x061C || cp == 0x200E || cp == 0x200F || (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) ||
         cp == 0x2028 || cp == 0x2029;
}

}  // namespace engine::utf8
