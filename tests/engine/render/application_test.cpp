/*
 * Checks which links the application layer agrees to open, and that device events reach the
 * components of a running scene. The fixture replaces the process-wide URL opener with one that
 * records into a list, so no link leaves the test and each case can compare the list with what it
 * asked for. Log captures show the other half of the outcome, the refusal message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/application.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The opener holds a pointer to this fixture and must not be called once the fixture is gone,
    // which is why TearDown resets the shared Application state.
    Application::setUrlOpener([this](const std::string& url) { opened.push_back(url); });
  }
  void TearDown() override { Application::resetDefaults(); }

  std::vector<std::string> opened;
};

// All callbacks write to one list, so a test can check their order across different kinds of
// event.
class FocusProbe : public Component {
 public:
  void onAppFocus(bool focused) override { events.push_back(focused ? "focus" : "blur"); }
  void onAppPause(bool paused) override { events.push_back(paused ? "pause" : "resume"); }
  void onAppQuit() override { events.push_back("quit"); }
  std::vector<std::string> events;
};

}  // namespace

TEST_F(ApplicationTest, OnlyHttpAndHttpsLinksOpen) {
  struct Case {
    std::string url;
    bool opens;
  };
  // The prefix before the run of 'a' is 20 bytes long, so kMaxUrlBytes - 20 lands exactly on the
  // limit and - 19 is one byte over. The string with a NUL is built with its length, 22, because a
  // plain literal would end at the NUL. Bytes above 0x7f pass as well-formed UTF-8, as in c3 a9,
  // but not as a lone ff or the overlong form c0 af.
  const Case cases[] = {
      {"http://example.com", true},
      {"https://example.com/privacy?lang=en#top", true},
      {"HTTPS://Example.com", true},
      {"https://user@example.com:8443/a", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"JavaScript://example.com/%0aalert(1)", false},
      {"data:text/html,<script>alert(1)</script>", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"market://details?id=game", false},
      {"ftp://example.com/file", false},
      {"httpx://example.com", false},
      {"http:example.com", false},
      {"http://", false},
      {"http://user@", false},
      {"http://:80/", false},
      {" https://example.com", false},
      {"https://exa mple.com", false},
      {"https://example.com/\nhttps://evil.example", false},
      {std::string("https://example.com/\0x", 22), false},
      {"https://example.com/caf\xc3\xa9", true},
      {"https://example.com/\xe2\x80\xaeexe.txt", false},  // shows as another link
      {"https://example.com/\xe2\x81\xa6a", false},
      {"https://example.com/\xc2\x85", false},
      {"https://example.com/\xff", false},
      {"https://example.com/\xc0\xaf", false},
      {"https://example.com/" + std::string(Application::kMaxUrlBytes - 20, 'a'), true},
      {"https://example.com/" + std::string(Application::kMaxUrlBytes - 19, 'a'), false},
      {"https://example.com/" + std::string(10u << 20, 'a'), false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // A new capture for each case keeps an earlier refusal from counting for this one.
    log::Capture capture;
    opened.clear();
    EXPECT_EQ(Application::openUrl(c.url), c.opens);
    // An accepted link must reach the opener once and unchanged; a refused one must not reach it
    // at all.
    EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{});
    EXPECT_EQ(capture.contains("Refused to open"), !c.opens);
    EXPECT_FALSE(capture.contains("\n")) << "a refused link must not break the log line";
    // The link of 10 MiB is the hard case here: its refusal has to be logged without the whole
    // text.
    for (const std::string& line : capture.lines()) EXPECT_LT(line.size(), 400u) << "a refused link is cut";
  }
}

TEST_F(ApplicationTest, HeadlessOpenerLogsTheLink) {
  // With no opener set, a valid link still counts as opened and is only logged.
  Application::setUrlOpener(nullptr);
  log::Capture capture;
  EXPECT_TRUE(Application::openUrl("https://example.com/game"));
  EXPECT_TRUE(capture.contains("Opening link https://example.com/game"));
}

TEST_F(ApplicationTest, DeviceEventsAndQuitReachTheCurrentRuntime) {
  // Nothing hands rt to Application: the static send calls have to find the runtime by themselves.
  Runtime rt;
  auto* probe = rt.createObject("Probe")->addComponent<FocusProbe>();
  Application::sendFocus(false);
  Application::sendPause(true);
  EXPECT_FALSE(Application::isFocused());
  EXPECT_TRUE(Application::isPaused());
  // Undoing pause and focus in the reverse order gives each callback both of its values.
  Application::sendPause(false);
  Application::sendFocus(true);
  Application::quit();
  EXPECT_EQ(probe->events, (std::vector<std::string>{"blur", "pause", "resume", "focus", "quit"}));
  EXPECT_TRUE(rt.quitRequested());
}
