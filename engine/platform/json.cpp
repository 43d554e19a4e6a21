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

}  // namespace engine
