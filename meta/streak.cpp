/*
 * Pays a once-a-day coin reward for consecutive days of play, and supplies a countdown and a
 * steady clock to the scene. The streak manager works from its start: it compares the stored hour
 * and minute with the current ones, starts the routine that overwrites them, then runs the date
 * check that updates the count, the coins and the labels. Later frames only blink the menu counter
 * and icon. The countdown asks a web server for UTC, keeps the difference from the device clock
 * and applies it every frame. The steady clock instead adds elapsed real time to one local
 * reading.
 */
#include "meta/streak.h"

#include <regex>

#include "core/custom_events.h"
#include "core/game_state.h"
#include "core/utils.h"
#include "engine/data/fields.h"
#include "engine/platform/persistence.h"
#include "engine/platform/settings.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/services/network_reachability.h"
#include "engine/ui/text.h"
#include "meta/coins.h"

namespace game {
namespace {

void show(const engine::Ref<engine::Object>& o, bool visible) {
  if (o) o->setActive(visible);
}

engine::PreferenceStore& prefs() { return engine::plainPrefs(); }

}  // namespace

// ---- StreakManager ----

void StreakManager::fields(engine::Fields& f) {
  f("streakCounterLabel", streakCounterLabel);
  f("streakCounterLabelInMenu", streakCounterLabelInMenu);
  f("streakWindow", streakWindow);
  f("streakMenuIconImage", streakMenuIconImage);
  f("rewardLabel", rewardLabel);
  f("labelSuccess", labelSuccess);
  f("labelFail", labelFail);
}

void StreakManager::onStart() {
  const engine::CivilTime now = engine::localNow(runtime().clock());
  // The last visit's hour and minute, read before the recorder writes this visit's.
  dayss = prefs().getInt("Lastt", 0);
  min = prefs().getInt("LasttM", 0);
  deffrence = dayss - now.hour;
  deffrence2 = min - now.minute;
  startRoutine(Recorder());
  GameState::playingFirstTime = false;
  streakCounter = prefs().getInt("STREAK", 0);
  // Shown here as well because RewardPlayer may return at its gate before it refreshes the labels.
  showCounter();
  if (TimeCheating::Instance()->IsInternerConnectionAvailable()) {
    RewardPlayer();
    show(labelSuccess, true);
    show(labelFail, false);
  } else {
    show(labelFail, true);
    show(labelSuccess, false);
  }
}

engine::Routine StreakManager::Recorder() {
  for (;;) {
    // Waiting first leaves the previous visit's values in place for the first 0.1 s; after that
    // the stored time trails the clock by about one delay.
    co_await Diderivud::Utils::GetDelay(0.1f);
    const engine::CivilTime now = engine::localNow(runtime().clock());
    prefs().setInt("Lastt", now.hour);
    prefs().setInt("LasttM", now.minute);
  }
}

void StreakManager::onAppQuit() { prefs().setInt("Lastt", engine::localNow(runtime().clock()).hour); }

void StreakManager::showCounter() {
  const std::string text = std::to_string(streakCounter);
  if (streakCounterLabel) streakCounterLabel->setText(text);
  if (streakCounterLabelInMenu) streakCounterLabelInMenu->setText(text);
}

void StreakManager::RewardPlayer() {
  // Both differences are stored minus current and must point the same way. Last visit 9:05 and now
  // 10:50 give -1 and -45, which passes; 9:05 and 9:50 give 0 and -45, which does not. On a return
  // here nothing is paid or written.
  if (!((deffrence >= 1 && deffrence2 > 38) || (deffrence <= -1 && deffrence2 < -38))) return;
  const engine::CivilTime now = engine::localNow(runtime().clock());
  const engine::CivilTime today = engine::datePart(now);
  lastTimePlay = prefs().getString("LAST_TIME_PLAY", "");

  if (streakCounter > 0 && prefs().hasKey("LAST_LAUNCH_DAY")) {
    lastLaunchDay = prefs().getInt("LAST_LAUNCH_DAY", 0);
    const int utcDay = engine::dayOfYear(engine::utcNow(runtime().clock()));
    // Turns the old day number into a date the checks below understand. With 120 stored, UTC day
    // 121 gives 1 (yesterday, the streak grows), day 120 gives 0 (already counted today) and day
    // 125 gives 3, which stands for any gap and restarts the streak.
    const int daysAgo = utcDay == lastLaunchDay + 1 ? 1 : utcDay != lastLaunchDay ? 3 : 0;
    lastTimePlay = engine::formatIsoDate(engine::addDays(today, -daysAgo));
    // Deleted so that the next check reads LAST_TIME_PLAY, rather than having it replaced from the
    // old key again.
    prefs().deleteKey("LAST_LAUNCH_DAY");
  }

  CoinsManager* wallet = CoinsManager::Instance();
  auto payDaily = [&] {
    if (wallet) wallet->AddCoinsForDailyStreak();
  };
  // These two amounts only feed the reward label; the wallet adds the coins through its own calls.
  // Without a wallet the streak still advances, with 50 or 200 shown and nothing paid.
  const int daily = wallet ? wallet->GetStreakDailyReward() : 50;
  const int weekly = wallet ? wallet->GetStreakWeeklyReward() : 200;
  int reward = daily;
  if (lastTimePlay.empty()) {
    streakCounter = 1;
    isBlinking = true;
    payDaily();
    SendAnalytics();
  } else {
    lastTimePlayData = engine::parseStored(lastTimePlay);
    if (!lastTimePlayData) engine::log::warn("The last streak date \"{}\" does not read as a date; the streak starts again", lastTimePlay);
    // Both sides are cut to the date, so the equality tests below compare whole days. An
    // unreadable date leaves this empty and ends in the last branch, a restart at 1.
    const std::optional<engine::CivilTime> last = lastTimePlayData ? std::optional(engine::datePart(*lastTimePlayData)) : std::nullopt;
    if (last && *last == today) {
      StopBlinking();
    } else if (last && *last == engine::addDays(today, -1)) {
      ++streakCounter;
      payDaily();
      // Tested after the increment: going from 6 to 7 pays the daily coins and the weekly ones on
      // top, and the label then shows the weekly amount.
      if (streakCounter % 7 == 0) {
        if (wallet) wallet->AddCoinsForWeeklyStreak();
        reward = weekly;
      }
      isBlinking = true;
      SendAnalytics();
    } else {
      streakCounter = 1;
      payDaily();
      isBlinking = true;
      SendAnalytics();
    }
  }
  if (rewardLabel) rewardLabel->setText(std::to_string(reward));
  showCounter();
  // Written after every check that passes the gate, including a restart, so another check on the
  // same date takes the "today" branch and pays nothing.
  prefs().setString("LAST_TIME_PLAY", engine::formatIsoDate(today));
  prefs().setInt("STREAK", streakCounter);
}

void StreakManager::onUpdate() {
  if (!isBlinking) return;
  const float now = static_cast<float>(runtime().time().time());
  // The counter and the icon flip from their own active state, so either may be hidden when
  // blinking ends; StopBlinking therefore switches both back on.
  if (now - lastTimeCheck <= 0.5f) return;
  if (streakCounterLabelInMenu) streakCounterLabelInMenu->object().setActive(!streakCounterLabelInMenu->object().activeSelf());
  if (streakMenuIconImage) streakMenuIconImage->setActive(!streakMenuIconImage->activeSelf());
  lastTimeCheck = now;
}

void StreakManager::OpenWindow() { show(streakWindow, true); }

void StreakManager::CloseWindow() {
  StopBlinking();
  show(streakWindow, false);
}

void StreakManager::StopBlinking() {
  isBlinking = false;
  if (streakCounterLabelInMenu) streakCounterLabelInMenu->object().setActive(true);
  show(streakMenuIconImage, true);
}

// Called after the count is updated, so the event carries the new streak.
void StreakManager::SendAnalytics() { CustomEvents::SendEvent("Streak", "Streak", streakCounter); }

// ---- TimeCheating ----

void TimeCheating::CheckTimeCheatingAgain() {
  // Unscaled time keeps the two-second limit independent of the game's time scale. The start value
  // of -1e9 lets the first call through.
  const double now = runtime().time().unscaledTime();
  if (now <= lastTimeChecked + 2) return;
  lastTimeChecked = now;
  // Reachability is asked of the platform (the answer sets nothing: nothing in the game sets
  // isCheating or noInternet).
  engine::NetworkReachability::current().isReachable();
  // firstTimeSent is true while the event is still unsent; clearing it limits the report to one.
  if (isCheating && firstTimeSent) {
    firstTimeSent = false;
    CustomEvents::SendEvent("Time cheating", "internet connection?", noInternet);
  }
}

// ---- GlobalTimer ----

void GlobalTimer::fields(engine::Fields& f) { f("countdownLabel", countdownLabel); }

void GlobalTimer::fetch() {
  // The reply arrives later, when this component may be gone, so the handle is tested before use.
  engine::Ref<GlobalTimer> self(this);
  RetrieveCurrentUTC([self](engine::CivilTime utc) {
    if (self) self->OnDateRetrieved(utc);
  });
}

void GlobalTimer::onCreate() { fetch(); }
void GlobalTimer::onStart() { fetch(); }

void GlobalTimer::onAppFocus(bool focused) {
  // Clearing the flag does not stop the label: onUpdate tests eventEndTime and goes on with the
  // old offset until a new answer replaces it.
  datesRetrieved = false;
  if (focused) fetch();
}

void GlobalTimer::onAppPause(bool paused) {
  datesRetrieved = false;
  if (!paused) fetch();
}

void GlobalTimer::RetrieveCurrentUTC(std::function<void(engine::CivilTime)> onSuccess, std::function<void(std::string)> onError) {
  const std::string host = engine::settings().getString("webClock.host");
  if (host.empty()) {
    engine::log::warn("The web clock has no host (setting webClock.host); the countdown waits");
    if (onError) onError("no web clock address");
    return;
  }
  const std::string url = host + engine::settings().getString("webClock.path", "/api/json/utc/now");
  engine::Ref<GlobalTimer> self(this);
  // onError runs even if the component has gone, but onSuccess needs it alive because parsing is a
  // member call.
  engine::http().get(*this, url, [self, onSuccess, onError](const engine::HttpResponse& reply) {
    if (!reply.ok()) {
      engine::log::warn("The web clock did not answer: {}", reply.errorText);
      if (onError) onError(reply.errorText);
      return;
    }
    if (self && onSuccess) onSuccess(self->ParseAPIDate(reply.body));
  });
}

engine::CivilTime GlobalTimer::ParseAPIDate(std::string_view text) const {
  // Matches only without spaces around the colon and with a closing Z; the seconds may be absent,
  // as in 2024-05-01T12:30Z. It checks digits, not ranges, so month 13 gets through to parseIso.
  // Being static, it is compiled once.
  static const std::regex field(R"re("currentDateTime":"([0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}(:[0-9]{2})?Z)")re");
  std::match_results<std::string_view::const_iterator> m;
  if (std::regex_search(text.begin(), text.end(), m, field)) {
    if (std::optional<engine::ParsedIso> parsed = engine::parseIso(m[1].str())) return parsed->utc();
    engine::log::warn("The web clock's time \"{}\" is not a date; the device's clock is used", m[1].str());
  } else {
    engine::log::warn("The web clock's reply has no currentDateTime; the device's clock is used");
  }
  return engine::utcNow(runtime().clock());
}

void GlobalTimer::OnDateRetrieved(engine::CivilTime utc) {
  // With the device at 10:00:00 and the web clock at 10:02:30 the offset is 150 seconds.
  timeOffset = engine::secondsBetween(engine::utcNow(runtime().clock()), utc);
  // Adding a day and dropping the time gives the coming midnight: May 1 18:00 becomes May 2 00:00.
  eventEndTime = engine::datePart(engine::addDays(utc, 1));
  datesRetrieved = true;
}

void GlobalTimer::onUpdate() {
  // Before the first answer the end time is the zero date: the label keeps its dashes.
  if (!countdownLabel || eventEndTime == engine::CivilTime{}) return;
  const engine::CivilTime webNow = engine::addSeconds(engine::utcNow(runtime().clock()), timeOffset);
  countdownLabel->setText(engine::formatClockDuration(engine::secondsBetween(webNow, eventEndTime)));
}

// ---- WebTimeCache ----

void WebTimeCache::onCreate() {
  // The first instance stays; a later one destroys its own object and returns before touching the
  // shared handle.
  if (Instance && Instance.get() != this) {
    runtime().destroy(&object());
    return;
  }
  Instance = engine::Ref<WebTimeCache>(this);
  runtime().keepOnLoad(&object());
  // This reading and madeAt form a pair and must be taken together, as GetCurrentDateTime adds the
  // real time since madeAt to it. Changing the device clock afterwards does not shift the result.
  _currentDateTime = engine::localNow(runtime().clock());
  madeAt = runtime().time().realtimeSinceStartup();
}

engine::CivilTime WebTimeCache::GetCurrentDateTime() const {
  const double since = runtime().time().realtimeSinceStartup() - madeAt;
  // The cast drops fractions, so 59.9 seconds count as 59.
  return engine::addSeconds(_currentDateTime, static_cast<long long>(since));
}

}  // namespace game
