#pragma once
// Weak handles to objects and components.
//
// Everything the runtime creates carries a shared life token. A Ref<T> keeps the token, not the
// target: once the target is destroyed (from the destroy call on, not from the end of the frame
// when its memory goes) the Ref reads empty. Game code holds Refs across frames and scene loads
// instead of raw pointers; a raw pointer is only good within the current hook.
#include <concepts>
#include <cstddef>
#include <memory>

namespace engine {

struct LifeToken {
  bool alive = true;
};

class Tracked {
 public:
  Tracked() = default;
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() = default;

  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }
  bool isAlive() const { return life_->alive; }

 protected:
  void markDead() { life_->alive = false; }

 private:
  std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target), life_(target ? target->lifeToken() : nullptr) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(const Ref<U>& other) : ptr_(other.get()), life_(ptr_ ? other.get()->lifeToken() : nullptr) {}

  // The target, or nullptr once it has been destroyed (or when never set).
  T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  void reset() { ptr_ = nullptr; life_.reset(); }
  // True while set to a target that is still alive; a destroyed target compares equal to null.
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> life_;
};

}  // namespace engine
