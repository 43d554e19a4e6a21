#pragma once
// The save-file codec: the published .NET binary serialisation format (MS-NRBF), limited to the
// shapes the game stores. Each save file holds one object graph of a corlib type:
//
//   IntList, FloatList, BoolList   List<int>, List<float>, List<bool>  (class record + primitive array)
//   StringList                     List<string>                        (class record + string array)
//   IntArray, BoolArray            int[], bool[] at the root            (primitive array)
//   BoxedInt, BoxedFloat           a boxed int / float at the root      (class record "m_value")
//   RootString                     a string at the root
//
// Writing produces exactly the bytes the reference formatter produces for the same value (a list
// written with its capacity and version; equal strings in one list written once and referenced, as
// the formatter does for one string object). Reading is strict and bounded: only the expected shape
// is accepted, every length and count is checked against the bytes left and against Limits, and any
// other input gives a DecodeError with the byte offset. Nothing here throws, logs or touches files;
// the fuzz target links this file alone.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine::nrbf {

// A List<T>. `capacity` is the length of the list's backing array (the formatter writes the whole
// array, unused slots as zeros or nulls); a capacity below items.size() is written as items.size().
// `version` is the list's modification counter, kept so a file reads and writes back unchanged.
template <class T>
struct List {
  std::vector<T> items;
  std::int32_t capacity = 0;
  std::int32_t version = 0;
  bool operator==(const List&) const = default;
};

using IntList = List<std::int32_t>;
using FloatList = List<float>;
using BoolList = List<bool>;
// Entries of a List<string> may be null (std::nullopt).
using StringList = List<std::optional<std::string>>;

struct IntArray {
  std::vector<std::int32_t> items;
  bool operator==(const IntArray&) const = default;
};
struct BoolArray {
  std::vector<bool> items;
  bool operator==(const BoolArray&) const = default;
};
struct BoxedInt {
  std::int32_t value = 0;
  bool operator==(const BoxedInt&) const = default;
};
struct BoxedFloat {
  float value = 0;
  bool operator==(const BoxedFloat&) const = default;
};
struct RootString {
  std::string value;
  bool operator==(const RootString&) const = default;
};

// Every shape, in the order of Value's alternatives.
enum class Shape { IntList, FloatList, BoolList, StringList, IntArray, BoolArray, BoxedInt, BoxedFloat, RootString };
using Value = std::variant<IntList, FloatList, BoolList, StringList, IntArray, BoolArray, BoxedInt, BoxedFloat, RootString>;

inline Shape shapeOf(const Value& v) { return static_cast<Shape>(v.index()); }
// "List<int>", "List<float>", "List<bool>", "List<string>", "int[]", "bool[]", "int", "float", "string".
std::string_view shapeName(Shape shape);
std::optional<Shape> shapeFromName(std::string_view name);

// Bounds on what the reader accepts (a file is rejected, not truncated, when it exceeds them).
struct Limits {
  std::size_t maxBytes = 16u << 20;          // whole input
  std::size_t maxArrayLength = 1u << 22;     // elements of a primitive array
  std::size_t maxStringArrayLength = 1u << 16;  // entries of a string array (nulls included)
  std::size_t maxStringBytes = 1u << 20;     // one string
  std::size_t maxMembers = 64;               // members of one class record
  std::size_t maxRecords = (1u << 16) + 64;  // records in the file
};

struct DecodeError {
  std::size_t offset = 0;  // byte offset where the problem was found
  std::string message;     // e.g. "record 0x07 is not supported"
  std::string describe() const;  // "at byte N: message"
};

template <class T>
struct Decoded {
  std::optional<T> value;
  DecodeError error;  // meaningful only when !value
  explicit operator bool() const { return value.has_value(); }
};

// The file bytes for `value`.
std::string encode(const Value& value);

// Reads a file that must hold `expected`.
Decoded<Value> decode(std::span<const std::uint8_t> bytes, Shape expected, const Limits& limits = {});
Decoded<Value> decode(std::string_view bytes, Shape expected, const Limits& limits = {});
// Reads a file of any of the shapes above (used by the debugging tool).
Decoded<Value> decodeAny(std::string_view bytes, const Limits& limits = {});

// The shape of a value type: shapeFor<FloatList>() == Shape::FloatList.
template <class T, std::size_t I = 0>
constexpr Shape shapeFor() {
  if constexpr (std::is_same_v<T, std::variant_alternative_t<I, Value>>) return static_cast<Shape>(I);
  else return shapeFor<T, I + 1>();
}

// Typed form: decodeAs<FloatList>(bytes).
template <class T>
Decoded<T> decodeAs(std::string_view bytes, const Limits& limits = {}) {
  Decoded<Value> d = decode(bytes, shapeFor<T>(), limits);
  Decoded<T> out;
  if (d.value) out.value = std::get<T>(std::move(*d.value));
  else out.error = std::move(d.error);
  return out;
}

}  // namespace engine::nrbf
