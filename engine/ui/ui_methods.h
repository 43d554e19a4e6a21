#pragma once
// UI events and the table of game operations that scene data may call.
//
// A button's onClick (and a slider's onValueChanged, ...) is a UiEvent: a list of calls from the
// scene file - target object, component type name, method name, and an optional argument - plus
// listeners added in code. Scene data never names code directly: the game registers each
// operation a control may call, once, at start:
//
//   engine::UiMethods::add<PauseManager>("PauseManager", "Toggle", &PauseManager::Toggle);
//   engine::UiMethods::add<ChooseLevelManager>("ChooseLevelManager", "SetDifficulty", &ChooseLevelManager::SetDifficulty);  // (int)
//   engine::UiMethods::add("PauseMenu", "Resume", [](engine::Component& c) { static_cast<PauseMenu&>(c).Resume(); });
//
// The typed forms find the component on the target by C++ type; the untyped forms by the
// component's registered type name. A call whose target is gone, whose method is not registered,
// or whose argument does not fit is logged and skipped; the other calls of the event still run.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

namespace engine {

// An argument: none, int, float, string or bool.
using UiValue = std::variant<std::monostate, int, float, std::string, bool>;

// Where a call's argument comes from: none, a constant from the scene, or the event's own value
// (the slider's new value, the toggle's state, the page scrolled to).
enum class UiArgument { None, Int, Float, String, Bool, EventValue };

// One call of an event, as scene data.
struct UiCall {
  Ref<Object> target;
  std::string component;  // registered type name of the component on `target`
  std::string method;
  UiArgument argument = UiArgument::None;
  int intArgument = 0;
  float floatArgument = 0;
  std::string stringArgument;
  bool boolArgument = false;

  // The argument this call passes, given the event's value.
  UiValue value(const UiValue& eventValue) const;
  void fields(Fields& f);
};

class UiEvent {
 public:
  // Scene calls, run first, in order.
  std::vector<UiCall> calls;

  // Code listeners, run after the scene calls in the order added. The id removes one.
  int addListener(std::function<void()> listener);
  int addListener(std::function<void(const UiValue&)> listener);
  void removeListener(int id);
  void removeAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  // Runs every call and listener. Listeners added or removed meanwhile take effect next time.
  void invoke(const UiValue& eventValue = {}) const;

 private:
  std::vector<std::pair<int, std::function<void(const UiValue&)>>> listeners_;
  int nextId_ = 1;
};

class UiMethods {
 public:
  using Method = std::function<void(Component&, const UiValue&)>;
  using Finder = std::function<Component*(Object&)>;

  // Untyped: the component is the one on the target whose registered type name is `component`.
  static void add(std::string_view component, std::string_view method, std::function<void(Component&)> fn);
  // The function gets the call's argument as it is; it checks the kind itself.
  static void addWithValue(std::string_view component, std::string_view method, Method fn);

  // Typed: a member function of T with no argument or one int, float, bool or string argument.
  template <class T>
  static void add(std::string_view component, std::string_view method, void (T::*fn)()) {
    addEntry(component, method, finderFor<T>(), [fn](Component& c, const UiValue&) { (static_cast<T&>(c).*fn)(); }, Kind::None);
  }
  template <class T, class A>
  static void add(std::string_view component, std::string_view method, void (T::*fn)(A)) {
    using Plain = std::remove_cvref_t<A>;
    static_assert(std::is_same_v<Plain, int> || std::is_same_v<Plain, float> || std::is_same_v<Plain, bool> ||
                      std::is_same_v<Plain, std::string>,
                  "UI methods take no argument or one int, float, bool or string");
    addEntry(component, method, finderFor<T>(),
             [fn](Component& c, const UiValue& v) { (static_cast<T&>(c).*fn)(convert<Plain>(v)); }, kindOf<Plain>());
  }

  // Runs one scene call; false (logged) when it could not run.
  static bool call(const UiCall& call, const UiValue& eventValue);
  static bool contains(std::string_view component, std::string_view method);
  // Forgets every registration (tests).
  static void clear();

 private:
  enum class Kind { Any, None, Int, Float, Bool, String };
  template <class T>
  static Finder finderFor() {
    return [](Object& o) -> Component* { return o.getComponent<T>(); };
  }
  template <class A>
  static constexpr Kind kindOf() {
    if constexpr (std::is_same_v<A, int>) return Kind::Int;
    else if constexpr (std::is_same_v<A, float>) return Kind::Float;
    else if constexpr (std::is_same_v<A, bool>) return Kind::Bool;
    else return Kind::String;
  }
  // Only called after fits() said yes.
  template <class A>
  static A convert(const UiValue& v) {
    if constexpr (std::is_same_v<A, float>) {
      if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
      return *std::get_if<float>(&v);
    } else {
      return *std::get_if<A>(&v);
    }
  }
  static bool fits(Kind wants, const UiValue& v);
  static void addEntry(std::string_view component, std::string_view method, Finder finder, Method fn, Kind wants);
};

}  // namespace engine
