#pragma once
// Component types by name, for scene files: type name -> factory.
//
// Filled explicitly: each folder has one registration function (e.g. registerPhysicsComponents)
// listing its component classes, and the app calls them all at start. Tests call the ones they need.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  static ComponentRegistry& global();

  template <class T>
  void add(std::string_view typeName) {
    addFactory(typeName, [] { return std::unique_ptr<Component>(Component::make<T>()); });
  }
  void addFactory(std::string_view typeName, Factory factory);
  // A new component of that type with its type name set, or null when the name is unknown.
  std::unique_ptr<Component> create(std::string_view typeName) const;
  bool contains(std::string_view typeName) const { return factories_.count(typeName) > 0; }
  std::vector<std::string> names() const;

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace engine
