#pragma once
// Scene objects: a name, a tag, a layer, an active flag, a transform and components.
//
// Objects are created and owned by the Runtime (Runtime::createObject) and destroyed through it;
// an object owns its components. Activity follows the hierarchy: an object is active in the
// hierarchy when it and all its parents are active, and only then do its components get hooks.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/transform.h"

namespace engine {

class Runtime;

class Object : public Tracked {
 public:
  Object(Runtime& runtime, std::string name, std::uint64_t sequence);
  ~Object() override;

  Runtime& runtime() const { return runtime_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void setName(std::string name);
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag);
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  // Layer number 0..31; out-of-range values are clamped (logged).
  int layer() const { return layer_; }
  void setLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Asks the cache for the activity flag ahead of reading it: for loops over many components,
  // where each object's flag is a miss of its own.
  void prefetchActivity() const { __builtin_prefetch(&activeInHierarchy_); }
  // Runs enable/disable hooks (and create on first activation) down the hierarchy.
  void setActive(bool active);

  // Static level geometry that the navigation mesh is built from when a scene loads.
  bool isNavigationStatic() const { return navigationStatic_; }
  void setNavigationStatic(bool value) { navigationStatic_ = value; }

  // Order of creation in the runtime: the "scene order" finds return results in.
  std::uint64_t sequence() const { return sequence_; }
  // Kept across scene loads (applies to the whole tree of its root).
  bool isPersistent() const;
  // True from the destroy call on.
  bool isDestroyed() const { return !isAlive(); }

  // Components. addComponent constructs T, attaches it and, if the object is active, runs its
  // create and enable hooks at once (start comes before its first update).
  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = Component::make<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    attach(std::move(owned));
    return raw;
  }
  Component* addComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    attach(std::move(component));
    return raw;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // First component of type T on this object (subclasses count), or nullptr. Destroyed ones skip.
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (c->isAlive())
        if (auto* t = c->as<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (c->isAlive())
        if (auto* t = c->as<T>()) out.push_back(t);
    return out;
  }
  // On this object or the nearest parent that has one. Inactive objects are skipped unless asked.
  template <class T>
  T* getComponentInParent(bool includeInactive = false) const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
      const Object& o = t->object();
      if (!includeInactive && !o.activeInHierarchy()) continue;
      if (T* c = o.getComponent<T>()) return c;
    }
    return nullptr;
  }
  // On this object or the first descendant (depth first, in child order) that has one.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* c = getComponent<T>()) return c;
    for (Transform* child : transform_.children())
      if (T* c = child->object().getComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }

 private:
  friend class Runtime;
  friend class Transform;
  void attach(std::unique_ptr<Component> component);
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto* c : getComponents<T>()) out.push_back(c);
    for (Transform* child : transform_.children()) child->object().collectInChildren<T>(out, includeInactive);
  }

  Runtime& runtime_;
  Transform transform_{*this};
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set by the runtime once the object is live
  bool persistent_ = false;
  bool navigationStatic_ = false;
  bool destroyQueued_ = false;  // set when the life token dies, so hot checks need not read the token
  std::uint64_t sequence_;
  // The sequence the object was made with, kept after its destroy hooks ran (when sequence_ turns
  // 0): the runtime's lists of objects by name and by tag stay sorted by it while a scene's
  // teardown leaves the destroyed ones in them until its end.
  const std::uint64_t made_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::getComponent() const {
  return object_->getComponent<T>();
}

}  // namespace engine
