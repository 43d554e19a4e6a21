#pragma once
// Every JSON text the game reads (settings, scenes, prefabs, sound groups, animators, materials,
// preference stores, HTTP replies, tool input) is parsed here, as untrusted input: a size and a
// nesting bound, and every fault of the text (bad syntax, a number too large for a double, too
// deep) comes back as a message, never as an exception or a stack overflow further on (code that
// walks a document may recurse: the depth bound keeps that safe).
//
// Messages never quote the text (a settings file holds secrets): they give where ("line 3,
// column 7") and what ("syntax error while parsing value - invalid literal").
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct JsonLimits {
  std::size_t maxBytes = 8u << 20;
  // Arrays and objects inside each other; the outermost counts as 1.
  int maxDepth = 64;
  // "//" and "/* */" comments are skipped (authored content files allow them).
  bool comments = false;
};

template <class J>
struct BasicJsonResult {
  std::optional<J> value;
  // "" on success; else "line L, column C: what" (or the size or depth limit that was passed).
  std::string error;
  // The message without the place, and the place (1-based; 0 when the text was refused whole).
  std::string what;
  std::size_t line = 0, column = 0;
  // On a fault inside the text: the keys and array indices from the root down to the value being
  // read ({"objects", "3", "fields", "speed"}), and what was read up to there, so a reader can name
  // the object the fault is in.
  std::vector<std::string> path;
  J partial;
  explicit operator bool() const { return value.has_value(); }
};

using JsonResult = BasicJsonResult<nlohmann::json>;
using OrderedJsonResult = BasicJsonResult<nlohmann::ordered_json>;

JsonResult parseJson(std::string_view text, const JsonLimits& limits = {});
// The same, keeping the objects' keys in file order (scene and content files).
OrderedJsonResult parseOrderedJson(std::string_view text, const JsonLimits& limits = {});

// Frees a document from its leaves up in one pass, leaving it null. A document's own teardown
// moves every level into a scratch stack first (a guard against deep nesting), which makes
// dropping a large scene file cost half as much as reading it. Nesting past 128 levels is left to
// that teardown.
void emptyLeavesFirst(nlohmann::json& value);
void emptyLeavesFirst(nlohmann::ordered_json& value);

// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF), i.e. when it can stand in a JSON string as it is.
bool isValidUtf8(std::string_view text);

// Appends `text` (valid UTF-8) to `out` as a JSON string, quoted and escaped to the very bytes
// the JSON library's dump writes (short escapes, other control characters as \u00XX, the rest
// as it stands): for code that writes a document straight into text where building it as a tree
// would cost more than the write.
void appendJsonString(std::string& out, std::string_view text);

}  // namespace engine
