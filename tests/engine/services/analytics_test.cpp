#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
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
  LocalAnalytics analytics(folder / "data" / "analytics.jsonl");
  analytics.customEvent("Scene loaded", {{"Scene name", std::string("Menu")}});
  analytics.customEvent("Kinds", {{"b", true}, {"a", 2}, {"f", 1.5f}, {"bad text", std::string("\xff")}});
  std::ifstream in(folder / "data" / "analytics.jsonl");
  std::string first, second, rest;
  std::getline(in, first);
  std::getline(in, second);
  EXPECT_FALSE(std::getline(in, rest));
  EXPECT_EQ(first, R"({"event":"Scene loaded","parameters":{"Scene name":"Menu"}})");
  EXPECT_EQ(second, "{\"event\":\"Kinds\",\"parameters\":{\"b\":true,\"a\":2,\"f\":1.5,\"bad text\":\"\xEF\xBF\xBD\"}}")
      << "order kept; invalid text replaced, the event kept";
  EXPECT_EQ(analytics.eventCount(), 2u);
}

TEST(LocalAnalytics, AFileThatCannotBeWrittenIsReportedOnce) {
  platform_test::TempDir folder;
  std::ofstream(folder / "blocker") << "a file where a folder should be";
  LocalAnalytics analytics(folder / "blocker" / "analytics.jsonl");
  log::Capture capture;
  analytics.customEvent("A", {});
  analytics.customEvent("B", {});
  EXPECT_EQ(capture.count("Analytics events cannot be written"), 1);
  EXPECT_EQ(analytics.eventCount(), 2u);
}

TEST(LocalAnalytics, ALinkPlantedAtTheEventFileIsMovedAsideAndItsTargetNeverWritten) {
  platform_test::TempDir folder, outside;
  std::ofstream(outside / "target") << "kept\n";
  std::filesystem::create_symlink(outside / "target", folder / "analytics.jsonl");
  log::Capture capture;
  {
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
    std::lock_guard lock(mutex);
    received.emplace_back(req.get_header_value("Content-Type"), req.body);
    res.status = 204;
  });
  int port = server.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  std::thread serving([&] { server.listen_after_bind(); });

  {
    // The client goes before the server stops, so no kept-alive connection holds the server up.
    HttpClient client;
    LocalAnalytics analytics({}, "http://127.0.0.1:" + std::to_string(port) + "/events", &client);
    analytics.customEvent("Bag collected", {{"Collected bags", 3}});
    for (int i = 0; i < 500 && client.activeCount() > 0; ++i) {
      client.poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  server.stop();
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
