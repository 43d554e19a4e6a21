/*
 * Converts between clock time points, broken-down calendar times and text. Arithmetic and clock
 * conversions pass through one signed count of milliseconds since 1970-01-01, which toMillis
 * builds and fromMillis takes apart, so month ends, leap years and dates before 1970 need no
 * special cases in the callers. The parsers share a small forward-only scanner and return nothing
 * unless the whole text is used up and isValid accepts the result. A CivilTime is treated as plain
 * fields without a zone, so callers must keep track of whether it holds UTC or local time.
 */
#include "engine/platform/dates.h"

#include <array>
#include <cctype>
#include <cstdio>

namespace engine {
namespace {

constexpr std::array<const char*, 7> kDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// Needs m in 1..12, since it indexes the table directly; isValid tests the month first for that
// reason.
int daysIn(int y, int m) {
  static constexpr int d[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap(y) ? 29 : d[m - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (and back).
long long daysFromCivil(int y, int m, int d) {
  // Years are counted from March, so January and February belong to the year before and the leap
  // day falls last.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted first to get the floor: y = -1
  // gives era -1 and yoe 399.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  // Month lengths from March on follow a 153-days-per-five-months pattern. May is month 2, and
  // (153 * 2 + 2) / 5 = 61, the days of March and April.
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era is 400 years, or 146097 days. For 1970-01-01 era is 4 and doe 135080, which sum to
  // 719468, so the subtraction makes that date day 0.
  return era * 146097 + doe - 719468;
}

void civilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  // Takes the leap days out before dividing by 365. On the last day of an era, doe = 146096, this
  // is (146096 - 100 + 4 - 1) / 365 = 399; without the final term it would reach 400.
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

long long toMillis(const CivilTime& c) {
  return ((daysFromCivil(c.year, c.month, c.day) * 24 + c.hour) * 60 + c.minute) * 60000LL + c.second * 1000LL + c.millisecond;
}

CivilTime fromMillis(long long ms) {
  // Rounds down to the earlier day, which keeps rest within 0..86399999. For ms = -1, days is -1
  // and rest 86399999, giving 1969-12-31 23:59:59.999.
  long long days = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
  long long rest = ms - days * 86400000;
  CivilTime c;
  civilFromDays(days, c.year, c.month, c.day);
  c.hour = static_cast<int>(rest / 3600000);
  c.minute = static_cast<int>(rest / 60000 % 60);
  c.second = static_cast<int>(rest / 1000 % 60);
  c.millisecond = static_cast<int>(rest % 1000);
  return c;
}

// Formats with fewer than six fields simply leave the extra arguments unused, which printf
// permits.
std::string printf2(const char* fmt, int a, int b, int c, int d = 0, int e = 0, int f = 0) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, a, b, c, d, e, f);
  return buf;
}

// A small scanner over the text.
struct Scan {
  std::string_view s;
  std::size_t i = 0;
  bool end() const { return i >= s.size(); }
  // Returns '\0' at the end, so callers can compare the next character without a bounds check.
  char peek() const { return end() ? '\0' : s[i]; }
  bool eat(char c) {
    if (peek() != c) return false;
    ++i;
    return true;
  }
  void spaces() {
    while (!end() && (s[i] == ' ' || s[i] == '\t')) ++i;
  }
  // `min`..`max` digits.
  bool number(int& out, int min, int max) {
    std::size_t start = i;
    out = 0;
    while (!end() && i - start < static_cast<std::size_t>(max) && std::isdigit(static_cast<unsigned char>(s[i])))
      out = out * 10 + (s[i++] - '0');
    return i - start >= static_cast<std::size_t>(min);
  }
  // A fraction after the separator: milliseconds (more digits are read and dropped).
  bool fraction(int& ms) {
    int digits = 0;
    ms = 0;
    while (!end() && std::isdigit(static_cast<unsigned char>(s[i]))) {
      if (digits < 3) ms = ms * 10 + (s[i] - '0');
      ++digits;
      ++i;
    }
    // Scales short fractions up: "5" becomes 500 and "25" becomes 250, while "1239" was already
    // cut to 123.
    for (int k = digits; k < 3; ++k) ms *= 10;
    return digits > 0;
  }
  // Moves forward only on a full match, so several spellings can be tried in turn at the same
  // position. It matches a prefix: "Sunday" passes for "Sun" and leaves "day" to be read.
  bool word(std::string_view w) {  // case-insensitive
    if (s.size() - i < w.size()) return false;
    for (std::size_t k = 0; k < w.size(); ++k)
      if (std::tolower(static_cast<unsigned char>(s[i + k])) != std::tolower(static_cast<unsigned char>(w[k]))) return false;
    i += w.size();
    return true;
  }
};

bool validTime(const CivilTime& c) {
  return c.hour >= 0 && c.hour < 24 && c.minute >= 0 && c.minute < 60 && c.second >= 0 && c.second < 60 &&
         c.millisecond >= 0 && c.millisecond < 1000;
}

}  // namespace

CivilTime toCivil(Clock::TimePoint t) {
  // Floors instead of truncating, so times before 1970 also round to the earlier millisecond.
  return fromMillis(std::chrono::floor<std::chrono::milliseconds>(t.time_since_epoch()).count());
}

Clock::TimePoint fromCivil(const CivilTime& c) {
  return Clock::TimePoint(std::chrono::duration_cast<Clock::TimePoint::duration>(std::chrono::milliseconds(toMillis(c))));
}

CivilTime utcNow(const Clock& clock) { return toCivil(clock.utcNow()); }
CivilTime localNow(const Clock& clock) { return toCivil(clock.localNow()); }

bool isValid(const CivilTime& c) {
  return c.year >= 1 && c.year <= 9999 && c.month >= 1 && c.month <= 12 && c.day >= 1 && c.day <= daysIn(c.year, c.month) &&
         validTime(c);
}

int dayOfYear(const CivilTime& c) {
  return static_cast<int>(daysFromCivil(c.year, c.month, c.day) - daysFromCivil(c.year, 1, 1)) + 1;
}

int dayOfWeek(const CivilTime& c) {
  long long z = daysFromCivil(c.year, c.month, c.day);  // 1970-01-01 was a Thursday
  // 0 is Sunday, matching kDayNames. Adding 7 keeps the remainder of negative days positive: z =
  // -1 gives (-1 + 7 + 4) % 7 = 3, Wednesday.
  return static_cast<int>(((z % 7) + 7 + 4) % 7);
}

CivilTime datePart(const CivilTime& c) { return CivilTime{c.year, c.month, c.day}; }
CivilTime addSeconds(const CivilTime& c, long long seconds) { return fromMillis(toMillis(c) + seconds * 1000); }
CivilTime addDays(const CivilTime& c, int days) { return addSeconds(c, days * 86400LL); }
// Positive when b is later; part seconds are dropped toward zero, so 1500 ms counts as 1 and -1500
// ms as -1.
long long secondsBetween(const CivilTime& a, const CivilTime& b) { return (toMillis(b) - toMillis(a)) / 1000; }

std::string formatDateTime(const CivilTime& c, Culture culture) {
  return culture == Culture::EnGb ? printf2("%02d/%02d/%04d %02d:%02d:%02d", c.day, c.month, c.year, c.hour, c.minute, c.second)
                                  : printf2("%02d/%02d/%04d %02d:%02d:%02d", c.month, c.day, c.year, c.hour, c.minute, c.second);
}

std::string formatShortDate(const CivilTime& c, Culture culture) {
  return culture == Culture::EnGb ? printf2("%02d/%02d/%04d", c.day, c.month, c.year)
                                  : printf2("%02d/%02d/%04d", c.month, c.day, c.year);
}

std::string formatIso(const CivilTime& c) {
  std::string s = printf2("%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
  if (c.millisecond) {
    char buf[8];
    std::snprintf(buf, sizeof buf, ".%03d", c.millisecond);
    s += buf;
  }
  return s;
}

// Only appends the "Z"; the caller must already have converted the time to UTC.
std::string formatIsoUtc(const CivilTime& utc) { return formatIso(utc) + "Z"; }
std::string formatIsoDate(const CivilTime& c) { return printf2("%04d-%02d-%02d", c.year, c.month, c.day); }

// Needs a valid date, because the month indexes kMonthNames unchecked. The names come from fixed
// tables, so the locale cannot change them.
std::string formatHttpDate(const CivilTime& utc) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDayNames[dayOfWeek(utc)], utc.day,
                kMonthNames[utc.month - 1], utc.year, utc.hour, utc.minute, utc.second);
  return buf;
}

std::string formatClockDuration(long long seconds) {
  // Drops the sign by unsigned subtraction, which stays defined even for the lowest long long.
  // Whole days are dropped below: 90061 seconds prints as "01:01:01".
  unsigned long long s = seconds < 0 ? 0ULL - static_cast<unsigned long long>(seconds) : static_cast<unsigned long long>(seconds);
  return printf2("%02d:%02d:%02d", static_cast<int>(s / 3600 % 24), static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
}

CivilTime ParsedIso::utc() const {
  if (!offsetMinutes) return time;
  // The offset is how far local time is ahead of UTC, so it is subtracted: 10:00 with +120 minutes
  // becomes 08:00.
  return fromMillis(toMillis(time) - *offsetMinutes * 60000LL);
}

std::optional<ParsedIso> parseIso(std::string_view text) {
  Scan sc{text};
  ParsedIso out;
  CivilTime& c = out.time;
  sc.spaces();
  if (!sc.number(c.year, 4, 4) || !sc.eat('-') || !sc.number(c.month, 2, 2) || !sc.eat('-') || !sc.number(c.day, 2, 2))
    return std::nullopt;
  // A space starts a time only when a digit follows; otherwise it is left as trailing space after
  // a plain date.
  if (sc.eat('T') || sc.eat('t') || (sc.peek() == ' ' && sc.i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[sc.i + 1])) && sc.eat(' '))) {
    if (!sc.number(c.hour, 2, 2) || !sc.eat(':') || !sc.number(c.minute, 2, 2)) return std::nullopt;
    if (sc.eat(':')) {
      if (!sc.number(c.second, 2, 2)) return std::nullopt;
      if ((sc.eat('.') || sc.eat(',')) && !sc.fraction(c.millisecond)) return std::nullopt;
    }
    if (sc.eat('Z') || sc.eat('z')) {
      out.offsetMinutes = 0;
    } else if (sc.peek() == '+' || sc.peek() == '-') {
      int sign = sc.peek() == '-' ? -1 : 1;
      ++sc.i;
      int h = 0, m = 0;
      if (!sc.number(h, 2, 2)) return std::nullopt;
      // The colon and the minutes are optional, so "+05:30", "+0530" and "+05" are all read.
      sc.eat(':');
      if (!sc.end() && std::isdigit(static_cast<unsigned char>(sc.peek())) && !sc.number(m, 2, 2)) return std::nullopt;
      if (h > 14 || m > 59) return std::nullopt;
      out.offsetMinutes = sign * (h * 60 + m);
    }
  }
  sc.spaces();
  // The scanner checks only digit counts, so this is where a date such as 2023-02-30 is refused.
  if (!sc.end() || !isValid(c)) return std::nullopt;
  return out;
}

std::optional<CivilTime> parseCulture(std::string_view text, Culture culture) {
  Scan sc{text};
  CivilTime c;
  int first = 0, second = 0;
  sc.spaces();
  if (!sc.number(first, 1, 2) || !sc.eat('/') || !sc.number(second, 1, 2) || !sc.eat('/') || !sc.number(c.year, 4, 4))
    return std::nullopt;
  c.day = culture == Culture::EnGb ? first : second;
  c.month = culture == Culture::EnGb ? second : first;
  sc.spaces();
  if (!sc.end()) {
    if (!sc.number(c.hour, 1, 2) || !sc.eat(':') || !sc.number(c.minute, 2, 2)) return std::nullopt;
    if (sc.eat(':')) {
      if (!sc.number(c.second, 2, 2)) return std::nullopt;
      if (sc.eat('.') && !sc.fraction(c.millisecond)) return std::nullopt;
    }
    sc.spaces();
    bool pm = sc.word("PM") || sc.word("p.m.");
    bool am = !pm && (sc.word("AM") || sc.word("a.m."));
    if (am || pm) {
      if (c.hour < 1 || c.hour > 12) return std::nullopt;
      // 12 wraps to 0 before the afternoon shift: 12 AM is hour 0, 12 PM is 12 and 1 PM is 13.
      // Without a marker the hour is read on the 24-hour clock.
      c.hour = c.hour % 12 + (pm ? 12 : 0);
    }
    sc.spaces();
  }
  if (!sc.end() || !isValid(c)) return std::nullopt;
  return c;
}

std::optional<CivilTime> parseHttpDate(std::string_view text) {
  Scan sc{text};
  CivilTime c;
  sc.spaces();
  int weekday = -1;
  for (int k = 0; k < 7 && weekday < 0; ++k)
    if (sc.word(kDayNames[k])) weekday = k;
  if (weekday < 0 || !sc.eat(',')) return std::nullopt;
  sc.spaces();
  if (!sc.number(c.day, 1, 2)) return std::nullopt;
  sc.spaces();
  // Zero marks "no month found yet", which both the loop and the check after it rely on.
  c.month = 0;
  for (int k = 0; k < 12 && !c.month; ++k)
    if (sc.word(kMonthNames[k])) c.month = k + 1;
  sc.spaces();
  if (!c.month || !sc.number(c.year, 4, 4)) return std::nullopt;
  sc.spaces();
  if (!sc.number(c.hour, 2, 2) || !sc.eat(':') || !sc.number(c.minute, 2, 2) || !sc.eat(':') || !sc.number(c.second, 2, 2))
    return std::nullopt;
  sc.spaces();
  if (!(sc.word("GMT") || sc.word("UTC") || sc.word("Z"))) return std::nullopt;
  sc.spaces();
  // The weekday must also agree with the date, so a well-formed text naming the wrong day is
  // refused.
  if (!sc.end() || !isValid(c) || dayOfWeek(c) != weekday) return std::nullopt;
  return c;
}

std::optional<CivilTime> parseStored(std::string_view text, Culture legacy) {
  // The two forms cannot be confused: ISO needs four digits and a '-', the other at most two
  // digits and a '/'. Any ISO offset is dropped and the time returned as written.
  if (auto iso = parseIso(text)) return iso->time;
  return parseCulture(text, legacy);
}

}  // namespace engine
