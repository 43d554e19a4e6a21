#pragma once
// HTTP requests that never block the frame: transfers run inside poll(), which the runtime calls
// once per frame (attachHttp), and every callback runs there, on the main thread.
//
// Rules:
// - Only http:// and https:// links, also after redirects; at most `maxRedirects` redirects.
// - Every request has a whole-transfer timeout and a connect timeout, and a cap on the reply body
//   (a longer reply fails with TooLarge, whatever its declared length).
// - A callback never runs synchronously inside send(), and never after its owner is gone: either
//   keep the returned HttpTicket (destroying or cancelling it drops the request and its callback),
//   or pass an owner object/component (the request is dropped once the owner is destroyed).
// - Replies are untrusted input: getJson() parses with the bounds of json.h.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/json.h"

namespace engine {

class Runtime;
class Tracked;
struct LifeToken;
class Settings;

struct HttpRequest {
  std::string url;
  std::string method = "GET";       // "GET", "POST" or "HEAD"
  std::string body;                 // sent with POST
  std::string contentType;          // of the POST body, e.g. "application/x-www-form-urlencoded"
  std::vector<std::string> headers; // extra "Name: value" lines
  double timeoutSeconds = 30;       // the whole transfer
  double connectTimeoutSeconds = 10;
  std::size_t maxBytes = 16u << 20; // reply body cap
  int maxRedirects = 5;
  // A stream (server-sent events): when set, the reply's bytes are handed over here as they arrive
  // (from poll(), on the main thread, in order) instead of being kept in the body; `maxBytes` then
  // caps what has arrived and not yet been handed over. The request's callback still runs at the end.
  std::function<void(std::string_view chunk)> onData;
};

enum class HttpError { None, BadUrl, Network, Timeout, TooLarge, Status, TooManyRedirects };

struct HttpResponse {
  HttpError error = HttpError::None;
  std::string errorText;   // readable, set when error != None (e.g. "HTTP 404", "timed out after 0.3 s")
  long status = 0;         // HTTP status, 0 when no reply came
  std::string body;        // the reply body (bytes; for Status errors the error page)
  std::string contentType;
  std::string finalUrl;    // after redirects
  bool ok() const { return error == HttpError::None; }
};

using HttpCallback = std::function<void(const HttpResponse&)>;
// Bytes received so far and the declared total (nothing when unknown); called from poll().
using HttpProgress = std::function<void(std::uint64_t received, std::optional<std::uint64_t> total)>;
using HttpJsonCallback = std::function<void(const HttpResponse&, const JsonResult&)>;

// Shared between a transfer and its ticket.
struct HttpTransferState {
  bool cancelled = false;
  bool finished = false;
  std::uint64_t received = 0;
  std::optional<std::uint64_t> total;
};

// Keeps a request alive; destroying it cancels the request (its callback will not run).
class HttpTicket {
 public:
  HttpTicket() = default;
  explicit HttpTicket(std::shared_ptr<HttpTransferState> state) : state_(std::move(state)) {}
  ~HttpTicket() { cancel(); }
  HttpTicket(HttpTicket&&) noexcept = default;
  HttpTicket& operator=(HttpTicket&& other) noexcept {
    if (this != &other) {
      cancel();
      state_ = std::move(other.state_);
    }
    return *this;
  }

  void cancel() {
    if (state_) state_->cancelled = true;
    state_.reset();
  }
  // Still waiting for its reply (the callback has not run).
  bool active() const { return state_ && !state_->finished && !state_->cancelled; }
  // Download progress 0..1, or -1 while the total is unknown.
  float progress() const;
  std::uint64_t received() const { return state_ ? state_->received : 0; }

 private:
  friend class HttpClient;
  // Lets the request run on without the ticket (used when an owner object decides instead).
  void detach() { state_.reset(); }

  std::shared_ptr<HttpTransferState> state_;
};

class HttpClient {
 public:
  struct Transfer;  // one request in flight (internal)

  HttpClient();
  ~HttpClient();  // drops every request; no callback runs
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Fields of a request built by get()/getJson()/probe(): timeouts, cap and redirects. The app
  // fills them from settings (configureFromSettings).
  HttpRequest defaults;
  // Reads "http.timeoutSeconds", "http.connectTimeoutSeconds", "http.maxBytes", "http.maxRedirects".
  void configureFromSettings(const Settings& settings);

  [[nodiscard]] HttpTicket send(HttpRequest request, HttpCallback done, HttpProgress progress = {});
  // The callback runs only while `owner` lives; no ticket to keep.
  void send(const Tracked& owner, HttpRequest request, HttpCallback done, HttpProgress progress = {});

  [[nodiscard]] HttpTicket get(const std::string& url, HttpCallback done, HttpProgress progress = {});
  void get(const Tracked& owner, const std::string& url, HttpCallback done, HttpProgress progress = {});
  // GET, then the body parsed as JSON (a transfer error is reported as the JSON error too).
  [[nodiscard]] HttpTicket getJson(const std::string& url, HttpJsonCallback done, const JsonLimits& limits = {});
  void getJson(const Tracked& owner, const std::string& url, HttpJsonCallback done, const JsonLimits& limits = {});
  // Connectivity: true when `url` answered at all (any status) within `timeoutSeconds`.
  [[nodiscard]] HttpTicket probe(const std::string& url, std::function<void(bool reachable)> done, double timeoutSeconds = 5);

  // Advances every transfer without waiting and runs the callbacks of those that finished.
  void poll();
  // Requests not yet delivered.
  std::size_t activeCount() const;

 private:
  HttpTicket start(HttpRequest request, HttpCallback done, HttpProgress progress, std::shared_ptr<LifeToken> owner);
  void drop(Transfer& t);
  // Opens the HTTP library (once per process) and makes the multi handle; false with `error`.
  bool ensureStarted(std::string& error);

  void* multi_ = nullptr;  // CURLM*, made at the first request
  std::vector<std::unique_ptr<Transfer>> transfers_;
  bool polling_ = false;
};

// The process-wide client, for game code.
HttpClient& http();
// Polls `client` in the runtime's input phase, once per frame. `client` must outlive the runtime.
void attachHttp(Runtime& runtime, HttpClient& client = http());

}  // namespace engine
