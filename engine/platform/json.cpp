#include "engine/platform/json.h"

namespace engine {

JsonResult parseJson(std::string_view text, const JsonLimits& limits) {
  JsonResult r;
  if (text.size() > limits.maxBytes) {
    r.error = "text of " + std::to_string(text.size()) + " bytes exceeds the limit of " + std::to_string(limits.maxBytes);
    return r;
  }
  // Nesting, counted outside strings, before the parser sees the text.
  int depth = 0;
  bool inString = false, escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limits.maxDepth) {
        r.error = "nesting deeper than " + std::to_string(limits.maxDepth) + " at byte " + std::to_string(i);
        return r;
      }
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  try {
    r.value = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    r.error = e.what();
    r.value.reset();
  }
  return r;
}

bool isValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (!n || i + n > s.size()) return false;
    std::uint32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
      auto d = static_cast<unsigned char>(s[i + k]);
      if ((d >> 6) != 2) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    if ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += n;
  }
  return true;
}

}  // namespace engine
