#pragma once
// The quick path of parseJson / parseOrderedJson (json.h): one pass over well-formed text that
// builds the document directly, about five times faster than reading it through the full
// reader's events (a large scene file is mostly this cost).
//
// It reads only what it is sure of. At the first fault, and at the few well-formed forms it
// leaves to the full reader (a byte-order mark, a NUL byte, a number past a double's range either
// way, nesting past the bound), it gives up and returns false; the caller then reads the text
// again with the full reader, which names the fault and its place. So every text it accepts, the
// full reader accepts and builds into the same document: the same keys in the same order (a
// repeated key keeps its first place and its last value), integers as the full reader types them
// (unsigned when not negative), and the same strings.
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::detail {

// True with `out` set when `text` holds one JSON value (objects nested `maxDepth` deep at most;
// "//" and "/* */" comments between tokens when `comments`); false when the full reader must
// decide. `out` is unspecified after false.
template <class J>
bool readJsonQuickly(std::string_view text, int maxDepth, bool comments, J& out);

extern template bool readJsonQuickly<nlohmann::json>(std::string_view, int, bool, nlohmann::json&);
extern template bool readJsonQuickly<nlohmann::ordered_json>(std::string_view, int, bool, nlohmann::ordered_json&);

}  // namespace engine::detail
