/*
 * Converts a save value to a JSON object and back, keeping float bits and string bytes that plain
 * JSON cannot carry. Both directions branch on the shape: toJson takes it from the value, fromJson
 * from the "type" text, so the names written by toJson must be ones shapeFromName accepts. The
 * helpers work in pairs, floatJson with floatFrom and stringJson with stringFrom, and a spelling
 * changed in one must change in the other. The reading helpers report a mismatch by returning
 * false, which fromJson turns into an error text and an empty result.
 */
#include "tools/savefile/save_json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/platform/json.h"

namespace savefile {
namespace {

using nlohmann::json;
using namespace engine::nrbf;

// The one NaN pattern printed as plain "NaN". Reading "NaN" yields quiet_NaN(), so the round trip
// relies on that having these bits, as it does on the usual IEEE platforms.
constexpr std::uint32_t kDefaultNan = 0x7fc00000;

// Copies the bits out because comparing values cannot tell NaNs apart: a NaN is unequal even to
// itself.
std::uint32_t bitsOf(float f) {
  std::uint32_t b;
  std::memcpy(&b, &f, 4);
  return b;
}

// Non-finite floats become strings since JSON has no number for them, and the library would dump
// them as null.
json floatJson(float f) {
  if (std::isnan(f)) {
    if (bitsOf(f) == kDefaultNan) return "NaN";
    char buf[24];
    // Fixed at eight hex digits, making the text exactly 15 characters, the length floatFrom
    // checks for. Bits 0xffc00000 give "NaN(0xffc00000)".
    std::snprintf(buf, sizeof buf, "NaN(0x%08x)", bitsOf(f));
    return buf;
  }
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  // The shortest text that reads back as this float, carried as the double it spells.
  char buf[32];
  // to_chars writes no terminator, and strtod below needs one.
  auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
  *end = '\0';
  // Widening the float directly would expose its rounding: 0.3f would print as
  // 0.30000001192092896, while going through the text "0.3" prints 0.3.
  return std::strtod(buf, nullptr);
}

// Use `out` only after a true result; a refused "NaN(0x...)" text may already have overwritten it.
bool floatFrom(const json& j, float& out) {
  if (j.is_number()) {
    // Every double short of the midpoint between the largest float and 2^128 rounds to a finite
    // float; the largest float's own shortest text (3.4028235e+38) reads as a double just past it.
    constexpr double kFirstPastFloat = 0x1.ffffffp+127;
    double d = j.get<double>();
    // Written as a negated less-than so that a NaN double is refused too.
    if (!(std::fabs(d) < kFirstPastFloat)) return false;
    out = static_cast<float>(d);
    return true;
  }
  if (!j.is_string()) return false;
  std::string s = j.get<std::string>();
  if (s == "NaN") out = std::numeric_limits<float>::quiet_NaN();
  else if (s == "Infinity") out = std::numeric_limits<float>::infinity();
  else if (s == "-Infinity") out = -std::numeric_limits<float>::infinity();
  else if (s.rfind("NaN(0x", 0) == 0 && s.size() == 15 && s.back() == ')') {
    // Skips the six characters of "NaN(0x" and takes the eight digits before the closing
    // parenthesis.
    std::uint32_t b = static_cast<std::uint32_t>(std::strtoul(s.substr(6, 8).c_str(), nullptr, 16));
    std::memcpy(&out, &b, 4);
    // The digits must really spell a NaN: "NaN(0x3f800000)" would be 1.0 and is refused.
    if (!std::isnan(out)) return false;
  } else return false;
  return true;
}

bool intFrom(const json& j, std::int32_t& out) {
  if (j.is_number_unsigned()) {
    // Must come before the signed read below, where a huge unsigned number would wrap:
    // 18446744073709551615 would turn into -1 and pass the range check.
    if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
  } else if (!j.is_number_integer()) {
    // Numbers with a fraction or exponent are stored as floating point, so 5.0 is refused even
    // though its value is whole.
    return false;
  }
  auto v = j.get<std::int64_t>();
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
  out = static_cast<std::int32_t>(v);
  return true;
}

json stringJson(const std::string& s) {
  if (engine::isValidUtf8(s)) return s;
  std::string hex;
  char buf[4];
  // The unsigned type matters: a negative char would be sign-extended and print as ffffffff
  // instead of ff.
  for (unsigned char c : s) {
    std::snprintf(buf, sizeof buf, "%02x", c);
    hex += buf;
  }
  return json{{"hex", hex}};
}

bool stringFrom(const json& j, std::string& out) {
  if (j.is_string()) {
    out = j.get<std::string>();
    return true;
  }
  // "hex" must be the sole key, so an object with extra members is refused rather than partly
  // read.
  if (!j.is_object() || j.size() != 1 || !j.contains("hex") || !j["hex"].is_string()) return false;
  std::string hex = j["hex"].get<std::string>();
  // Two digits make a byte, hence the even length. Checking the digits here also means stoi below
  // cannot throw. An empty "hex" gives an empty string.
  if (hex.size() % 2 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
  out.clear();
  for (std::size_t i = 0; i < hex.size(); i += 2) out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return true;
}

template <class T, class Fn>
json listJson(const char* type, const List<T>& l, Fn item) {
  json items = json::array();
  for (const auto& x : l.items) items.push_back(item(x));
  // Never prints a capacity below the item count: three items with a stored capacity of 0 show 3,
  // with 8 they show 8.
  std::int32_t capacity = std::max<std::int32_t>(static_cast<std::int32_t>(l.items.size()), l.capacity);
  return json{{"type", type}, {"capacity", capacity}, {"version", l.version}, {"items", std::move(items)}};
}

}  // namespace

json toJson(const Value& value) {
  auto intItem = [](std::int32_t x) { return json(x); };
  auto boolItem = [](bool x) { return json(x); };
  auto stringItem = [](const std::optional<std::string>& x) { return x ? stringJson(*x) : json(nullptr); };
  // std::get throws if the value holds another alternative, so each case must name the type that
  // goes with its shape.
  switch (shapeOf(value)) {
    case Shape::IntList: return listJson("List<int>", std::get<IntList>(value), intItem);
    case Shape::FloatList: return listJson("List<float>", std::get<FloatList>(value), floatJson);
    case Shape::BoolList: return listJson("List<bool>", std::get<BoolList>(value), boolItem);
    case Shape::StringList: return listJson("List<string>", std::get<StringList>(value), stringItem);
    case Shape::IntArray: {
      json items = json::array();
      for (auto x : std::get<IntArray>(value).items) items.push_back(x);
      return json{{"type", "int[]"}, {"items", items}};
    }
    case Shape::BoolArray: {
      json items = json::array();
      for (bool x : std::get<BoolArray>(value).items) items.push_back(x);
      return json{{"type", "bool[]"}, {"items", items}};
    }
    case Shape::BoxedInt: return json{{"type", "int"}, {"value", std::get<BoxedInt>(value).value}};
    case Shape::BoxedFloat: return json{{"type", "float"}, {"value", floatJson(std::get<BoxedFloat>(value).value)}};
    case Shape::RootString: return json{{"type", "string"}, {"value", stringJson(std::get<RootString>(value).value)}};
  }
  return nullptr;
}

std::optional<Value> fromJson(const json& j, std::string& error) {
  // The comma expression sets `error` first and then returns nullopt. The contains test has to
  // precede j["type"], because indexing a const object with an absent key is undefined.
  if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) return error = "expected an object with a \"type\"", std::nullopt;
  auto shape = shapeFromName(j["type"].get<std::string>());
  if (!shape) return error = "unknown type \"" + j["type"].get<std::string>() + "\"", std::nullopt;
  const bool list = *shape == Shape::IntList || *shape == Shape::FloatList || *shape == Shape::BoolList || *shape == Shape::StringList;
  const bool array = *shape == Shape::IntArray || *shape == Shape::BoolArray;
  if (list || array) {
    if (!j.contains("items") || !j["items"].is_array()) return error = "\"items\" must be an array", std::nullopt;
  } else if (!j.contains("value")) {
    return error = "\"value\" is missing", std::nullopt;
  }
  std::int32_t capacity = 0, version = 0;
  // Read for lists only; on arrays and single values these keys are ignored. When absent they stay
  // 0.
  if (list) {
    if (j.contains("capacity") && !intFrom(j["capacity"], capacity)) return error = "\"capacity\" must be an int", std::nullopt;
    if (j.contains("version") && !intFrom(j["version"], version)) return error = "\"version\" must be an int", std::nullopt;
  }
  // Positions count from zero, so the first entry is reported as item 0.
  auto bad = [&](std::size_t i) { return error = "item " + std::to_string(i) + " is not a " + std::string(shapeName(*shape)) + " entry", std::nullopt; };
  // Binds a reference without copying. For single values it merely aliases the whole object, and
  // their cases read j["value"] instead.
  const json& items = list || array ? j["items"] : j;
  switch (*shape) {
    case Shape::IntList: case Shape::IntArray: {
      std::vector<std::int32_t> v;
      for (std::size_t i = 0; i < items.size(); ++i) {
        std::int32_t x;
        if (!intFrom(items[i], x)) return bad(i);
        v.push_back(x);
      }
      // Both int shapes share the parsing above; the array form carries no capacity or version.
      if (array) return Value(IntArray{std::move(v)});
      return Value(IntList{std::move(v), capacity, version});
    }
    case Shape::BoolList: case Shape::BoolArray: {
      std::vector<bool> v;
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].is_boolean()) return bad(i);
        v.push_back(items[i].get<bool>());
      }
      if (array) return Value(BoolArray{std::move(v)});
      return Value(BoolList{std::move(v), capacity, version});
    }
    case Shape::FloatList: {
      FloatList l{{}, capacity, version};
      for (std::size_t i = 0; i < items.size(); ++i) {
        float x;
        if (!floatFrom(items[i], x)) return bad(i);
        l.items.push_back(x);
      }
      return Value(std::move(l));
    }
    case Shape::StringList: {
      StringList l{{}, capacity, version};
      for (std::size_t i = 0; i < items.size(); ++i) {
        // Null is a legal list entry, distinct from "", and must be caught here because stringFrom
        // refuses it.
        if (items[i].is_null()) {
          l.items.push_back(std::nullopt);
          continue;
        }
        std::string s;
        if (!stringFrom(items[i], s)) return bad(i);
        l.items.push_back(std::move(s));
      }
      return Value(std::move(l));
    }
    case Shape::BoxedInt: {
      std::int32_t x;
      if (!intFrom(j["value"], x)) return error = "\"value\" must be an int", std::nullopt;
      return Value(BoxedInt{x});
    }
    case Shape::BoxedFloat: {
      float x;
      if (!floatFrom(j["value"], x)) return error = "\"value\" must be a float", std::nullopt;
      return Value(BoxedFloat{x});
    }
    case Shape::RootString: {
      std::string s;
      if (!stringFrom(j["value"], s)) return error = "\"value\" must be a string", std::nullopt;
      return Value(RootString{std::move(s)});
    }
  }
  return std::nullopt;
}

}  // namespace savefile
