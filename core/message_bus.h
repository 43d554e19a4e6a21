#pragma once
// The message bus: components that do not know each other talk by posting a message id
// (core/messages.h), with no payload or with one bool, int or string, and every observer of that
// channel (id + payload type) is called at once.
//
//   MessageBus::AddObserver(Messages::CHASE, this, &Blink::OnChase);     // void OnChase(bool)
//   MessageBus::Post(Messages::CHASE, true);
//   MessageBus::RemoveObserver(Messages::CHASE, this, &Blink::OnChase);
//
// Delivery rules the game relies on:
//  - Post calls the channel's observers synchronously, before it returns, the most recently added
//    first. A post on a channel without observers does nothing.
//  - An observer is an object and one of its methods; adding the same pair twice to one channel
//    keeps one registration. Removing a pair that is not registered does nothing.
//  - During a delivery an observer may remove itself or any other; the observers still registered
//    are each called once, a removed one that was not yet reached is not called. An observer added
//    during a delivery only receives later posts. (The delivery walks a snapshot of the channel,
//    so the table can change under it.)
//  - An observer whose component has been destroyed is never called; it is dropped instead.
//  - ClearAll drops every observer of every channel (BusCleaner does it when its scene ends).
//
// Process-wide; main thread only.
#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "core/messages.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace game {

class MessageBus {
 public:
  // ---- Observers without payload ----
  template <class C>
  static void AddObserver(Messages id, C* object, void (C::*method)()) {
    add<NoPayload>(id, keyOf(object, method), lifeOf(object), [object, method](const NoPayload&) { (object->*method)(); });
  }
  template <class C>
  static void RemoveObserver(Messages id, C* object, void (C::*method)()) {
    remove<NoPayload>(id, keyOf(object, method));
  }

  // ---- Observers of a bool, int or string payload (a string observer may take it by value or by
  // const reference) ----
  template <class C, class P>
  static void AddObserver(Messages id, C* object, void (C::*method)(P)) {
    using T = PayloadOf<P>;
    add<T>(id, keyOf(object, method), lifeOf(object), [object, method](const T& v) { (object->*method)(v); });
  }
  template <class C, class P>
  static void RemoveObserver(Messages id, C* object, void (C::*method)(P)) {
    remove<PayloadOf<P>>(id, keyOf(object, method));
  }

  // ---- Posting ----
  static void Post(Messages id) { deliver<NoPayload>(id, NoPayload{}); }
  static void Post(Messages id, bool value) { deliver<bool>(id, value); }
  static void Post(Messages id, int value) { deliver<int>(id, value); }
  static void Post(Messages id, const std::string& value) { deliver<std::string>(id, value); }
  // A text literal goes to the string channel (it would otherwise convert to bool).
  static void Post(Messages id, const char* value) { deliver<std::string>(id, std::string(value ? value : "")); }

  // Drops every observer of every channel.
  static void ClearAll();

  // Observers registered on a channel (for tests and diagnostics). P: void, bool, int, std::string.
  template <class P>
  static std::size_t ObserverCount(Messages id) {
    using T = std::conditional_t<std::is_void_v<P>, NoPayload, P>;
    auto& t = table<T>();
    auto it = t.find(static_cast<int>(id));
    return it == t.end() ? 0 : it->second.size();
  }

 private:
  struct NoPayload {};

  template <class P>
  using PayloadOf = std::remove_cvref_t<P>;

  // Identity of an observer: the object and the bytes of its method pointer.
  struct Key {
    const void* object = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    bool operator==(const Key&) const = default;
  };
  template <class C, class M>
  static Key keyOf(C* object, M method) {
    static_assert(sizeof(M) <= sizeof(Key::method), "method pointer larger than expected");
    Key k;
    k.object = object;
    std::memcpy(k.method.data(), &method, sizeof(M));
    return k;
  }
  // Components (anything the runtime tracks) carry a life token, so a destroyed one is skipped.
  template <class C>
  static std::shared_ptr<engine::LifeToken> lifeOf(C* object) {
    if constexpr (std::is_base_of_v<engine::Tracked, C>) return object->lifeToken();
    else return nullptr;
  }

  template <class T>
  struct Observer {
    Key key;
    std::shared_ptr<engine::LifeToken> life;
    std::function<void(const T&)> call;
    bool removed = false;
  };
  template <class T>
  using Table = std::unordered_map<int, std::vector<std::shared_ptr<Observer<T>>>>;

  template <class T>
  static Table<T>& table() {
    static Table<T> t;
    return t;
  }

  template <class T>
  static void add(Messages id, Key key, std::shared_ptr<engine::LifeToken> life, std::function<void(const T&)> call) {
    auto& list = table<T>()[static_cast<int>(id)];
    // A destroyed observer's entry goes first: a new component may live at the same address.
    std::erase_if(list, [](const std::shared_ptr<Observer<T>>& o) {
      if (!o->life || o->life->alive) return false;
      o->removed = true;
      return true;
    });
    for (auto& o : list)
      if (o->key == key) return;
    list.push_back(std::make_shared<Observer<T>>(Observer<T>{key, std::move(life), std::move(call)}));
  }

  template <class T>
  static void remove(Messages id, const Key& key) {
    auto& t = table<T>();
    auto it = t.find(static_cast<int>(id));
    if (it == t.end()) return;
    auto& list = it->second;
    for (auto o = list.begin(); o != list.end(); ++o)
      if ((*o)->key == key) {
        (*o)->removed = true;
        list.erase(o);
        return;
      }
  }

  template <class T>
  static void drop(Messages id, const std::shared_ptr<Observer<T>>& observer) {
    observer->removed = true;
    auto& t = table<T>();
    auto it = t.find(static_cast<int>(id));
    if (it == t.end()) return;
    std::erase(it->second, observer);
  }

  template <class T>
  static void deliver(Messages id, const T& value) {
    auto& t = table<T>();
    auto it = t.find(static_cast<int>(id));
    if (it == t.end() || it->second.empty()) return;
    const auto snapshot = it->second;
    for (std::size_t i = snapshot.size(); i-- > 0;) {
      const auto& o = snapshot[i];
      if (o->removed) continue;
      if (o->life && !o->life->alive) {
        drop(id, o);
        continue;
      }
      o->call(value);
    }
  }

  template <class T>
  static void clearTable() {
    for (auto& [id, list] : table<T>())
      for (auto& o : list) o->removed = true;
    table<T>().clear();
  }
};

// Drops every observer of the bus when its scene object is destroyed, so no observer of the scene
// being left is called in the next one. Every scene holds one.
class BusCleaner : public engine::Component {
 public:
  void onDestroy() override;
};

}  // namespace game
