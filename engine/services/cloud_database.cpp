// The realtime cloud database client: a first read, then a stream of server-sent events.
#include "engine/services/cloud_database.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "engine/platform/http.h"
#include "engine/platform/json.h"
#include "engine/platform/settings.h"
#include "engine/scene/runtime.h"

namespace engine {

namespace {

double realNow() {
  // The steady clock does not jump when the system time is set, so retry waits keep their length.
  // Its values mean something only compared with each other.
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool isNodeName(std::string_view name) {
  // The name goes into the link unescaped in open(), so characters such as "/", "?" or "." must
  // not get through.
  return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

std::string textOf(const nlohmann::json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  if (v.is_number_integer()) return std::to_string(v.get<long long>());
  if (v.is_number_unsigned()) return std::to_string(v.get<unsigned long long>());
  if (v.is_number_float()) {
    double d = v.get<double>();
    // Whole numbers lose their fraction, so 3.0 reads "3" and 2.5 stays "2.5". The bound keeps the
    // cast within the range of long long.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return fmt::format("{}", static_cast<long long>(d));
    return fmt::format("{}", d);  // the shortest text that reads back the same, with "."
  }
  // Nested objects and arrays are kept as compact JSON text; a snapshot is only one level deep.
  return v.dump();
}

// Caps the first read, the unsplit stream text and the JSON parser alike.
constexpr std::size_t kMaxEventBytes = 1u << 20;
constexpr double kMaxRetrySeconds = 60;

}  // namespace

std::optional<std::string> DatabaseSnapshot::child(const std::string& name) const {
  auto it = children.find(name);
  if (it == children.end()) return std::nullopt;
  return it->second;
}

DatabaseSubscription& DatabaseSubscription::operator=(DatabaseSubscription&& other) noexcept {
  if (this != &other) {
    // The subscription held so far ends first. Clearing the other's id afterwards leaves it
    // nothing to unsubscribe.
    reset();
    db_ = std::move(other.db_);
    id_ = other.id_;
    other.id_ = 0;
  }
  return *this;
}

void DatabaseSubscription::reset() {
  if (id_ == 0) return;
  // db_ watches the database's self_ handle. Once the database is gone the lock fails, so a
  // subscription may outlive it.
  if (auto db = db_.lock()) (*db)->unsubscribe(id_);
  id_ = 0;
}

// One watched node, shared by all subscribers to its name. It lives in nodes_ from the first
// subscribe() until its last subscriber leaves.
struct CloudDatabase::Node {
  std::string name;
  std::map<int, DatabaseCallback> subscribers;
  std::vector<int> waiting;  // subscribers still owed the known value
  std::optional<DatabaseSnapshot> value;
  HttpTicket read, stream;
  std::string buffer;  // stream text not yet split into events
  // Negative means no try is scheduled, 0 means due at the next poll, and anything else is a time
  // on the realNow() clock.
  double retryAt = -1;
  int failures = 0;  // in a row: each one doubles the wait before the next try
  bool streaming = false;
};

CloudDatabase::CloudDatabase(HttpClient& client) : client_(client), self_(std::make_shared<CloudDatabase*>(this)) {}

// The handle goes before any member is destroyed, so a subscription released while the nodes and
// their callbacks are torn down no longer calls back into this object.
CloudDatabase::~CloudDatabase() { self_.reset(); }

void CloudDatabase::setBaseUrl(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  // Compared after trimming, so setting the same address again leaves running streams alone.
  if (url == base_) return;
  base_ = std::move(url);
  for (auto& [name, node] : nodes_) {
    node->read.cancel();
    node->stream.cancel();
    node->streaming = false;
    // The old address's value is forgotten, or late subscribers would be given it. Subscribers
    // stay, and retryAt 0 reopens their node at the next poll.
    node->value.reset();
    node->retryAt = base_.empty() ? -1 : 0;
  }
}

void CloudDatabase::configureFromSettings(const Settings& settings) { setBaseUrl(settings.getString("remote.databaseUrl", "")); }

DatabaseSnapshot CloudDatabase::snapshotOf(std::string_view json) {
  DatabaseSnapshot s;
  JsonLimits limits;
  limits.maxBytes = kMaxEventBytes;
  limits.maxDepth = 16;
  JsonResult parsed = parseJson(json, limits);
  if (!parsed) {
    s.error = "the database's reply is not JSON (" + parsed.error + ")";
    return s;
  }
  if (!parsed.value->is_object()) {
    s.error = "the database's node is not an object";
    return s;
  }
  // Null children are left out, so child() answers nullopt for them just as for names that are
  // absent.
  for (const auto& [key, v] : parsed.value->items())
    if (!v.is_null()) s.children[key] = textOf(v);
  return s;
}

// The name is not checked here; a bad one is reported through the callback when open() refuses it.
DatabaseSubscription CloudDatabase::subscribe(const std::string& node, DatabaseCallback callback) {
  const int id = nextId_++;
  auto& slot = nodes_[node];
  if (!slot) {
    slot = std::make_unique<Node>();
    slot->name = node;
    slot->retryAt = 0;  // opened on the next poll, so no callback runs inside subscribe()
  }
  slot->subscribers.emplace(id, std::move(callback));
  // A node that already has a value sends no new one just for this subscriber, so poll() hands it
  // over later.
  if (slot->value) slot->waiting.push_back(id);
  return DatabaseSubscription(self_, id);
}

void CloudDatabase::unsubscribe(int id) {
  for (auto it = nodes_.begin(); it != nodes_.end(); ++it) {
    Node& n = *it->second;
    if (!n.subscribers.erase(id)) continue;
    std::erase(n.waiting, id);
    // The iterator is invalid after this erase, so the loop must end here. Ids are unique across
    // nodes, so nothing is left to find.
    if (n.subscribers.empty()) nodes_.erase(it);  // its tickets cancel the read and the stream
    return;
  }
}

std::size_t CloudDatabase::subscriberCount() const {
  std::size_t n = 0;
  for (const auto& [name, node] : nodes_) n += node->subscribers.size();
  return n;
}

void CloudDatabase::deliver(Node& node, const DatabaseSnapshot& snapshot) {
  // A callback may unsubscribe itself or others (even destroy the node): copy the ids first and
  // look each one up again.
  const std::string name = node.name;
  // Someone who subscribes during these callbacks is not in the copy and gets the value through
  // the waiting list instead.
  std::vector<int> ids;
  for (const auto& [id, cb] : node.subscribers) ids.push_back(id);
  // Everyone present gets this snapshot now. Clearing must come before the callbacks, or
  // subscribers they add would be lost from the list.
  node.waiting.clear();
  for (int id : ids) {
    auto it = nodes_.find(name);
    if (it == nodes_.end()) return;
    auto sub = it->second->subscribers.find(id);
    if (sub == it->second->subscribers.end()) continue;
    // A copy, because a callback that unsubscribes itself would otherwise destroy the function
    // while it runs.
    DatabaseCallback cb = sub->second;
    cb(snapshot);
  }
}

// Drops the stream, schedules the next try and tells the subscribers. The last good value is kept.
void CloudDatabase::failed(Node& node, const std::string& message) {
  node.stream.cancel();
  node.streaming = false;
  node.buffer.clear();
  // With retrySeconds at 2 the waits run 2, 4, 8, 16, 32 and then stay at 60. Capping the exponent
  // keeps the power small however long the failures go on.
  node.retryAt = realNow() + std::min(kMaxRetrySeconds, retrySeconds * std::pow(2.0, std::min(node.failures, 16)));
  ++node.failures;
  DatabaseSnapshot s;
  s.error = fmt::format("cloud database, node \"{}\": {}", node.name, message);
  // Delivery comes last, since a callback may destroy the node.
  deliver(node, s);
}

// Chunks may break anywhere, even inside a line, so text without its closing blank line waits in
// the buffer for the next chunk.
void CloudDatabase::received(Node& node, std::string_view chunk) {
  node.buffer.append(chunk);
  if (node.buffer.size() > kMaxEventBytes) return failed(node, "an event larger than the cap");
  // Events end with a blank line; lines are "field: value".
  const std::string name = node.name;
  while (true) {
    auto it = nodes_.find(name);
    // The previous round's callbacks may have dropped this node, or dropped it and subscribed anew
    // under the same name. The reference must not be touched before this check.
    if (it == nodes_.end() || it->second.get() != &node) return;
    std::size_t end = node.buffer.find("\n\n");
    if (end == std::string::npos) return;
    std::string event = node.buffer.substr(0, end);
    node.buffer.erase(0, end + 2);
    // Events without an "event" field are of type "message". The lines "event: put" and "data:
    // {"a":1}" give type "put" and a snapshot whose child "a" is "1".
    std::string type = "message", data;
    std::size_t pos = 0;
    while (pos <= event.size()) {
      std::size_t nl = event.find('\n', pos);
      std::string line = event.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      auto colon = line.find(':');
      // A comment line such as ": ping" has an empty field name and so matches neither branch
      // below.
      std::string field = line.substr(0, colon);
      std::string value = colon == std::string::npos ? "" : line.substr(colon + 1);
      // Only one space belongs to the separator; further ones are part of the value.
      if (!value.empty() && value.front() == ' ') value.erase(0, 1);
      if (field == "event") type = value;
      else if (field == "data") data += (data.empty() ? "" : "\n") + value;
      if (nl == std::string::npos) break;
      pos = nl + 1;
    }
    if (type != "put") continue;  // keep-alives and other events
    DatabaseSnapshot s = snapshotOf(data);
    if (!s.ok()) return failed(node, s.error);
    // Each put replaces the whole value. It is stored before delivery so that a subscriber added
    // by a callback finds it.
    node.value = s;
    deliver(node, s);
  }
}

void CloudDatabase::open(Node& node) {
  node.retryAt = -1;
  if (!isNodeName(node.name)) {
    failed(node, "not a node name");
    node.retryAt = -1;  // it never will be
    return;
  }
  const std::string link = fmt::format("{}/{}.json", base_, node.name);
  const std::string name = node.name;
  // Requests can finish after the node is gone, so their callbacks look it up by name instead of
  // keeping a pointer.
  auto find = [this, name]() -> Node* {
    auto it = nodes_.find(name);
    return it == nodes_.end() ? nullptr : it->second.get();
  };
  // The stream gives the value at once too, but a plain read first makes a server without
  // streams still answer (and gives a clear error when the node is missing).
  HttpRequest read = client_.defaults;
  read.url = link;
  read.maxBytes = kMaxEventBytes;
  node.read = client_.send(read, [this, find](const HttpResponse& r) {
    Node* n = find();
    if (!n) return;
    if (!r.ok()) return failed(*n, r.errorText);
    DatabaseSnapshot s = snapshotOf(r.body);
    if (!s.ok()) return failed(*n, s.error);
    n->value = s;
    // A good read ends the row of failures, so a stream that breaks later is retried after the
    // shortest wait.
    n->failures = 0;
    deliver(*n, s);
    // The callbacks just run may have removed the node, which makes the old pointer unusable.
    n = find();
    if (!n || n->streaming) return;
    HttpRequest stream = client_.defaults;
    stream.url = fmt::format("{}/{}.json", base_, n->name);
    stream.headers = {"Accept: text/event-stream"};
    stream.timeoutSeconds = 24 * 3600.0;  // a stream lasts; it is reopened when it ends
    stream.maxBytes = kMaxEventBytes;
    stream.onData = [this, find](std::string_view chunk) {
      if (Node* m = find()) received(*m, chunk);
    };
    // Set before sending, so that poll() does not open the node a second time while the stream
    // runs.
    n->streaming = true;
    n->stream = client_.send(stream, [this, find](const HttpResponse& end) {
      Node* m = find();
      if (!m) return;
      m->streaming = false;
      // Even an orderly end counts as a failure: subscribers hear of it, and after the wait open()
      // starts over with a fresh read, which picks up changes missed in between.
      failed(*m, end.ok() ? std::string("the stream of changes ended") : end.errorText);
    });
  });
}

void CloudDatabase::poll() {
  if (base_.empty()) return;
  const double now = realNow();
  std::vector<std::string> names;
  // Names are copied because callbacks may add or remove nodes, which would upset a loop over the
  // map itself.
  for (const auto& [name, node] : nodes_) names.push_back(name);
  for (const std::string& name : names) {
    auto it = nodes_.find(name);
    if (it == nodes_.end()) continue;
    Node& n = *it->second;
    // Opens only when a try is due and neither a read nor a stream is under way.
    if (n.retryAt >= 0 && now >= n.retryAt && !n.read.active() && !n.streaming) {
      open(n);
      continue;
    }
    if (!n.waiting.empty() && n.value) {
      // Late subscribers get the value already known.
      std::vector<int> ids = std::move(n.waiting);
      n.waiting.clear();
      // The snapshot is copied too, as the node holding it may vanish during the callbacks.
      DatabaseSnapshot s = *n.value;
      for (int id : ids) {
        auto again = nodes_.find(name);
        if (again == nodes_.end()) break;
        auto sub = again->second->subscribers.find(id);
        if (sub == again->second->subscribers.end()) continue;
        DatabaseCallback cb = sub->second;
        cb(s);
      }
    }
  }
}

CloudDatabase& cloudDatabase() {
  static CloudDatabase instance(http());
  return instance;
}

void attachDatabase(Runtime& runtime, CloudDatabase& db) {
  // The hook keeps a reference, so the database must outlive the runtime's use of it.
  runtime.addPhaseHook(Phase::Input, [&db] { db.poll(); });
}

}  // namespace engine
