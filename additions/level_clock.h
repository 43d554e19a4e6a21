#pragma once
// The in-game digital clock of the larger levels, with an optional alarm.
//
// Each frame `seconds` runs on by the frame time × `SecondsModifier` (game seconds per real second);
// at 60 a minute passes every real second. Past 59 seconds a minute is added, past 59 minutes an
// hour. The 12-hour value `Hour` wraps from 12 to 1 and the 24-hour value `_24Hour` follows it
// (1 in the morning, 13 in the afternoon, 0 at twelve past midnight); `format` flips between "AM"
// and "PM" when `Hour` reaches 12, `JustLeft` keeping it from flipping back within the same hour.
// The labels show whole numbers with a leading "0" below 10. With `UseAlarm` and not `StopAlarm`,
// reaching `A_hour`:`A_minutes` (24-hour when `Is24Hours`) sets `AlarmTriggered`.
//
// Scene fields: the values above and the labels "SecondsText", "MinutesText", "HourText",
// "_24HourText", "FormatText".
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/text.h"

namespace game {

class EsDigitalClockSystem : public engine::Component {
 public:
  float seconds = 0;
  float SecondsModifier = 1;
  float cellingsecs = 0;
  float minutes = 0;
  float Hour = 0;
  float _24Hour = 0;
  std::string format = "AM";
  bool JustLeft = false;
  bool UseAlarm = false, StopAlarm = false;
  float A_hour = 0, A_minutes = 0;
  bool AlarmTriggered = false;
  bool Is24Hours = false;
  bool DebugMode = false;
  engine::Ref<engine::Text> SecondsText, MinutesText, HourText, _24HourText, FormatText;

  // Advances the clock by `deltaTime` real seconds and refreshes the labels (one frame's work).
  void tick(float deltaTime);
  void AlarmSystem(float mins, float hrs, bool Is24Hours);
  void TimerReset();
  // A whole number with its leading zero below 10: 9 -> "09".
  static std::string twoDigits(float value);

  void fields(engine::Fields& f) override;
  void onUpdate() override;
};

}  // namespace game
