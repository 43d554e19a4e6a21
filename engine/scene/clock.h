#pragma once
// Wall-clock date and time, kept out of the simulation: only code that needs the calendar (daily
// rewards, streaks, analytics stamps) reads it. Tests fix it to a chosen instant.
#include <chrono>
#include <optional>

namespace engine {

class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  // Now in UTC.
  TimePoint utcNow() const;
  // Offset of local time from UTC at `utc`, in minutes (east positive).
  int localOffsetMinutes(TimePoint utc) const;
  // Now in local time, as a time point shifted by the local offset (for calendar fields).
  TimePoint localNow() const { TimePoint u = utcNow(); return u + std::chrono::minutes(localOffsetMinutes(u)); }

  // Freezes the clock at `utc` with the given local offset; advance() moves it on.
  void setFixed(TimePoint utc, int localOffsetMinutes = 0);
  void advance(std::chrono::milliseconds by);
  // Back to the system clock.
  void clearFixed() { fixed_.reset(); }
  bool isFixed() const { return fixed_.has_value(); }

 private:
  std::optional<TimePoint> fixed_;
  int fixedOffset_ = 0;
};

}  // namespace engine
