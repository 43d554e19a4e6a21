/*
 * Runs the calls that scene data attaches to UI events. UiEvent::invoke passes each UiCall to
 * UiMethods::call, which looks up the component and method names in one process-wide table, finds
 * the component on the target, works out the argument, checks its kind and only then runs the
 * stored function. Registration through add or addWithValue must therefore come before the event
 * fires. A failed step ends that one call with a log line and false, and invoke goes on to the
 * next.
 */
#include "engine/ui/ui_methods.h"

#include "engine/data/fields.h"
#include "engine/scene/log.h"

namespace engine {
namespace {

const EnumNames<UiArgument> kArgumentNames = {{"None", UiArgument::None},     {"Int", UiArgument::Int},
                                              {"Float", UiArgument::Float},   {"String", UiArgument::String},
                                              {"Bool", UiArgument::Bool},     {"EventValue", UiArgument::EventValue}};

// What one registered operation needs at call time. `wants` is an int because Kind is private to
// UiMethods and cannot be named here; addEntry and call cast it both ways.
struct Entry {
  UiMethods::Finder finder;
  UiMethods::Method fn;
  int wants;  // UiMethods::Kind
};

// Built on first use, so a registration made during static initialisation still finds a
// constructed map.
std::map<std::string, Entry, std::less<>>& table() {
  static std::map<std::string, Entry, std::less<>> t;
  return t;
}

// The newline keeps the two names apart: without it "Page" + "rNext" and "Pager" + "Next" would
// share one key.
std::string keyOf(std::string_view component, std::string_view method) {
  std::string k(component);
  k += '\n';
  k += method;
  return k;
}

// The cases follow the order of the alternatives in UiValue; reordering that variant means
// reordering these.
const char* valueKindName(const UiValue& v) {
  switch (v.index()) {
    case 0: return "no argument";
    case 1: return "an int";
    case 2: return "a float";
    case 3: return "a string";
    default: return "a bool";
  }
}

}  // namespace

// ---------------------------------------------------------------- calls and events

UiValue UiCall::value(const UiValue& eventValue) const {
  switch (argument) {
    case UiArgument::None: return {};
    case UiArgument::Int: return intArgument;
    case UiArgument::Float: return floatArgument;
    case UiArgument::String: return stringArgument;
    case UiArgument::Bool: return boolArgument;
    case UiArgument::EventValue: return eventValue;
  }
  return {};
}

// Every constant is listed whatever `argument` says, although value() reads just the one it
// selects.
void UiCall::fields(Fields& f) {
  f("target", target);
  f("component", component);
  f("method", method);
  f("argument", argument, kArgumentNames);
  f("intArgument", intArgument);
  f("floatArgument", floatArgument);
  f("stringArgument", stringArgument);
  f("boolArgument", boolArgument);
}

int UiEvent::addListener(std::function<void()> listener) {
  return addListener(std::function<void(const UiValue&)>([l = std::move(listener)](const UiValue&) { l(); }));
}

// Ids start at 1 and count up without reuse, also after removeAllListeners, so an old id cannot
// remove a later listener.
int UiEvent::addListener(std::function<void(const UiValue&)> listener) {
  listeners_.emplace_back(nextId_, std::move(listener));
  return nextId_++;
}

void UiEvent::removeListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void UiEvent::invoke(const UiValue& eventValue) const {
  // Copies: a call may change this event (a button that rewires itself) or destroy its owner.
  std::vector<UiCall> callsNow = calls;
  // A listener removed by an earlier call in this run is still called once from the copy, so its
  // captures must outlive the run.
  auto listenersNow = listeners_;
  for (const UiCall& c : callsNow) UiMethods::call(c, eventValue);
  for (auto& [id, fn] : listenersNow)
    if (fn) fn(eventValue);
}

// ---------------------------------------------------------------- the method table

void UiMethods::addEntry(std::string_view component, std::string_view method, Finder finder, Method fn, Kind wants) {
  // Assigning through operator[] means that registering the same pair again replaces the earlier
  // entry.
  table()[keyOf(component, method)] = {std::move(finder), std::move(fn), static_cast<int>(wants)};
}

void UiMethods::add(std::string_view component, std::string_view method, std::function<void(Component&)> fn) {
  std::string name(component);
  addEntry(component, method,
           [name](Object& o) -> Component* {
             // Takes the first live component whose type name matches exactly; a base type's name
             // does not find a derived component. The name is captured as a std::string because
             // the caller's string_view may not outlive the registration.
             for (auto& c : o.components())
               if (c->isAlive() && c->typeName() == name) return c.get();
             return nullptr;
           },
           [fn = std::move(fn)](Component& c, const UiValue&) { fn(c); }, Kind::None);
}

void UiMethods::addWithValue(std::string_view component, std::string_view method, Method fn) {
  std::string name(component);
  addEntry(component, method,
           [name](Object& o) -> Component* {
             for (auto& c : o.components())
               if (c->isAlive() && c->typeName() == name) return c.get();
             return nullptr;
           },
           std::move(fn), Kind::Any);
}

bool UiMethods::fits(Kind wants, const UiValue& v) {
  switch (wants) {
    case Kind::Any: return true;
    // A method without an argument ignores one given to it (a slider calling a plain refresh).
    case Kind::None: return true;
    case Kind::Int: return std::holds_alternative<int>(v);
    // An int is accepted because convert<float> widens it: a scene constant 3 reaches the method
    // as 3.0f. The reverse is refused, so a slider's float value never reaches an int method.
    case Kind::Float: return std::holds_alternative<float>(v) || std::holds_alternative<int>(v);
    case Kind::Bool: return std::holds_alternative<bool>(v);
    case Kind::String: return std::holds_alternative<std::string>(v);
  }
  return false;
}

bool UiMethods::call(const UiCall& call, const UiValue& eventValue) {
  auto it = table().find(keyOf(call.component, call.method));
  if (it == table().end()) {
    // Logged once per operation name, since the name stays unregistered on every press; the
    // failures below depend on the target or value and are logged each time.
    log::warnOnce("ui-method-" + call.component + "." + call.method,
                  "UI: no operation " + call.component + "." + call.method + " is registered; the call is skipped");
    return false;
  }
  Object* target = call.target.get();
  if (!target) {
    log::warn("UI: the target of {}.{} is gone; the call is skipped", call.component, call.method);
    return false;
  }
  Component* c = it->second.finder(*target);
  if (!c) {
    log::warn("UI: object \"{}\" has no {} for {}.{}; the call is skipped", target->name(), call.component, call.component, call.method);
    return false;
  }
  // The value must pass fits() before fn runs: the typed wrappers dereference std::get_if without
  // a check, which on a wrong kind would be a null pointer.
  UiValue v = call.value(eventValue);
  if (!fits(static_cast<Kind>(it->second.wants), v)) {
    log::warn("UI: {}.{} cannot take {}; the call is skipped", call.component, call.method, valueKindName(v));
    return false;
  }
  it->second.fn(*c, v);
  return true;
}

bool UiMethods::contains(std::string_view component, std::string_view method) {
  return table().find(keyOf(component, method)) != table().end();
}

void UiMethods::clear() { table().clear(); }

}  // namespace engine
