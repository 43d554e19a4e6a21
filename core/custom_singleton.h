#pragma once
// Per-scene singletons. Most managers exist once per scene (money bags, pause, coins, the screen
// fader, ...); CustomSingleton<T>::Instance() is how everyone reaches them: the cached component,
// else the first active T in the loaded scene, else a new object named after T's namespace-qualified
// type name (e.g. "game::ScreenFader") carrying a fresh T with its default field values.
//
// Managers derive from CustomSingleton<Themselves>; the accessor also works for any other component
// type, whose cache is simply re-resolved once the cached object is gone.
//
// A window (a T that declares `static constexpr bool kPlacedInScene = true`) is never made on
// demand: a window made empty has no canvas and nothing to press, so whoever opened it would wait
// behind an invisible screen. Its scene places it; Instance() finds it, or logs that the scene has
// none and returns nothing, and the caller goes on without the window. Nothing here keeps an
// object across scene loads: after a change the cache reads empty (destroyed objects count as
// absent) and the next call finds the new scene's manager.
//
// Main thread only. The cache holds a weak handle, so it never dangles.
#include <string>
#include <typeinfo>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"

namespace game {

// Readable, namespace-qualified name of a type ("game::ScreenFader").
std::string qualifiedTypeName(const std::type_info& type);
// Logs that the scene has no window of that type.
void reportMissingWindow(const std::type_info& type);

template <class T>
constexpr bool placedInScene() {
  if constexpr (requires { T::kPlacedInScene; }) return T::kPlacedInScene;
  else return false;
}

template <class T>
class CustomSingleton : public engine::Component {
 public:
  // The scene's T, found or created (a window: found only); nothing while applicationIsQuitting.
  static T* Instance() {
    if (applicationIsQuitting) return nullptr;
    if (T* cached = _instance.get()) return cached;  // the common case: one look at the handle
    _instance = engine::Runtime::current().findObjectOfType<T>();
    if constexpr (placedInScene<T>()) {
      if (!_instance) reportMissingWindow(typeid(T));
    } else if (!_instance) {
      engine::Object* holder = engine::Runtime::current().createObject(qualifiedTypeName(typeid(T)));
      _instance = holder->addComponent<T>();
    }
    return _instance.get();
  }
  // Whether a live instance is cached (false before the first Instance() call in a scene).
  static bool HasInstance() { return !IsDestroyed(); }
  static bool IsDestroyed() { return !_instance; }

  // When true, Instance() returns nothing. Nothing in the game sets it.
  static inline bool applicationIsQuitting = false;

 protected:
  // Both empty the cache, whichever T is going away; a live one is found again on the next call.
  // Subclasses that override these call the base.
  void onDestroy() override { _instance.reset(); }
  void onAppQuit() override { _instance.reset(); }

 private:
  static inline engine::Ref<T> _instance;
};

}  // namespace game
