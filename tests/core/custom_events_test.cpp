/*
 * Sends game events through the real file-writing analytics service and reads the file back to
 * check names, parameters, their order and their value types. The bag counters, the bus, the
 * application version and the installed service are shared by the whole process, so the fixture
 * sets what it needs and puts it back afterwards. Scene names matter too, since they decide
 * whether bag counts are added.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/custom_events.h"
#include "core/game_state.h"
#include "core/message_bus.h"
#include "engine/render/application.h"
#include "engine/scene/scene.h"
#include "engine/services/analytics.h"
#include "tests/engine/platform/test_support.h"

using namespace game;
using nlohmann::ordered_json;

namespace {

// Events go to a real LocalAnalytics file; the clock is fixed at 25 Dec 2026 21:05:09 local time.
class CustomEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    analytics_ = std::make_shared<engine::LocalAnalytics>(folder_ / "analytics.jsonl");
    engine::Analytics::install(analytics_);
    engine::Application::setVersion("5.6.0");
    using namespace std::chrono;
    // Given as UTC; the offset of 60 minutes turns 20:05:09 into the 21:05:09 that the tests
    // expect. A fixed clock keeps the text the same on any machine.
    auto utc = sys_days{year{2026} / December / 25} + hours{20} + minutes{5} + seconds{9};
    rt_.clock().setFixed(time_point_cast<system_clock::duration>(utc), 60);  // local = UTC + 1 h
    // Two different values, so a mix-up of the counters would show.
    GameState::collectedBags = 4;
    GameState::collectedVarnels = 2;
  }
  void TearDown() override {
    engine::Analytics::install(nullptr);
    engine::Application::resetDefaults();
    GameState::ResetToProcessStart();
    MessageBus::ClearAll();
  }
  // Parses one JSON object per line, in the order sent. The ordered type keeps the parameters as
  // they were written, which the order checks rely on.
  std::vector<ordered_json> events() const {
    std::vector<ordered_json> out;
    std::ifstream in(folder_ / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) out.push_back(ordered_json::parse(line));
    return out;
  }
  static std::vector<std::string> names(const ordered_json& event) {
    std::vector<std::string> out;
    for (auto& [k, v] : event["parameters"].items()) out.push_back(k);
    return out;
  }

  // Declared first and so destroyed last, after the service that writes into it.
  platform_test::TempDir folder_;
  std::shared_ptr<engine::LocalAnalytics> analytics_;
  engine::Runtime rt_;
};

}  // namespace

// Three events in two scenes: two in the Mansion, with and without a pair from the caller, and one
// in a scene that has no bag counts.
TEST_F(CustomEventsTest, StandardParametersFollowTheCallersPairs) {
  rt_.setActiveScene("Mansion");
  rt_.stepFrames(30);  // half a second of game time since the scene loaded
  CustomEvents::SendEvent("Bag collected");
  CustomEvents::SendEvent("Difficulty changed", "Name", "Hard");
  rt_.setActiveScene("FOREST");
  CustomEvents::SendEvent("Bag collected");

  auto e = events();
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0]["event"], "Bag collected");
  EXPECT_EQ(names(e[0]), (std::vector<std::string>{"Collected bags", "Collected varnels", "Local time",
                                                   "Time since the level load", "Version"}));
  EXPECT_EQ(e[0]["parameters"]["Collected bags"], 4);
  EXPECT_EQ(e[0]["parameters"]["Collected varnels"], 2);
  EXPECT_EQ(e[0]["parameters"]["Local time"], "25/12/2026 21:05:09");
  EXPECT_NEAR(e[0]["parameters"]["Time since the level load"].get<double>(), 0.5, 1e-3);
  EXPECT_EQ(e[0]["parameters"]["Version"], "5.6.0");
  EXPECT_EQ(names(e[1]).front(), "Name") << "the caller's pairs come first";
  EXPECT_EQ(e[1]["parameters"]["Name"], "Hard");
  EXPECT_EQ(names(e[2]), (std::vector<std::string>{"Local time", "Time since the level load", "Version"}))
      << "outside the Mansion and the Hospital there are no bag counts";
  // The shared parameter store must be empty after sending, or pairs would leak into the next
  // event.
  EXPECT_TRUE(CustomEvents::parameters.empty());
}

// "a" has no value to go with it. The event still carries three parameters, the number that a
// scene without bag counts adds by itself, so the lone key is left out.
TEST_F(CustomEventsTest, AnOddArgumentCountIsLoggedAndTheEventStillGoesOut) {
  rt_.setActiveScene("Menu");
  engine::log::Capture capture;
  CustomEvents::SendEvent("X", "a");
  EXPECT_TRUE(capture.contains("Dict requires an even number of args"));
  auto e = events();
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0]["event"], "X");
  EXPECT_EQ(names(e[0]).size(), 3u);
}

TEST_F(CustomEventsTest, ValuesKeepTheirKinds) {
  rt_.setActiveScene("Menu");
  CustomEvents::SendEvent("Kinds", "int", 3, "float", 0.1f, "bool", true, "text", std::string("t"));
  auto p = events().at(0)["parameters"];
  EXPECT_TRUE(p["int"].is_number_integer());
  // A float simply widened to double would print as 0.10000000149011612, so the value has to be
  // converted by its shortest decimal form.
  EXPECT_EQ(p["float"].dump(), "0.1");
  EXPECT_EQ(p["bool"], true);
  EXPECT_EQ(p["text"], "t");
}

TEST_F(CustomEventsTest, SceneLoadedCarriesOnlyTheSceneName) {
  rt_.setActiveScene("Hospital");
  rt_.createObject("Level loaded")->addComponent<LevelLoadedCustomEvent>();
  rt_.step();
  auto e = events();
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0]["event"], "Scene loaded");
  // Compares the whole object, so any standard parameter added to this event would fail the test.
  EXPECT_EQ(e[0]["parameters"], ordered_json({{"Scene name", "Hospital"}}));
}

TEST_F(CustomEventsTest, ChasesAreCountedPerLevel) {
  rt_.setActiveScene("FOREST");
  engine::Object* level = rt_.createObject("Events");
  level->addComponent<EventsManager>();
  rt_.step();
  // The false in the middle ends a chase and sends no event, so four messages give the numbers 1,
  // 2 and 3.
  for (bool chase : {true, false, true, true}) MessageBus::Post(Messages::CHASE, chase);
  rt_.destroy(level);
  rt_.step();
  // Has to come before the new manager is made, since clearing later would remove that one's
  // listener as well.
  MessageBus::ClearAll();  // the level's bus cleaner
  rt_.createObject("Events")->addComponent<EventsManager>();
  rt_.step();
  // The new manager starts counting at 1 again, which shows the count belongs to the level and not
  // to the process.
  MessageBus::Post(Messages::CHASE, true);

  std::vector<int> counts;
  for (auto& e : events()) {
    EXPECT_EQ(e["event"], "Ghost is chasing");
    counts.push_back(e["parameters"]["Which chase is it?"].get<int>());
  }
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 1}));
}
