/*
 * Advances a clock by scaled frame time, writes it to whichever labels are set and raises an alarm
 * flag on a match. All of it happens in tick(), in a fixed order: carries, hour wrap, AM/PM flip,
 * labels, alarm, so the labels and the alarm see the hour already settled for that frame.
 */
#include "additions/level_clock.h"

#include <cmath>

#include "engine/data/fields.h"
#include "engine/scene/time.h"

namespace game {

void EsDigitalClockSystem::fields(engine::Fields& f) {
  f("seconds", seconds);
  f("SecondsModifier", SecondsModifier);
  f("minutes", minutes);
  f("Hour", Hour);
  f("_24Hour", _24Hour);
  f("format", format);
  f("UseAlarm", UseAlarm);
  f("StopAlarm", StopAlarm);
  f("A_hour", A_hour);
  f("A_minutes", A_minutes);
  f("Is24Hours", Is24Hours);
  f("DebugMode", DebugMode);
  f("SecondsText", SecondsText);
  f("MinutesText", MinutesText);
  f("HourText", HourText);
  f("_24HourText", _24HourText);
  f("FormatText", FormatText);
}

std::string EsDigitalClockSystem::twoDigits(float value) {
  const long whole = std::lround(value);
  // The padding is chosen from the rounded number, so 9.6 becomes "10" and not "010".
  return (whole < 10 ? "0" : "") + std::to_string(whole);
}

void EsDigitalClockSystem::onUpdate() { tick(engine::Time::deltaTime()); }

void EsDigitalClockSystem::tick(float deltaTime) {
  seconds += deltaTime * SecondsModifier;
  cellingsecs = std::ceil(seconds);
  if (seconds > 59) {
    seconds = 0;
    minutes += 1;
  }
  // Tested after the seconds have carried, so one tick can roll the minute and the hour together.
  if (minutes > 59) {
    minutes = 0;
    Hour += 1;
    _24Hour += 1;
  }
  if (Hour > 12 && format == "PM") {
    Hour = 1;
    _24Hour = 13;
  } else if (Hour > 12 && format == "AM") {
    Hour = 1;
    _24Hour = 1;
  } else if (Hour == 12 && format == "PM") {
    _24Hour = 0;
  }
  if (format == "AM" && Hour == 12 && !JustLeft) {
    format = "PM";
    JustLeft = true;
  }
  // The guard is lifted only once the hour has moved on to 1, which allows the next flip when 12
  // comes round again.
  if (JustLeft && Hour == 1) JustLeft = false;
  if (format == "PM" && Hour == 12 && !JustLeft) {
    format = "AM";
    JustLeft = true;
  }
  if (SecondsText) SecondsText->setText(twoDigits(cellingsecs));
  if (MinutesText) MinutesText->setText(twoDigits(minutes));
  if (Is24Hours) {
    if (_24HourText) _24HourText->setText(twoDigits(_24Hour));
  } else if (HourText) {
    HourText->setText(twoDigits(Hour));
  }
  if (FormatText) FormatText->setText(format);
  // Exact comparison of floats works for whole alarm values because hours and minutes move in
  // whole steps. Seconds are not compared, so the match holds throughout that minute.
  if (UseAlarm && !StopAlarm && A_minutes == minutes && A_hour == (Is24Hours ? _24Hour : Hour)) AlarmTriggered = true;
}

void EsDigitalClockSystem::AlarmSystem(float mins, float hrs, bool is24) {
  if (!StopAlarm && mins == minutes && hrs == (is24 ? _24Hour : Hour)) AlarmTriggered = true;
}

void EsDigitalClockSystem::TimerReset() {
  seconds = cellingsecs = minutes = 0;
  Hour = _24Hour = 12;
  format = "AM";
}

}  // namespace game
