#include "engine/platform/json.h"

#include <exception>

#include "engine/platform/json_quick_reader.h"
#include "engine/scene/utf8.h"

namespace engine {
namespace {

// 1-based line and column of the byte at `offset`.
void placeOf(std::string_view text, std::size_t offset, std::size_t& line, std::size_t& column) {
  line = 1;
  column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
}

// The offset of the bracket that first passes `maxDepth`, counted outside strings and comments.
// Only asked after the parser has refused the text for its depth, to say where.
std::size_t firstTooDeep(std::string_view text, int maxDepth) {
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      i = text.find('\n', i);
      if (i == std::string_view::npos) break;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      i = text.find("*/", i + 2);
      if (i == std::string_view::npos) break;
      ++i;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return text.size();
}

// The parser's message for a fault, without its "[json.exception...]" tag, its place (given
// apart) and the token it last read (which may be a piece of a secret).
std::string describe(const nlohmann::json::exception& e, const std::string& lastToken) {
  if (e.id == 406) return "a number is out of range";
  std::string what = e.what();
  if (auto tag = what.find("] "); tag != std::string::npos) what.erase(0, tag + 2);
  if (what.rfind("parse error", 0) == 0)
    if (auto colon = what.find(": "); colon != std::string::npos) what.erase(0, colon + 2);
  const std::string echo = "; last read: '" + lastToken + "'";
  if (auto at = what.find(echo); at != std::string::npos) what.erase(at, echo.size());
  return what;
}

// Builds the document from the parser's events, refusing nesting past the bound before it is
// built, and keeping what was read when the text turns out bad.
template <class J>
class Builder {
 public:
  using number_integer_t = typename J::number_integer_t;
  using number_unsigned_t = typename J::number_unsigned_t;
  using number_float_t = typename J::number_float_t;
  using string_t = typename J::string_t;
  using binary_t = typename J::binary_t;

  explicit Builder(int maxDepth) : maxDepth_(maxDepth) {}

  bool null() { return put(nullptr); }
  bool boolean(bool v) { return put(v); }
  bool number_integer(number_integer_t v) { return put(v); }
  bool number_unsigned(number_unsigned_t v) { return put(v); }
  bool number_float(number_float_t v, const string_t&) { return put(v); }
  bool string(string_t& v) { return put(std::move(v)); }
  bool binary(binary_t& v) { return put(J::binary(std::move(v))); }
  bool start_object(std::size_t) { return open(J::object()); }
  bool start_array(std::size_t) { return open(J::array()); }
  bool key(string_t& k) {
    path.back() = k;
    slot_ = &(*stack_.back())[k];
    return true;
  }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool parse_error(std::size_t position, const std::string& lastToken, const nlohmann::json::exception& e) {
    errorAt = position;
    what = describe(e, lastToken);
    // In an array the fault is in the element after the last one read.
    if (!stack_.empty() && stack_.back()->is_array()) path.back() = std::to_string(stack_.back()->size());
    return false;
  }

  J root;
  std::vector<std::string> path;  // per open container: the key or index being read
  bool tooDeep = false;
  std::size_t errorAt = 0;
  std::string what;

 private:
  J* place() {
    if (stack_.empty()) return &root;
    J& top = *stack_.back();
    if (!top.is_array()) return slot_;
    path.back() = std::to_string(top.size());
    top.push_back(nullptr);
    return &top.back();
  }
  template <class V>
  bool put(V&& v) {
    *place() = J(std::forward<V>(v));
    return true;
  }
  bool open(J&& container) {
    if (static_cast<int>(stack_.size()) >= maxDepth_) return tooDeep = true, false;
    J* at = place();
    *at = std::move(container);
    stack_.push_back(at);
    path.emplace_back();
    return true;
  }
  bool close() {
    stack_.pop_back();
    path.pop_back();
    return true;
  }

  int maxDepth_;
  std::vector<J*> stack_;
  J* slot_ = nullptr;
};

template <class J>
BasicJsonResult<J> parse(std::string_view text, const JsonLimits& limits) {
  BasicJsonResult<J> r;
  auto fail = [&](std::string what, std::size_t offset) {
    r.what = std::move(what);
    placeOf(text, offset, r.line, r.column);
    r.error = "line " + std::to_string(r.line) + ", column " + std::to_string(r.column) + ": " + r.what;
  };
  if (text.size() > limits.maxBytes) {
    r.what = r.error = "text of " + std::to_string(text.size()) + " bytes exceeds the limit of " + std::to_string(limits.maxBytes);
    return r;
  }
  // Well-formed text takes the quick path; the full reader below reads anything it leaves, and
  // names the fault of a bad text.
  J quick;
  if (detail::readJsonQuickly(text, limits.maxDepth, limits.comments, quick)) {
    r.value = std::move(quick);
    return r;
  }
  Builder<J> builder(limits.maxDepth);
  bool ok = false;
  try {
    ok = J::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, true, limits.comments);
  } catch (const std::exception&) {
    fail("the text could not be read", 0);
    return r;
  }
  if (ok) {
    r.value = std::move(builder.root);
    return r;
  }
  if (builder.tooDeep) {
    fail("nesting deeper than " + std::to_string(limits.maxDepth), firstTooDeep(text, limits.maxDepth));
  } else {
    fail(builder.what.empty() ? "the text could not be read" : builder.what, builder.errorAt > 0 ? builder.errorAt - 1 : 0);
  }
  r.path = std::move(builder.path);
  r.partial = std::move(builder.root);
  return r;
}

template <class J>
void emptyFrom(J& value, int depth) {
  if (depth > 128) return;
  if (auto* members = value.template get_ptr<typename J::object_t*>()) {
    for (auto& member : *members) emptyFrom(member.second, depth + 1);
    members->clear();
  } else if (auto* items = value.template get_ptr<typename J::array_t*>()) {
    for (J& item : *items) emptyFrom(item, depth + 1);
    items->clear();
  }
}

}  // namespace

void emptyLeavesFirst(nlohmann::json& value) {
  emptyFrom(value, 0);
  value = nullptr;
}
void emptyLeavesFirst(nlohmann::ordered_json& value) {
  emptyFrom(value, 0);
  value = nullptr;
}

JsonResult parseJson(std::string_view text, const JsonLimits& limits) { return parse<nlohmann::json>(text, limits); }

OrderedJsonResult parseOrderedJson(std::string_view text, const JsonLimits& limits) {
  return parse<nlohmann::ordered_json>(text, limits);
}

bool isValidUtf8(std::string_view s) {
  std::uint32_t cp = 0;
  for (std::size_t i = 0, n = 0; i < s.size(); i += n)
    if (!(n = utf8::decode(s, i, cp))) return false;
  return true;
}

void appendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c <= 0x1F) {
          static constexpr char kHex[] = "0123456789abcdef";
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

}  // namespace engine
