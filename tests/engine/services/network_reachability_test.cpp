/*
 * Asks for reachability while a real local HTTP server answers, after it has stopped, and with no
 * probe address at all. A question returns the state known so far and may start a probe, whose
 * answer arrives only while the client is polled, so questions alternate with settle().
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <thread>

#include "engine/platform/http.h"
#include "engine/services/network_reachability.h"

using namespace engine;

namespace {
// Polls until the probe in flight has answered.
void settle(HttpClient& client) {
  // Gives up after 500 rounds of 10 ms, about 5 s, so a probe that never ends cannot hang the
  // test.
  for (int i = 0; i < 500 && client.activeCount() > 0; ++i) {
    client.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}
}  // namespace

TEST(LocalNetworkReachability, AnswersFromTheLastProbe) {
  httplib::Server server;
  server.Get("/probe", [](const httplib::Request&, httplib::Response& res) {
    res.status = 204;
    res.set_header("Connection", "close");  // no kept-alive connection holds up stop()
  });
  int port = server.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  std::thread serving([&] { server.listen_after_bind(); });
  {
    HttpClient client;
    LocalNetworkReachability reachability("http://127.0.0.1:" + std::to_string(port) + "/probe", 0, 5, &client);
    EXPECT_TRUE(reachability.isReachable()) << "connected until a probe says otherwise";
    settle(client);
    EXPECT_TRUE(reachability.isReachable());

    // stop() makes listen_after_bind() return; without it join() would wait forever.
    server.stop();
    serving.join();
    settle(client);  // the probe started by the last question finds nobody
    reachability.isReachable();
    settle(client);
    EXPECT_FALSE(reachability.isReachable());

    reachability.setForced(true);
    EXPECT_TRUE(reachability.isReachable()) << "a forced state wins";
  }
}

TEST(LocalNetworkReachability, WithoutAProbeUrlTheDeviceCountsAsConnected) {
  LocalNetworkReachability reachability;
  EXPECT_TRUE(reachability.isReachable());
  reachability.setForced(false);
  EXPECT_FALSE(reachability.isReachable());
}
