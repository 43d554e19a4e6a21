/*
 * Gives tests a throwaway folder, writes save values as one-line texts and builds raw bytes from
 * readable hex. A value goes through dump, which picks the format by shape and leaves floats to
 * bits and strings to hex, so two programs can compare the result as plain text with no rounding
 * or encoding differences. fromHex builds input bytes and does not read back what dump writes.
 */
#pragma once
// Small helpers shared by the platform tests: a temporary folder and a canonical text of a save
// value (the same text the Mono side of the interop test prints).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/platform/files.h"
#include "engine/platform/nrbf.h"

namespace platform_test {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "horror-platform-XXXXXX").string();
    // mkdtemp replaces the X's in place with a unique ending, so it needs the writable buffer of
    // pattern. It returns null on failure, and path_ then stays empty.
    char* made = ::mkdtemp(pattern.data());
    path_ = made ? std::filesystem::path(made) : std::filesystem::path();
  }
  ~TempDir() {
    // With an error_code a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  // Two copies would share one folder, and the first to go would delete it under the other.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Shows the exact bit pattern: 1.0f gives 0x3f800000, and -0.0f (0x80000000) stays distinct from
// 0.
inline std::string bits(float f) {
  std::uint32_t b;
  std::memcpy(&b, &f, 4);
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08x", b);
  return buf;
}

// The "s:" prefix keeps an empty string apart from a missing one, which dump writes as "null".
// "Ab" becomes "s:4162".
inline std::string hex(const std::string& s) {
  std::string out = "s:";
  char buf[4];
  // The bytes are read as unsigned, since a negative char would widen to eight hex digits instead
  // of two.
  for (unsigned char c : s) {
    std::snprintf(buf, sizeof buf, "%02x", c);
    out += buf;
  }
  return out;
}

inline std::string dump(const engine::nrbf::Value& v) {
  using namespace engine::nrbf;
  auto join = [](const auto& items, auto fn) {
    std::string s = "[";
    bool first = true;
    for (const auto& x : items) {
      if (!first) s += ",";
      first = false;
      s += fn(x);
    }
    return s + "]";
  };
  auto list = [&](const char* name, const auto& l, auto fn) {
    // The capacity shown is at least the item count, and a negative one counts as 0 before the
    // cast to an unsigned type. Two items 1 and 2 with capacity 4 and version 3 give "List<int> 4
    // 3 [1,2]".
    std::size_t cap = std::max<std::size_t>(l.items.size(), l.capacity > 0 ? static_cast<std::size_t>(l.capacity) : 0);
    return std::string(name) + " " + std::to_string(cap) + " " + std::to_string(l.version) + " " + join(l.items, fn);
  };
  auto i = [](std::int32_t x) { return std::to_string(x); };
  auto b = [](bool x) { return std::string(x ? "1" : "0"); };
  auto s = [](const std::optional<std::string>& x) { return x ? hex(*x) : std::string("null"); };
  switch (shapeOf(v)) {
    case Shape::IntList: return list("List<int>", std::get<IntList>(v), i);
    case Shape::FloatList: return list("List<float>", std::get<FloatList>(v), bits);
    case Shape::BoolList: return list("List<bool>", std::get<BoolList>(v), b);
    case Shape::StringList: return list("List<string>", std::get<StringList>(v), s);
    case Shape::IntArray: return "int[] " + join(std::get<IntArray>(v).items, i);
    case Shape::BoolArray: return "bool[] " + join(std::get<BoolArray>(v).items, b);
    case Shape::BoxedInt: return "int " + std::to_string(std::get<BoxedInt>(v).value);
    case Shape::BoxedFloat: return "float " + bits(std::get<BoxedFloat>(v).value);
    case Shape::RootString: return "string " + hex(std::get<RootString>(v).value);
  }
  return "?";
}

// Bytes from a hex text; spaces and '|' are ignored, "\"text\"" is taken as text.
inline std::string fromHex(const std::string& text) {
  std::string out;
  for (std::size_t k = 0; k < text.size();) {
    char c = text[k];
    if (c == ' ' || c == '|') { ++k; continue; }
    if (c == '"') {
      std::size_t end = text.find('"', k + 1);
      // Quoted text is copied byte for byte, so spaces and bars inside it are kept and there are
      // no escapes.
      out += text.substr(k + 1, end - k - 1);
      k = end + 1;
      continue;
    }
    // Two digits make one byte, so separators may stand between pairs but not inside one: 01
    // ff|"ab" gives the bytes 01 ff 61 62.
    out.push_back(static_cast<char>(std::stoi(text.substr(k, 2), nullptr, 16)));
    k += 2;
  }
  return out;
}

}  // namespace platform_test
