#pragma once
// JSON from outside the game (HTTP replies, user files): parsed as untrusted input, with a size and
// a nesting bound checked before the parser runs. Never throws.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

struct JsonLimits {
  std::size_t maxBytes = 8u << 20;
  int maxDepth = 64;
};

struct JsonResult {
  std::optional<nlohmann::json> value;
  std::string error;  // e.g. "nesting deeper than 64", or the parser's message with its byte position
  explicit operator bool() const { return value.has_value(); }
};

JsonResult parseJson(std::string_view text, const JsonLimits& limits = {});

// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF), i.e. when it can stand in a JSON string as it is.
bool isValidUtf8(std::string_view text);

}  // namespace engine
