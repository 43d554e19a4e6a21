#pragma once
// Calendar dates on top of the injectable Clock (engine/scene/clock.h): calendar fields, formatting
// and parsing in the forms the game shows and stores.
//
// Stored form: ISO 8601 ("2026-12-25T21:05:09", with "Z" for UTC). Older saves hold the culture
// forms; parseStored() reads ISO first, then the given culture's form.
// Culture forms (the general date-time pattern and the short date):
//   en-GB      "dd/MM/yyyy HH:mm:ss"   "dd/MM/yyyy"    e.g. 25/12/2026 21:05:09
//   invariant  "MM/dd/yyyy HH:mm:ss"   "MM/dd/yyyy"    e.g. 12/25/2026 21:05:09
// Parsing a culture form is lenient the way the culture parser is: one- or two-digit day, month and
// hour, seconds optional, an optional fraction, an optional AM/PM designator, a date alone.
#include <compare>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/clock.h"

namespace engine {

// A date and time of day without a zone (the fields of a UTC or of a local time).
struct CivilTime {
  int year = 1, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  auto operator<=>(const CivilTime&) const = default;
};

enum class Culture { EnGb, Invariant };

// Calendar fields of a time point (UTC fields for Clock::utcNow(), local for Clock::localNow()).
CivilTime toCivil(Clock::TimePoint t);
Clock::TimePoint fromCivil(const CivilTime& c);
CivilTime utcNow(const Clock& clock);
CivilTime localNow(const Clock& clock);

// False for a month 13, a February 30 and the like (years 1..9999).
bool isValid(const CivilTime& c);
int dayOfYear(const CivilTime& c);  // 1..366
int dayOfWeek(const CivilTime& c);  // 0 = Sunday
CivilTime datePart(const CivilTime& c);
CivilTime addSeconds(const CivilTime& c, long long seconds);
CivilTime addDays(const CivilTime& c, int days);
// b - a in whole seconds (milliseconds dropped toward zero).
long long secondsBetween(const CivilTime& a, const CivilTime& b);

std::string formatDateTime(const CivilTime& c, Culture culture);
std::string formatShortDate(const CivilTime& c, Culture culture);
// "yyyy-MM-ddTHH:mm:ss", with ".fff" when the milliseconds are not zero.
std::string formatIso(const CivilTime& c);
// The same with "Z": for UTC fields.
std::string formatIsoUtc(const CivilTime& utc);
std::string formatIsoDate(const CivilTime& c);  // "yyyy-MM-dd"
// "ddd, dd MMM yyyy HH:mm:ss GMT" (RFC 1123, invariant names).
std::string formatHttpDate(const CivilTime& utc);
// A duration as "hh:mm:ss" of its absolute value: hours of the day (0..23), minutes, seconds,
// whole days dropped, as the game's countdown shows it.
std::string formatClockDuration(long long seconds);

struct ParsedIso {
  CivilTime time;                    // the fields as written
  std::optional<int> offsetMinutes;  // the zone, when one was written ("Z" is 0)
  // The UTC fields when a zone was written; the fields as written otherwise.
  CivilTime utc() const;
};

// "yyyy-MM-dd", optionally "THH:mm", ":ss", ".fraction" and "Z" or "+hh:mm"/"-hh:mm"/"+hhmm".
std::optional<ParsedIso> parseIso(std::string_view text);
std::optional<CivilTime> parseCulture(std::string_view text, Culture culture);
std::optional<CivilTime> parseHttpDate(std::string_view text);
// ISO 8601 first (the zone, if any, dropped: the fields as written), then the culture's form.
std::optional<CivilTime> parseStored(std::string_view text, Culture legacy = Culture::EnGb);

}  // namespace engine
