#pragma once
// The game's content service, for development and tests: the realtime database, the version
// message and the bundle files, served over HTTP from one data folder.
//
// The data folder:
//   database.json         the database document, an object of nodes ({"Main": {...}}); changes
//                         by PUT are written back to it (atomically)
//   display/<id>.txt      the reply to a version-message request with form field id=<id>
//   bundles/<file>        bundle files
//
// Endpoints:
//   GET  /db/<node>.json  the node's value (404 when the node is missing); with the header
//                         "Accept: text/event-stream" a stream of server-sent events: "event: put"
//                         with the node's value at once, then one after every change, and a
//                         comment line every second to keep the connection open
//   PUT  /db/<node>.json  the body (JSON) becomes the node's value; every stream hears it
//   POST /v91/display.php form "id" (digits): the text of display/<id>.txt ("1\tunknown id" when
//                         there is none)
//   GET  /bundles/<file>  the file with its Content-Length, sent at `throttle` bytes per second
//                         when that is set
//   GET  /_stats          JSON: the number of requests per path so far (itself not counted)
// Names in paths are plain ([A-Za-z0-9_.-], no leading dot), so nothing outside the folder is served.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

namespace httplib {
class Server;
}

namespace tools {

class ContentServer {
 public:
  struct Options {
    std::filesystem::path data;
    std::string host = "127.0.0.1";
    int port = 0;                  // 0: a free port
    std::size_t throttle = 0;      // bytes per second of bundle files; 0: as fast as it goes
  };

  explicit ContentServer(Options options);
  ~ContentServer();  // stops
  ContentServer(const ContentServer&) = delete;
  ContentServer& operator=(const ContentServer&) = delete;

  // Binds and serves on a thread of its own. False (with `error`) when the folder's database is
  // malformed or the port cannot be bound.
  bool start(std::string& error);
  // Serves on the calling thread until stop() (the executable).
  bool run(std::string& error);
  void stop();
  int port() const { return port_; }
  std::string url() const;

  // Requests per path so far.
  std::map<std::string, int> counts() const;
  int count(const std::string& path) const;
  // Sets a node as a PUT would.
  void setNode(const std::string& node, nlohmann::json value);

 private:
  bool prepare(std::string& error);
  void routes();
  void count(const std::string& path, bool counted);

  Options options_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  nlohmann::json database_ = nlohmann::json::object();
  std::uint64_t revision_ = 0;
  std::map<std::string, int> counts_;
  std::atomic<bool> stopping_{false};
};

}  // namespace tools
