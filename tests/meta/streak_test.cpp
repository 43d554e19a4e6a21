// The menu's daily streak on the real "Menu" scene, and the web clock's countdown against a
// time server on 127.0.0.1.
#include <httplib.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "core/game_state.h"
#include "engine/platform/http.h"
#include "engine/platform/settings.h"
#include "engine/ui/text.h"
#include "engine/scene/log.h"
#include "meta/debug_time.h"
#include "meta/streak.h"
#include "meta_fixture.h"

namespace game::test {
namespace {

// Loads the "Menu" scene with prepared preferences and checks what the daily streak pays, stores
// and shows, then runs a countdown component against a small HTTP server inside the test process.
// State goes in through the preference stores before the scene loads, because the streak check
// runs as the menu opens, and comes back out through the stores and the labels. The countdown test
// lives with two clocks: the runtime's fixed one stands for the device's time, while real time
// passes for the request.
constexpr const char* kPanel = "Menu Canvas/Main Screen/Windows/Streak/Panel";

class StreakTest : public MetaTest {
 protected:
  // 12:45 local: a menu last open in another hour at minute 0 passes the daily gate.
  StreakTest() { runtime.clock().setFixed(june15() + std::chrono::minutes{45}); }

  // A missing object is recorded as a failure with its path and reads as an empty text, so the
  // remaining checks of the case still run instead of dereferencing null.
  std::string text(const std::string& path) {
    engine::Object* o = app::ScriptRunner::findObject(runtime, path);
    EXPECT_TRUE(o) << path;
    return o ? o->getComponent<engine::Text>()->text() : "";
  }
  void openMenu() {
    load("Menu");
    runtime.stepFrames(2);
  }
};

// Each row is one visit at 12:45 on 15 June 2026, which is day 166 of the year, so an old day
// number of 165 means yesterday and 166 means today. Yesterday continues the streak, today pays
// nothing, and a gap, a future date or an unreadable one starts again at 1. The 7th day pays 250
// in all, although its reward label reads 200.
TEST_F(StreakTest, TheMenuPaysTheDayAndKeepsTheStreak) {
  struct Case {
    const char* what;
    int lastHour;            // "Lastt" from the last visit, -1: absent
    int streak;              // "STREAK" before, -1: absent
    const char* lastDate;    // "LAST_TIME_PLAY" before, "": absent
    int lastLaunchDay;       // the older "LAST_LAUNCH_DAY", -1: absent
    int paid, streakAfter;
    const char* dateAfter;
    const char* rewardLabel;
  } cases[] = {
      {"first check ever", -1, -1, "", -1, 50, 1, "2026-06-15", "50"},
      {"yesterday, the 7th day", 10, 6, "2026-06-14", -1, 250, 7, "2026-06-15", "200"},
      {"yesterday in the old culture form", 10, 2, "14/06/2026", -1, 50, 3, "2026-06-15", "50"},
      {"today again", 10, 4, "2026-06-15", -1, 0, 4, "2026-06-15", "50"},
      {"a gap of three days", 10, 5, "2026-06-12", -1, 50, 1, "2026-06-15", "50"},
      {"a date ahead", 10, 5, "2026-06-20", -1, 50, 1, "2026-06-15", "50"},
      {"a date that does not read", 10, 5, "someday", -1, 50, 1, "2026-06-15", "50"},
      {"old day of the year: yesterday", 10, 3, "", 165, 50, 4, "2026-06-15", "50"},
      {"old day of the year: today", 10, 3, "", 166, 0, 3, "2026-06-15", "50"},
      {"old day of the year: long ago", 10, 3, "", 100, 50, 1, "2026-06-15", "50"},
      {"the same hour as the last visit: no check", 12, 6, "2026-06-14", -1, 0, 6, "2026-06-14", "50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both stores are emptied for every row, so the balance read after the menu opens is exactly
    // what this visit paid.
    engine::plainPrefs().deleteAll();
    engine::obscuredPrefs().deleteAll();
    // -1 and the empty date stand for a key that is not written at all, which differs from a
    // stored zero or empty text.
    if (c.lastHour >= 0) engine::plainPrefs().setInt("Lastt", c.lastHour);
    if (c.streak >= 0) engine::plainPrefs().setInt("STREAK", c.streak);
    if (*c.lastDate) engine::plainPrefs().setString("LAST_TIME_PLAY", c.lastDate);
    if (c.lastLaunchDay >= 0) engine::plainPrefs().setInt("LAST_LAUNCH_DAY", c.lastLaunchDay);
    openMenu();
    EXPECT_EQ(coins(), c.paid);
    EXPECT_EQ(engine::plainPrefs().getInt("STREAK", 0), c.streakAfter);
    EXPECT_EQ(engine::plainPrefs().getString("LAST_TIME_PLAY", ""), c.dateAfter);
    // Once the check has run, the old day number must be gone and only the date kept, even when
    // the visit paid nothing. The row with hour 12 is exempt because its check is skipped.
    EXPECT_FALSE(engine::plainPrefs().hasKey("LAST_LAUNCH_DAY") && c.lastHour != 12);
    EXPECT_EQ(text("Menu Canvas/Main Screen/Streak/Count"), std::to_string(c.streakAfter));
    EXPECT_EQ(text(std::string(kPanel) + "/Days/Count"), std::to_string(c.streakAfter));
    EXPECT_EQ(text(std::string(kPanel) + "/Success/Reward"), c.rewardLabel);
  }
  // The count runs over all rows, since the analytics are not reset between them: 11 rows less the
  // two "today" rows and the skipped one leave 8.
  EXPECT_EQ(analytics->count("Streak"), 8);  // every paying check
}

TEST_F(StreakTest, TheMenuRemembersWhenItWasLastOpenAndAfreshRewardBlinksUntilTheWindowCloses) {
  openMenu();
  runtime.stepFrames(10);
  EXPECT_EQ(engine::plainPrefs().getInt("Lastt", -1), 12);
  EXPECT_EQ(engine::plainPrefs().getInt("LasttM", -1), 45);

  auto* streak = find<StreakManager>();
  ASSERT_TRUE(streak);
  ASSERT_TRUE(streak->isBlinking);
  // Counts changes of visibility rather than hidden frames. Two totals are accepted because the
  // loop may begin at any point within a blink.
  int toggles = 0;
  bool was = shown("Menu Canvas/Main Screen/Streak/Count");
  for (int i = 0; i < 130; ++i) {  // two seconds
    runtime.step();
    bool now = shown("Menu Canvas/Main Screen/Streak/Count");
    toggles += now != was;
    was = now;
  }
  EXPECT_GE(toggles, 3);
  EXPECT_LE(toggles, 4);
  click("Menu Canvas/Main Screen/Streak");
  EXPECT_TRUE(shown("Menu Canvas/Main Screen/Windows/Streak"));
  click(std::string(kPanel) + "/Close");
  EXPECT_FALSE(shown("Menu Canvas/Main Screen/Windows/Streak"));
  // Closing the window may catch the blink in its hidden half, so the count and the icon must both
  // be visible again afterwards, not merely stop changing.
  EXPECT_FALSE(streak->isBlinking);
  EXPECT_TRUE(shown("Menu Canvas/Main Screen/Streak/Count"));
  EXPECT_TRUE(shown("Menu Canvas/Main Screen/Streak/Icon"));
}

// A web clock on 127.0.0.1 answering what the test sets.
class TimeServer {
 public:
  TimeServer() {
    // Runs on a server thread, so the answer's fields are read under the mutex. The delay is slept
    // with the lock held, which makes a later answer() wait until a slow reply is finished.
    server_.Get("/api/json/utc/now", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      if (delayMs_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs_));
      res.status = status_;
      res.set_content(body_, "application/json");
    });
    // The port is bound before the thread starts, so host() is valid as soon as the constructor
    // returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~TimeServer() {
    // stop() makes the listening call return; without it the join would wait forever.
    server_.stop();
    thread_.join();
  }
  void answer(int status, std::string body, int delayMs = 0) {
    std::lock_guard lock(mutex_);
    status_ = status;
    body_ = std::move(body);
    delayMs_ = delayMs;
  }
  std::string host() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  httplib::Server server_;
  std::thread thread_;
  std::mutex mutex_;
  int status_ = 200, delayMs_ = 0;
  std::string body_;
  int port_ = 0;
};

TEST_F(StreakTest, TheCountdownRunsToTheWebClocksNextMidnight) {
  TimeServer server;
  engine::settings().set("webClock.host", server.host());
  const double timeout = engine::http().defaults.timeoutSeconds;
  // Shorter than the 800 ms delay of the last row, so that request times out before its reply is
  // sent.
  engine::http().defaults.timeoutSeconds = 0.3;
  // The device is a minute behind the web clock, which answers 23:59 on 1 March 2024 (UTC).
  struct Case {
    const char* what;
    int status;
    std::string body;
    int delayMs;
    const char* label;
  } cases[] = {
      {"minutes only", 200, R"({"$id":"1","currentDateTime":"2024-03-01T23:59Z","utcOffset":"00:00:00"})", 0, "00:01:00"},
      {"with seconds", 200, R"({"currentDateTime":"2024-03-01T23:59:30Z"})", 0, "00:00:30"},
      {"no such field: the device's clock", 200, R"({"dateTime":"2024-03-01T23:59Z"})", 0, "00:02:00"},
      {"a month 13: the device's clock", 200, R"({"currentDateTime":"2024-13-01T23:59Z"})", 0, "00:02:00"},
      {"server error: nothing changes", 500, "oops", 0, "--:--:--"},
      {"no answer in time: nothing changes", 200, R"({"currentDateTime":"2024-03-01T23:59Z"})", 800, "--:--:--"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The device says 23:58, so a label of 00:02:00 shows that its own clock was used, while
    // 00:01:00 or 00:00:30 can only come from the server's time.
    runtime.clock().setFixed(std::chrono::sys_days{std::chrono::year{2024} / 3 / 1} + std::chrono::hours{23} +
                             std::chrono::minutes{58});
    server.answer(c.status, c.body, c.delayMs);
    engine::Object* o = runtime.createObject("Next Day");
    auto* label = o->addComponent<engine::Text>();
    label->setText("--:--:--");
    auto* timer = o->addComponent<GlobalTimer>();
    timer->countdownLabel = label;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds{3};
    // The loop waits only while a request is active, so the timer has to start its request when it
    // is added, before any frame runs. The deadline uses real time because the runtime's clock is
    // fixed, and it turns a hung request into a failed check.
    while (engine::http().activeCount() > 0 && std::chrono::steady_clock::now() < until) {
      engine::http().poll();
      std::this_thread::sleep_for(std::chrono::milliseconds{5});
    }
    runtime.step();
    EXPECT_EQ(label->text(), c.label);
    // The dates count as retrieved even when the device's clock had to fill in; only the rows
    // whose label keeps its dashes expect false.
    EXPECT_EQ(timer->datesRetrieved, c.label[0] != '-');
    runtime.destroy(o);
    runtime.step();
  }
  // The timeout and the host are shared by the whole process, so later tests would otherwise
  // inherit them.
  engine::http().defaults.timeoutSeconds = timeout;
  engine::settings().set("webClock.host", "");
}

// The developer's time components: the named zones and the cache's time in the log.
TEST_F(MetaTest, TheDebugTimersLogTokyoAndIndiaTimeAndTheCachedTime) {
  // Noon is taken as UTC: Tokyo adds 9 hours, India 5 and a half, and New Zealand 12 in its
  // winter, which moves the date to the 16th. An unknown zone name gives the time back unchanged.
  const engine::CivilTime noon{2026, 6, 15, 12, 0, 0};
  struct Case {
    const char* zone;
    engine::CivilTime shown;
  } cases[] = {{"Tokyo Standard Time", {2026, 6, 15, 21, 0, 0}},
               {"India Standard Time", {2026, 6, 15, 17, 30, 0}},
               {"New Zealand Standard Time", {2026, 6, 16, 0, 0, 0}},
               {"Atlantis Time", noon}};
  for (const Case& c : cases) EXPECT_EQ(Timer::InZone(noon, c.zone), c.shown) << c.zone;

  // Capturing begins before the components exist, so lines they write while being added are caught
  // too.
  engine::log::Capture log;
  engine::Object* o = runtime.createObject("Clocks");
  o->addComponent<WebTimeCache>();
  o->addComponent<Timer>();
  // The qualified name is needed because a plain Test inside a test body means the GoogleTest base
  // class.
  o->addComponent<game::Test>();
  runtime.step();
  EXPECT_TRUE(log.contains("MY Time : 2026-06-15T21:00:00")) << log.lines().front();
  EXPECT_TRUE(log.contains("MY Time2 : 2026-06-15T17:30:00"));
  EXPECT_TRUE(log.contains("2026-06-15T12:00:00"));
  // The static instance outlives this test's runtime, so it is cleared rather than left referring
  // to a component that is gone.
  WebTimeCache::Instance = {};
}

}  // namespace
}  // namespace game::test
