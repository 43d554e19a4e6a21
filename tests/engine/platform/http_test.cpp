// HTTP against a real server on 127.0.0.1, started here (cpp-httplib): good replies, errors,
// timeouts, the size cap, refused connections, redirects, and replies that arrive after their
// owner is gone.
#include <gtest/gtest.h>

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/platform/http.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// Answers the tests' requests from its own thread, with one route for each kind of reply they
// need. Handlers run outside the test's thread, so the flags they share with it are atomic.
class LocalServer {
 public:
  // Routes are registered before the listening thread starts, and the constructor returns only
  // once the server runs, so a test's first request cannot come too early.
  LocalServer() {
    server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    server_.Get("/json", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"currentDateTime":"2024-03-01T23:59Z","n":[1,2]})", "application/json");
    });
    // The text breaks off inside the array, so the transfer succeeds with status 200 and only the
    // parsing fails.
    server_.Get("/badjson", [](const httplib::Request&, httplib::Response& res) { res.set_content("{\"a\": [1, 2", "application/json"); });
    server_.Get("/deepjson", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(10000, '[') + std::string(10000, ']'), "application/json");
    });
    // The body holds each byte value once, in order, so the byte at index i has the value i and
    // the very first one is a NUL.
    server_.Get("/binary", [](const httplib::Request&, httplib::Response& res) {
      std::string body;
      for (int i = 0; i < 256; ++i) body.push_back(static_cast<char>(i));
      res.set_content(body, "application/octet-stream");
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Five times the 0.3 second limit that the timeout test sets, so the client gives up well
      // before this reply.
      sleepUnlessStopping(1500ms);
      res.set_content("late", "text/plain");
    });
    server_.Get("/late", [this](const httplib::Request&, httplib::Response& res) {
      sleepUnlessStopping(300ms);
      res.set_content("after owner", "text/plain");
      // Lets a test prove that the handler ran to its end, so a callback that stayed silent was
      // really dropped and not just still waiting.
      lateReplied = true;
    });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) { res.set_content(std::string(1 << 20, 'b'), "text/plain"); });
    // Chunked replies carry no Content-Length, so the client learns the size only by counting what
    // arrives. The provider is called again with a growing offset and ends after 64 chunks of
    // 16384 bytes, which is 1 MiB.
    server_.Get("/bigchunked", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
        if (offset >= (1u << 20)) {
          sink.done();
          return true;
        }
        std::string chunk(16384, 'c');
        return sink.write(chunk.data(), chunk.size());
      });
    });
    server_.Get("/download", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(300000, 'd'), "application/octet-stream");
    });
    // Counts down one hop at a time: /redirect/3 leads to 2, 1 and then 0, which answers, so the
    // number in the path is the number of redirects.
    server_.Get(R"(/redirect/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      int n = std::stoi(req.matches[1]);
      if (n == 0) res.set_content("arrived", "text/plain");
      else res.set_redirect("/redirect/" + std::to_string(n - 1));
    });
    server_.Get("/toftp", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("ftp://127.0.0.1/file"); });
    // Sends the received body and content type back in the reply, so the test can see what
    // actually reached the server.
    server_.Post("/v91/display.php", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("0\thttps://example.invalid/update\t2.5|" + req.body + "|" + req.get_header_value("Content-Type"), "text/plain");
    });
    // The system picks a free port. Binding here, before the thread starts, means port_ is set by
    // the time url() is used.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~LocalServer() {
    // The flag comes first so that sleeping handlers wake within about 5 ms; otherwise the join
    // could wait out a full 1.5 second sleep. The join must come before the members go, because
    // the thread uses server_.
    stopping_ = true;
    server_.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  std::atomic<bool> lateReplied{false};

 private:
  // Sleeps in 5 ms steps and not in one go, so that the destructor can cut the wait short.
  void sleepUnlessStopping(std::chrono::milliseconds d) {
    auto end = std::chrono::steady_clock::now() + d;
    while (!stopping_ && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(5ms);
  }
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
};

// Started at the first call and shared by the tests that run in this process, so state such as
// lateReplied carries over from one test to the next.
LocalServer& server() {
  static LocalServer s;
  return s;
}

// Polls until `done` or ten seconds pass (a safety bound, not a timing assertion).
template <class Pred>
bool pollUntil(HttpClient& client, Pred done) {
  auto end = std::chrono::steady_clock::now() + 10s;
  while (!done() && std::chrono::steady_clock::now() < end) {
    client.poll();
    std::this_thread::sleep_for(1ms);
  }
  // Asks once more, so a condition met by the last poll still counts and running out of time gives
  // false.
  return done();
}

// Sends one request and polls until its reply is in; the result is empty if ten seconds pass
// without one. The ticket is kept in a variable because dropping it would cancel the callback.
std::optional<HttpResponse> fetch(HttpClient& client, HttpRequest request) {
  std::optional<HttpResponse> got;
  auto ticket = client.send(std::move(request), [&](const HttpResponse& r) { got = r; });
  pollUntil(client, [&] { return got.has_value(); });
  return got;
}

HttpRequest requestFor(const std::string& url) {
  HttpRequest r;
  r.url = url;
  return r;
}

// A port on which nothing listens: bound, then closed.
int closedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed address leaves the port at 0, which asks the system for a free one; getsockname
  // then tells which it chose.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  return ntohs(a.sin_port);
}

// Adds nothing of its own; it is there to own a request, so that destroying its object can end
// that request.
class Holder : public Component {};

}  // namespace

TEST(Http, AGoodReplyArrivesOnTheMainThreadNeverInsideSend) {
  HttpClient client;
  std::optional<HttpResponse> got;
  std::thread::id where;
  auto ticket = client.get(server().url("/ok"), [&](const HttpResponse& r) {
    got = r;
    where = std::this_thread::get_id();
  });
  // No poll has run yet, so the callback must not have either, however fast the server answered.
  EXPECT_FALSE(got);
  EXPECT_TRUE(ticket.active());
  ASSERT_TRUE(pollUntil(client, [&] { return got.has_value(); }));
  EXPECT_TRUE(got->ok()) << got->errorText;
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(got->body, "hello");
  EXPECT_EQ(got->contentType, "text/plain");
  EXPECT_EQ(where, std::this_thread::get_id());
  EXPECT_FALSE(ticket.active());
  EXPECT_EQ(client.activeCount(), 0u);
}

TEST(Http, BinaryBodiesAreKeptByteForByte) {
  HttpClient client;
  auto r = fetch(client, requestFor(server().url("/binary")));
  ASSERT_TRUE(r && r->ok());
  ASSERT_EQ(r->body.size(), 256u);
  // Code that handled the body as a C string would stop at this first byte and lose the rest.
  EXPECT_EQ(static_cast<unsigned char>(r->body[0]), 0);
  EXPECT_EQ(static_cast<unsigned char>(r->body[255]), 255);
}

TEST(Http, JsonRepliesAreParsedAsUntrustedInput) {
  HttpClient client;
  int calls = 0;
  JsonResult good, bad, deep, missing;
  // The four requests are under way together and may finish in any order, so each callback fills
  // its own result and the shared count tells when all are in.
  auto a = client.getJson(server().url("/json"), [&](const HttpResponse&, const JsonResult& j) { good = j, ++calls; });
  auto b = client.getJson(server().url("/badjson"), [&](const HttpResponse&, const JsonResult& j) { bad = j, ++calls; });
  auto c = client.getJson(server().url("/deepjson"), [&](const HttpResponse&, const JsonResult& j) { deep = j, ++calls; });
  auto d = client.getJson(server().url("/nothing"), [&](const HttpResponse&, const JsonResult& j) { missing = j, ++calls; });
  ASSERT_TRUE(pollUntil(client, [&] { return calls == 4; }));
  ASSERT_TRUE(good) << good.error;
  EXPECT_EQ((*good.value)["currentDateTime"], "2024-03-01T23:59Z");
  EXPECT_FALSE(bad);
  EXPECT_FALSE(bad.error.empty());
  EXPECT_FALSE(deep);
  EXPECT_NE(deep.error.find("nesting"), std::string::npos);
  EXPECT_FALSE(missing);
  // The status error is handed on as the JSON error, so the caller sees the 404 and not a
  // complaint about the body's syntax.
  EXPECT_EQ(missing.error, "HTTP 404");
}

TEST(Http, A404IsAStatusError) {
  HttpClient client;
  // The server has no route for this path and answers 404 by itself.
  auto r = fetch(client, requestFor(server().url("/missing")));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->error, HttpError::Status);
  EXPECT_EQ(r->status, 404);
  EXPECT_EQ(r->errorText, "HTTP 404");
}

TEST(Http, ASlowReplyTimesOutWithoutBlockingAPoll) {
  HttpClient client;
  HttpRequest req = requestFor(server().url("/slow"));
  req.timeoutSeconds = 0.3;
  std::optional<HttpResponse> got;
  auto ticket = client.send(req, [&](const HttpResponse& r) { got = r; });
  client.poll();
  EXPECT_FALSE(got);  // the poll came back while the server was still sleeping
  ASSERT_TRUE(pollUntil(client, [&] { return got.has_value(); }));
  EXPECT_EQ(got->error, HttpError::Timeout) << got->errorText;
  EXPECT_TRUE(got->body.empty());
}

TEST(Http, ABodyOverTheCapFailsWithAndWithoutADeclaredLength) {
  HttpClient client;
  for (const char* path : {"/big", "/bigchunked"}) {
    HttpRequest req = requestFor(server().url(path));
    // 64 KiB against bodies of 1 MiB. One path declares its length up front and the other does
    // not, so the cap has to hold in both cases.
    req.maxBytes = 64 * 1024;
    auto r = fetch(client, req);
    ASSERT_TRUE(r) << path;
    EXPECT_EQ(r->error, HttpError::TooLarge) << path << ": " << r->errorText;
    // What had arrived before the cap was hit is not passed on.
    EXPECT_TRUE(r->body.empty());
  }
  HttpRequest fits = requestFor(server().url("/big"));
  // The cap is inclusive: a body of exactly 1048576 bytes still fits.
  fits.maxBytes = 1 << 20;
  auto r = fetch(client, fits);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->ok()) << r->errorText;
  EXPECT_EQ(r->body.size(), 1u << 20);
}

TEST(Http, ARefusedConnectionIsANetworkError) {
  HttpClient client;
  auto r = fetch(client, requestFor("http://127.0.0.1:" + std::to_string(closedPort()) + "/"));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->error, HttpError::Network);
  // Status 0 means that no HTTP reply came at all, unlike the 404 case, where the server did
  // answer.
  EXPECT_EQ(r->status, 0);
  EXPECT_FALSE(r->errorText.empty());
}

TEST(Http, OnlyHttpAndHttpsAreAllowedAlsoAfterRedirects) {
  HttpClient client;
  // A refused address is still reported through the callback, which is why fetch works here. The
  // last two have no scheme and no host.
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "javascript:alert(1)", "", "http://"}) {
    auto r = fetch(client, requestFor(url));
    ASSERT_TRUE(r) << url;
    EXPECT_EQ(r->error, HttpError::BadUrl) << url;
  }
  auto r = fetch(client, requestFor(server().url("/toftp")));
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->ok());
  EXPECT_NE(r->status, 200);
  // https is allowed: against this plain server the handshake fails as a network error.
  std::string https = server().url("/ok");
  // Position 4 is just after "http", so the address becomes "https" with the same host and port.
  https.insert(4, "s");
  r = fetch(client, requestFor(https));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->error, HttpError::Network) << r->errorText;
}

TEST(Http, RedirectsAreFollowedUpToTheLimit) {
  HttpClient client;
  HttpRequest req = requestFor(server().url("/redirect/3"));
  // The path needs exactly three hops, so a limit of 3 is just enough and the limit of 2 further
  // down fails on the third.
  req.maxRedirects = 3;
  auto r = fetch(client, req);
  ASSERT_TRUE(r && r->ok()) << (r ? r->errorText : "");
  EXPECT_EQ(r->body, "arrived");
  EXPECT_EQ(r->finalUrl, server().url("/redirect/0"));
  req.maxRedirects = 2;
  r = fetch(client, req);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->error, HttpError::TooManyRedirects);
}

TEST(Http, DownloadsReportProgress) {
  HttpClient client;
  std::vector<std::uint64_t> seen;
  std::optional<std::uint64_t> total;
  std::optional<HttpResponse> got;
  auto ticket = client.send(
      requestFor(server().url("/download")), [&](const HttpResponse& r) { got = r; },
      [&](std::uint64_t received, std::optional<std::uint64_t> t) {
        seen.push_back(received);
        total = t;
      });
  ASSERT_TRUE(pollUntil(client, [&] { return got.has_value(); }));
  ASSERT_TRUE(got->ok());
  ASSERT_FALSE(seen.empty());
  // The progress callback gets the running total and not the size of each piece, so the values may
  // repeat but never fall.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  // The total is optional because a reply need not declare its length; this route does, with
  // 300000 bytes.
  EXPECT_EQ(total, 300000u);
  EXPECT_EQ(ticket.progress(), 1.0f);
}

TEST(Http, PostsAForm) {
  HttpClient client;
  HttpRequest req = requestFor(server().url("/v91/display.php"));
  req.method = "POST";
  req.body = "id=1";
  req.contentType = "application/x-www-form-urlencoded";
  auto r = fetch(client, req);
  ASSERT_TRUE(r && r->ok());
  EXPECT_EQ(r->body, "0\thttps://example.invalid/update\t2.5|id=1|application/x-www-form-urlencoded");
}

TEST(Http, AReplyAfterItsOwnerIsGoneRunsNoCallback) {
  HttpClient client;
  Runtime runtime;
  Object* object = runtime.createObject("menu");
  Holder* holder = object->addComponent<Holder>();
  bool ownerCalled = false, ticketCalled = false, keptCalled = false;
  // The server is shared, so an earlier test may have left this flag set.
  server().lateReplied = false;
  // Three equal requests that differ in how they end: this one is tied to a component, the next is
  // cancelled through its ticket, and the third is left alone to show that replies do come
  // through.
  client.get(*holder, server().url("/late"), [&](const HttpResponse&) { ownerCalled = true; });
  auto dropped = client.get(server().url("/late"), [&](const HttpResponse&) { ticketCalled = true; });
  auto kept = client.get(server().url("/late"), [&](const HttpResponse&) { keptCalled = true; });
  client.poll();
  runtime.destroy(object);  // the owner is gone from this call on
  dropped.cancel();
  ASSERT_TRUE(pollUntil(client, [&] { return keptCalled; }));
  EXPECT_TRUE(server().lateReplied);
  // Gives callbacks that should have been dropped a further chance to run before the checks that
  // they did not.
  for (int i = 0; i < 20; ++i) client.poll();
  EXPECT_FALSE(ownerCalled);
  EXPECT_FALSE(ticketCalled);
  EXPECT_EQ(client.activeCount(), 0u);
}

TEST(Http, DestroyingATicketOrTheClientDropsTheCallback) {
  bool called = false;
  {
    HttpClient client;
    {
      auto ticket = client.get(server().url("/late"), [&](const HttpResponse&) { called = true; });
      client.poll();
    }
    // Fifty rounds of 10 ms make at least half a second, longer than the route's 300 ms delay, so
    // the reply has time to arrive after its ticket is gone.
    for (int i = 0; i < 50; ++i) {
      client.poll();
      std::this_thread::sleep_for(10ms);
    }
  }
  {
    HttpClient client;
    auto ticket = client.get(server().url("/ok"), [&](const HttpResponse&) { called = true; });
    client.poll();
  }  // the client goes first: no callback, no crash
  EXPECT_FALSE(called);
}

TEST(Http, ACallbackMaySendAgain) {
  HttpClient client;
  std::optional<HttpResponse> second;
  // Declared outside the callback so that the second request's ticket outlives it; a ticket local
  // to the callback would drop the second reply as soon as the callback returned.
  HttpTicket next;
  auto first = client.get(server().url("/ok"), [&](const HttpResponse&) {
    next = client.get(server().url("/json"), [&](const HttpResponse& r) { second = r; });
  });
  ASSERT_TRUE(pollUntil(client, [&] { return second.has_value(); }));
  EXPECT_TRUE(second->ok());
}

TEST(Http, TheRuntimePollsOncePerFrame) {
  HttpClient client;
  Runtime runtime;
  attachHttp(runtime, client);
  std::optional<HttpResponse> got;
  auto ticket = client.get(server().url("/ok"), [&](const HttpResponse& r) { got = r; });
  auto end = std::chrono::steady_clock::now() + 10s;
  while (!got && std::chrono::steady_clock::now() < end) {
    // Nothing here calls poll on the client: after attachHttp, stepping the runtime is what
    // delivers the reply.
    runtime.step();
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(got);
  EXPECT_EQ(got->body, "hello");
}

TEST(Http, TheConnectivityProbe) {
  HttpClient client;
  std::optional<bool> up, down;
  auto a = client.probe(server().url("/missing"), [&](bool r) { up = r; });  // any answer counts
  auto b = client.probe("http://127.0.0.1:" + std::to_string(closedPort()) + "/", [&](bool r) { down = r; }, 1);
  // Waits until both answers are in, whatever they are; this tests that the optionals are filled,
  // and the values are checked below.
  ASSERT_TRUE(pollUntil(client, [&] { return up && down; }));
  EXPECT_TRUE(*up);
  EXPECT_FALSE(*down);
}
