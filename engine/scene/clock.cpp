/*
 * Reads the system clock and time zone, or a frozen instant and offset once setFixed() has run.
 */
#include "engine/scene/clock.h"

#include <ctime>

namespace engine {

Clock::TimePoint Clock::utcNow() const { return fixed_ ? *fixed_ : std::chrono::system_clock::now(); }

int Clock::localOffsetMinutes(TimePoint utc) const {
  if (fixed_) return fixedOffset_;
  std::time_t t = std::chrono::system_clock::to_time_t(utc);
  std::tm local{};
  localtime_r(&t, &local);
  // tm_gmtoff is in seconds: 19800 gives 330 minutes.
  return static_cast<int>(local.tm_gmtoff / 60);
}

void Clock::setFixed(TimePoint utc, int localOffsetMinutes) {
  fixed_ = utc;
  fixedOffset_ = localOffsetMinutes;
}

void Clock::advance(std::chrono::milliseconds by) {
  // Does nothing while the clock is not fixed.
  if (fixed_) *fixed_ += by;
}

}  // namespace engine
