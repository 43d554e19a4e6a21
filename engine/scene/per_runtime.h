#pragma once
// Per-runtime state of an engine system (the audio voices, the animation driver, the tweens).
//
// The state lives while some component of that system lives in the runtime: components acquire
// it when they are created and release it when they are destroyed. A runtime's destructor destroys
// every object first, so the state (and the phase hooks it added to the runtime) always goes
// before its runtime does.
// Rejected: a plain map from runtime to state, which would outlive a destroyed runtime and hand
// its stale state to a new runtime built at the same address.
#include <map>
#include <memory>

namespace engine {

class Runtime;

// T is built as T(Runtime&) on the first acquire and destroyed on the last release.
template <class T>
class PerRuntime {
 public:
  // The state for `runtime`; valid until the matching release.
  T& acquire(Runtime& runtime) {
    Entry& e = entries_[&runtime];
    if (!e.state) e.state = std::make_unique<T>(runtime);
    ++e.count;
    return *e.state;
  }
  void release(Runtime& runtime) {
    auto it = entries_.find(&runtime);
    if (it == entries_.end()) return;
    if (--it->second.count > 0) return;
    // Move the state out first: its destructor may reach this registry again.
    std::unique_ptr<T> dying = std::move(it->second.state);
    entries_.erase(it);
  }
  // The state, or null while nothing holds it.
  T* find(const Runtime& runtime) const {
    auto it = entries_.find(&runtime);
    return it == entries_.end() ? nullptr : it->second.state.get();
  }

 private:
  struct Entry {
    std::unique_ptr<T> state;
    int count = 0;
  };
  std::map<const Runtime*, Entry> entries_;
};

}  // namespace engine
