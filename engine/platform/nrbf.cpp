/*
 * Converts a small closed set of values (lists, arrays, boxed numbers and a string) to and from
 * the .NET binary serialization format. encode() sizes a Writer from the value, then emits the
 * header, the root record, a list's backing array and the end mark. decode() runs its two readers
 * as separate Cursor objects, so the second starts again at byte 0 with no error set. In the
 * general reader, parse() has to succeed before detect() or build(), which work from the tables it
 * fills. Primitive elements stay in the input until build() fetches them, so the input bytes must
 * outlive the reader.
 */
#include "engine/platform/nrbf.h"

// Index
//   1. Format constants
//   2. Writer
//   3. Cursor: bounded reads of the format's primitives
//   4. General reader: records into an object table (bounded), then the expected shape
//   5. Direct reader: the usual layout in one pass straight into the expected shape
//
// decode() first tries the direct reader, which accepts only the layout every writer of these
// files produces and returns nothing for anything else; the general reader then reads the file
// again and is the one judge of what is wrong with it, so both paths give the same values and
// the same errors.
//
// The general reader works in two passes: it first reads every record into a table keyed by object id
// (so a member may refer to an array that comes later, as the reference formatter writes it), then
// walks from the root and builds the expected shape. Each object must be reachable from the root
// and of the kind the shape names; anything else is an error. Recursion is bounded by the shapes
// (class -> array -> string), never by the input.

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <cstring>
#include <map>
#include <set>

namespace engine::nrbf {
namespace {

// ---- 1. Format constants ----
enum Record : std::uint8_t {
  // These values are the bytes found in the file, so they cannot be renumbered. Reader::record()
  // handles only part of the set; the rest fall to its default case and are refused by number.
  kHeader = 0x00,
  kClassWithId = 0x01,
  kSystemClassWithMembers = 0x02,
  kClassWithMembers = 0x03,
  kSystemClassWithMembersAndTypes = 0x04,
  kClassWithMembersAndTypes = 0x05,
  kObjectString = 0x06,
  kBinaryArray = 0x07,
  kMemberPrimitiveTyped = 0x08,
  kMemberReference = 0x09,
  kObjectNull = 0x0A,
  kMessageEnd = 0x0B,
  kBinaryLibrary = 0x0C,
  kObjectNullMultiple256 = 0x0D,
  kObjectNullMultiple = 0x0E,
  kArraySinglePrimitive = 0x0F,
  kArraySingleObject = 0x10,
  kArraySingleString = 0x11,
};
// What a class record declares about each member. Some kinds carry more data after the type bytes:
// Primitive and PrimitiveArray a primitive type, SystemClass a class name, Class a name and a
// library id. classRecord() treats kBtPrimitiveArray as the highest valid value.
enum BinaryType : std::uint8_t {
  kBtPrimitive = 0, kBtString = 1, kBtObject = 2, kBtSystemClass = 3, kBtClass = 4,
  kBtObjectArray = 5, kBtStringArray = 6, kBtPrimitiveArray = 7,
};
enum Primitive : std::uint8_t { kPrimBoolean = 1, kPrimInt32 = 8, kPrimSingle = 11 };

// Ends in the two opening brackets, so the element type name follows it directly.
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
constexpr std::string_view kCorlib = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

std::string_view elementTypeName(Shape s) {
  switch (s) {
    case Shape::IntList: return "System.Int32";
    case Shape::FloatList: return "System.Single";
    case Shape::BoolList: return "System.Boolean";
    case Shape::StringList: return "System.String";
    default: return {};
  }
}

// Shapes without a primitive element (StringList, RootString) give 0, which matches none of the
// Primitive values.
std::uint8_t primitiveOf(Shape s) {
  switch (s) {
    case Shape::IntList: case Shape::IntArray: case Shape::BoxedInt: return kPrimInt32;
    case Shape::FloatList: case Shape::BoxedFloat: return kPrimSingle;
    case Shape::BoolList: case Shape::BoolArray: return kPrimBoolean;
    default: return 0;
  }
}

// Bytes per element in the file. 0 means unsupported, and the general reader tests for it before
// it divides by the size.
std::size_t primitiveSize(std::uint8_t prim) {
  switch (prim) {
    case kPrimBoolean: return 1;
    case kPrimInt32: case kPrimSingle: return 4;
    default: return 0;
  }
}

// "System.Collections.Generic.List`1[[<element>, <corlib>]]": the list type name as written.
const std::string& listTypeName(Shape shape) {
  // Built once, on the first call. The table is indexed by the numeric value of the shape, so the
  // four list shapes must keep the values 0 to 3, and calling this with another shape would index
  // past the end.
  static const std::array<std::string, 4> names = [] {
    std::array<std::string, 4> n;
    for (Shape s : {Shape::IntList, Shape::FloatList, Shape::BoolList, Shape::StringList})
      n[static_cast<std::size_t>(s)] = std::string(kListPrefix) + std::string(elementTypeName(s)) + ", " + std::string(kCorlib) + "]]";
    return n;
  }();
  return names[static_cast<std::size_t>(shape)];
}

// Whether a class name is the list type of `shape`, with any spelling of the corlib assembly.
bool listNameMatches(std::string_view n, Shape shape) {
  // The exact name is tried first because that is what the Writer emits; only other spellings pay
  // for the piecewise comparison below.
  if (n == listTypeName(shape)) return true;
  if (n.substr(0, kListPrefix.size()) != kListPrefix) return false;
  n.remove_prefix(kListPrefix.size());
  std::string_view element = elementTypeName(shape);
  if (n.substr(0, element.size()) != element) return false;
  n.remove_prefix(element.size());
  // What is left here follows the element name. Just the two closing brackets means no assembly
  // was given. Otherwise there must be a comma and a space, at least one character, and the
  // closing brackets, hence a size above 4. A bracket inside that text is refused, so it cannot
  // hold a further type argument.
  if (n == "]]") return true;
  // ", <assembly name>]]": any spelling of the corlib assembly.
  return n.size() > 4 && n.substr(0, 2) == ", " && n.substr(n.size() - 2) == "]]" &&
         n.substr(2, n.size() - 4).find_first_of("[]") == std::string_view::npos;
}

// ---- 2. Writer ----
// Appends to one string reserved up front; primitive arrays are copied whole on little-endian hosts.
class Writer {
 public:
  std::string out;

  explicit Writer(std::size_t expected) { out.reserve(expected); }

  void u8(std::uint8_t v) { out.push_back(static_cast<char>(v)); }
  // Shifting an unsigned copy gives little-endian bytes on every host, and negative values go out
  // as their two's complement bits.
  void i32(std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    const char b[4] = {static_cast<char>(u), static_cast<char>(u >> 8), static_cast<char>(u >> 16), static_cast<char>(u >> 24)};
    out.append(b, 4);
  }
  // The float's bits are written unchanged, so NaN payloads and negative zero survive.
  void f32(float v) { i32(static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(v))); }
  void str(std::string_view s) {  // LengthPrefixedString: 7-bit variable-length byte count
    auto n = static_cast<std::uint32_t>(s.size());
    // Low seven bits first, with the high bit set while more follow. A length of 300 gives 0xAC
    // (44 with the high bit) and then 0x02. The test comes at the end of the loop so that an empty
    // string still writes its one zero byte.
    do {
      std::uint8_t b = n & 0x7F;
      n >>= 7;
      u8(n ? (b | 0x80) : b);
    } while (n);
    out.append(s);
  }
  // Seventeen bytes. The root id 1 must match the id that the first record of each shape carries,
  // and the direct reader insists on it.
  void header() {
    u8(kHeader);
    i32(1);   // root id
    i32(-1);  // header id
    i32(1);   // major version
    i32(0);   // minor version
  }

  // List<T>: the class record, then its backing array (object 2). All but the size and version is
  // the same for every list of one element type, so it is built once.
  void listClass(Shape shape, std::int32_t size, std::int32_t version) {
    // The lambda fills one prefix per element type on first use. The field order is fixed by the
    // format: all member names, then all member types, then the extra type data of the members
    // that have any, then the member values.
    static const std::array<std::string, 4> heads = [] {
      std::array<std::string, 4> h;
      for (Shape s : {Shape::IntList, Shape::FloatList, Shape::BoolList, Shape::StringList}) {
        Writer w(256);
        w.u8(kSystemClassWithMembersAndTypes);
        w.i32(1);
        w.str(listTypeName(s));
        w.i32(3);
        w.str("_items");
        w.str("_size");
        w.str("_version");
        const bool strings = s == Shape::StringList;
        w.u8(strings ? kBtStringArray : kBtPrimitiveArray);
        w.u8(kBtPrimitive);
        w.u8(kBtPrimitive);
        // Only members of primitive or primitive-array type have an extra byte, so a string list
        // writes two of them here and the other lists three.
        if (!strings) w.u8(primitiveOf(s));
        w.u8(kPrimInt32);
        w.u8(kPrimInt32);
        // The value of _items is a reference to object 2, so the caller must write an array with
        // id 2 next. The values of _size and _version follow this prefix and differ per list,
        // which is why they are appended outside the cached text.
        w.u8(kMemberReference);
        w.i32(2);
        h[static_cast<std::size_t>(s)] = std::move(w.out);
      }
      return h;
    }();
    out.append(heads[static_cast<std::size_t>(shape)]);
    i32(size);
    i32(version);
  }

  // Writes a whole array record with `length` slots, of which the items fill the first ones. A
  // list of 3 ints with capacity 4 writes length 4 and 16 bytes of data, the last 4 of them zero.
  template <class T>
  void primitiveArray(std::int32_t id, std::uint8_t prim, const std::vector<T>& items, std::size_t length) {
    u8(kArraySinglePrimitive);
    i32(id);
    i32(static_cast<std::int32_t>(length));
    u8(prim);
    const std::size_t used = std::min(items.size(), length);
    const std::size_t at = out.size();
    out.resize(at + length * (std::is_same_v<T, bool> ? 1 : 4), '\0');  // unused slots are zeros
    char* p = out.data() + at;
    if constexpr (std::is_same_v<T, bool>) {
      // std::vector<bool> packs its bits and has no element array to copy from, so booleans go out
      // one byte at a time.
      for (std::size_t i = 0; i < used; ++i) p[i] = items[i] ? 1 : 0;
    } else if constexpr (std::endian::native == std::endian::little) {
      // An empty vector may return a null data pointer, which memcpy must not be given even for
      // zero bytes.
      if (used) std::memcpy(p, items.data(), used * 4);
    } else {
      for (std::size_t i = 0; i < used; ++i) {
        auto u = std::bit_cast<std::uint32_t>(items[i]);
        for (int b = 0; b < 4; ++b) p[4 * i + b] = static_cast<char>(u >> (8 * b));
      }
    }
  }

  // Picks the shortest record for a run: one byte for a single null, two bytes for 2 to 255, five
  // bytes from 256 on. A run of 0 writes nothing, so callers may flush without checking, and no
  // empty run reaches the file.
  void nulls(std::size_t run) {
    if (run == 0) return;
    if (run == 1) {
      u8(kObjectNull);
    } else if (run < 256) {
      u8(kObjectNullMultiple256);
      u8(static_cast<std::uint8_t>(run));
    } else {
      u8(kObjectNullMultiple);
      i32(static_cast<std::int32_t>(run));
    }
  }

  // The object ids of the distinct strings of one list: an open-addressing table sized once for
  // the list (inline for short lists, so most writes allocate nothing for it).
  class StringIds {
   public:
    // Capacity is a power of two, so that the mask can replace a modulo, and at least twice the
    // number of strings, so that an empty slot is left to end each probe. Up to 16 strings fit the
    // 32 inline slots; 17 move to a heap table of 64.
    explicit StringIds(std::size_t strings) {
      std::size_t cap = kInline;
      while (cap < 2 * strings) cap <<= 1;
      if (cap > kInline) heap_.resize(cap);
      slots_ = cap > kInline ? heap_.data() : inline_.data();
      mask_ = cap - 1;
    }
    // The id already given to `s`, or 0 after giving it `id`.
    std::int32_t findOrAdd(std::string_view s, std::int32_t id) {
      // Linear probing that wraps at the end of the table. An id of 0 marks a free slot, so the
      // ids passed in must not be 0. When the text is found its first id is returned and the new
      // one is not stored.
      for (std::size_t i = std::hash<std::string_view>{}(s) & mask_;; i = (i + 1) & mask_) {
        Entry& e = slots_[i];
        if (!e.id) {
          e = {s, id};
          return 0;
        }
        if (e.text == s) return e.id;
      }
    }

   private:
    struct Entry {
      // Borrows the caller's text, so the strings must stay in place while the table is in use.
      std::string_view text;
      std::int32_t id = 0;
    };
    static constexpr std::size_t kInline = 32;
    std::array<Entry, kInline> inline_{};
    std::vector<Entry> heap_;
    // May point into this object's own inline array, so a copied or moved StringIds would still
    // use the slots of the old one.
    Entry* slots_ = nullptr;
    std::size_t mask_ = 0;
  };

  // Entry by entry, nulls are only counted and are written when the next string or the end
  // arrives. For "a", "a", "b", "a", "c" the output is string 3, a reference to 3, string 4, a
  // reference to 3, string 6; the fourth entry spent id 5 without writing it.
  void stringArray(const std::vector<std::optional<std::string>>& items, std::size_t length) {
    u8(kArraySingleString);
    // Object 2 is what the reference at the end of the list's class record points to.
    i32(2);
    i32(static_cast<std::int32_t>(length));
    // Object ids as the reference formatter hands them out: an entry that repeats the entry just
    // before it (nulls between do not count) reuses its id for free; any other entry spends the
    // next id, even when it refers back to an earlier string.
    StringIds ids(std::min(items.size(), length));
    // Ids 1 and 2 belong to the list and this array.
    std::int32_t nextId = 3;
    const std::string* previous = nullptr;
    std::int32_t previousId = 0;
    std::size_t run = 0;
    const std::size_t used = std::min(items.size(), length);
    for (std::size_t i = 0; i < used; ++i) {
      if (!items[i]) {
        ++run;
        continue;
      }
      nulls(run);
      run = 0;
      const std::string& s = *items[i];
      if (previous && *previous == s) {
        u8(kMemberReference);
        i32(previousId);
        continue;
      }
      // Points into `items`, which does not change during the loop, so remembering the last string
      // costs no copy.
      previous = &s;
      // Taken before the lookup on purpose: the id is spent even if the string turns out to be
      // known, which keeps later ids as the rule above demands.
      const std::int32_t id = nextId++;
      if (std::int32_t earlier = ids.findOrAdd(s, id)) {
        // Keeps the id under which the text was first written, so that an immediate repeat of this
        // entry refers to an object that is in the file.
        previousId = earlier;
        u8(kMemberReference);
        i32(earlier);
      } else {
        previousId = id;
        u8(kObjectString);
        i32(id);
        str(s);
      }
    }
    // Nulls at the end of the items and the spare capacity join into one run. Items "x", null with
    // capacity 4 end in a single run of 3.
    nulls(run + (length - used));  // the unused slots
  }

  // Writes the class record up to its single member's value. The caller must append the four value
  // bytes straight after it.
  void boxed(std::string_view type, std::uint8_t prim) {
    u8(kSystemClassWithMembersAndTypes);
    i32(1);
    str(type);
    i32(1);
    str("m_value");
    u8(kBtPrimitive);
    u8(prim);
  }
};

// The number of slots the backing array gets. A capacity below the item count is raised to it, and
// a zero or negative one counts as none: 5 items with capacity 4 give 5, 3 items with capacity 8
// give 8.
template <class T>
std::size_t listLength(const List<T>& l) {
  return std::max<std::size_t>(l.items.size(), l.capacity > 0 ? static_cast<std::size_t>(l.capacity) : 0);
}


// ---- 3. Cursor ----
class Cursor {
 public:
  // Borrows both the bytes and the limits, so both must outlive the cursor. Reads return false on
  // failure, and a caller is expected to stop at the first false.
  Cursor(std::span<const std::uint8_t> bytes, const Limits& limits) : bytes_(bytes), limits_(limits) {}

  // Holds a meaningful value only once failed() is true.
  DecodeError error;

  // Out of line: the reads that call it stay small enough to inline.
  [[gnu::cold, gnu::noinline]] bool fail(std::size_t at, std::string message) {
    // The first failure is the one kept, so a later one on the way out cannot hide the cause.
    // Returning false lets a check end with `return fail(...)`; functions that return a pointer or
    // an optional use a comma expression instead.
    if (!failed_) {
      failed_ = true;
      error.offset = at;
      error.message = std::move(message);
    }
    return false;
  }
  bool failed() const { return failed_; }

  // Relies on pos_ staying within the input, since the unsigned difference would wrap otherwise.
  // Each advance of pos_ therefore comes after a check against this value.
  std::size_t left() const { return bytes_.size() - pos_; }

  bool u8(std::uint8_t& v) {
    if (left() < 1) return fail(pos_, "unexpected end of file");
    v = bytes_[pos_++];
    return true;
  }
  bool u32(std::uint32_t& v) {
    // Checks all four bytes first, so a short read leaves the position where it was and the error
    // names the start of the number.
    if (left() < 4) return fail(pos_, "unexpected end of file");
    v = static_cast<std::uint32_t>(bytes_[pos_]) | (static_cast<std::uint32_t>(bytes_[pos_ + 1]) << 8) |
        (static_cast<std::uint32_t>(bytes_[pos_ + 2]) << 16) | (static_cast<std::uint32_t>(bytes_[pos_ + 3]) << 24);
    pos_ += 4;
    return true;
  }
  bool i32(std::int32_t& v) {
    std::uint32_t u = 0;
    if (!u32(u)) return false;
    v = static_cast<std::int32_t>(u);
    return true;
  }
  // A count or length: non-negative, within `cap` and, at `minBytesEach` bytes per element, within
  // the bytes left.
  bool count(std::uint32_t& n, std::size_t cap, std::size_t minBytesEach, const char* what) {
    // Remembered so that an error points at the count itself and not at what follows it.
    std::size_t at = pos_;
    std::int32_t v = 0;
    if (!i32(v)) return false;
    if (v < 0) return fail(at, std::string("negative ") + what);
    n = static_cast<std::uint32_t>(v);
    if (n > cap) return fail(at, std::string(what) + " " + std::to_string(n) + " exceeds the limit of " + std::to_string(cap));
    // Dividing the bytes left avoids a product that could overflow. A minimum of 0 skips the test,
    // for callers that do not know the element size yet or whose entries may be packed into null
    // runs.
    if (minBytesEach && n > left() / minBytesEach)
      return fail(at, std::string(what) + " " + std::to_string(n) + " exceeds the bytes left");
    return true;
  }
  bool string(std::string& s) {
    std::string_view v;
    if (!stringView(v)) return false;
    s.assign(v);
    return true;
  }
  // A string read in place (valid while the input is).
  bool stringView(std::string_view& s) {
    std::size_t at = pos_;
    std::uint32_t n = 0;
    // Collects seven bits per byte, lowest first; a byte without the high bit ends the prefix.
    for (int shift = 0;; shift += 7) {
      std::uint8_t b = 0;
      if (!u8(b)) return false;
      // The fifth byte may add only three bits, which keeps the length at or below 2147483647. The
      // mask also covers the continuation bit, so there is no sixth byte and the shift stays
      // within 32 bits.
      if (shift == 28 && (b & 0xF8)) return fail(at, "string length prefix is malformed");
      n |= static_cast<std::uint32_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) break;
    }
    if (n > limits_.maxStringBytes) return fail(at, "string of " + std::to_string(n) + " bytes exceeds the limit");
    if (n > left()) return fail(at, "string of " + std::to_string(n) + " bytes runs past the end of the file");
    // No bytes are copied; the view points into the input.
    s = std::string_view(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    return true;
  }
  // Returns the value as raw bits so that one type can carry ints, floats and booleans. A boolean
  // is one byte in the file and must be exactly 0 or 1.
  bool primitive(std::uint8_t prim, std::uint32_t& raw) {
    std::size_t at = pos_;
    if (prim == kPrimInt32 || prim == kPrimSingle) return u32(raw);
    if (prim == kPrimBoolean) {
      std::uint8_t b = 0;
      if (!u8(b)) return false;
      if (b > 1) return fail(at, "boolean value " + std::to_string(b) + " is not 0 or 1");
      raw = b;
      return true;
    }
    return fail(at, "primitive type " + std::to_string(prim) + " is not supported");
  }

 protected:
  std::span<const std::uint8_t> bytes_;
  // A reference, not a copy.
  const Limits& limits_;
  std::size_t pos_ = 0;
  bool failed_ = false;
};

// ---- 4. General reader ----

// A member value or array entry: a primitive (raw bits), a reference to an object, or nulls.
struct Slot {
  enum Kind : std::uint8_t { Raw, Object, Null } kind = Null;
  std::uint32_t raw = 0;    // Raw: the primitive's bits (bool 0/1, int32, float bits)
  std::int32_t id = 0;      // Object: the object id (inline objects are in the table too)
  std::uint32_t count = 1;  // Null: how many entries
  // Only parse() looks at this, to refuse a reference that stands alone at the top level.
  bool reference = false;   // Object: came from a reference record, not the object itself
};

// One member of a class record. `prim` is filled for Primitive and PrimitiveArray only, and
// `value` is of kind Raw only for Primitive; other members hold an object id or a null.
struct Member {
  std::string name;
  std::uint8_t type = 0;  // BinaryType
  std::uint8_t prim = 0;  // primitive type for Primitive / PrimitiveArray
  Slot value;
};

// One table entry for four kinds of object; the kind decides which fields carry data, and the
// others keep their defaults.
struct Object {
  enum Kind : std::uint8_t { Class, PrimitiveArray, StringArray, String } kind = Class;
  std::size_t offset = 0;  // where the record starts, for messages
  std::string name;        // Class: type name; String: the value
  std::vector<Member> members;
  std::uint8_t prim = 0;               // PrimitiveArray
  std::uint32_t length = 0;            // arrays
  // The elements are not copied into the table. rawAt() computes their position from this offset.
  std::size_t dataOffset = 0;          // PrimitiveArray: where the raw elements start
  // Keeping a run as one slot ties the memory used to the number of records read, not to the array
  // length the file claims.
  std::vector<Slot> entries;           // StringArray (null runs kept as one slot)
};

class Reader : public Cursor {
 public:
  using Cursor::Cursor;

  // Reads the whole file into the object table. Returns false with `error` set.
  bool parse() {
    // Tested before anything is read, so an oversized file costs no parsing.
    if (bytes_.size() > limits_.maxBytes) return fail(0, "file of " + std::to_string(bytes_.size()) + " bytes exceeds the limit");
    std::uint8_t type = 0;
    if (!u8(type)) return false;
    if (type != kHeader) return fail(0, "file does not start with a serialization header");
    std::int32_t headerId = 0, major = 0, minor = 0;
    // The header id is read only to get past it; its value is not checked.
    if (!i32(rootId_) || !i32(headerId) || !i32(major) || !i32(minor)) return false;
    if (major != 1 || minor != 0) return fail(13, "format version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0");
    for (;;) {
      std::size_t at = pos_;
      if (!u8(type)) return false;
      if (type == kMessageEnd) break;
      // Puts the type byte back, because record() reads it itself and needs the record's start for
      // its messages.
      --pos_;
      Slot slot;
      if (!record(slot, 0)) return false;
      // Nulls and bare references mean nothing outside a class or an array. A reference also has
      // kind Object, hence the second test.
      if (slot.kind != Slot::Object || slot.reference)
        return fail(at, "a top-level record must be an object");
    }
    if (left() != 0) return fail(pos_, std::to_string(left()) + " bytes follow the end of the message");
    return true;
  }

  // Reads one record where an object may stand: an object (stored in the table), a reference or
  // nulls. Binary library records before it are read and skipped.
  bool record(Slot& slot, int depth) {
    // Counts each record, nested ones and library records included, so the limit covers the whole
    // file and not one object.
    if (++records_ > limits_.maxRecords) return fail(pos_, "too many records");
    std::size_t at = pos_;
    std::uint8_t type = 0;
    if (!u8(type)) return false;
    // Library records may stand in front of an object at any level. Their names are dropped; only
    // the ids are kept, for classRecord() to check against.
    while (type == kBinaryLibrary) {
      std::int32_t id = 0;
      std::string name;
      if (!i32(id) || !string(name)) return false;
      if (!libraries_.insert(id)) return fail(at, "library id " + std::to_string(id) + " is used twice");
      if (++records_ > limits_.maxRecords) return fail(pos_, "too many records");
      // Moves the start past the library record, so that the object's offset and any message name
      // the object itself.
      at = pos_;
      if (!u8(type)) return false;
    }
    switch (type) {
      case kMemberReference:
        slot.kind = Slot::Object;
        slot.reference = true;
        if (!i32(slot.id)) return false;
        // The target may come later in the file, so it cannot be checked here. The reference is
        // kept with its position until the table is complete.
        refs_.push_back({slot.id, at});
        return true;
      case kObjectNull:
        slot.kind = Slot::Null;
        slot.count = 1;
        return true;
      case kObjectNullMultiple256: {
        std::uint8_t n = 0;
        if (!u8(n)) return false;
        slot.kind = Slot::Null;
        // A count of 0 passes here and is refused by the callers: arrays reject an empty run, and
        // a member needs a count of exactly 1.
        slot.count = n;
        return true;
      }
      case kObjectNullMultiple: {
        std::int32_t n = 0;
        if (!i32(n)) return false;
        if (n < 0) return fail(at, "negative null count");
        slot.kind = Slot::Null;
        slot.count = static_cast<std::uint32_t>(n);
        return true;
      }
      case kObjectString: {
        Object o;
        o.kind = Object::String;
        o.offset = at;
        std::int32_t id = 0;
        // For a string object the name field holds the text.
        if (!i32(id) || !string(o.name)) return false;
        return store(id, std::move(o), slot, at);
      }
      case kSystemClassWithMembersAndTypes:
      case kClassWithMembersAndTypes:
        return classRecord(type, slot, depth, at);
      case kArraySinglePrimitive: {
        Object o;
        o.kind = Object::PrimitiveArray;
        o.offset = at;
        std::int32_t id = 0;
        if (!i32(id)) return false;
        std::size_t lengthAt = pos_;
        std::uint32_t n = 0;
        // The element type comes after the length in the file, so the length cannot be compared
        // with the bytes left until the type is known.
        if (!count(n, limits_.maxArrayLength, 0, "array length") || !u8(o.prim)) return false;
        std::size_t size = primitiveSize(o.prim);
        if (!size) return fail(pos_ - 1, "primitive type " + std::to_string(o.prim) + " is not supported");
        if (n > left() / size) return fail(lengthAt, "array length " + std::to_string(n) + " exceeds the bytes left");
        o.length = n;
        o.dataOffset = pos_;
        // Steps over the elements and checks each boolean on the way. The values are dropped here
        // and read again by fill(), which then has no errors to handle.
        for (std::uint32_t i = 0; i < n; ++i) {
          std::uint32_t raw = 0;
          if (!primitive(o.prim, raw)) return false;
        }
        return store(id, std::move(o), slot, at);
      }
      case kArraySingleString: {
        // Only string arrays and classes recurse, each passing depth + 1. An array is refused from
        // depth 3 on and a class from depth 2 on, so nesting in the input cannot grow the stack
        // beyond that.
        if (depth > 2) return fail(at, "objects nested too deeply");
        Object o;
        o.kind = Object::StringArray;
        o.offset = at;
        std::int32_t id = 0;
        if (!i32(id)) return false;
        std::uint32_t n = 0;
        // No minimum size per entry is demanded, because one short null record can stand for many
        // entries.
        if (!count(n, limits_.maxStringArrayLength, 0, "array length")) return false;
        o.length = n;
        std::uint32_t filled = 0;
        // Counts array slots, not records: a null run fills as many as it says, anything else
        // fills one.
        while (filled < n) {
          std::size_t entryAt = pos_;
          Slot entry;
          if (!record(entry, depth + 1)) return false;
          std::uint32_t span = entry.kind == Slot::Null ? entry.count : 1;
          if (span == 0) return fail(entryAt, "empty null run");
          // Comparing with the room left avoids the overflow that adding a large run to `filled`
          // could cause. With length 5 and 3 filled, a run of 3 is refused because only 2 slots
          // remain.
          if (span > n - filled) return fail(entryAt, "null run runs past the end of the array");
          filled += span;
          o.entries.push_back(entry);
        }
        return store(id, std::move(o), slot, at);
      }
      case kHeader:
        return fail(at, "a second serialization header");
      case kMessageEnd:
        return fail(at, "the message ends where an object is expected");
      // Also takes the known record types that have no case here, such as classes without type
      // data and general object arrays.
      default:
        return fail(at, "record type " + std::to_string(type) + " is not supported");
    }
  }

  // Reads a class in the order the format lays it out: names, types, extra type data, library id,
  // values. Each group covers all members before the next begins, so the loops cannot be merged.
  bool classRecord(std::uint8_t type, Slot& slot, int depth, std::size_t at) {
    if (depth > 1) return fail(at, "objects nested too deeply");
    Object o;
    o.kind = Object::Class;
    o.offset = at;
    std::int32_t id = 0;
    std::uint32_t n = 0;
    // Each member name takes at least its one length byte, so the count is held to the bytes left
    // before the members are allocated.
    if (!i32(id) || !string(o.name) || !count(n, limits_.maxMembers, 1, "member count")) return false;
    o.members.resize(n);
    for (auto& m : o.members)
      if (!string(m.name)) return false;
    for (auto& m : o.members) {
      if (!u8(m.type)) return false;
      if (m.type > kBtPrimitiveArray) return fail(pos_ - 1, "member type " + std::to_string(m.type) + " is unknown");
    }
    for (auto& m : o.members) {
      std::string ignored;
      std::int32_t lib = 0;
      switch (m.type) {
        case kBtPrimitive:
        case kBtPrimitiveArray:
          if (!u8(m.prim)) return false;
          // Rejecting unsupported primitives here means the value loop below meets only types it
          // knows the size of.
          if (!primitiveSize(m.prim)) return fail(pos_ - 1, "primitive type " + std::to_string(m.prim) + " is not supported");
          break;
        case kBtSystemClass:
          // Class names of members are read only to reach the next field; the shape checks do not
          // need them.
          if (!string(ignored)) return false;
          break;
        case kBtClass:
          if (!string(ignored) || !i32(lib)) return false;
          break;
        default:
          break;
      }
    }
    // System classes carry no library id, so reading one for them would shift every value after
    // it.
    if (type == kClassWithMembersAndTypes) {
      std::size_t libAt = pos_;
      std::int32_t lib = 0;
      if (!i32(lib)) return false;
      // The declaration has to come earlier in the file than this point.
      if (!libraries_.count(lib)) return fail(libAt, "library id " + std::to_string(lib) + " was not declared");
    }
    for (auto& m : o.members) {
      if (m.type == kBtPrimitive) {
        m.value.kind = Slot::Raw;
        if (!primitive(m.prim, m.value.raw)) return false;
      } else {
        // The record found is not compared with the declared member type here; buildList() checks
        // both the declaration and the kind of the object.
        std::size_t valueAt = pos_;
        if (!record(m.value, depth + 1)) return false;
        // A member is one value, so a run of 0, 2 or more nulls cannot stand for it.
        if (m.value.kind == Slot::Null && m.value.count != 1) return fail(valueAt, "a null run stands for a member");
      }
    }
    // Objects nested in the members are already in the table by now, so an id shared between a
    // parent and its child is caught here too.
    return store(id, std::move(o), slot, at);
  }

  // Takes over the object and points the slot at it by id. Id 0 is refused, while negative ids are
  // allowed. emplace() keeps an existing entry, which is how a duplicate id shows.
  bool store(std::int32_t id, Object&& o, Slot& slot, std::size_t at) {
    if (id == 0) return fail(at, "object id 0");
    auto [it, fresh] = table_.emplace(id, std::move(o));
    if (!fresh) return fail(at, "object id " + std::to_string(id) + " is used twice");
    slot.kind = Slot::Object;
    slot.id = id;
    return true;
  }

  // ---- Building the expected shape ----

  const Object* object(const Slot& s, Object::Kind kind, const char* what, std::size_t at) {
    // Follows a slot to an object of the wanted kind, marks it as reached and returns it, or sets
    // the error and returns null. The pointer stays valid because the table is a std::map and
    // nothing is added after parse().
    if (s.kind != Slot::Object) return fail(at, std::string(what) + " is null"), nullptr;
    auto it = table_.find(s.id);
    if (it == table_.end()) return fail(at, "reference to object " + std::to_string(s.id) + ", which does not exist"), nullptr;
    if (it->second.kind != kind) return fail(it->second.offset, std::string(what) + " has the wrong record type"), nullptr;
    reached_.insert(s.id);
    return &it->second;
  }

  // Marks the root as reached without checking its kind, which build() does. Offset 1 in the
  // message is where the header stores the root id.
  const Object* root() {
    auto it = table_.find(rootId_);
    if (it == table_.end()) return fail(1, "the root object " + std::to_string(rootId_) + " does not exist"), nullptr;
    reached_.insert(rootId_);
    return &it->second;
  }

  // Does no bounds check: the array must come from record(), which made sure that all elements lie
  // in the input, and `i` must be below its length.
  std::uint32_t rawAt(const Object& array, std::uint32_t i) const {
    std::size_t size = primitiveSize(array.prim), p = array.dataOffset + i * size;
    if (size == 1) return bytes_[p];
    return static_cast<std::uint32_t>(bytes_[p]) | (static_cast<std::uint32_t>(bytes_[p + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes_[p + 2]) << 16) | (static_cast<std::uint32_t>(bytes_[p + 3]) << 24);
  }

  template <class T>
  static T fromRaw(std::uint32_t raw) {
    if constexpr (std::is_same_v<T, bool>) return raw != 0;
    else if constexpr (std::is_same_v<T, float>) {
      float f;
      std::memcpy(&f, &raw, 4);
      return f;
    } else return static_cast<std::int32_t>(raw);
  }

  // `count` may be smaller than the array, as with a list's _size, but must not exceed its length.
  template <class T>
  void fill(const Object& array, std::uint32_t count, std::vector<T>& out) {
    out.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) out.push_back(fromRaw<T>(rawAt(array, i)));
  }

  // Looks up by name, so the members may be in any order.
  const Member* member(const Object& o, std::string_view name) {
    for (auto& m : o.members)
      if (m.name == name) return &m;
    return nullptr;
  }

  template <class T>
  bool buildList(const Object& o, Shape shape, List<T>& out) {
    if (!listNameMatches(o.name, shape)) return fail(o.offset, "the root is a \"" + o.name + "\", not a " + std::string(shapeName(shape)));
    // Together with the lookups of three different names below, exactly three members means none
    // is repeated and none is unknown.
    if (o.members.size() != 3) return fail(o.offset, "a list has " + std::to_string(o.members.size()) + " members, not 3");
    const Member* items = member(o, "_items");
    const Member* size = member(o, "_size");
    const Member* version = member(o, "_version");
    if (!items || !size || !version) return fail(o.offset, "a list member is missing or misnamed");
    if (size->type != kBtPrimitive || size->prim != kPrimInt32 || version->type != kBtPrimitive || version->prim != kPrimInt32)
      return fail(o.offset, "_size and _version must be Int32");
    auto n = static_cast<std::int32_t>(size->value.raw);
    out.version = static_cast<std::int32_t>(version->value.raw);
    if constexpr (std::is_same_v<T, std::optional<std::string>>) {
      // This tests what the class declares; the next step tests the object that the reference
      // leads to. Both have to agree with the shape.
      if (items->type != kBtStringArray) return fail(o.offset, "_items is not a string array");
      const Object* array = object(items->value, Object::StringArray, "_items", o.offset);
      if (!array) return false;
      // The sign is tested first, since a negative size cast to unsigned would become a huge
      // number.
      if (n < 0 || static_cast<std::uint32_t>(n) > array->length)
        return fail(o.offset, "_size " + std::to_string(n) + " is outside the array of " + std::to_string(array->length));
      out.capacity = static_cast<std::int32_t>(array->length);
      out.items.reserve(static_cast<std::size_t>(n));
      for (const Slot& e : array->entries) {
        if (out.items.size() >= static_cast<std::size_t>(n)) {
          // Entries past _size do not enter the list, but they must still be strings, and marking
          // them as reached keeps build() from reporting them as foreign objects.
          if (e.kind == Slot::Object) object(e, Object::String, "a list entry", array->offset);  // reached, checked
          if (failed()) return false;
          continue;
        }
        if (e.kind == Slot::Null) {
          // Cuts a run that crosses _size. With _size 3 and entries "x" and a run of 3, two nulls
          // are taken and the last is dropped.
          std::size_t take = std::min<std::size_t>(e.count, static_cast<std::size_t>(n) - out.items.size());
          out.items.insert(out.items.end(), take, std::nullopt);
        } else {
          const Object* s = object(e, Object::String, "a list entry", array->offset);
          if (!s) return false;
          // Copies the text, because several entries may refer to the same object.
          out.items.emplace_back(s->name);
        }
      }
    } else {
      if (items->type != kBtPrimitiveArray || items->prim != primitiveOf(shape))
        return fail(o.offset, "_items is not an array of " + std::string(elementTypeName(shape)));
      const Object* array = object(items->value, Object::PrimitiveArray, "_items", o.offset);
      if (!array) return false;
      if (array->prim != primitiveOf(shape)) return fail(array->offset, "_items holds the wrong primitive type");
      if (n < 0 || static_cast<std::uint32_t>(n) > array->length)
        return fail(o.offset, "_size " + std::to_string(n) + " is outside the array of " + std::to_string(array->length));
      // The array's length is the list's capacity, so encoding the value again gives an array of
      // the same length.
      out.capacity = static_cast<std::int32_t>(array->length);
      fill(*array, static_cast<std::uint32_t>(n), out.items);
    }
    return true;
  }

  bool buildBoxed(const Object& o, std::string_view type, std::uint8_t prim, std::uint32_t& raw) {
    if (o.name != type) return fail(o.offset, "the root is a \"" + o.name + "\", not a " + std::string(type));
    if (o.members.size() != 1 || o.members[0].name != "m_value" || o.members[0].type != kBtPrimitive || o.members[0].prim != prim)
      return fail(o.offset, "a boxed value must have one member m_value of its type");
    raw = o.members[0].value.raw;
    return true;
  }

  // Derives the shape from the root record alone, by its kind and then its type name. The contents
  // are left for build() to check, so a shape returned here may still fail there.
  std::optional<Shape> detect() {
    auto it = table_.find(rootId_);
    if (it == table_.end()) return fail(1, "the root object " + std::to_string(rootId_) + " does not exist"), std::nullopt;
    const Object& o = it->second;
    switch (o.kind) {
      case Object::String: return Shape::RootString;
      case Object::StringArray: return fail(o.offset, "a string array at the root is not a save-file shape"), std::nullopt;
      case Object::PrimitiveArray:
        if (o.prim == kPrimInt32) return Shape::IntArray;
        if (o.prim == kPrimBoolean) return Shape::BoolArray;
        return fail(o.offset, "an array of this primitive type at the root is not a save-file shape"), std::nullopt;
      case Object::Class:
        if (o.name == "System.Int32") return Shape::BoxedInt;
        if (o.name == "System.Single") return Shape::BoxedFloat;
        for (Shape s : {Shape::IntList, Shape::FloatList, Shape::BoolList, Shape::StringList})
          if (listNameMatches(o.name, s)) return s;
        return fail(o.offset, "the root type \"" + o.name + "\" is not a save-file shape"), std::nullopt;
    }
    return std::nullopt;
  }

  // Builds the value first and then checks the table as a whole, so an error inside the expected
  // shape is reported before one about stray objects.
  std::optional<Value> build(Shape shape) {
    const Object* o = root();
    if (!o) return std::nullopt;
    auto expect = [&](Object::Kind kind) {
      if (o->kind == kind) return true;
      return fail(o->offset, "the root record is not a " + std::string(shapeName(shape)));
    };
    std::optional<Value> out;
    switch (shape) {
      case Shape::IntList: case Shape::FloatList: case Shape::BoolList: case Shape::StringList: {
        if (!expect(Object::Class)) return std::nullopt;
        // A generic lambda, so that the shape known at run time can select the list type. The
        // value is stored only after buildList() succeeds.
        auto run = [&](auto list) -> bool {
          if (!buildList(*o, shape, list)) return false;
          out = Value(std::move(list));
          return true;
        };
        bool ok = shape == Shape::IntList ? run(IntList{})
                  : shape == Shape::FloatList ? run(FloatList{})
                  : shape == Shape::BoolList ? run(BoolList{}) : run(StringList{});
        if (!ok) return std::nullopt;
        break;
      }
      case Shape::IntArray: case Shape::BoolArray: {
        if (!expect(Object::PrimitiveArray)) return std::nullopt;
        if (o->prim != primitiveOf(shape)) return fail(o->offset, "the root array holds the wrong primitive type"), std::nullopt;
        if (shape == Shape::IntArray) {
          IntArray a;
          fill(*o, o->length, a.items);
          out = Value(std::move(a));
        } else {
          BoolArray a;
          fill(*o, o->length, a.items);
          out = Value(std::move(a));
        }
        break;
      }
      case Shape::BoxedInt: case Shape::BoxedFloat: {
        if (!expect(Object::Class)) return std::nullopt;
        std::uint32_t raw = 0;
        bool isInt = shape == Shape::BoxedInt;
        if (!buildBoxed(*o, isInt ? "System.Int32" : "System.Single", isInt ? kPrimInt32 : kPrimSingle, raw)) return std::nullopt;
        if (isInt) out = Value(BoxedInt{static_cast<std::int32_t>(raw)});
        else out = Value(BoxedFloat{fromRaw<float>(raw)});
        break;
      }
      case Shape::RootString:
        if (!expect(Object::String)) return std::nullopt;
        out = Value(RootString{o->name});
        break;
    }
    // Every object in the file must belong to the value.
    for (auto& [id, entry] : table_)
      if (!reached_.count(id)) return fail(entry.offset, "object " + std::to_string(id) + " is not part of the value"), std::nullopt;
    for (auto& [id, at] : refs_)
      if (!table_.count(id)) return fail(at, "reference to object " + std::to_string(id) + ", which does not exist"), std::nullopt;
    return out;
  }

 private:
  std::size_t records_ = 0;
  std::int32_t rootId_ = 0;
  // insert() tells whether the id was new, which is how a library declared twice is noticed.
  struct IdSet {
    std::set<std::int32_t> ids;
    bool insert(std::int32_t id) { return ids.insert(id).second; }
    bool count(std::int32_t id) const { return ids.count(id) != 0; }
  };
  // Ordered by id, so of several unreached objects the one with the lowest id is reported.
  std::map<std::int32_t, Object> table_;
  IdSet libraries_;
  IdSet reached_;
  std::vector<std::pair<std::int32_t, std::size_t>> refs_;
};

// ---- 5. Direct reader ----
// The layout our writer and the reference formatter both produce: the root record with id 1 first,
// a list's backing array as object 2 right after the list, a list's strings inline and numbered
// upwards from 3 (a repeat refers back to an earlier one), no library records. This reader walks
// that layout once, straight into the value, and returns nothing at the first byte that is not of
// it or not sound (decode() then hands the file to the general reader). Whatever it accepts, the
// general reader accepts as the same value.
class DirectReader : public Cursor {
 public:
  using Cursor::Cursor;

  // Reads the value into `out`; false (with `out` holding anything) when the file is not of the
  // usual layout or not sound.
  bool read(Shape shape, std::optional<Value>& out) {
    // Same size limit as parse(), tested before the first read.
    if (bytes_.size() > limits_.maxBytes || !header()) return false;
    bool ok = false;
    switch (shape) {
      case Shape::IntList: ok = readAs<IntList>(shape, out); break;
      case Shape::FloatList: ok = readAs<FloatList>(shape, out); break;
      case Shape::BoolList: ok = readAs<BoolList>(shape, out); break;
      case Shape::StringList: ok = readAs<StringList>(shape, out); break;
      case Shape::IntArray: ok = readAs<IntArray>(shape, out); break;
      case Shape::BoolArray: ok = readAs<BoolArray>(shape, out); break;
      case Shape::BoxedInt: ok = readAs<BoxedInt>(shape, out); break;
      case Shape::BoxedFloat: ok = readAs<BoxedFloat>(shape, out); break;
      case Shape::RootString: ok = readAs<RootString>(shape, out); break;
    }
    std::uint8_t end = 0;
    // The record count is compared only at the end. It counts the same records as Reader::record()
    // does, the end mark and header excluded, so both readers draw the limit at the same place.
    return ok && u8(end) && end == kMessageEnd && left() == 0 && records_ <= limits_.maxRecords;
  }

 private:
  std::size_t records_ = 0;

  // The root id has to be 1 here, where the general reader accepts any. The header id is not
  // checked in either.
  bool header() {
    std::uint8_t type = 0;
    std::int32_t root = 0, headerId = 0, major = 0, minor = 0;
    return u8(type) && type == kHeader && i32(root) && root == 1 && i32(headerId) && i32(major) && major == 1 &&
           i32(minor) && minor == 0;
  }
  // The position moves on even when the byte differs. That does no harm, since one false abandons
  // this reader altogether.
  bool byte(std::uint8_t expected) {
    std::uint8_t b = 0;
    return u8(b) && b == expected;
  }
  bool int32(std::int32_t expected) {
    std::int32_t v = 0;
    return i32(v) && v == expected;
  }
  bool text(std::string_view expected) {
    std::string_view v;
    return stringView(v) && v == expected;
  }
  // The start of a record of `type` with object id `id`.
  bool record(std::uint8_t type, std::int32_t id) {
    ++records_;
    return byte(type) && int32(id);
  }

  // Creates the value inside `out` and reads straight into it, so nothing is moved afterwards. On
  // failure a half-filled value stays behind, which decode() clears.
  template <class T>
  bool readAs(Shape shape, std::optional<Value>& out) {
    return into(shape, std::get<T>(out.emplace(std::in_place_type<T>)));
  }

  // Outside the range of valid sizes. The list overload refuses a negative _size before it calls
  // elements(), so a size of -1 in a file cannot be taken for this mark.
  static constexpr std::int32_t kAll = -1;

  // A primitive array's length, type and elements (the record's start already read); the first
  // `take` elements (a list's size, at most the length) or all of them go to `out`.
  template <class T>
  bool elements(std::uint8_t prim, std::uint32_t& length, std::int32_t take, std::vector<T>& out) {
    if (!count(length, limits_.maxArrayLength, 0, "array length") || !byte(prim)) return false;
    const std::size_t size = primitiveSize(prim);
    // The cast cannot change the value, because count() accepts only lengths that fit a
    // non-negative Int32.
    if (take == kAll) take = static_cast<std::int32_t>(length);
    if (length > left() / size || take < 0 || static_cast<std::uint32_t>(take) > length) return false;
    const std::uint8_t* p = bytes_.data() + pos_;
    // Skips the whole array, unused slots included, so that the end mark comes next.
    pos_ += length * size;
    if constexpr (std::is_same_v<T, bool>) {
      // Joining all bytes with OR tests them in one pass: 1, 0, 2 gives 3 and is refused. The
      // slots past `take` are included, because the general reader checks those as well.
      std::uint8_t any = 0;
      for (std::uint32_t i = 0; i < length; ++i) any |= p[i];
      if (any > 1) return false;  // a boolean other than 0 or 1
      out.assign(p, p + take);
    } else {
      out.resize(static_cast<std::size_t>(take));
      if constexpr (std::endian::native == std::endian::little) {
        // Skipped for zero elements, where the vector's data pointer may be null.
        if (take) std::memcpy(out.data(), p, static_cast<std::size_t>(take) * 4);
      } else {
        for (std::int32_t i = 0; i < take; ++i) {
          const std::uint8_t* q = p + 4 * i;
          out[i] = std::bit_cast<T>(static_cast<std::uint32_t>(q[0]) | (static_cast<std::uint32_t>(q[1]) << 8) |
                                    (static_cast<std::uint32_t>(q[2]) << 16) | (static_cast<std::uint32_t>(q[3]) << 24));
        }
      }
    }
    return true;
  }

  template <class T>
  bool into(Shape shape, List<T>& out) {
    // Selects at compile time between the two layouts, which differ in the type byte of _items,
    // its extra byte and the array record.
    constexpr bool strings = std::is_same_v<T, std::optional<std::string>>;
    std::string_view name;
    std::int32_t size = 0;
    // The chain runs left to right and each call consumes bytes, so its order is the layout that
    // listClass() writes. The member limit is tested here because the count is compared with 3 and
    // does not go through count().
    if (!record(kSystemClassWithMembersAndTypes, 1) || !stringView(name) || !listNameMatches(name, shape) ||
        limits_.maxMembers < 3 || !int32(3) || !text("_items") || !text("_size") || !text("_version") ||
        !byte(strings ? kBtStringArray : kBtPrimitiveArray) || !byte(kBtPrimitive) || !byte(kBtPrimitive) ||
        (!strings && !byte(primitiveOf(shape))) || !byte(kPrimInt32) || !byte(kPrimInt32) ||
        !record(kMemberReference, 2) || !i32(size) || !i32(out.version))
      return false;
    std::uint32_t length = 0;
    if constexpr (strings) {
      if (!record(kArraySingleString, 2) || !count(length, limits_.maxStringArrayLength, 0, "array length") ||
          size < 0 || static_cast<std::uint32_t>(size) > length || !stringEntries(length, static_cast<std::uint32_t>(size), out.items))
        return false;
    } else {
      // The size test has to come first, so that elements() never sees a negative size from the
      // file.
      if (size < 0 || !record(kArraySinglePrimitive, 2) || !elements(primitiveOf(shape), length, size, out.items)) return false;
    }
    out.capacity = static_cast<std::int32_t>(length);
    return true;
  }

  // A string array's `length` entries; the first `take` go to `out`.
  bool stringEntries(std::uint32_t length, std::uint32_t take, std::vector<std::optional<std::string>>& out) {
    // A string already read. The text is a view into the input, so keeping it for later references
    // copies nothing.
    struct Seen {
      std::int32_t id;
      std::string_view text;
    };
    std::vector<Seen> seen;  // ascending ids
    out.reserve(take);
    for (std::uint32_t filled = 0; filled < length;) {
      ++records_;
      std::uint8_t type = 0;
      if (!u8(type)) return false;
      std::uint32_t span = 1;
      std::int32_t id = 0;
      const std::string_view* entry = nullptr;
      std::string_view fresh;
      switch (type) {
        case kObjectString:
          // Ids must rise and start above 2, which keeps `seen` sorted for the binary search and
          // rules out duplicates. Gaps are fine: 3, 4, 6 occurs when id 5 was spent on a
          // reference.
          if (!i32(id) || id <= (seen.empty() ? 2 : seen.back().id) || !stringView(fresh)) return false;
          seen.push_back({id, fresh});
          entry = &fresh;
          break;
        case kMemberReference: {
          if (!i32(id)) return false;
          // lower_bound finds the first id not below the wanted one, so equality must be tested as
          // well: looking for 5 among 3, 4, 6 lands on 6. A reference to a string that comes later
          // is not found and leaves the file to the general reader.
          auto it = std::lower_bound(seen.begin(), seen.end(), id, [](const Seen& s, std::int32_t v) { return s.id < v; });
          if (it == seen.end() || it->id != id) return false;
          // Points into `seen`, which does not grow again before the entry is used.
          entry = &it->text;
          break;
        }
        case kObjectNull: break;
        case kObjectNullMultiple256: {
          std::uint8_t n = 0;
          if (!u8(n)) return false;
          span = n;
          break;
        }
        case kObjectNullMultiple: {
          std::int32_t n = 0;
          if (!i32(n) || n < 0) return false;
          span = static_cast<std::uint32_t>(n);
          break;
        }
        default: return false;
      }
      // A run of 0 or one longer than the remaining slots ends the attempt; the subtraction cannot
      // wrap, because `filled` is below `length` here.
      if (span == 0 || span > length - filled) return false;
      filled += span;
      // Entries past `take` are still read and checked, only not stored.
      if (out.size() >= take) continue;
      if (entry) out.emplace_back(std::string(*entry));
      else out.insert(out.end(), std::min<std::size_t>(span, take - out.size()), std::nullopt);
    }
    return true;
  }

  // The constraint keeps this overload to the two root arrays, which are object 1 themselves and
  // have no separate size, so all elements are taken.
  template <class T>
  bool into(Shape shape, T& out) requires(std::is_same_v<T, IntArray> || std::is_same_v<T, BoolArray>) {
    std::uint32_t length = 0;
    return record(kArraySinglePrimitive, 1) && elements(primitiveOf(shape), length, kAll, out.items);
  }

  template <class T>
  bool into(Shape shape, T& out) requires(std::is_same_v<T, BoxedInt> || std::is_same_v<T, BoxedFloat>) {
    std::uint32_t raw = 0;
    if (!record(kSystemClassWithMembersAndTypes, 1) || !text(shape == Shape::BoxedInt ? "System.Int32" : "System.Single") ||
        limits_.maxMembers < 1 || !int32(1) || !text("m_value") || !byte(kBtPrimitive) || !byte(primitiveOf(shape)) || !u32(raw))
      return false;
    // The type of the field decides whether the four bytes are read as an int or a float.
    out.value = std::bit_cast<decltype(out.value)>(raw);
    return true;
  }

  bool into(Shape, RootString& out) {
    std::string_view v;
    if (!record(kObjectString, 1) || !stringView(v)) return false;
    out.value.assign(v);
    return true;
  }
};

}  // namespace

// These names appear in error messages and are what shapeFromName() looks up, so they must stay
// distinct.
std::string_view shapeName(Shape shape) {
  switch (shape) {
    case Shape::IntList: return "List<int>";
    case Shape::FloatList: return "List<float>";
    case Shape::BoolList: return "List<bool>";
    case Shape::StringList: return "List<string>";
    case Shape::IntArray: return "int[]";
    case Shape::BoolArray: return "bool[]";
    case Shape::BoxedInt: return "int";
    case Shape::BoxedFloat: return "float";
    case Shape::RootString: return "string";
  }
  return "?";
}

// Tries the values from 0 up to the number of alternatives in Value, so the enum must be gapless
// and match that number. The comparison is exact, including case.
std::optional<Shape> shapeFromName(std::string_view name) {
  for (int i = 0; i < static_cast<int>(std::variant_size_v<Value>); ++i)
    if (shapeName(static_cast<Shape>(i)) == name) return static_cast<Shape>(i);
  return std::nullopt;
}

std::string DecodeError::describe() const { return "at byte " + std::to_string(offset) + ": " + message; }

namespace {

// Enough bytes for the file of `value` in most cases (an estimate for string lists).
std::size_t expectedSize(const Value& value) {
  // Only a reservation is at stake: too low a figure costs a reallocation, too high a one some
  // memory.
  constexpr std::size_t kFrame = 17 + 1 + 200;  // header, end, a class record
  return std::visit(
      [](const auto& v) -> std::size_t {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, StringList>) {
          // 9 bytes for the array record's type, id and length, and 6 per item for type, id and a
          // one-byte length prefix. Three strings of 10 bytes give 218 + 9 + 18 + 30 = 275.
          // Repeated strings are counted in full, although the file holds only a reference.
          std::size_t n = kFrame + 9 + 6 * v.items.size();
          for (auto& s : v.items)
            if (s) n += s->size();
          return n;
        } else if constexpr (std::is_same_v<T, RootString>) {
          return kFrame + v.value.size();
        } else if constexpr (std::is_same_v<T, IntArray> || std::is_same_v<T, BoolArray>) {
          return kFrame + 4 * v.items.size();
        } else if constexpr (std::is_same_v<T, BoxedInt> || std::is_same_v<T, BoxedFloat>) {
          return kFrame;
        } else {
          // Four bytes per slot also for booleans, which need one, so their estimate is high.
          return kFrame + 4 * listLength(v);
        }
      },
      value);
}

}  // namespace

// Picks the record sequence by the type held in the variant. In the list branches the class record
// must come directly before the array, since it refers to object 2.
std::string encode(const Value& value) {
  Writer w(expectedSize(value));
  w.header();
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        constexpr Shape shape = shapeFor<T>();
        if constexpr (std::is_same_v<T, StringList>) {
          std::size_t length = listLength(v);
          // Writes the item count as _size, while the array below gets the full capacity as its
          // length.
          w.listClass(shape, static_cast<std::int32_t>(v.items.size()), v.version);
          w.stringArray(v.items, length);
        } else if constexpr (std::is_same_v<T, IntList>) {
          w.listClass(shape, static_cast<std::int32_t>(v.items.size()), v.version);
          w.primitiveArray<std::int32_t>(2, kPrimInt32, v.items, listLength(v));
        } else if constexpr (std::is_same_v<T, FloatList>) {
          w.listClass(shape, static_cast<std::int32_t>(v.items.size()), v.version);
          w.primitiveArray<float>(2, kPrimSingle, v.items, listLength(v));
        } else if constexpr (std::is_same_v<T, BoolList>) {
          w.listClass(shape, static_cast<std::int32_t>(v.items.size()), v.version);
          w.primitiveArray<bool>(2, kPrimBoolean, v.items, listLength(v));
        } else if constexpr (std::is_same_v<T, IntArray>) {
          w.primitiveArray<std::int32_t>(1, kPrimInt32, v.items, v.items.size());
        } else if constexpr (std::is_same_v<T, BoolArray>) {
          w.primitiveArray<bool>(1, kPrimBoolean, v.items, v.items.size());
        } else if constexpr (std::is_same_v<T, BoxedInt>) {
          w.boxed("System.Int32", kPrimInt32);
          // Completes the record boxed() left open at the value of m_value.
          w.i32(v.value);
        } else if constexpr (std::is_same_v<T, BoxedFloat>) {
          w.boxed("System.Single", kPrimSingle);
          w.f32(v.value);
        } else {
          w.u8(kObjectString);
          w.i32(1);
          w.str(v.value);
        }
      },
      value);
  w.u8(kMessageEnd);
  // `out` is a member of a local object, so without std::move the return would copy it.
  return std::move(w.out);
}

Decoded<Value> decode(std::span<const std::uint8_t> bytes, Shape expected, const Limits& limits) {
  Decoded<Value> out;
  // The temporary reader takes its error with it; a failure here only means that the general
  // reader has to decide.
  if (DirectReader(bytes, limits).read(expected, out.value)) return out;
  // Clears what the failed attempt left behind, because an engaged value would otherwise be taken
  // for success.
  out.value.reset();
  Reader r(bytes, limits);
  if (r.parse()) out.value = r.build(expected);
  // The error is filled only when there is no value, so callers should test the value first.
  if (!out.value) out.error = r.error;
  return out;
}

Decoded<Value> decode(std::string_view bytes, Shape expected, const Limits& limits) {
  return decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), expected, limits);
}

// The direct reader needs the shape in advance, so it is not used here: the file is parsed first,
// the shape is taken from its root, and build() then works on the same table.
Decoded<Value> decodeAny(std::string_view bytes, const Limits& limits) {
  Reader r(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), limits);
  Decoded<Value> out;
  if (r.parse())
    if (auto shape = r.detect()) out.value = r.build(*shape);
  if (!out.value) out.error = r.error;
  return out;
}

}  // namespace engine::nrbf
