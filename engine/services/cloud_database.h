#pragma once
// The realtime cloud database: subscribers to a node get its value once, then every change.
//
// The database is a JSON document on a web server (tools/content-server is ours): a node is read
// with GET <base>/<node>.json, and GET of the same link with "Accept: text/event-stream" opens a
// stream of server-sent events, each "event: put" carrying the node's whole new value as its data.
// A node is one name of [A-Za-z0-9_-]; its value is an object whose children subscribers read as
// text: strings as they are, numbers in decimal ("50", "2.5"), booleans "true"/"false", objects
// and arrays as JSON; a null child is absent.
//
// Delivery: every callback runs on the main thread, inside HttpClient::poll() (or poll() below),
// never inside subscribe(). A subscriber gets the node's value when its first read arrives (or the
// value already known, on the next poll), then every change. A failed read, a reply that is not a
// JSON object, a broken or ended stream: every subscriber of the node gets an error with a
// message; the stream is opened again `retrySeconds` of real time later, twice as long after each
// failure in a row (at most 60 s), so a server that is down is not asked every few seconds.
// Unsubscribing: destroying (or reset()ting) the Subscription drops the callback at once; a
// callback never runs after that. When a node has no subscribers left its stream is closed.
// With no base link set ("remote.databaseUrl" empty) nothing is read and nothing is delivered.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class HttpClient;
class Runtime;
class Settings;

struct DatabaseSnapshot {
  std::string error;                          // set on failure; then `children` is empty
  std::map<std::string, std::string> children;  // name -> text
  bool ok() const { return error.empty(); }
  // The child's text, or nothing when absent.
  std::optional<std::string> child(const std::string& name) const;
};
using DatabaseCallback = std::function<void(const DatabaseSnapshot&)>;

class CloudDatabase;

// Keeps a subscription; destroying it unsubscribes.
class DatabaseSubscription {
 public:
  DatabaseSubscription() = default;
  ~DatabaseSubscription() { reset(); }
  DatabaseSubscription(DatabaseSubscription&& other) noexcept : db_(other.db_), id_(other.id_) { other.id_ = 0; }
  DatabaseSubscription& operator=(DatabaseSubscription&& other) noexcept;
  void reset();
  bool active() const { return id_ != 0; }

 private:
  friend class CloudDatabase;
  DatabaseSubscription(std::weak_ptr<CloudDatabase*> db, int id) : db_(std::move(db)), id_(id) {}
  std::weak_ptr<CloudDatabase*> db_;
  int id_ = 0;
};

class CloudDatabase {
 public:
  explicit CloudDatabase(HttpClient& client);
  ~CloudDatabase();
  CloudDatabase(const CloudDatabase&) = delete;
  CloudDatabase& operator=(const CloudDatabase&) = delete;

  // The base link ("http://127.0.0.1:8080/db"); "" turns the database off. Open streams close.
  void setBaseUrl(std::string url);
  const std::string& baseUrl() const { return base_; }
  // Reads "remote.databaseUrl".
  void configureFromSettings(const Settings& settings);
  double retrySeconds = 5;

  [[nodiscard]] DatabaseSubscription subscribe(const std::string& node, DatabaseCallback callback);
  // Reopens streams whose retry time has come and hands out values known but not yet delivered.
  // The runtime calls it once per frame (attachDatabase).
  void poll();
  // Subscribers of every node (tests).
  std::size_t subscriberCount() const;

  // Turns a node value into a snapshot (see above); an error snapshot when it is not an object.
  static DatabaseSnapshot snapshotOf(std::string_view json);

 private:
  friend class DatabaseSubscription;
  struct Node;
  void unsubscribe(int id);
  void open(Node& node);
  void deliver(Node& node, const DatabaseSnapshot& snapshot);
  void failed(Node& node, const std::string& message);
  void received(Node& node, std::string_view chunk);

  HttpClient& client_;
  std::string base_;
  std::map<std::string, std::unique_ptr<Node>> nodes_;
  int nextId_ = 1;
  std::shared_ptr<CloudDatabase*> self_;
};

// The process-wide database, for game code (on the process-wide HTTP client).
CloudDatabase& cloudDatabase();
// Polls `db` in the runtime's input phase, once per frame. `db` must outlive the runtime.
void attachDatabase(Runtime& runtime, CloudDatabase& db = cloudDatabase());

}  // namespace engine
