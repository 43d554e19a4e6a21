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
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::detail {

// The reader itself, for callers that walk the outer levels of a text themselves (a scene file
// reads its objects one at a time, each while it is fresh in memory). Every call returns false
// where the full reader must decide, as above; after false the cursor is spent.
template <class J>
class JsonCursor {
 public:
  using String = typename J::string_t;
  JsonCursor(std::string_view text, int maxDepth, bool comments);

  // The whole text as one value.
  bool document(J& out);
  // The next token is `c` (whitespace and comments before it skipped): consumes it. False,
  // consuming nothing but the whitespace, when it is something else.
  bool next(char c);
  // `"key":` of an object's member.
  bool key(String& out);
  // One value, `depth` being the number of arrays and objects it is inside.
  bool value(J& out, int depth);
  // Nothing but whitespace and comments is left.
  bool atEnd();

 private:
  // Spends the cursor when `ok` is false.
  bool holds(bool ok) { return ok || (spent_ = true, false); }
  bool skip();
  bool read(J& out, int depth);
  bool literal(std::string_view word);
  bool object(J& out, int depth);
  bool array(J& out, int depth);
  bool string(String& s);
  bool escape(String& s);
  bool hex4(std::uint32_t& out);
  bool number(J& out);

  const char* p_;
  const char* end_;
  int maxDepth_;
  bool comments_;
  bool spent_ = false;
  // The members and items of the objects and arrays being read, innermost last: each is built at
  // its end with its exact size.
  std::vector<std::pair<String, J>> members_;
  std::vector<J> items_;
};

extern template class JsonCursor<nlohmann::json>;
extern template class JsonCursor<nlohmann::ordered_json>;

// True with `out` set when `text` holds one JSON value (objects nested `maxDepth` deep at most;
// "//" and "/* */" comments between tokens when `comments`); false when the full reader must
// decide. `out` is unspecified after false.
template <class J>
bool readJsonQuickly(std::string_view text, int maxDepth, bool comments, J& out) {
  return JsonCursor<J>(text, maxDepth, comments).document(out);
}

}  // namespace engine::detail
