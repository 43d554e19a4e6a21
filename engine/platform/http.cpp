/*
 * Runs HTTP requests without blocking the caller, using libcurl's multi interface driven from
 * poll(). start() turns a request into a Transfer and puts it in a list; get(), getJson(), probe()
 * and send() all end there. poll() advances the transfers, then hands out stream bytes, progress
 * and finally replies, so user callbacks run inside poll() and not inside start(). A request goes
 * on while its shared state is not cancelled and its owner, if it has one, is alive; otherwise it
 * is dropped without a reply.
 */
#include "engine/platform/http.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/platform/curl_library.h"
#include "engine/platform/settings.h"
#include "engine/scene/handle.h"
#include "engine/scene/runtime.h"

namespace engine {
namespace {

// The HTTP library, set by the first request that opened it: every call below belongs to a
// transfer or the multi handle, and those exist only after that.
const CurlLibrary* library = nullptr;
// Usable only after ensureStarted() has loaded the library. A client that never started stays off
// it, because drop(), poll() and the destructor test their handles for null first.
const CurlLibrary& curl() { return *library; }

bool allowedScheme(const std::string& url) {
  auto starts = [&](std::string_view p) {
    if (url.size() < p.size()) return false;
    for (std::size_t i = 0; i < p.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
    return true;
  };
  return (starts("http://") && url.size() > 7) || (starts("https://") && url.size() > 8);
}

std::string seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g s", s);
  return buf;
}

}  // namespace

// -1 means the share is unknown: no request, or no total size yet. With 512 of 2048 bytes received
// it is 0.25. A finished request gives 1 even when it failed, as poll() sets finished for both.
float HttpTicket::progress() const {
  if (!state_) return -1;
  if (state_->finished) return 1;
  if (!state_->total || *state_->total == 0) return -1;
  return std::min(1.0f, static_cast<float>(static_cast<double>(state_->received) / static_cast<double>(*state_->total)));
}

// One request from start() to its reply. libcurl keeps raw pointers to this object, its error
// buffer and its request body, so it lives on the heap and only the unique_ptr moves between
// lists. It has no destructor of its own: whoever discards one must call drop() first to release
// the handles.
struct HttpClient::Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  HttpRequest request;
  HttpResponse response;
  HttpCallback done;
  HttpProgress progress;
  std::shared_ptr<HttpTransferState> state;
  std::shared_ptr<LifeToken> owner;  // null: the ticket decides
  bool tooLarge = false;
  bool finished = false;             // reply complete (or failed before start)
  CURLcode result = CURLE_OK;
  std::uint64_t reportedReceived = 0;
  std::optional<std::uint64_t> reportedTotal;
  std::string streamed;  // stream bytes not yet handed to request.onData
  char errorBuffer[CURL_ERROR_SIZE] = {};

  // Tested again before each callback, since an earlier callback may have cancelled the request or
  // destroyed the owner.
  bool wanted() const { return !state->cancelled && (!owner || owner->alive); }
};

namespace {

// The cap has two meanings. For a normal reply it limits the whole body; for a stream it limits
// the bytes waiting for the next poll(), which empties the buffer, so a stream may be longer than
// maxBytes in total.
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<HttpClient::Transfer*>(user);
  std::size_t n = size * count;
  std::string& sink = t->request.onData ? t->streamed : t->response.body;
  if (sink.size() + n > t->request.maxBytes) {
    t->tooLarge = true;
    return 0;  // aborts the transfer
  }
  sink.append(data, n);
  return n;
}

int onProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  auto* t = static_cast<HttpClient::Transfer*>(user);
  t->state->received = static_cast<std::uint64_t>(std::max<curl_off_t>(0, now));
  // libcurl reports a total of 0 while the size is unknown, so total then stays as it was.
  if (total > 0) t->state->total = static_cast<std::uint64_t>(total);
  return t->wanted() ? 0 : 1;  // a dropped request stops at once
}

}  // namespace

// The library is opened, and the multi handle made, at the first request (ensureStarted).
HttpClient::HttpClient() = default;

// Does its work once; after a failure multi_ is still null, so the next request tries again.
bool HttpClient::ensureStarted(std::string& error) {
  if (multi_) return true;
  library = CurlLibrary::load(error);
  if (!library) return false;
  multi_ = curl().curl_multi_init();
  if (!multi_) error = "the HTTP library cannot start a transfer";
  return multi_ != nullptr;
}

HttpClient::~HttpClient() {
  // The easy handles must leave the multi handle before that is cleaned up. Requests still running
  // end here without their callbacks.
  for (auto& t : transfers_) drop(*t);
  transfers_.clear();
  if (multi_) curl().curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// Changes the defaults copied by get() and probe(), so requests already started keep their limits.
// A size cap of 0 or less is ignored, and redirects are held to 0..20: 50 becomes 20 and -1
// becomes 0.
void HttpClient::configureFromSettings(const Settings& s) {
  defaults.timeoutSeconds = s.getNumber("http.timeoutSeconds", defaults.timeoutSeconds);
  defaults.connectTimeoutSeconds = s.getNumber("http.connectTimeoutSeconds", defaults.connectTimeoutSeconds);
  long long cap = s.getInt("http.maxBytes", static_cast<long long>(defaults.maxBytes));
  if (cap > 0) defaults.maxBytes = static_cast<std::size_t>(cap);
  defaults.maxRedirects = static_cast<int>(std::clamp<long long>(s.getInt("http.maxRedirects", defaults.maxRedirects), 0, 20));
}

// The easy handle leaves the multi handle before it is freed, and the header list goes last
// because the easy handle refers to it. Clearing the pointers makes a second call harmless.
void HttpClient::drop(Transfer& t) {
  if (t.easy) {
    curl().curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
    curl().curl_easy_cleanup(t.easy);
    t.easy = nullptr;
  }
  if (t.headers) {
    curl().curl_slist_free_all(t.headers);
    t.headers = nullptr;
  }
}

HttpTicket HttpClient::start(HttpRequest request, HttpCallback done, HttpProgress progress, std::shared_ptr<LifeToken> owner) {
  auto t = std::make_unique<Transfer>();
  t->state = std::make_shared<HttpTransferState>();
  t->done = std::move(done);
  t->progress = std::move(progress);
  t->owner = std::move(owner);
  // Moved into the Transfer before libcurl is set up, so the body pointer given below refers to
  // the request's final place.
  t->request = std::move(request);
  HttpTicket ticket(t->state);
  const HttpRequest& r = t->request;

  // Refused requests join the same list without an easy handle, so the caller gets the error
  // through the usual callback. t and ticket are moved away, so start() must return right after
  // calling this.
  auto failNow = [&](HttpError error, std::string text) {
    t->response.error = error;
    t->response.errorText = std::move(text);
    t->finished = true;  // reported at the next poll, never from here
    transfers_.push_back(std::move(t));
    return std::move(ticket);
  };
  if (!allowedScheme(r.url)) return failNow(HttpError::BadUrl, "only http and https links are allowed: \"" + r.url + "\"");
  if (r.method != "GET" && r.method != "POST" && r.method != "HEAD")
    return failNow(HttpError::BadUrl, "method " + r.method + " is not supported");
  if (std::string why; !ensureStarted(why)) return failNow(HttpError::Network, why);

  CURL* e = curl().curl_easy_init();
  if (!e) return failNow(HttpError::Network, "cannot start a transfer");
  t->easy = e;
  curl().curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
  curl().curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  // Keeps libcurl from using signals for its timeouts, which do not mix well with a program that
  // has other threads.
  curl().curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // The schemes are limited here as well, because a redirect can lead to a link that
  // allowedScheme() never saw.
  curl().curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl().curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // With no redirects allowed, following is switched off, so a 302 arrives as an ordinary reply
  // instead of ending in a too-many-redirects error.
  curl().curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, r.maxRedirects > 0 ? 1L : 0L);
  curl().curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, r.maxRedirects)));
  // At least 1 ms, because libcurl reads 0 as no limit; 2.5 s becomes 2500.
  curl().curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(1.0, r.timeoutSeconds * 1000)));
  curl().curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max(1.0, r.connectTimeoutSeconds * 1000)));
  // Refuses a reply at once when the server announces too large a size; onBody() catches the ones
  // that announce none. Streams are left out because their cap is not one on the total.
  if (!r.onData) curl().curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBytes));
  curl().curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl().curl_easy_setopt(e, CURLOPT_USERAGENT, "horror");
  curl().curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
  curl().curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl().curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  curl().curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl().curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
  curl().curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
  if (r.method == "HEAD") curl().curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
  if (r.method == "POST") {
    curl().curl_easy_setopt(e, CURLOPT_POST, 1L);
    // The size is given explicitly so that a body may contain zero bytes; libcurl would otherwise
    // stop at the first one.
    curl().curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    curl().curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());  // the Transfer keeps the body alive
    if (!r.contentType.empty()) t->headers = curl().curl_slist_append(t->headers, ("Content-Type: " + r.contentType).c_str());
  }
  // A header with a line break in it would go out as more than one line, so it is left out and the
  // request is sent without it.
  for (auto& h : r.headers)
    if (h.find('\n') == std::string::npos && h.find('\r') == std::string::npos) t->headers = curl().curl_slist_append(t->headers, h.c_str());
  if (t->headers) curl().curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
  if (curl().curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
    drop(*t);
    return failNow(HttpError::Network, "cannot start a transfer");
  }
  transfers_.push_back(std::move(t));
  return ticket;
}

HttpTicket HttpClient::send(HttpRequest request, HttpCallback done, HttpProgress progress) {
  return start(std::move(request), std::move(done), std::move(progress), nullptr);
}

void HttpClient::send(const Tracked& owner, HttpRequest request, HttpCallback done, HttpProgress progress) {
  // The owner's life token decides, not a ticket.
  start(std::move(request), std::move(done), std::move(progress), owner.lifeToken()).detach();
}

HttpTicket HttpClient::get(const std::string& url, HttpCallback done, HttpProgress progress) {
  HttpRequest r = defaults;
  r.url = url;
  return send(std::move(r), std::move(done), std::move(progress));
}

void HttpClient::get(const Tracked& owner, const std::string& url, HttpCallback done, HttpProgress progress) {
  HttpRequest r = defaults;
  r.url = url;
  send(owner, std::move(r), std::move(done), std::move(progress));
}

namespace {
// The callback runs for failures too: a failed request puts its error text into json.error, and a
// body that does not parse leaves the parser's result there.
HttpCallback jsonAdapter(HttpJsonCallback done, JsonLimits limits) {
  return [done = std::move(done), limits](const HttpResponse& response) {
    JsonResult json;
    if (response.ok()) json = parseJson(response.body, limits);
    else json.error = response.errorText;
    done(response, json);
  };
}
}  // namespace

HttpTicket HttpClient::getJson(const std::string& url, HttpJsonCallback done, const JsonLimits& limits) {
  return get(url, jsonAdapter(std::move(done), limits));
}

void HttpClient::getJson(const Tracked& owner, const std::string& url, HttpJsonCallback done, const JsonLimits& limits) {
  get(owner, url, jsonAdapter(std::move(done), limits));
}

// Asks only whether a server answers: any status counts, even 404 or 500, and a redirect is an
// answer in itself, so none is followed. The connect limit is cut to the whole one: with 3 s here
// and a default of 10 s, it becomes 3 s.
HttpTicket HttpClient::probe(const std::string& url, std::function<void(bool)> done, double timeoutSeconds) {
  HttpRequest r = defaults;
  r.url = url;
  r.method = "HEAD";
  r.timeoutSeconds = timeoutSeconds;
  r.connectTimeoutSeconds = std::min(timeoutSeconds, r.connectTimeoutSeconds);
  r.maxRedirects = 0;
  return send(std::move(r), [done = std::move(done)](const HttpResponse& response) { done(response.status > 0); });
}

// Cancelled requests stay in the list until the next poll() but are not counted.
std::size_t HttpClient::activeCount() const {
  return static_cast<std::size_t>(std::count_if(transfers_.begin(), transfers_.end(), [](auto& t) { return t->wanted(); }));
}

void HttpClient::poll() {
  if (polling_ || transfers_.empty()) return;  // a callback polling again, or nothing to do this frame
  polling_ = true;
  auto* multi = static_cast<CURLM*>(multi_);

  // Requests whose ticket or owner is gone stop here.
  for (auto& t : transfers_)
    if (!t->wanted()) drop(*t);
  std::erase_if(transfers_, [](auto& t) { return !t->wanted(); });

  int running = 0;
  if (multi) curl().curl_multi_perform(multi, &running);  // none yet: only requests refused at once
  int left = 0;
  while (CURLMsg* msg = multi ? curl().curl_multi_info_read(multi, &left) : nullptr) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl().curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
    if (!t) continue;
    // Only the outcome is noted here. The handle stays attached, since its details are read
    // further down and removing it would invalidate the message.
    t->finished = true;
    t->result = msg->data.result;
  }

  // Stream bytes, before the progress and the replies. A handler may drop its own request.
  for (std::size_t i = 0; i < transfers_.size(); ++i) {
    // Fetched by index, because a handler may start a request, which appends to the list.
    Transfer* t = transfers_[i].get();
    if (!t->request.onData || t->streamed.empty() || !t->wanted()) continue;
    std::string chunk = std::move(t->streamed);
    // A moved-from string has no guaranteed content, so it is cleared before onBody() appends to
    // it again.
    t->streamed.clear();
    auto handler = t->request.onData;  // the handler may cancel and so free the transfer's request
    handler(chunk);
  }

  // Progress, also the last step of those that just finished (before their reply).
  for (auto& t : transfers_) {
    // Requests refused at once have no easy handle and so report no progress.
    if (!t->progress || !t->easy) continue;
    if (t->state->received != t->reportedReceived || t->state->total != t->reportedTotal) {
      t->reportedReceived = t->state->received;
      t->reportedTotal = t->state->total;
      if (t->wanted()) t->progress(t->reportedReceived, t->reportedTotal);
    }
  }

  // Finished ones leave the list before any callback runs (a callback may send again).
  std::vector<std::unique_ptr<Transfer>> done;
  for (auto& t : transfers_)
    if (t->finished) done.push_back(std::move(t));
  std::erase_if(transfers_, [](auto& t) { return !t; });

  for (auto& t : done) {
    HttpResponse& r = t->response;
    // Without an easy handle the request was refused in start(), and its error is already filled
    // in.
    if (t->easy) {
      long status = 0;
      curl().curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
      r.status = status;
      char* type = nullptr;
      // The type and link strings belong to the easy handle, so they must be read before drop()
      // frees it.
      if (curl().curl_easy_getinfo(t->easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) r.contentType = type;
      char* url = nullptr;
      if (curl().curl_easy_getinfo(t->easy, CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url) r.finalUrl = url;
      const std::string detail = t->errorBuffer[0] ? std::string(t->errorBuffer) : std::string(curl().curl_easy_strerror(t->result));
      // Tested first, because libcurl reports an abort from onBody() as a plain write error, which
      // would otherwise end up as Network.
      if (t->tooLarge || t->result == CURLE_FILESIZE_EXCEEDED) {
        r.error = HttpError::TooLarge;
        r.errorText = "reply larger than " + std::to_string(t->request.maxBytes) + " bytes";
        r.body.clear();
      } else if (t->result == CURLE_OPERATION_TIMEDOUT) {
        r.error = HttpError::Timeout;
        r.errorText = "timed out (limit " + seconds(t->request.timeoutSeconds) + "): " + detail;
      } else if (t->result == CURLE_TOO_MANY_REDIRECTS) {
        r.error = HttpError::TooManyRedirects;
        r.errorText = "more than " + std::to_string(t->request.maxRedirects) + " redirects";
      } else if (t->result == CURLE_UNSUPPORTED_PROTOCOL) {
        r.error = HttpError::BadUrl;
        r.errorText = "only http and https links are allowed: " + detail;
      } else if (t->result != CURLE_OK) {
        r.error = HttpError::Network;
        r.errorText = detail;
      } else if (r.status >= 400 || r.status < 100) {
        r.error = HttpError::Status;
        r.errorText = "HTTP " + std::to_string(r.status);
      }
      // A status error such as 404 keeps its body, which may explain the error; after other errors
      // the body may be incomplete and is dropped.
      if (r.error != HttpError::None && r.error != HttpError::Status) r.body.clear();
      drop(*t);
    }
    // Set before the callback, so a ticket asked from inside it already reports progress 1.
    t->state->finished = true;
    if (t->wanted() && t->done) t->done(r);
  }
  polling_ = false;
}

HttpClient& http() {
  static HttpClient instance;
  return instance;
}

void attachHttp(Runtime& runtime, HttpClient& client) {
  // The hook holds a reference, so the client must outlive the runtime's use of it. Every reply
  // reaches its callback in the input phase, on the thread that runs the hooks.
  runtime.addPhaseHook(Phase::Input, [&client] { client.poll(); });
}

}  // namespace engine
