#pragma once
// Routines: timed sequences written as C++20 coroutines.
//
//   Routine Door::swing() {
//     co_await wait::seconds(0.5);          // game seconds: scaled, frozen while time scale is 0
//     co_await wait::realSeconds(1);        // real seconds
//     co_await wait::nextFrame();
//     co_await wait::endOfFrame();          // after this frame has rendered
//     co_await wait::fixedStep();           // after the next fixed (physics) step
//     co_await wait::until([&] { return open; });
//     co_await startRoutine(other());       // until that routine is over
//   }
//   RoutineHandle h = startRoutine(swing());
//
// A routine belongs to the component that started it (Component::startRoutine). Its body runs at
// once up to its first wait; every wait then ends on the first frame, from the next one on, where
// its condition holds (time waits: where the time has passed). Handles are weak: a finished or
// stopped routine's handle reads as not running. Handles are meaningful while their runtime lives.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class RoutineScheduler;
class Component;

class Routine {
 public:
  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    std::uint32_t slot = 0;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&&) = delete;
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();  // never started
  }

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle h) : handle_(h) {}
  Handle release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }
  Handle handle_;
};

class RoutineHandle {
 public:
  RoutineHandle() = default;
  // True while the routine has neither finished nor been stopped.
  bool isRunning() const;
  explicit operator bool() const { return isRunning(); }
  bool operator==(const RoutineHandle& o) const { return scheduler_ == o.scheduler_ && slot_ == o.slot_ && gen_ == o.gen_; }

  // Awaiting a handle waits until that routine is over (finished or stopped).
  bool await_ready() const noexcept { return !isRunning(); }
  void await_suspend(Routine::Handle waiter) const;
  void await_resume() const noexcept {}

 private:
  friend class RoutineScheduler;
  RoutineHandle(RoutineScheduler* s, std::uint32_t slot, std::uint32_t gen) : scheduler_(s), slot_(slot), gen_(gen) {}
  RoutineScheduler* scheduler_ = nullptr;
  std::uint32_t slot_ = 0;
  std::uint32_t gen_ = 0;
};

namespace wait {

struct Seconds {
  double seconds;
  bool realTime = false;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct FixedStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct Until {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

inline Seconds seconds(double s) { return {s, false}; }
inline Seconds realSeconds(double s) { return {s, true}; }
inline NextFrame nextFrame() { return {}; }
inline EndOfFrame endOfFrame() { return {}; }
inline FixedStep fixedStep() { return {}; }
inline Until until(std::function<bool()> predicate) { return {std::move(predicate)}; }
// Waits while the predicate holds.
inline Until whileTrue(std::function<bool()> predicate) {
  return {[p = std::move(predicate)] { return !p(); }};
}

}  // namespace wait

class GameTime;

// Owns every running routine of a runtime and resumes them at the frame's resume points.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const GameTime& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle start(Routine routine, Component* owner);
  void stop(const RoutineHandle& handle);
  bool isRunning(std::uint32_t slot, std::uint32_t gen) const;
  std::size_t runningCount() const { return liveCount_; }

  // Resume points, called by the runtime's frame.
  void resumeAfterUpdate();   // next-frame, time and predicate waits
  void resumeEndOfFrame();
  void resumeAfterFixedStep();
  // Stops every routine (the runtime is going away).
  void stopAll();

  // Called by the awaiters.
  void waitNextFrame(std::uint32_t slot);
  void waitSeconds(std::uint32_t slot, double seconds, bool realTime);
  void waitEndOfFrame(std::uint32_t slot);
  void waitFixedStep(std::uint32_t slot);
  void waitUntil(std::uint32_t slot, const std::function<bool()>* predicate);
  void waitRoutine(std::uint32_t slot, std::uint32_t targetSlot, std::uint32_t targetGen);

 private:
  struct Entry {
    std::uint32_t slot, gen;
    std::int64_t frame;
    double wake = 0;
    const std::function<bool()>* predicate = nullptr;
  };
  struct Slot {
    Routine::Handle handle;
    std::uint32_t gen = 1;
    bool live = false, running = false, stopRequested = false;
    std::vector<Entry> waiters;  // routines waiting for this one to end
  };

  Entry entryFor(std::uint32_t slot) const;
  bool current(const Entry& e) const { return slots_[e.slot].live && slots_[e.slot].gen == e.gen; }
  void resume(std::uint32_t slot);
  void retire(std::uint32_t slot);
  void drainReady();

  const GameTime& time_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<Entry> nextFrame_, timed_, realTimed_, predicates_, endOfFrame_, fixed_, ready_;
  std::vector<Entry> batch_;  // scratch list of the pass in progress
  // The soonest wake time in timed_ and realTimed_ (kNever when empty).
  static constexpr double kNever = 1e300;
  double timedSoonest_ = kNever, realSoonest_ = kNever;
  std::size_t liveCount_ = 0;
};

}  // namespace engine
