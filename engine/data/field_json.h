#pragma once
// Field values in scene files: reading a FieldRef from JSON, writing it back, copying it.
//
// The value forms, one per FieldKind (the same for reading and writing):
//   Bool true/false          Int 3 (a whole number)      Float/Double 1.5 or 2
//   String "text"            Enum "MemberName"           Vec2/Vec3/Vec4 [x, y(, z(, w))]
//   Color [r, g, b] or [r, g, b, a] (0..1) or "#rrggbb" / "#rrggbbaa"
//   Quat [x, y, z] Euler degrees (Z, then X, then Y) or [x, y, z, w]
//   ObjectRef / ComponentRef "path/of/object" or "#id" or null; a component reference takes the
//     first component of the field's type on that object, or the component whose "id" it names
//   AssetRef "AssetName" or null (the asset kind comes from the field)
//   List [element, element, ...]
//   Struct {"member": value, ...} (a record; members left out keep their defaults)
// Reading never leaves a field half-set on error except for lists (the loader works on a fresh
// component it throws away on error, so that does not show).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/data/fields.h"

namespace engine {

using Json = nlohmann::ordered_json;

// Resolves what a value names while reading: references (by the caller's rules) and assets.
class FieldReader {
 public:
  virtual ~FieldReader() = default;
  // A reference value (a string; null never reaches here). Assign it now or remember it for later;
  // false with `error` set when it names nothing suitable.
  virtual bool readReference(const FieldRef& field, const std::string& value, std::string& error) = 0;
  // An asset by kind and name; null with `error` set when missing. Default: AssetRegistry::global().
  virtual std::shared_ptr<Asset> findAsset(std::string_view kind, std::string_view name, std::string& error);
};

// Sets `field` from `value`; false with `error` set ("expected a number, got a string").
bool readField(const FieldRef& field, const Json& value, FieldReader& reader, std::string& error);
// How many field writes readField made in this process: a field set from outside (a script, a
// loader) bypasses the component's setters, so systems that skip unchanged work watch this too.
std::uint64_t fieldWriteCount();

// Names the target of a reference field for writing (a path or "#id"), or null.
using ReferenceNamer = std::function<Json(const FieldRef& field)>;
// The value of `field` in the file form above.
Json writeField(const FieldRef& field, const ReferenceNamer& nameReference);

// Copies the value of `from` into `to` (same kind, from the same field of two components of one
// class). References go through the maps, which return their argument for targets that stay.
struct ReferenceMap {
  std::function<Object*(Object*)> object;
  std::function<Component*(Component*)> component;
};
void copyField(const FieldRef& to, const FieldRef& from, const ReferenceMap& map);

// A float as the shortest decimal that reads back as the same float (0.3, not 0.30000001192...).
Json floatJson(float value);

// "a number", "a string", ... for messages.
std::string jsonTypeName(const Json& value);
// Name of a field kind for messages ("a Vec3", "an object reference").
std::string_view fieldKindName(FieldKind kind);

}  // namespace engine
