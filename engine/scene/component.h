#pragma once
// Components: the behaviour attached to objects, and the hooks the runtime calls on them.
//
// Hook order (see Runtime for the frame): create when the object is first active in the hierarchy;
// enable each time it becomes active and enabled; start once, before the first update (or at the
// first enable of a component that started disabled); update / late update / fixed update each
// frame while active and enabled; disable when that ends; destroy once, when it goes away (only if
// create ran). Hooks of inactive objects never run.
//
// Per-frame work is opt-in: a component joins the runtime's per-frame lists when it starts (and
// again when it is enabled after being disabled) and leaves them at the end of the frame it is
// disabled or destroyed in, so components of inactive objects cost nothing per frame. One that
// does not override onUpdate (or onLateUpdate, onFixedUpdate, onPostRender) never joins that list
// when it was made by Component::make (as addComponent<T> and the registry's factories do); one made
// otherwise is dropped from the list the first time it is reached and never rejoins it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/component_pool.h"
#include "engine/scene/handle.h"
#include "engine/scene/routine.h"

namespace engine {

class Object;
class Transform;
class Runtime;
class Collider;   // engine/physics
struct Collision; // engine/physics
class Fields;     // engine/data/fields.h

class Component : public Tracked {
 public:
  Component() = default;
  ~Component() override;

  // Components of one size are packed side by side (engine/scene/component_pool.h).
  static void* operator new(std::size_t bytes) { return component_pool::allocate(bytes); }
  static void operator delete(void* p, std::size_t bytes) noexcept { component_pool::release(p, bytes); }
  static void* operator new(std::size_t bytes, std::align_val_t a) { return ::operator new(bytes, a); }
  static void operator delete(void* p, std::size_t bytes, std::align_val_t a) noexcept { ::operator delete(p, bytes, a); }

  // A new T whose per-frame lists are only those of the hooks T overrides: a level's renderers,
  // colliders and texts would otherwise each be called once in their first frame (four lists,
  // thousands of components, each a cache miss) only to learn they have nothing to do.
  template <class T, class... Args>
  static std::unique_ptr<T> make(Args&&... args);

  Object& object() const { return *object_; }
  Transform& transform() const;
  Runtime& runtime() const;

  bool enabled() const { return enabled_; }
  // Runs enable/disable when the object is active. Disabling does not stop routines.
  void setEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;
  // Counts every component enabled, disabled or destroyed in the process: caches of what is
  // shown (the UI's walk in draw order) compare it to know they still hold.
  static std::uint64_t enabledChanges();

  // Routines belong to the component that started them. The body runs at once up to its first
  // wait. Starting on an inactive object is refused (logged) and returns an empty handle.
  RoutineHandle startRoutine(Routine routine);
  // Stops a running routine; an empty or finished handle is fine. Its children keep running.
  void stopRoutine(const RoutineHandle& handle);
  void stopAllRoutines();

  // Same as object().getComponent<T>() (defined in object.h).
  template <class T>
  T* getComponent() const;

  // The component as a T (subclasses count), or nullptr: dynamic_cast<T*>, answered from a table
  // once this component's class has been seen as a T. Finds by type run every frame; a dynamic_cast
  // that fails walks the class tree comparing type names.
  template <class T>
  T* as();

  // ---- Hooks, called by the engine. ----
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  virtual void onUpdate() { hooks_ &= ~kUpdateHook; }
  virtual void onLateUpdate() { hooks_ &= ~kLateUpdateHook; }
  virtual void onFixedUpdate() { hooks_ &= ~kFixedUpdateHook; }
  virtual void onPostRender() { hooks_ &= ~kPostRenderHook; }
  virtual void onDisable() {}
  virtual void onDestroy() {}
  // Physics contacts (engine/physics calls these on every component of both objects; a stay
  // every fixed step, so one whose class does not override onTriggerStay is not called again).
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerStay(Collider& /*other*/) { hooks_ &= ~kTriggerStayHook; }
  virtual void onTriggerExit(Collider& /*other*/) {}
  virtual void onCollisionEnter(const Collision& /*collision*/) {}
  virtual void onCollisionExit(const Collision& /*collision*/) {}
  // A touch or click that began (ended) on this object's collider.
  virtual void onPointerDown() {}
  virtual void onPointerUp() {}
  // Application events, sent to every live component.
  virtual void onAppPause(bool /*paused*/) {}
  virtual void onAppFocus(bool /*focused*/) {}
  virtual void onAppQuit() {}
  // False once onTriggerStay was found to do nothing for this component's class.
  bool mayTakeTriggerStay() const { return hooks_ & kTriggerStayHook; }

  // Names every field that scene files may set, once, for the loader, the dump and the script
  // runner alike (engine/data/fields.h). Subclasses call their base's fields() first.
  virtual void fields(Fields& /*f*/) {}

  // Registered type name (engine/data fills it when a component comes from a file or registry);
  // empty for components made in code that were never registered.
  const std::string& typeName() const;
  void setTypeName(std::string_view name);

 private:
  friend class Object;
  friend class Runtime;
  static constexpr std::uint8_t kUpdateHook = 1, kLateUpdateHook = 2, kFixedUpdateHook = 4, kPostRenderHook = 8,
                                kTriggerStayHook = 16;

  // The frame loop reads only the vtable pointer and the first eight bytes after the life token,
  // all on the component's first cache line; rarely used state lives in Extras, so a small
  // component fits a cache line of its own (its block in the pool is 64 bytes).
  std::uint8_t hooks_ = kUpdateHook | kLateUpdateHook | kFixedUpdateHook | kPostRenderHook | kTriggerStayHook;  // hooks it may still have
  std::uint8_t listed_ = 0;  // the per-frame lists (or their queues) that hold it, as hook bits
  bool enabled_ : 1 = true;
  bool created_ : 1 = false;
  bool enableFired_ : 1 = false;  // onEnable ran and onDisable has not yet
  bool started_ : 1 = false;
  bool startQueued_ : 1 = false;
  bool destroyQueued_ : 1 = false;
  bool dead_ : 1 = false;  // mirrors the life token, so the frame loop need not touch it
  // Set when it starts a routine, cleared when they are all stopped: a scene's teardown stops the
  // routines of thousands of components, most of which never started one, without reading Extras.
  bool startedRoutines_ : 1 = false;
  std::uint16_t classId_ = 0;  // a number per concrete class, given when attached (0: not yet)
  // The registered type name, as its number in the process's table of names (component.cpp): a
  // level's thousands of components share a few hundred names, and need no block of their own
  // for it (nor one to free at the teardown).
  std::uint16_t typeName_ = 0;
  Object* object_ = nullptr;
  std::uint64_t sequence_ = 0;  // creation order; 0 once its destroy hooks ran
  // The routines it started: made on first use, owned (deleted by
  // ~Component; a plain pointer so that classes deriving from Component need not see Extras).
  struct Extras;
  Extras* extras_ = nullptr;
  Extras& extras();
};

template <class T, class... Args>
std::unique_ptr<T> Component::make(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  // A hook T inherits from Component unchanged names a member of Component. One T hides (made
  // private, or overloaded) cannot be told apart here: it keeps its list, as before.
  using Hook = void (Component::*)();
  constexpr bool update = !requires { requires std::is_same_v<decltype(&T::onUpdate), Hook>; };
  constexpr bool late = !requires { requires std::is_same_v<decltype(&T::onLateUpdate), Hook>; };
  constexpr bool fixed = !requires { requires std::is_same_v<decltype(&T::onFixedUpdate), Hook>; };
  constexpr bool post = !requires { requires std::is_same_v<decltype(&T::onPostRender), Hook>; };
  auto made = std::make_unique<T>(std::forward<Args>(args)...);
  Component& c = *made;
  if constexpr (!update) c.hooks_ &= ~kUpdateHook;
  if constexpr (!late) c.hooks_ &= ~kLateUpdateHook;
  if constexpr (!fixed) c.hooks_ &= ~kFixedUpdateHook;
  if constexpr (!post) c.hooks_ &= ~kPostRenderHook;
  return made;
}

namespace detail {
// Numbers concrete component classes from 1, in the order first attached.
std::uint32_t componentClassId(const std::type_info& type);
// Per target type T: for each class number, where the T sits inside that class's objects.
template <class T>
struct CastTable {
  static constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN, kNotA = PTRDIFF_MIN + 1;
  static inline std::vector<std::ptrdiff_t> offsets;
};
}  // namespace detail

template <class T>
T* Component::as() {
  if (classId_ == 0) return dynamic_cast<T*>(this);
  auto& offsets = detail::CastTable<T>::offsets;
  if (classId_ >= offsets.size()) offsets.resize(classId_ + 1, detail::CastTable<T>::kUnknown);
  std::ptrdiff_t& offset = offsets[classId_];
  if (offset == detail::CastTable<T>::kUnknown) {
    // A class's layout is fixed, so the answer for one object of it holds for all of them.
    T* found = dynamic_cast<T*>(this);
    offset = found ? reinterpret_cast<char*>(found) - reinterpret_cast<char*>(this) : detail::CastTable<T>::kNotA;
    return found;
  }
  if (offset == detail::CastTable<T>::kNotA) return nullptr;
  return reinterpret_cast<T*>(reinterpret_cast<char*>(this) + offset);
}

}  // namespace engine
