// Dates: the culture forms the game shows and reads, ISO 8601 as the stored form, the clock.
#include <gtest/gtest.h>

#include "engine/platform/dates.h"
#include "engine/scene/clock.h"

using namespace engine;

namespace {
// The day, 25, cannot be a month, so a form that swaps the two shows at once. Minute 5 and second
// 9 have one digit, which also puts zero padding to the test.
const CivilTime kChristmas{2026, 12, 25, 21, 5, 9};
}

TEST(Dates, CultureFormsOfTheGeneralPatternAndShortDate) {
  EXPECT_EQ(formatDateTime(kChristmas, Culture::EnGb), "25/12/2026 21:05:09");
  EXPECT_EQ(formatDateTime(kChristmas, Culture::Invariant), "12/25/2026 21:05:09");
  // Both numbers are below 13 here, so nothing but the order tells day from month: 7 March is
  // 07/03 in one culture and 03/07 in the other.
  EXPECT_EQ(formatShortDate(CivilTime{2024, 3, 7}, Culture::EnGb), "07/03/2024");
  EXPECT_EQ(formatShortDate(CivilTime{2024, 3, 7}, Culture::Invariant), "03/07/2024");
}

TEST(Dates, IsoIsTheStoredForm) {
  EXPECT_EQ(formatIso(kChristmas), "2026-12-25T21:05:09");
  EXPECT_EQ(formatIsoUtc(kChristmas), "2026-12-25T21:05:09Z");
  EXPECT_EQ(formatIsoDate(kChristmas), "2026-12-25");
  CivilTime ms = kChristmas;
  // Milliseconds appear in the text when they are not zero, padded to three digits: 42 becomes
  // ".042", not ".42".
  ms.millisecond = 42;
  EXPECT_EQ(formatIso(ms), "2026-12-25T21:05:09.042");
  auto back = parseIso(formatIso(ms));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->time, ms);
  // Text without a zone leaves the offset empty, which is different from the 0 that a "Z" gives.
  EXPECT_FALSE(back->offsetMinutes);
}

TEST(Dates, IsoParsingTakesZonesAndOptionalParts) {
  auto z = parseIso("2024-03-01T23:59Z");
  ASSERT_TRUE(z);
  EXPECT_EQ(z->time, (CivilTime{2024, 3, 1, 23, 59, 0}));
  EXPECT_EQ(z->offsetMinutes, 0);
  auto east = parseIso("2024-03-01T01:30:00+02:00");
  ASSERT_TRUE(east);
  // 01:30 at two hours east of UTC is 23:30 on the day before, and in the leap year 2024 the day
  // before 1 March is 29 February.
  EXPECT_EQ(east->utc(), (CivilTime{2024, 2, 29, 23, 30, 0}));
  // The colon in the offset is optional, and the sign covers hours and minutes together: -(60 +
  // 30) = -90.
  EXPECT_EQ(parseIso("2024-03-01T01:30:00-0130")->offsetMinutes, -90);
  EXPECT_EQ(parseIso("2024-03-01")->time, (CivilTime{2024, 3, 1}));
  EXPECT_EQ(parseIso("2024-03-01 10:00:00")->time.hour, 10);
  EXPECT_EQ(parseIso("2024-03-01T10:00:00.123456Z")->time.millisecond, 123);
  // One fault each, among them missing padding, days that don't exist, hour 24, minute 61, an
  // offset of 15 hours and text left over at the end.
  for (const char* bad : {"", "2024-3-1", "2024-02-30", "2023-02-29T00:00", "2024-03-01T24:00", "2024-03-01T10:61",
                          "2024-03-01T10:00:00+15:00", "2024-03-01Tx", "2024-03-01T10:00:00 trailing", "01/03/2024"})
    EXPECT_FALSE(parseIso(bad)) << bad;
}

TEST(Dates, CultureParsingIsLenientLikeTheCultureParser) {
  EXPECT_EQ(parseCulture("25/12/2026 21:05:09", Culture::EnGb), kChristmas);
  EXPECT_EQ(parseCulture("12/25/2026 21:05:09", Culture::Invariant), kChristmas);
  EXPECT_EQ(parseCulture("7/3/2024", Culture::EnGb), (CivilTime{2024, 3, 7}));
  // PM adds twelve to the hour, 9 to 21, while 12 AM on the next line is hour 0.
  EXPECT_EQ(parseCulture("3/7/2024 9:05 PM", Culture::Invariant), (CivilTime{2024, 3, 7, 21, 5, 0}));
  EXPECT_EQ(parseCulture("3/7/2024 12:00:00 AM", Culture::Invariant), (CivilTime{2024, 3, 7, 0, 0, 0}));
  EXPECT_FALSE(parseCulture("25/12/2026", Culture::Invariant));  // month 25
  EXPECT_FALSE(parseCulture("31/02/2026", Culture::EnGb));
  EXPECT_FALSE(parseCulture("3/7/2024 13:00 PM", Culture::Invariant));
  EXPECT_FALSE(parseCulture("2026-12-25", Culture::EnGb));
}

TEST(Dates, StoredDatesReadIsoFirstThenTheOldCultureForm) {
  EXPECT_EQ(parseStored("2026-12-25T21:05:09"), kChristmas);
  // With no culture given, the fallback reads day first; the month-first text below needs its
  // culture passed in.
  EXPECT_EQ(parseStored("25/12/2026 21:05:09"), kChristmas);
  EXPECT_EQ(parseStored("12/25/2026 21:05:09", Culture::Invariant), kChristmas);
  EXPECT_FALSE(parseStored("not a date"));
}

TEST(Dates, HttpDates) {
  EXPECT_EQ(formatHttpDate(CivilTime{1994, 11, 6, 8, 49, 37}), "Sun, 06 Nov 1994 08:49:37 GMT");
  EXPECT_EQ(parseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT"), (CivilTime{1994, 11, 6, 8, 49, 37}));
  EXPECT_FALSE(parseHttpDate("Mon, 06 Nov 1994 08:49:37 GMT"));  // wrong weekday
}

TEST(Dates, CalendarArithmetic) {
  EXPECT_EQ(dayOfYear(CivilTime{2024, 12, 31}), 366);
  EXPECT_EQ(dayOfYear(CivilTime{2023, 3, 1}), 60);
  EXPECT_EQ(dayOfWeek(CivilTime{1970, 1, 1}), 4);
  // Sunday is 0. This date lies four days before 1970, so the count of days is negative and the
  // weekday must still come out within 0 to 6.
  EXPECT_EQ(dayOfWeek(CivilTime{1969, 12, 28}), 0);
  EXPECT_EQ(addDays(CivilTime{2024, 2, 28, 12}, 2), (CivilTime{2024, 3, 1, 12}));
  EXPECT_EQ(addSeconds(CivilTime{2024, 1, 1}, -1), (CivilTime{2023, 12, 31, 23, 59, 59}));
  EXPECT_EQ(datePart(kChristmas), (CivilTime{2026, 12, 25}));
  EXPECT_EQ(secondsBetween(CivilTime{2024, 3, 1, 23, 59}, CivilTime{2024, 3, 2}), 60);
  EXPECT_EQ(formatClockDuration(60), "00:01:00");
  // 90061 is 86400 + 3600 + 60 + 1; the whole day goes and one hour, one minute and one second
  // stay.
  EXPECT_EQ(formatClockDuration(90061), "01:01:01");  // days dropped
  EXPECT_EQ(formatClockDuration(-61), "00:01:01");
  EXPECT_TRUE(isValid(CivilTime{2000, 2, 29}));
  EXPECT_FALSE(isValid(CivilTime{1900, 2, 29}));
}

TEST(Dates, TheInjectedClockGivesUtcAndLocalFields) {
  Clock clock;
  // The second argument is the local offset in minutes, so 23:30 UTC is 00:30 on the next day in
  // local time.
  clock.setFixed(fromCivil(CivilTime{2024, 3, 1, 23, 30}), 60);
  EXPECT_EQ(utcNow(clock), (CivilTime{2024, 3, 1, 23, 30}));
  EXPECT_EQ(localNow(clock), (CivilTime{2024, 3, 2, 0, 30}));
  clock.advance(std::chrono::hours(24));
  EXPECT_EQ(utcNow(clock).day, 2);
  // A moment before 1970 with a millisecond part: its count is negative, and every field must
  // survive the way there and back.
  EXPECT_EQ(toCivil(fromCivil(CivilTime{1960, 5, 5, 5, 5, 5, 5})), (CivilTime{1960, 5, 5, 5, 5, 5, 5}));
}
