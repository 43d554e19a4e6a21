#pragma once
// The daily play streak of the menu and the time components around it.
//
// StreakManager keeps the streak in the plain preference store:
//   "STREAK"          int, the streak in days (default 0)
//   "LAST_TIME_PLAY"  the local date of the last check, written "yyyy-MM-dd" (an older save's
//                     en-GB short date still reads)
//   "LAST_LAUNCH_DAY" the older form (day of the year), converted once and deleted
//   "Lastt"/"LasttM"  hour and minute at which the menu was last running
// When the menu starts it reads "Lastt"/"LasttM" from the last visit, then rewrites them every
// 0.1 s (and "Lastt" once more when the app quits). The daily check runs only when the hour
// differs from the last visit's and the minutes moved by more than 38 the same way (the game's
// gate: the same hour as last time checks nothing). A check pays 50 coins: the first ever starts
// the streak at 1; yesterday's check adds a day (every 7th day 200 more); today's pays nothing and
// stops the blinking; any other date (a gap or a date ahead) starts again at 1. While a reward is
// new the menu's streak counter and icon blink every half second until the window is closed.
//
// TimeCheating: the connection report the check asks (in this game always connected) and the
// throttled clock-cheat check of the connection warning. GlobalTimer: a countdown to the next UTC
// midnight by the web clock, a GET of the settings "webClock.host" + "webClock.path" answering
// JSON with "currentDateTime":"yyyy-MM-ddTHH:mm[:ss]Z"; a reply without it counts as the
// device's UTC time, a failed request changes nothing. WebTimeCache: a time source kept across scenes (the local time
// it was made at, moved on by real time).
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/custom_singleton.h"
#include "engine/platform/dates.h"
#include "engine/platform/http.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace engine {
class Text;
}

namespace game {

class StreakManager : public engine::Component {
 public:
  engine::Ref<engine::Text> streakCounterLabel;
  engine::Ref<engine::Text> streakCounterLabelInMenu;
  engine::Ref<engine::Object> streakWindow;
  engine::Ref<engine::Object> streakMenuIconImage;
  engine::Ref<engine::Text> rewardLabel;
  engine::Ref<engine::Object> labelSuccess;
  engine::Ref<engine::Object> labelFail;
  bool isBlinking = false;
  std::optional<engine::CivilTime> lastTimePlayData;
  std::string lastTimePlay;
  int streakCounter = 0;
  int lastLaunchDay = 0;
  float lastTimeCheck = 0;
  int dayss = 0, min = 0, deffrence = 0, deffrence2 = 0;

  void RewardPlayer();
  void OpenWindow();
  void CloseWindow();
  void StopBlinking();
  void SendAnalytics();

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;
  void onAppQuit() override;

 private:
  engine::Routine Recorder();
  void showCounter();
};

class TimeCheating : public CustomSingleton<TimeCheating> {
 public:
  bool isCheating = false;
  double lastTimeChecked = -1e9;  // real seconds since start
  bool noInternet = false;
  bool firstTimeSent = true;

  bool IsInternerConnectionAvailable() const { return !noInternet; }
  void CheckTimeCheatingAgain();
};

class GlobalTimer : public engine::Component {
 public:
  engine::Ref<engine::Text> countdownLabel;
  engine::CivilTime eventEndTime;  // UTC; the zero date until the first answer
  long long timeOffset = 0;        // seconds: web clock - device UTC
  bool datesRetrieved = false;

  // GET of the web clock; onSuccess gets the UTC time of the reply, onError the error text.
  void RetrieveCurrentUTC(std::function<void(engine::CivilTime)> onSuccess, std::function<void(std::string)> onError = {});
  // The UTC time of a web-clock reply; the device's UTC time when it has none.
  engine::CivilTime ParseAPIDate(std::string_view text) const;
  void OnDateRetrieved(engine::CivilTime utc);

  void fields(engine::Fields& f) override;
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onAppFocus(bool focused) override;
  void onAppPause(bool paused) override;

 private:
  void fetch();
};

class WebTimeCache : public engine::Component {
 public:
  static inline engine::Ref<WebTimeCache> Instance;
  engine::CivilTime _currentDateTime;  // local time when made
  double madeAt = 0;                   // real seconds since start when made

  engine::CivilTime GetCurrentDateTime() const;
  void onCreate() override;
};

}  // namespace game
