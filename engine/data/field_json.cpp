/*
 * Converts reflected fields to and from JSON, and copies them directly from one object to another.
 * readField, writeField and copyField each switch on the field's kind and call themselves for list
 * elements and struct members. Reading checks the JSON before storing a plain value and explains a
 * refusal in `error`. References to objects and components cannot be settled here, so the caller
 * supplies the means: a FieldReader for reading, a ReferenceNamer for writing and a ReferenceMap
 * for copying.
 */
#include "engine/data/field_json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>

namespace engine {
namespace {

// A number a float can hold: a larger one would turn into an infinity.
bool fitsFloat(const Json& value) { return std::fabs(value.get<double>()) <= std::numeric_limits<float>::max(); }

// Fills `out` as it goes, so a bad third element leaves the first two written. The callers pass a
// local buffer and store to the field only on success. `out` must have room for maxCount floats.
bool readNumbers(const Json& value, float* out, std::size_t minCount, std::size_t maxCount, std::size_t& count,
                 std::string& error) {
  auto expected = [&] {
    return minCount == maxCount ? fmt::format("{} numbers", minCount) : fmt::format("{} to {} numbers", minCount, maxCount);
  };
  if (!value.is_array()) {
    error = fmt::format("expected an array of {}, got {}", expected(), jsonTypeName(value));
    return false;
  }
  if (value.size() < minCount || value.size() > maxCount) {
    error = fmt::format("expected an array of {}, got {} elements", expected(), value.size());
    return false;
  }
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number()) {
      error = fmt::format("expected an array of {}, element {} is {}", expected(), i, jsonTypeName(value[i]));
      return false;
    }
    if (!fitsFloat(value[i])) {
      error = fmt::format("expected an array of {}, element {} is out of range", expected(), i);
      return false;
    }
    out[i] = value[i].get<float>();
  }
  count = value.size();
  return true;
}

// Each round turns two hex digits into one channel. "#ff8000" runs three rounds: ff gives 255 /
// 255 = 1, 80 gives 128 / 255 = about 0.502, and 00 gives 0. Alpha keeps its starting value of 1
// unless the text has nine characters.
bool readHexColor(const std::string& text, Color& out) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  float c[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    unsigned v = 0;
    for (int k = 1; k <= 2; ++k) {
      char ch = text[i * 2 + static_cast<std::size_t>(k)];
      v <<= 4;
      if (ch >= '0' && ch <= '9') v |= static_cast<unsigned>(ch - '0');
      else if (ch >= 'a' && ch <= 'f') v |= static_cast<unsigned>(ch - 'a' + 10);
      else if (ch >= 'A' && ch <= 'F') v |= static_cast<unsigned>(ch - 'A' + 10);
      else return false;
    }
    c[i] = static_cast<float>(v) / 255.0f;
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

template <class T>
T& at(const FieldRef& f) {
  // The cast is unchecked, so T must be the type that the field's kind stands for. That is why
  // each use sits under the matching case.
  return *static_cast<T*>(f.ptr);
}

Json numbers(std::initializer_list<float> values) {
  Json a = Json::array();
  for (float v : values) a.push_back(floatJson(v));
  return a;
}

}  // namespace

Json floatJson(float v) {
  if (!std::isfinite(v)) return 0.0;
  // Goes through the shortest decimal text that identifies the float. 0.1f is written as 0.1,
  // where a plain widening to double would give 0.10000000149011612. JSON has no infinity or NaN,
  // so those become 0 above.
  return std::strtod(fmt::format("{}", v).c_str(), nullptr);
}

// Uses the process-wide registry, so reading a field may run a loader the first time a name is
// met.
std::shared_ptr<Asset> FieldReader::findAsset(std::string_view kind, std::string_view name, std::string& error) {
  return AssetRegistry::global().find(kind, name, error);
}

std::string jsonTypeName(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a bool";
    // The three number types share one name, because messages are about the kind of value;
    // readField itself decides whether a number is whole.
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    default: return "an unsupported value";
  }
}

// The words follow "expected" in messages, so each carries its article.
std::string_view fieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool: return "a bool";
    case FieldKind::Int: return "a whole number";
    case FieldKind::Float:
    case FieldKind::Double: return "a number";
    case FieldKind::String: return "a string";
    case FieldKind::Vec2: return "a Vec2";
    case FieldKind::Vec3: return "a Vec3";
    case FieldKind::Vec4: return "a Vec4";
    case FieldKind::Color: return "a colour";
    case FieldKind::Quat: return "a rotation";
    case FieldKind::Enum: return "an enum member name";
    case FieldKind::ObjectRef: return "an object reference";
    case FieldKind::ComponentRef: return "a component reference";
    case FieldKind::AssetRef: return "an asset name";
    case FieldKind::List: return "a list";
    case FieldKind::Struct: return "a record";
  }
  return "a value";
}

namespace {
// Counts calls of readField, failed and nested ones included: a list of three ints adds 4, one for
// the list and one per element. copyField does not add to it. It is a plain integer without
// locking.
std::uint64_t g_fieldWrites = 0;
}  // namespace

std::uint64_t fieldWriteCount() { return g_fieldWrites; }

// A plain value is stored only after its checks pass. Lists and structs are filled in place, so a
// failure inside one leaves the earlier elements or members already written.
bool readField(const FieldRef& f, const Json& value, FieldReader& reader, std::string& error) {
  ++g_fieldWrites;
  auto wrong = [&] {
    error = fmt::format("expected {}, got {}", fieldKindName(f.kind), jsonTypeName(value));
    return false;
  };
  float n[4] = {0, 0, 0, 0};
  std::size_t count = 0;
  switch (f.kind) {
    case FieldKind::Bool:
      if (!value.is_boolean()) return wrong();
      at<bool>(f) = value.get<bool>();
      return true;
    case FieldKind::Int: {
      if (!value.is_number()) return wrong();
      double d = value.get<double>();
      // 3.0 is accepted as 3 and 3.5 is refused. The range is tested as a double, which holds both
      // int limits exactly, so the conversion below cannot overflow.
      if (std::floor(d) != d || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
        error = fmt::format("expected a whole number, got {}", value.dump());
        return false;
      }
      at<int>(f) = value.is_number_float() ? static_cast<int>(d) : value.get<int>();
      return true;
    }
    case FieldKind::Float:
      if (!value.is_number()) return wrong();
      if (!fitsFloat(value)) return error = fmt::format("the number {} is out of range", value.dump()), false;
      at<float>(f) = value.get<float>();
      return true;
    case FieldKind::Double:
      if (!value.is_number()) return wrong();
      at<double>(f) = value.get<double>();
      return true;
    case FieldKind::String:
      if (!value.is_string()) return wrong();
      at<std::string>(f) = value.get<std::string>();
      return true;
    case FieldKind::Vec2:
      if (!readNumbers(value, n, 2, 2, count, error)) return false;
      at<Vec2>(f) = {n[0], n[1]};
      return true;
    case FieldKind::Vec3:
      if (!readNumbers(value, n, 3, 3, count, error)) return false;
      at<Vec3>(f) = {n[0], n[1], n[2]};
      return true;
    case FieldKind::Vec4:
      if (!readNumbers(value, n, 4, 4, count, error)) return false;
      at<Vec4>(f) = {n[0], n[1], n[2], n[3]};
      return true;
    case FieldKind::Color:
      if (value.is_string()) {
        Color c;
        if (!readHexColor(value.get<std::string>(), c)) {
          error = fmt::format("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got {}", value.dump());
          return false;
        }
        at<Color>(f) = c;
        return true;
      }
      // Set before reading, so that three numbers give an opaque colour and a fourth overwrites
      // this alpha. Unlike hex text, an array may hold values outside 0 to 1.
      n[3] = 1;
      if (!readNumbers(value, n, 3, 4, count, error)) return false;
      at<Color>(f) = {n[0], n[1], n[2], n[3]};
      return true;
    case FieldKind::Quat:
      if (!readNumbers(value, n, 3, 4, count, error)) return false;
      // The element count chooses the meaning: three numbers are Euler angles, four are the
      // quaternion x, y, z, w.
      if (count == 3) {
        at<Quat>(f) = Quat::euler(n[0], n[1], n[2]);
      } else {
        Quat q{n[0], n[1], n[2], n[3]};
        float length2 = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
        // A length near zero has no direction to normalise, so it is refused before the division.
        // [0, 0, 0, 2] has squared length 4 and is stored as [0, 0, 0, 1].
        if (length2 < 1e-12f) return error = "expected a rotation, got a zero quaternion", false;
        at<Quat>(f) = std::fabs(length2 - 1.0f) < 1e-5f ? q : q.normalized();  // unit already: kept exactly
      }
      return true;
    case FieldKind::Enum: {
      if (!value.is_string()) return wrong();
      const std::string& name = value.get_ref<const std::string&>();
      // Names must match exactly, including case. The list of valid names is put together only
      // when none did.
      for (auto& [member, v] : f.enumNames)
        if (member == name) {
          f.setEnum(v);
          return true;
        }
      std::string names;
      for (auto& [member, v] : f.enumNames) names += (names.empty() ? "" : ", ") + std::string(member);
      error = fmt::format("\"{}\" is not one of {}", name, names);
      return false;
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
      if (value.is_null()) {
        f.assignObject(nullptr);
        return true;
      }
      if (!value.is_string()) return wrong();
      return reader.readReference(f, value.get<std::string>(), error);
    case FieldKind::AssetRef: {
      if (value.is_null()) {
        f.assignAsset(nullptr);
        return true;
      }
      if (!value.is_string()) return wrong();
      const std::string& name = value.get_ref<const std::string&>();
      std::shared_ptr<Asset> asset = reader.findAsset(f.assetKind, name, error);
      if (!asset) return false;
      // The registry finds assets by kind name alone, so the class is tested here, when the field
      // takes the pointer.
      if (!f.assignAsset(asset)) {
        error = fmt::format("the {} asset \"{}\" is not of the field's class", f.assetKind, name);
        return false;
      }
      return true;
    }
    case FieldKind::List: {
      if (!value.is_array()) return wrong();
      // The size is set before the elements are visited, since element(i) must refer to one that
      // exists. A list that cannot change its size accepts only an array of its own length.
      if (!f.resize(value.size())) {
        error = fmt::format("expected exactly {} elements, got {}", f.size(), value.size());
        return false;
      }
      for (std::size_t i = 0; i < value.size(); ++i)
        if (!readField(f.element(i), value[i], reader, error)) {
          // Each level puts its place in front of the inner message, which builds a path from the
          // outside in: element 2: member "speed": expected a number, got a string.
          error = fmt::format("element {}: {}", i, error);
          return false;
        }
      return true;
    }
    case FieldKind::Struct: {
      if (!value.is_object()) return wrong();
      std::vector<FieldRef> members = f.members();
      // Goes through the keys of the JSON and not the members, so a member that is left out keeps
      // its current value, while a misspelt key is refused with the list of known ones.
      for (auto& [key, v] : value.items()) {
        const FieldRef* m = nullptr;
        for (const FieldRef& candidate : members)
          if (candidate.name == key) m = &candidate;
        if (!m) {
          std::string known;
          for (const FieldRef& candidate : members) known += (known.empty() ? "" : ", ") + std::string(candidate.name);
          error = fmt::format("unknown member \"{}\" (members: {})", key, known.empty() ? "none" : known);
          return false;
        }
        if (!readField(*m, v, reader, error)) {
          error = fmt::format("member \"{}\": {}", key, error);
          return false;
        }
      }
      return true;
    }
  }
  // Reached only by a kind without a case above, as each case returns.
  return wrong();
}

// Writes forms that readField takes back: colours and rotations always as four numbers, so a
// rotation is not read as Euler angles. Without a `nameReference`, object and component references
// are written as null.
Json writeField(const FieldRef& f, const ReferenceNamer& nameReference) {
  switch (f.kind) {
    case FieldKind::Bool: return at<bool>(f);
    case FieldKind::Int: return at<int>(f);
    case FieldKind::Float: return floatJson(at<float>(f));
    case FieldKind::Double: return at<double>(f);
    case FieldKind::String: return at<std::string>(f);
    case FieldKind::Vec2: { Vec2 v = at<Vec2>(f); return numbers({v.x, v.y}); }
    case FieldKind::Vec3: { Vec3 v = at<Vec3>(f); return numbers({v.x, v.y, v.z}); }
    case FieldKind::Vec4: { Vec4 v = at<Vec4>(f); return numbers({v.x, v.y, v.z, v.w}); }
    case FieldKind::Color: { Color c = at<Color>(f); return numbers({c.r, c.g, c.b, c.a}); }
    case FieldKind::Quat: { Quat q = at<Quat>(f); return numbers({q.x, q.y, q.z, q.w}); }
    case FieldKind::Enum: {
      int v = f.getEnum();
      for (auto& [member, value] : f.enumNames)
        if (value == v) return std::string(member);
      return v;  // a value without a name: written as its number (reading it back is refused)
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: return nameReference ? nameReference(f) : Json();
    case FieldKind::AssetRef: {
      auto a = f.getAsset();
      // Only the name is stored; reading it back looks the asset up under the field's asset kind.
      return a ? Json(a->name()) : Json();
    }
    case FieldKind::List: {
      Json a = Json::array();
      for (std::size_t i = 0, n = f.size(); i < n; ++i) a.push_back(writeField(f.element(i), nameReference));
      return a;
    }
    case FieldKind::Struct: {
      Json o = Json::object();
      for (const FieldRef& m : f.members()) o[std::string(m.name)] = writeField(m, nameReference);
      return o;
    }
  }
  return {};
}

// Copies values without going through JSON, so there is no error to report: fields of different
// kinds are left alone. Assets are shared with the source and not duplicated.
void copyField(const FieldRef& to, const FieldRef& from, const ReferenceMap& map) {
  if (to.kind != from.kind) return;
  switch (from.kind) {
    case FieldKind::Bool: at<bool>(to) = at<bool>(from); break;
    case FieldKind::Int: at<int>(to) = at<int>(from); break;
    case FieldKind::Float: at<float>(to) = at<float>(from); break;
    case FieldKind::Double: at<double>(to) = at<double>(from); break;
    case FieldKind::String: at<std::string>(to) = at<std::string>(from); break;
    case FieldKind::Vec2: at<Vec2>(to) = at<Vec2>(from); break;
    case FieldKind::Vec3: at<Vec3>(to) = at<Vec3>(from); break;
    case FieldKind::Vec4: at<Vec4>(to) = at<Vec4>(from); break;
    case FieldKind::Color: at<Color>(to) = at<Color>(from); break;
    case FieldKind::Quat: at<Quat>(to) = at<Quat>(from); break;
    case FieldKind::Enum: to.setEnum(from.getEnum()); break;
    case FieldKind::ObjectRef: {
      Object* o = from.getObject();
      // The map can swap a reference for its counterpart, for example when a copied object should
      // point at the copy of its neighbour. With no map function the target refers to the same
      // object as the source; null stays null.
      to.assignObject(o && map.object ? map.object(o) : o);
      break;
    }
    case FieldKind::ComponentRef: {
      Component* c = from.getComponent();
      to.assignComponent(c && map.component ? map.component(c) : c);
      break;
    }
    case FieldKind::AssetRef: to.assignAsset(from.getAsset()); break;
    case FieldKind::List:
      // A target list that cannot take the source's size keeps its old elements.
      if (!to.resize(from.size())) break;
      for (std::size_t i = 0, n = from.size(); i < n; ++i) copyField(to.element(i), from.element(i), map);
      break;
    case FieldKind::Struct: {
      std::vector<FieldRef> a = to.members(), b = from.members();
      // Members are paired by position, not by name, so both sides should be the same struct type.
      // Surplus members on either side are skipped.
      for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) copyField(a[i], b[i], map);
      break;
    }
  }
}

}  // namespace engine
