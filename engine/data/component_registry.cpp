/*
 * Maps component type names to factories, and create stamps each new component with the name it
 * was made under.
 */
#include "engine/data/component_registry.h"

namespace engine {

ComponentRegistry& ComponentRegistry::global() {
  static ComponentRegistry registry;
  return registry;
}

// Adding a name again replaces its factory.
void ComponentRegistry::addFactory(std::string_view typeName, Factory factory) {
  factories_[std::string(typeName)] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::create(std::string_view typeName) const {
  auto it = factories_.find(typeName);
  if (it == factories_.end()) return nullptr;
  // The factory must not return null: the result is used unchecked.
  std::unique_ptr<Component> c = it->second();
  c->setTypeName(typeName);
  return c;
}

std::vector<std::string> ComponentRegistry::names() const {
  std::vector<std::string> out;
  for (auto& [name, factory] : factories_) out.push_back(name);
  return out;
}

}  // namespace engine
