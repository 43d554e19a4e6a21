// The content service: database document, version message, bundle files.
#include "tools/content-server/content_server.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "engine/platform/files.h"
#include "engine/platform/json.h"

namespace tools {

namespace {

// Lets a request name exactly one entry of the bundle folder. "level_1.bundle" passes; an empty
// name, "..", ".hidden", "a/b" and anything over 128 characters fail.
bool plainName(const std::string& name) {
  return !name.empty() && name.size() <= 128 && name.front() != '.' && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
  });
}

// One server-sent event. dump() without an indent gives a single line, with newlines inside
// strings escaped, so the value cannot end the data field early; the blank line closes the event.
std::string event(const nlohmann::json& value) { return "event: put\ndata: " + value.dump() + "\n\n"; }

}  // namespace

ContentServer::ContentServer(Options options) : options_(std::move(options)) {}

ContentServer::~ContentServer() { stop(); }

std::string ContentServer::url() const { return "http://" + options_.host + ":" + std::to_string(port_); }

// The shared first half of start() and run(). It touches database_ without the lock because no
// request is served until listen_after_bind().
bool ContentServer::prepare(std::string& error) {
  // A missing file is no error: database_ keeps its empty object, and the first setNode() writes
  // the file.
  engine::ReadResult db = engine::readFile(options_.data / "database.json");
  if (db.ok()) {
    engine::JsonResult parsed = engine::parseJson(db.bytes);
    // Nodes are looked up by string key, which nlohmann::json allows only on an object, so an
    // array or a number is refused here.
    if (!parsed || !parsed.value->is_object()) {
      error = "database.json is not a JSON object" + (parsed ? std::string() : " (" + parsed.error + ")");
      return false;
    }
    database_ = *parsed.value;
  } else if (db.status != engine::ReadStatus::Missing) {
    error = "database.json: " + db.error;
    return false;
  }
  server_ = std::make_unique<httplib::Server>();
  // One request per connection: a stop never waits for idle kept-alive connections to time out.
  server_->set_keep_alive_max_count(1);
  routes();
  // Binding apart from listening makes the chosen port known before serving starts, so port() and
  // url() are right once start() returns. Both ways of binding report failure as -1.
  port_ = options_.port == 0 ? server_->bind_to_any_port(options_.host) : (server_->bind_to_port(options_.host, options_.port) ? options_.port : -1);
  if (port_ <= 0) {
    error = "cannot listen on " + options_.host + ":" + std::to_string(options_.port);
    return false;
  }
  return true;
}

bool ContentServer::start(std::string& error) {
  if (!prepare(error)) return false;
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

bool ContentServer::run(std::string& error) {
  if (!prepare(error)) return false;
  return server_->listen_after_bind();
}

// The order matters: the flag and the wake-up let waiting event streams finish, then the server
// stops listening, and only then can the join end. A second call, as from the destructor, finds no
// thread to join.
void ContentServer::stop() {
  stopping_ = true;
  changed_.notify_all();
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
}

void ContentServer::count(const std::string& path, bool counted) {
  if (!counted) return;
  std::lock_guard lock(mutex_);
  ++counts_[path];
}

std::map<std::string, int> ContentServer::counts() const {
  std::lock_guard lock(mutex_);
  return counts_;
}

int ContentServer::count(const std::string& path) const {
  std::lock_guard lock(mutex_);
  // find() rather than [], so asking about a path never requested adds no entry to counts().
  auto it = counts_.find(path);
  return it == counts_.end() ? 0 : it->second;
}

void ContentServer::setNode(const std::string& node, nlohmann::json value) {
  std::string text;
  {
    std::lock_guard lock(mutex_);
    database_[node] = std::move(value);
    ++revision_;
    // The text is taken under the lock but written after it is released, so requests do not wait
    // for the disk.
    text = database_.dump(2);
  }
  changed_.notify_all();
  std::string error;
  // A failed write is only reported: the new value stays in memory and is still served.
  if (!engine::writeFileAtomic(options_.data / "database.json", text, &error))
    fprintf(stderr, "content-server: cannot write database.json: %s\n", error.c_str());
}

void ContentServer::routes() {
  httplib::Server& s = *server_;
  // Counted as the request arrives, so a client that has its reply sees it counted.
  s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
    count(req.path, req.path != "/_stats");
    // Unhandled passes the request on to the routes below; paths that match none of them have been
    // counted too.
    return httplib::Server::HandlerResponse::Unhandled;
  });

  s.Get("/_stats", [this](const httplib::Request&, httplib::Response& res) {
    res.set_content(nlohmann::json(counts()).dump(), "application/json");
  });

  s.Get(R"(/db/([A-Za-z0-9_-]+)\.json)", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string node = req.matches[1];
    if (req.get_header_value("Accept").find("text/event-stream") == std::string::npos) {
      std::lock_guard lock(mutex_);
      // Checked first because [] on a missing key would insert a null node into the database.
      if (!database_.contains(node)) {
        res.status = 404;
        res.set_content("{\"error\": \"no such node\"}", "application/json");
        return;
      }
      res.set_content(database_[node].dump(), "application/json");
      return;
    }
    res.set_header("Cache-Control", "no-cache");
    // What this connection has sent so far. It is shared because the provider is called again and
    // again after this handler has returned. The start value differs from revision_, so the first
    // call skips the wait and sends the node at once.
    auto seen = std::make_shared<std::uint64_t>(~0ull);
    res.set_chunked_content_provider("text/event-stream", [this, node, seen](size_t, httplib::DataSink& sink) {
      std::unique_lock lock(mutex_);
      // revision_ covers the whole database: a PUT to one node makes streams of other nodes send
      // their value again. Several changes between two calls give one event with the latest value.
      if (*seen != ~0ull) changed_.wait_for(lock, std::chrono::seconds(1), [&] { return stopping_ || revision_ != *seen; });
      if (stopping_) return false;
      if (revision_ == *seen) {
        // Released before writing, so a slow client does not hold up other requests.
        lock.unlock();
        static const char keepAlive[] = ": keep-alive\n\n";
        return sink.write(keepAlive, sizeof keepAlive - 1);
      }
      *seen = revision_;
      // A node that does not exist is sent as null, and the stream stays open to report it once it
      // is set.
      std::string text = event(database_.contains(node) ? database_[node] : nlohmann::json());
      lock.unlock();
      return sink.write(text.data(), text.size());
    });
  });

  s.Put(R"(/db/([A-Za-z0-9_-]+)\.json)", [this](const httplib::Request& req, httplib::Response& res) {
    engine::JsonResult parsed = engine::parseJson(req.body);
    if (!parsed) {
      res.status = 400;
      res.set_content("{\"error\": \"not JSON\"}", "application/json");
      return;
    }
    // Passes a copy, since the reply below still needs the parsed value.
    setNode(req.matches[1], *parsed.value);
    res.set_content(parsed.value->dump(), "application/json");
  });

  s.Post("/v91/display.php", [this](const httplib::Request& req, httplib::Response& res) {
    std::string id = req.get_param_value("id");
    if (id.empty()) {  // the form in the body
      httplib::Params form;
      httplib::detail::parse_query_text(req.body, form);
      auto it = form.find("id");
      if (it != form.end()) id = it->second;
    }
    std::string reply = "1\tunknown id";
    // One to nine digits, so the id can add no separator or dot to the path. Any other id keeps
    // the default reply, with the normal status.
    if (!id.empty() && id.size() < 10 && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      engine::ReadResult r = engine::readFile(options_.data / "display" / (id + ".txt"), 64 << 10);
      if (r.ok()) reply = r.bytes;
    }
    res.set_content(reply, "text/plain");
  });

  s.Get(R"(/bundles/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string name = req.matches[1];
    const std::filesystem::path file = options_.data / "bundles" / name;
    std::error_code ec;
    // The name is tested first, so a refused one never reaches the file system.
    if (!plainName(name) || !std::filesystem::is_regular_file(file, ec)) {
      res.status = 404;
      res.set_content("no such bundle", "text/plain");
      return;
    }
    const std::size_t size = static_cast<std::size_t>(std::filesystem::file_size(file, ec));
    auto in = std::make_shared<std::ifstream>(file, std::ios::binary);
    const std::size_t throttle = options_.throttle;
    res.set_content_provider(size, "application/octet-stream", [this, in, throttle](size_t offset, size_t length, httplib::DataSink& sink) {
      if (stopping_) return false;
      // A throttled transfer sends a tenth of the rate every 100 ms: 50000 gives 5000 bytes a
      // call. The minimum of 1 keeps a throttle below 10 from sending empty chunks.
      std::size_t n = std::min<std::size_t>(length, throttle ? std::max<std::size_t>(1, throttle / 10) : 64 << 10);
      std::string chunk(n, '\0');
      in->seekg(static_cast<std::streamoff>(offset));
      in->read(chunk.data(), static_cast<std::streamsize>(n));
      // Nothing read, as when the file has shrunk since its size was taken, ends the transfer.
      if (in->gcount() <= 0) return false;
      if (throttle) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      return sink.write(chunk.data(), static_cast<std::size_t>(in->gcount()));
    });
  });
}

}  // namespace tools
