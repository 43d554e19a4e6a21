#pragma once
// Component field reflection: the one list of scene-set fields per component class.
//
//   void Door::fields(engine::Fields& f) {
//     Interactable::fields(f);
//     f("openAngle", openAngle);                 // numbers, bools, strings, vectors, colours
//     f("state", state, kDoorStateNames);        // enums by member name
//     f("hinge", hinge);                         // Ref<Object>: another object of the file
//     f("lamp", lamp);                           // Ref<Light>: a component on another object
//     f("creak", creak);                         // std::shared_ptr<AudioClip>: an asset by name
//     f("waypoints", waypoints);                 // std::vector / std::array of any of the above
//     f("onOpen", onOpen);                       // a record: any struct with its own fields(Fields&)
//   }
//
// The scene loader, the scene dump, the script runner and tests all walk a component through this
// list with a Fields visitor of their own; a field is described to them as a FieldRef.
#include <array>
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/data/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/math.h"
#include "engine/scene/quaternion.h"

namespace engine {


enum class FieldKind { Bool, Int, Float, Double, String, Vec2, Vec3, Vec4, Color, Quat, Enum, ObjectRef, ComponentRef, AssetRef, List, Struct };

// Member names of an enum, for files and dumps.
template <class E>
using EnumNames = std::vector<std::pair<std::string_view, E>>;

struct FieldRef {
  std::string_view name;
  FieldKind kind = FieldKind::Int;
  void* ptr = nullptr;  // the member itself, for the plain kinds (bool*, int*, float*, ...)

  // Enum: member names and their values, and access to the member as an int.
  std::vector<std::pair<std::string_view, int>> enumNames;
  std::function<int()> getEnum;
  std::function<void(int)> setEnum;

  // ObjectRef / ComponentRef: assign from an object (a component ref takes the first component on
  // it of the field's type; false when there is none) and read back the referenced object.
  std::function<bool(Object*)> assignObject;
  std::function<Object*()> getObject;
  // ComponentRef only: whether a component fits the field's type, assignment of that very
  // component (false when it does not fit; null empties the field) and read-back.
  std::function<bool(Component&)> acceptsComponent;
  std::function<bool(Component*)> assignComponent;
  std::function<Component*()> getComponent;

  // AssetRef: the asset kind, assignment (false on a kind mismatch) and read-back.
  std::string_view assetKind;
  std::function<bool(std::shared_ptr<Asset>)> assignAsset;
  std::function<std::shared_ptr<Asset>()> getAsset;

  // List: size, resize (fixed-size arrays refuse other sizes) and element access. `element(0)`
  // is valid on an empty list for inspecting the element kind.
  std::function<std::size_t()> size;
  std::function<bool(std::size_t)> resize;
  std::function<FieldRef(std::size_t)> element;

  // Struct: the record's own fields, in the order its fields(Fields&) names them. In files a record
  // is an object of those fields; members it does not name keep their defaults.
  std::function<std::vector<FieldRef>()> members;
};

namespace detail {
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using type = T; };
template <class T> struct IsSharedAsset : std::false_type {};
template <class T>
  requires std::derived_from<T, Asset>
struct IsSharedAsset<std::shared_ptr<T>> : std::true_type { using type = T; };
// A record: a plain struct (not a component) that names its members with fields(Fields&).
template <class T>
concept FieldRecord = !std::derived_from<T, Component> && requires(T& t, Fields& f) { t.fields(f); };
// Runs `list` with a collecting visitor and returns what it named (fields.cpp).
std::vector<FieldRef> collectFields(const std::function<void(Fields&)>& list);
}  // namespace detail

// Builds the FieldRef of one member. Supported: bool, int, float, double, std::string, Vec2, Vec3,
// Vec4, Color, Quat, enums (with names), Ref<Object>, Ref<T> for components, shared_ptr<T> for
// assets, records (structs with their own fields(Fields&)), and std::vector / std::array of those.
template <class T>
FieldRef describeField(std::string_view name, T& member);
template <class E>
  requires std::is_enum_v<E>
FieldRef describeField(std::string_view name, E& member, const EnumNames<E>& names);

class Fields {
 public:
  virtual ~Fields() = default;
  template <class T>
  void operator()(std::string_view name, T& member) {
    visit(describeField(name, member));
  }
  template <class E>
    requires std::is_enum_v<E>
  void operator()(std::string_view name, E& member, const EnumNames<E>& names) {
    visit(describeField(name, member, names));
  }

 protected:
  virtual void visit(const FieldRef& field) = 0;
};

// Every field of a component, in order (handy for tests and tools).
std::vector<FieldRef> listFields(Component& component);
// One field by name; false when the component has none of that name.
bool findField(Component& component, std::string_view name, FieldRef& out);

// ---------------------------------------------------------------- implementation

template <class E>
  requires std::is_enum_v<E>
FieldRef describeField(std::string_view name, E& member, const EnumNames<E>& names) {
  FieldRef f;
  f.name = name;
  f.kind = FieldKind::Enum;
  f.ptr = &member;
  for (auto& [n, v] : names) f.enumNames.emplace_back(n, static_cast<int>(v));
  f.getEnum = [&member] { return static_cast<int>(member); };
  f.setEnum = [&member](int v) { member = static_cast<E>(v); };
  return f;
}

template <class T>
FieldRef describeField(std::string_view name, T& member) {
  FieldRef f;
  f.name = name;
  f.ptr = &member;
  if constexpr (std::is_same_v<T, bool>) f.kind = FieldKind::Bool;
  else if constexpr (std::is_same_v<T, int>) f.kind = FieldKind::Int;
  else if constexpr (std::is_same_v<T, float>) f.kind = FieldKind::Float;
  else if constexpr (std::is_same_v<T, double>) f.kind = FieldKind::Double;
  else if constexpr (std::is_same_v<T, std::string>) f.kind = FieldKind::String;
  else if constexpr (std::is_same_v<T, Vec2>) f.kind = FieldKind::Vec2;
  else if constexpr (std::is_same_v<T, Vec3>) f.kind = FieldKind::Vec3;
  else if constexpr (std::is_same_v<T, Vec4>) f.kind = FieldKind::Vec4;
  else if constexpr (std::is_same_v<T, Color>) f.kind = FieldKind::Color;
  else if constexpr (std::is_same_v<T, Quat>) f.kind = FieldKind::Quat;
  else if constexpr (std::is_same_v<T, Ref<Object>>) {
    f.kind = FieldKind::ObjectRef;
    f.assignObject = [&member](Object* o) { member = Ref<Object>(o); return true; };
    f.getObject = [&member]() -> Object* { return member.get(); };
  } else if constexpr (detail::IsRef<T>::value) {
    using C = typename detail::IsRef<T>::type;
    static_assert(std::is_base_of_v<Component, C>, "Ref fields name objects or components");
    f.kind = FieldKind::ComponentRef;
    f.assignObject = [&member](Object* o) {
      if (!o) { member = nullptr; return true; }
      C* c = o->template getComponent<C>();
      member = Ref<C>(c);
      return c != nullptr;
    };
    f.getObject = [&member]() -> Object* { return member ? &member->object() : nullptr; };
    f.acceptsComponent = [](Component& c) { return dynamic_cast<C*>(&c) != nullptr; };
    f.assignComponent = [&member](Component* c) {
      if (!c) { member = nullptr; return true; }
      C* typed = dynamic_cast<C*>(c);
      member = Ref<C>(typed);
      return typed != nullptr;
    };
    f.getComponent = [&member]() -> Component* { return member.get(); };
  } else if constexpr (detail::IsSharedAsset<T>::value) {
    using A = typename detail::IsSharedAsset<T>::type;
    f.kind = FieldKind::AssetRef;
    f.assetKind = A::kKind;
    f.assignAsset = [&member](std::shared_ptr<Asset> a) {
      if (!a) { member.reset(); return true; }
      auto typed = std::dynamic_pointer_cast<A>(a);
      member = typed;
      return typed != nullptr;
    };
    f.getAsset = [&member]() -> std::shared_ptr<Asset> { return member; };
  } else if constexpr (detail::FieldRecord<T>) {
    f.kind = FieldKind::Struct;
    f.members = [&member] { return detail::collectFields([&member](Fields& v) { member.fields(v); }); };
  } else if constexpr (requires { typename T::value_type; member.size(); member[0]; } && !std::is_same_v<T, std::string>) {
    using V = typename T::value_type;
    f.kind = FieldKind::List;
    f.size = [&member] { return member.size(); };
    static_assert(!std::is_same_v<T, std::vector<bool>>, "std::vector<bool> has no element references; use std::vector<char> or an array");
    if constexpr (requires { member.resize(0); }) {
      f.resize = [&member](std::size_t n) { member.resize(n); return true; };
      f.element = [&member, name](std::size_t i) {
        static V scratch{};  // stands in for element 0 of an empty list, for kind inspection
        return describeField(name, i < member.size() ? member[i] : scratch);
      };
    } else {
      f.resize = [&member](std::size_t n) { return n == member.size(); };
      f.element = [&member, name](std::size_t i) {
        static V scratch{};
        return describeField(name, i < member.size() ? member[i] : scratch);
      };
    }
  } else {
    static_assert(sizeof(T) == 0, "this field type cannot be set from scene files");
  }
  return f;
}

}  // namespace engine
