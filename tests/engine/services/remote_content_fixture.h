/*
 * Gives tests of downloaded content a place to serve bundles from and the means to wait for them.
 * The constructor makes folders and keys but no server, so startServer must come before url, which
 * reads through the server pointer. A bundle goes from bundleBytes, which signs it, through serve
 * into the folder given to the server, and pollUntil then drives the client's transfers.
 */
#pragma once
// A content server (tools/content-server) on a free 127.0.0.1 port in a fresh data folder, a key
// pair for bundles, and an HTTP client polled until a condition holds.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/platform/content_bundle.h"
#include "engine/platform/files.h"
#include "engine/platform/http.h"
#include "tools/content-server/content_server.h"

namespace engine::test {

class RemoteContentTest : public ::testing::Test {
 protected:
  RemoteContentTest() {
    // mkdtemp overwrites the X's in place, so the pattern has to be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "horror-remote-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) folder = made;
    std::filesystem::create_directories(folder / "server" / "bundles");
    std::filesystem::create_directories(folder / "server" / "display");
    std::filesystem::create_directories(folder / "data");
    keys = makeBundleKeys();
  }
  ~RemoteContentTest() override {
    // Members outlive the destructor's body, so without this reset the server would still exist
    // while its folder is deleted.
    server.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  void startServer(std::size_t throttle = 0) {
    tools::ContentServer::Options o;
    o.data = folder / "server";
    o.throttle = throttle;
    server = std::make_unique<tools::ContentServer>(o);
    std::string error;
    ASSERT_TRUE(server->start(error)) << error;
  }
  std::string url(const std::string& path) const { return server->url() + path; }

  // A bundle signed with the test's key.
  std::string bundleBytes(const BundleSource& source) {
    std::string error;
    auto bytes = writeBundle(source, keys.secretKey, &error);
    // ASSERT_TRUE works only in functions returning void, so a failure here is recorded and the
    // caller gets an empty string.
    EXPECT_TRUE(bytes) << error;
    return bytes.value_or("");
  }
  void serve(const std::string& file, const std::string& bytes) {
    ASSERT_TRUE(writeFileAtomic(folder / "server" / "bundles" / file, bytes));
  }
  static BundleSource twoScenes(const std::string& name = "Pair") {
    BundleSource s;
    s.name = name;
    s.scenes = {{"scenes/First.json", R"({"objects": [{"name": "A"}]})"}, {"scenes/Second.json", R"({"objects": [{"name": "B"}]})"}};
    s.assets = {{"cars", "objects/cars.json", R"({"objects": [{"name": "Car"}]})"}};
    // Matches the first field of the asset entry above, not its path.
    s.main = "cars";
    return s;
  }

  // Polls `client` (and `extra`) until `done` or 5 s of real time.
  bool pollUntil(HttpClient& client, const std::function<bool()>& done, const std::function<void()>& extra = {}) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
      client.poll();
      if (extra) extra();
      // Checked after polling, so even a condition that already holds gets one poll first.
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }

  std::filesystem::path folder;
  BundleKeys keys;
  std::unique_ptr<tools::ContentServer> server;
};

}  // namespace engine::test
