/*
 * Checks that each analytics event becomes one compact JSON line, which is appended to a file,
 * posted to an HTTP endpoint, or both. The expected text comes from literals or from a second
 * rendering through the JSON library. File tests work in temporary folders and read the results
 * back, while log captures count the warnings. The endpoint tests run a real server on its own
 * thread and must keep polling the client, then let client and logger go before the server is
 * stopped and its thread joined.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/platform/files.h"
#include "engine/platform/http.h"
#include "engine/scene/log.h"
#include "engine/services/analytics.h"
#include "tests/engine/platform/test_support.h"

using namespace engine;

TEST(LocalAnalytics, AppendsOneJsonLinePerEventWithItsParametersInOrder) {
  platform_test::TempDir folder;
  // The test does not create the data folder itself; the logger has to cope with a path whose
  // folder may be missing.
  LocalAnalytics analytics(folder / "data" / "analytics.jsonl");
  analytics.customEvent("Scene loaded", {{"Scene name", std::string("Menu")}});
  analytics.customEvent("Kinds", {{"b", true}, {"a", 2}, {"f", 1.5f}, {"bad text", std::string("\xff")}});
  // The logger is still alive here, so an event must have reached the file by the time
  // customEvent() returns, not when the logger is destroyed.
  std::ifstream in(folder / "data" / "analytics.jsonl");
  std::string first, second, rest;
  std::getline(in, first);
  std::getline(in, second);
  // A third read has to fail, which proves there are exactly two lines.
  EXPECT_FALSE(std::getline(in, rest));
  EXPECT_EQ(first, R"({"event":"Scene loaded","parameters":{"Scene name":"Menu"}})");
  EXPECT_EQ(second, "{\"event\":\"Kinds\",\"parameters\":{\"b\":true,\"a\":2,\"f\":1.5,\"bad text\":\"\xEF\xBF\xBD\"}}")
      << "order kept; invalid text replaced, the event kept";
  EXPECT_EQ(analytics.eventCount(), 2u);
}

// Each event's line, byte for byte as the JSON library writes the event built as a JSON tree:
// names and texts with every kind of escape, numbers at their edges, text that is not plain
// ASCII, a name given twice.
TEST(LocalAnalytics, EveryLineIsTheOneTheJsonLibraryWrites) {
  // Builds the reference line the slow way, as a JSON tree. The ordered type matters: the default
  // one sorts keys, while event lines keep the order in which parameters were given.
  auto throughTree = [](std::string_view name, const AnalyticsParameters& parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& p : parameters)
      std::visit(
          [&](const auto& v) {
            // A float widened straight to double would print its rounding error, 0.1f as
            // 0.10000000149011612. Going through the shortest text that reads back as the same
            // float gives 0.1 instead.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) {
              char buffer[32];
              *std::to_chars(buffer, buffer + sizeof buffer, v).ptr = '\0';
              params[p.name] = std::strtod(buffer, nullptr);
            } else {
              // Assigning to a name already present replaces its value but keeps its place, so the
              // "Twice" event becomes {"a":"again","b":2}.
              params[p.name] = v;
            }
          },
          p.value);
    nlohmann::ordered_json line;
    line["event"] = std::string(name);
    line["parameters"] = std::move(params);
    // An indent of -1 means one compact line. The false leaves UTF-8 text unescaped, and the
    // replace handler writes U+FFFD for invalid bytes where the default handler would throw.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  };
  const float inf = std::numeric_limits<float>::infinity();
  const std::pair<std::string, AnalyticsParameters> events[] = {
      {"Scene loaded", {}},
      {"", {{"", std::string()}}},
      {"Bag collected", {{"Collected bags", 3}, {"Local time", std::string("31/12/2026 01:55:09")}, {"Time since the level load", 5.233333f}, {"Version", std::string("5.6.0")}}},
      {"Say \"hi\"\\ \b\f\n\r\t\x01\x1f\x7f/", {{"tab\there", std::string("a\x00b", 3)}, {"quote\"", true}}},
      {"Ints", {{"zero", 0}, {"min", std::numeric_limits<int>::min()}, {"max", std::numeric_limits<int>::max()}, {"no", false}}},
      {"Floats", {{"a", 0.0f}, {"b", -0.0f}, {"c", 0.1f}, {"d", 1e-7f}, {"e", 123456789.0f}, {"f", 1e20f}, {"g", 3.4028235e38f},
                  {"h", 1.17549435e-38f}, {"i", 1e-45f}, {"j", -2.5f}, {"k", 16777217.0f}, {"l", 1e15f}, {"m", 1e16f}}},
      {"Not numbers", {{"nan", std::numeric_limits<float>::quiet_NaN()}, {"inf", inf}, {"-inf", -inf}}},
      {"Caf\xc3\xa9", {{"x", 1}}},
      {"Text", {{"word", std::string("\xe2\x82\xac and \xff")}}},
      {"Name", {{"na\xc3\xafve", 2}}},
      {"Twice", {{"a", 1}, {"b", 2}, {"a", std::string("again")}}},
  };
  for (const auto& [name, parameters] : events) {
    SCOPED_TRACE(name);
    EXPECT_EQ(LocalAnalytics::eventLine(name, parameters), throughTree(name, parameters));
  }
}

TEST(LocalAnalytics, AFileThatCannotBeWrittenIsReportedOnce) {
  platform_test::TempDir folder;
  // A plain file in the folder's place makes the path impossible to open for any user, which
  // removing permissions would not do for root.
  std::ofstream(folder / "blocker") << "a file where a folder should be";
  LocalAnalytics analytics(folder / "blocker" / "analytics.jsonl");
  log::Capture capture;
  analytics.customEvent("A", {});
  analytics.customEvent("B", {});
  EXPECT_EQ(capture.count("Analytics events cannot be written"), 1);
  // Events are counted even when they could not be written.
  EXPECT_EQ(analytics.eventCount(), 2u);
}

TEST(LocalAnalytics, ALinkPlantedAtTheEventFileIsMovedAsideAndItsTargetNeverWritten) {
  platform_test::TempDir folder, outside;
  std::ofstream(outside / "target") << "kept\n";
  std::filesystem::create_symlink(outside / "target", folder / "analytics.jsonl");
  log::Capture capture;
  {
    // The inner scope destroys the logger before the files are inspected.
    LocalAnalytics analytics(folder / "analytics.jsonl");
    analytics.customEvent("A", {});
    analytics.customEvent("B", {});
  }
  EXPECT_EQ(readFile(outside / "target").bytes, "kept\n");
  EXPECT_FALSE(std::filesystem::is_symlink(folder / "analytics.jsonl"));
  EXPECT_EQ(readFile(folder / "analytics.jsonl").bytes,
            "{\"event\":\"A\",\"parameters\":{}}\n{\"event\":\"B\",\"parameters\":{}}\n");
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "analytics.jsonl.bad")) << "the link is kept aside";
  EXPECT_EQ(capture.count("was a symbolic link"), 1);
}

TEST(LocalAnalytics, PostsEachEventToTheEndpoint) {
  httplib::Server server;
  std::mutex mutex;
  std::vector<std::pair<std::string, std::string>> received;  // content type, body
  server.Post("/events", [&](const httplib::Request& req, httplib::Response& res) {
    // The handler runs on the server's side, in another thread than the test, so the list is
    // shared and needs the lock.
    std::lock_guard lock(mutex);
    received.emplace_back(req.get_header_value("Content-Type"), req.body);
    res.status = 204;
  });
  // Binding before the thread starts makes the port known here, and letting the system choose it
  // avoids clashes between test runs.
  int port = server.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  std::thread serving([&] { server.listen_after_bind(); });

  {
    // The client goes before the server stops, so no kept-alive connection holds the server up.
    HttpClient client;
    // An empty path means no file: this event goes only to the endpoint.
    LocalAnalytics analytics({}, "http://127.0.0.1:" + std::to_string(port) + "/events", &client);
    analytics.customEvent("Bag collected", {{"Collected bags", 3}});
    // Requests finish only while poll() is called. The bound of 500 rounds of 10 ms gives up after
    // about 5 seconds instead of hanging.
    for (int i = 0; i < 500 && client.activeCount() > 0; ++i) {
      client.poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  server.stop();
  // A std::thread destroyed while still joinable ends the process, so the join has to come after
  // stop() has made the listener return.
  serving.join();

  std::lock_guard lock(mutex);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].first, "application/json");
  EXPECT_EQ(received[0].second, R"({"event":"Bag collected","parameters":{"Collected bags":3}})");
}

TEST(LocalAnalytics, AFailingEndpointIsLoggedOnceAndTheFileStillGetsEveryEvent) {
  httplib::Server server;
  server.Post("/events", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
  int port = server.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  std::thread serving([&] { server.listen_after_bind(); });

  platform_test::TempDir folder;
  // In place before the first event, since it is what counts the warnings.
  log::Capture capture;
  {
    HttpClient client;
    LocalAnalytics analytics(folder / "analytics.jsonl", "http://127.0.0.1:" + std::to_string(port) + "/events", &client);
    analytics.customEvent("A", {});
    analytics.customEvent("B", {});
    for (int i = 0; i < 500 && client.activeCount() > 0; ++i) {
      client.poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Shows the loop ended because both posts were answered, not because it ran out of rounds;
    // otherwise a single warning could just mean a single answer.
    EXPECT_EQ(client.activeCount(), 0u);
  }
  server.stop();
  serving.join();

  EXPECT_EQ(capture.count("Analytics events could not be sent"), 1);
  std::ifstream in(folder / "analytics.jsonl");
  int lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  EXPECT_EQ(lines, 2);
}
