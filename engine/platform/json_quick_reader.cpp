/*
 * Recursive-descent reader that turns JSON text into a document in one forward pass, without
 * exceptions for bad input. The public calls share one position, `p_`: they skip blanks, then hand
 * the value to `read()`, which picks a routine by its first byte and recurses through `object()`
 * and `array()`. Finished children wait on two stacks shared by all nesting levels until their
 * container closes. The private routines only return false; the public calls turn that into a
 * spent cursor through `holds()`, after which they refuse to read on.
 */
#include "engine/platform/json_quick_reader.h"

#include <charconv>

#include "engine/scene/utf8.h"

namespace engine::detail {

template <class J>
JsonCursor<J>::JsonCursor(std::string_view text, int maxDepth, bool comments)
    : p_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth), comments_(comments) {
  // A byte-order mark is skipped by the full reader; it is rare enough to leave to it.
  spent_ = p_ != end_ && static_cast<unsigned char>(*p_) == 0xEF;
}

template <class J>
bool JsonCursor<J>::document(J& out) {
  // The last test refuses text after the value: `1 2` reads 1, then stops short of the end and
  // fails.
  return !spent_ && holds(skip() && read(out, 0) && skip() && p_ == end_);
}

template <class J>
bool JsonCursor<J>::next(char c) {
  // Only a bad comment spends the cursor here. A different token leaves it usable, so a caller can
  // try `next(',')` and then `next('}')`.
  if (spent_ || !holds(skip())) return false;
  if (p_ == end_ || *p_ != c) return false;
  ++p_;
  return true;
}

template <class J>
bool JsonCursor<J>::key(String& out) {
  // `string()` appends, so `out` must come in empty or the key is joined to its old content. The
  // `++` steps past the byte even when it is no colon, which does no harm because `holds()` then
  // spends the cursor.
  return !spent_ && holds(skip() && p_ != end_ && *p_ == '"' && string(out) && skip() && p_ != end_ && *p_++ == ':');
}

template <class J>
bool JsonCursor<J>::value(J& out, int depth) {
  return !spent_ && holds(skip() && read(out, depth));
}

template <class J>
bool JsonCursor<J>::atEnd() {
  // Unlike a mismatch in `next()`, finding more text here spends the cursor, so this is no way to
  // peek.
  return !spent_ && holds(skip() && p_ == end_);
}

// Whitespace and comments before the next token. A NUL byte (which the full reader takes for
// the end of the text) is left to the full reader.
template <class J>
bool JsonCursor<J>::skip() {
  for (;;) {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    // With comments off, a slash stays unread and whoever expects the next token fails on it.
    if (p_ == end_ || *p_ != '/' || !comments_) return true;
    if (end_ - p_ < 2) return false;
    if (p_[1] == '/') {
      for (p_ += 2; p_ != end_ && *p_ != '\n' && *p_ != '\r'; ++p_)
        if (*p_ == '\0') return false;
    } else if (p_[1] == '*') {
      for (p_ += 2;; ++p_) {
        if (p_ == end_ || *p_ == '\0') return false;
        if (*p_ == '*' && p_ + 1 != end_ && p_[1] == '/') break;
      }
      p_ += 2;
    } else {
      return false;
    }
  }
}

template <class J>
bool JsonCursor<J>::read(J& out, int depth) {
  if (p_ == end_) return false;
  switch (*p_) {
    // `depth` counts the containers around this value, so the new one is one deeper. With a bound
    // of 1, `[1]` passes and the inner array of `[[1]]` arrives with depth 2 and is refused.
    case '{': return object(out, depth + 1);
    case '[': return array(out, depth + 1);
    case '"':
      out = J(J::value_t::string);
      return string(*out.template get_ptr<String*>());
    case 't': return literal("true") && (out = true, true);
    case 'f': return literal("false") && (out = false, true);
    case 'n': return literal("null") && (out = nullptr, true);
    default: return number(out);
  }
}

template <class J>
bool JsonCursor<J>::literal(std::string_view word) {
  if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
  p_ += word.size();
  return true;
}

template <class J>
bool JsonCursor<J>::object(J& out, int depth) {
  if (depth > maxDepth_) return false;
  ++p_;
  // Members from `base` up belong to this object, those below to the objects around it. In
  // `{"a":{"b":1}}` the inner object starts at base 1, above the waiting "a", and cuts the stack
  // back to 1 when done.
  const std::size_t base = members_.size();
  if (!skip() || p_ == end_) return false;
  if (*p_ != '}') {
    for (;;) {
      if (p_ == end_ || *p_ != '"') return false;
      members_.emplace_back();
      if (!string(members_.back().first)) return false;
      if (!skip() || p_ == end_ || *p_ != ':') return false;
      ++p_;
      J v;
      if (!skip() || !read(v, depth)) return false;
      members_[members_.size() - 1].second = std::move(v);  // `value` may have grown members_
      if (!skip() || p_ == end_) return false;
      if (*p_ == '}') break;
      if (*p_ != ',') return false;
      ++p_;
      // The loop now demands a quote, so a comma before the closing brace is refused.
      if (!skip()) return false;
    }
  }
  ++p_;
  out = J(J::value_t::object);
  auto& members = *out.template get_ptr<typename J::object_t*>();
  // Only an object type with `reserve` gets it: the ordered one is kept in a vector, the default
  // one in a `std::map`.
  if constexpr (requires { members.reserve(1); }) members.reserve(members_.size() - base);
  // As the full reader does: a repeated key keeps its first place and takes the last value.
  for (std::size_t i = base; i < members_.size(); ++i) members[std::move(members_[i].first)] = std::move(members_[i].second);
  members_.resize(base);
  return true;
}

template <class J>
bool JsonCursor<J>::array(J& out, int depth) {
  if (depth > maxDepth_) return false;
  ++p_;
  const std::size_t base = items_.size();
  if (!skip() || p_ == end_) return false;
  if (*p_ != ']') {
    for (;;) {
      // Read into a local, not a slot of `items_`: a nested array pushes onto the same vector and
      // may move its storage.
      J v;
      if (!read(v, depth)) return false;
      items_.push_back(std::move(v));
      if (!skip() || p_ == end_) return false;
      if (*p_ == ']') break;
      if (*p_ != ',') return false;
      ++p_;
      if (!skip()) return false;
    }
  }
  ++p_;
  out = J(J::value_t::array);
  auto& items = *out.template get_ptr<typename J::array_t*>();
  items.reserve(items_.size() - base);
  for (std::size_t i = base; i < items_.size(); ++i) items.push_back(std::move(items_[i]));
  items_.resize(base);
  return true;
}

// A string from its opening quote; UTF-8 checked as strictly as the full reader does.
template <class J>
bool JsonCursor<J>::string(String& s) {
  ++p_;
  for (;;) {
    // Plain ASCII is gathered as a run and appended at once; only quotes, escapes, control bytes
    // and multi-byte characters leave the inner loop.
    const char* run = p_;
    while (p_ != end_) {
      auto c = static_cast<unsigned char>(*p_);
      if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
      ++p_;
    }
    s.append(run, p_);
    if (p_ == end_) return false;
    auto c = static_cast<unsigned char>(*p_);
    if (c == '"') {
      ++p_;
      return true;
    }
    if (c < 0x20) return false;
    if (c == '\\') {
      if (!escape(s)) return false;
      continue;
    }
    std::uint32_t codePoint;
    std::size_t n = utf8::decode(std::string_view(p_, static_cast<std::size_t>(end_ - p_)), 0, codePoint);
    if (!n) return false;
    s.append(p_, n);
    p_ += n;
  }
}

template <class J>
bool JsonCursor<J>::escape(String& s) {
  if (end_ - p_ < 2) return false;
  char c = p_[1];
  p_ += 2;
  switch (c) {
    case '"': s += '"'; return true;
    case '\\': s += '\\'; return true;
    case '/': s += '/'; return true;
    case 'b': s += '\b'; return true;
    case 'f': s += '\f'; return true;
    case 'n': s += '\n'; return true;
    case 'r': s += '\r'; return true;
    case 't': s += '\t'; return true;
    case 'u': break;
    default: return false;
  }
  std::uint32_t cp;
  if (!hex4(cp)) return false;
  if (cp >= 0xDC00 && cp <= 0xDFFF) return false;  // a low surrogate alone
  if (cp >= 0xD800 && cp <= 0xDBFF) {              // a high one needs its low one next
    std::uint32_t low;
    if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
    p_ += 2;
    if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
  }
  // Encode as UTF-8 in one to four bytes. U+00E9 takes two: 0xC0 | 3 = 0xC3, then 0x80 | 0x29 =
  // 0xA9.
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return true;
}

template <class J>
bool JsonCursor<J>::hex4(std::uint32_t& out) {
  if (end_ - p_ < 4) return false;
  out = 0;
  for (int i = 0; i < 4; ++i, ++p_) {
    char c = *p_;
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) return false;
    out = out * 16 + static_cast<std::uint32_t>(d);
  }
  return true;
}

// -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)? as the full reader types it: a whole number as
// an unsigned integer, or a signed one when negative, or a double when it does not fit either.
template <class J>
bool JsonCursor<J>::number(J& out) {
  const char* start = p_;
  auto digits = [&] {
    const char* from = p_;
    while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    return p_ != from;
  };
  bool negative = p_ != end_ && *p_ == '-';
  if (negative) ++p_;
  if (p_ == end_) return false;
  // A leading zero stands alone: in `01` the 1 is left unread, and the caller refuses it as
  // neither a separator nor the end.
  if (*p_ == '0') ++p_;
  else if (!digits()) return false;
  bool whole = true;
  if (p_ != end_ && *p_ == '.') {
    ++p_;
    if (!digits()) return false;
    whole = false;
  }
  if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
    ++p_;
    if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
    if (!digits()) return false;
    whole = false;
  }
  if (whole) {
    if (negative) {
      typename J::number_integer_t v;
      if (auto r = std::from_chars(start, p_, v); r.ec == std::errc() && r.ptr == p_) return out = v, true;
    } else {
      typename J::number_unsigned_t v;
      // 18446744073709551616 is one past 64 unsigned bits, so the conversion reports a range error
      // and control falls through to the double below.
      if (auto r = std::from_chars(start, p_, v); r.ec == std::errc() && r.ptr == p_) return out = v, true;
    }
  }
  // Past either range the full reader takes a double too; past a double's range (either way)
  // it is left to the full reader.
  typename J::number_float_t v;
  auto r = std::from_chars(start, p_, v);
  if (r.ec != std::errc() || r.ptr != p_) return false;
  out = v;
  return true;
}

// The member templates are defined only in this source file, so a further document type needs its
// own instantiation here to link.
template class JsonCursor<nlohmann::json>;
template class JsonCursor<nlohmann::ordered_json>;

}  // namespace engine::detail
