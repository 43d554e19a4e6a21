#include "engine/scene/routine.h"

#include <algorithm>
#include <exception>

#include "engine/scene/log.h"
#include "engine/scene/time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() noexcept {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    log::error("A routine stopped on an error: {}", e.what());
  } catch (...) {
    log::error("A routine stopped on an unknown error");
  }
}

bool RoutineHandle::isRunning() const { return scheduler_ && scheduler_->isRunning(slot_, gen_); }

void RoutineHandle::await_suspend(Routine::Handle waiter) const {
  waiter.promise().scheduler->waitRoutine(waiter.promise().slot, slot_, gen_);
}

namespace wait {
void Seconds::await_suspend(Routine::Handle h) const {
  h.promise().scheduler->waitSeconds(h.promise().slot, seconds, realTime);
}
void NextFrame::await_suspend(Routine::Handle h) const { h.promise().scheduler->waitNextFrame(h.promise().slot); }
void EndOfFrame::await_suspend(Routine::Handle h) const { h.promise().scheduler->waitEndOfFrame(h.promise().slot); }
void FixedStep::await_suspend(Routine::Handle h) const { h.promise().scheduler->waitFixedStep(h.promise().slot); }
void Until::await_suspend(Routine::Handle h) const { h.promise().scheduler->waitUntil(h.promise().slot, &predicate); }
}  // namespace wait

RoutineScheduler::~RoutineScheduler() { stopAll(); }

RoutineHandle RoutineScheduler::start(Routine routine, Component* /*owner*/) {
  Routine::Handle h = routine.release();
  if (!h) return {};
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[slot];
  s.handle = h;
  s.live = true;
  s.stopRequested = false;
  h.promise().scheduler = this;
  h.promise().slot = slot;
  ++liveCount_;
  RoutineHandle handle(this, slot, s.gen);
  resume(slot);
  drainReady();
  return handle;
}

bool RoutineScheduler::isRunning(std::uint32_t slot, std::uint32_t gen) const {
  return slot < slots_.size() && slots_[slot].live && slots_[slot].gen == gen;
}

void RoutineScheduler::stop(const RoutineHandle& handle) {
  if (handle.scheduler_ != this || !isRunning(handle.slot_, handle.gen_)) return;
  Slot& s = slots_[handle.slot_];
  if (s.running) {
    s.stopRequested = true;  // it is on the stack: end it when it next suspends
    return;
  }
  retire(handle.slot_);
}

void RoutineScheduler::stopAll() {
  for (std::uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].live) {
      if (slots_[i].running)
        slots_[i].stopRequested = true;
      else
        retire(i);
    }
  ready_.clear();
}

void RoutineScheduler::resume(std::uint32_t slot) {
  slots_[slot].running = true;
  Routine::Handle h = slots_[slot].handle;
  h.resume();
  // The body may have started routines: slots_ can have grown, so index afresh.
  Slot& s = slots_[slot];
  s.running = false;
  if (h.done() || s.stopRequested) retire(slot);
}

void RoutineScheduler::retire(std::uint32_t slot) {
  Routine::Handle h = slots_[slot].handle;
  {
    Slot& s = slots_[slot];
    s.live = false;
    s.stopRequested = false;
    ++s.gen;
    s.handle = {};
    for (const Entry& w : s.waiters) ready_.push_back(w);
    s.waiters.clear();
  }
  --liveCount_;
  freeSlots_.push_back(slot);
  // Destroying the frame runs the destructors of the body's locals; do it after the slot is free.
  h.destroy();
}

void RoutineScheduler::drainReady() {
  while (!ready_.empty()) {
    std::vector<Entry> batch;
    batch.swap(ready_);
    for (const Entry& e : batch)
      if (current(e)) resume(e.slot);
  }
}

RoutineScheduler::Entry RoutineScheduler::entryFor(std::uint32_t slot) const {
  return Entry{slot, slots_[slot].gen, time_.frameCount()};
}

void RoutineScheduler::waitNextFrame(std::uint32_t slot) { nextFrame_.push_back(entryFor(slot)); }

void RoutineScheduler::waitSeconds(std::uint32_t slot, double seconds, bool realTime) {
  Entry e = entryFor(slot);
  e.wake = (realTime ? time_.unscaledTime() : time_.time()) + seconds;
  (realTime ? realTimed_ : timed_).push_back(e);
  double& soonest = realTime ? realSoonest_ : timedSoonest_;
  soonest = std::min(soonest, e.wake);
}

void RoutineScheduler::waitEndOfFrame(std::uint32_t slot) { endOfFrame_.push_back(entryFor(slot)); }
void RoutineScheduler::waitFixedStep(std::uint32_t slot) { fixed_.push_back(entryFor(slot)); }

void RoutineScheduler::waitUntil(std::uint32_t slot, const std::function<bool()>* predicate) {
  Entry e = entryFor(slot);
  e.predicate = predicate;
  predicates_.push_back(e);
}

void RoutineScheduler::waitRoutine(std::uint32_t slot, std::uint32_t targetSlot, std::uint32_t targetGen) {
  Entry e = entryFor(slot);
  if (isRunning(targetSlot, targetGen))
    slots_[targetSlot].waiters.push_back(e);
  else
    ready_.push_back(e);
}

void RoutineScheduler::resumeAfterUpdate() {
  const std::int64_t frame = time_.frameCount();
  // Time comparisons allow for float drift: a 1 s wait started at t ends at the first frame whose
  // time is within a microsecond of t + 1.
  constexpr double kSlack = 1e-6;
  auto pass = [&](std::vector<Entry>& list, auto&& isDue) {
    if (list.empty()) return;
    batch_.clear();
    batch_.swap(list);
    for (std::size_t i = 0; i < batch_.size(); ++i) {
      const Entry e = batch_[i];
      if (!current(e)) continue;
      if (e.frame < frame && isDue(e))
        resume(e.slot);
      else
        list.push_back(e);
    }
    batch_.clear();
    drainReady();
  };
  pass(nextFrame_, [](const Entry&) { return true; });
  // A time wait is due only once its wake time came: while none has, the list stands as it is
  // (its order with it; entries of stopped routines wait to be dropped by the next walk). The
  // soonest wake is worked out again from what a walk keeps, and from each wait added.
  auto timedPass = [&](std::vector<Entry>& list, double& soonest, double now) {
    if (now + kSlack < soonest) return;
    soonest = kNever;
    pass(list, [&](const Entry& e) { return now + kSlack >= e.wake; });
    for (const Entry& e : list) soonest = std::min(soonest, e.wake);
  };
  timedPass(timed_, timedSoonest_, time_.time());
  timedPass(realTimed_, realSoonest_, time_.unscaledTime());
  pass(predicates_, [](const Entry& e) { return (*e.predicate)(); });
}

void RoutineScheduler::resumeEndOfFrame() {
  const std::int64_t frame = time_.frameCount();
  if (endOfFrame_.empty()) return;
  std::vector<Entry> batch;
  batch.swap(endOfFrame_);
  for (const Entry& e : batch) {
    if (!current(e)) continue;
    if (e.frame <= frame) resume(e.slot);
  }
  drainReady();
}

void RoutineScheduler::resumeAfterFixedStep() {
  if (fixed_.empty()) return;
  std::vector<Entry> batch;
  batch.swap(fixed_);
  for (const Entry& e : batch)
    if (current(e)) resume(e.slot);
  drainReady();
}

}  // namespace engine
