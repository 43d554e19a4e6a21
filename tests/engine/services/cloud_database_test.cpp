// The cloud database client against a real content server on 127.0.0.1: the first value, every
// change from the stream, errors, and unsubscribing.
#include <httplib.h>

#include "engine/services/cloud_database.h"
#include "tests/engine/services/remote_content_fixture.h"

namespace engine::test {
namespace {

class CloudDatabaseTest : public RemoteContentTest {
 protected:
  // The short retry delay lets tests that need a second try see it within their polling time. The
  // database uses the client, which is therefore declared first and destroyed last.
  CloudDatabaseTest() : db(client) { db.retrySeconds = 0.05; }
  void poll() { db.poll(); }
  // Both have to be driven: the client moves the transfers on, and the database turns what arrived
  // into callbacks.
  bool until(const std::function<bool()>& done) { return pollUntil(client, done, [this] { poll(); }); }
  HttpClient client;
  CloudDatabase db;
};

TEST_F(CloudDatabaseTest, SubscribersGetTheValueAsTextThenEveryChange) {
  startServer();
  server->setNode("Main", {{"Version2", 12}, {"VClown2", "https://bundles.example/menu"}, {"openButton", true}, {"Amount", "50"},
                           {"Rate", 2.5}, {"Gone", nullptr}});
  db.setBaseUrl(url("/db"));
  // Declared before the subscriptions, which end first at the close of the test, so no callback
  // can write to a list that is gone.
  std::vector<DatabaseSnapshot> a, b;
  auto subA = db.subscribe("Main", [&](const DatabaseSnapshot& s) { a.push_back(s); });
  auto subB = db.subscribe("Main", [&](const DatabaseSnapshot& s) { b.push_back(s); });
  EXPECT_TRUE(a.empty());  // never inside subscribe()
  ASSERT_TRUE(until([&] { return !a.empty() && !b.empty(); }));
  ASSERT_TRUE(a[0].ok()) << a[0].error;
  // Values of every kind arrive as text: the number 12 as "12", true as "true". A null child reads
  // as absent, the same as one that was never there.
  EXPECT_EQ(a[0].child("Version2"), "12");
  EXPECT_EQ(a[0].child("openButton"), "true");
  EXPECT_EQ(a[0].child("Rate"), "2.5");
  EXPECT_EQ(a[0].child("Gone"), std::nullopt);

  server->setNode("Main", {{"Version2", "13"}});
  // Waits on the newest snapshot, not on a count, so it does not matter how many snapshots lead up
  // to the change.
  ASSERT_TRUE(until([&] {
    return !a.empty() && a.back().child("Version2") == "13" && !b.empty() && b.back().child("Version2") == "13";
  }));

  // A late subscriber gets the value already known.
  std::vector<DatabaseSnapshot> c;
  auto subC = db.subscribe("Main", [&](const DatabaseSnapshot& s) { c.push_back(s); });
  ASSERT_TRUE(until([&] { return !c.empty(); }));
  // The first snapshot already holds 13: a newcomer gets the current value, not the history.
  EXPECT_EQ(c[0].child("Version2"), "13");
}

TEST_F(CloudDatabaseTest, AnUnsubscribedCallbackNeverRunsAgain) {
  startServer();
  server->setNode("Main", {{"Version2", "1"}});
  db.setBaseUrl(url("/db"));
  int calls = 0;
  std::vector<DatabaseSnapshot> kept;
  auto sub = db.subscribe("Main", [&](const DatabaseSnapshot&) { ++calls; });
  auto other = db.subscribe("Main", [&](const DatabaseSnapshot& s) { kept.push_back(s); });
  ASSERT_TRUE(until([&] { return calls == 1 && kept.size() == 1; }));
  // Dropping the handle is what unsubscribes.
  sub.reset();
  EXPECT_EQ(db.subscriberCount(), 1u);
  server->setNode("Main", {{"Version2", "2"}});
  // The second subscriber is the witness. Once it has heard the change, the delivery has happened,
  // so an unchanged call count means the first was really left out and not merely late.
  ASSERT_TRUE(until([&] { return kept.size() == 2; }));
  EXPECT_EQ(calls, 1);
  other.reset();
  EXPECT_EQ(db.subscriberCount(), 0u);
}

TEST_F(CloudDatabaseTest, ErrorsReachEverySubscriber) {
  startServer();
  server->setNode("List", nlohmann::json::array({1, 2}));
  db.setBaseUrl(url("/db"));
  struct Case {
    const char* node;
    const char* reason;
  } cases[] = {{"Missing", "404"}, {"List", "not an object"}, {"../etc", "not a node name"}};
  for (const Case& c : cases) {
    std::vector<DatabaseSnapshot> got;
    auto sub = db.subscribe(c.node, [&](const DatabaseSnapshot& s) { got.push_back(s); });
    ASSERT_TRUE(until([&] { return !got.empty(); })) << c.node;
    EXPECT_FALSE(got[0].ok()) << c.node;
    EXPECT_NE(got[0].error.find(c.reason), std::string::npos) << got[0].error;
  }
  // Taken before the reset, since the link needs the running server's port.
  const std::string base = url("/db");
  server.reset();  // refused connections
  // A new database with nothing known yet, so the failure is its first answer. until() would poll
  // db, so this one is polled by hand.
  CloudDatabase down(client);
  down.setBaseUrl(base);
  std::vector<DatabaseSnapshot> got;
  auto sub = down.subscribe("Main", [&](const DatabaseSnapshot& s) { got.push_back(s); });
  ASSERT_TRUE(pollUntil(client, [&] { return !got.empty(); }, [&] { down.poll(); }));
  EXPECT_FALSE(got[0].ok());
}

TEST_F(CloudDatabaseTest, ABrokenStreamIsAnErrorAndTheNodeIsReadAgainOnceTheServerIsBack) {
  startServer();
  server->setNode("Main", {{"Version2", "1"}});
  // Saved so that the second server can listen on the same port; the database keeps its link and
  // has to find the server there again.
  const int port = server->port();
  db.setBaseUrl(url("/db"));
  std::vector<DatabaseSnapshot> got;
  auto sub = db.subscribe("Main", [&](const DatabaseSnapshot& s) { got.push_back(s); });
  ASSERT_TRUE(until([&] { return got.size() == 1; }));
  server.reset();
  ASSERT_TRUE(until([&] { return got.size() >= 2; }));
  // The loss of the stream is reported to the subscriber, while the subscription itself stays in
  // place.
  EXPECT_FALSE(got[1].ok());

  tools::ContentServer::Options o;
  o.data = folder / "server";
  o.port = port;
  server = std::make_unique<tools::ContentServer>(o);
  std::string error;
  ASSERT_TRUE(server->start(error)) << error;  // the document was kept in database.json
  ASSERT_TRUE(until([&] { return got.back().ok() && got.back().child("Version2") == "1"; }));
  // A further change proves that the stream is open again and that the value was not just read
  // once.
  server->setNode("Main", {{"Version2", "2"}});
  ASSERT_TRUE(until([&] { return got.back().child("Version2") == "2"; }));
}

TEST_F(CloudDatabaseTest, TheServerTakesChangesByPutAndServesNothingOutsideItsFolder) {
  startServer();
  db.setBaseUrl(url("/db"));
  std::vector<DatabaseSnapshot> got;
  auto sub = db.subscribe("Main", [&](const DatabaseSnapshot& s) { got.push_back(s); });
  ASSERT_TRUE(until([&] { return !got.empty(); }));
  EXPECT_FALSE(got[0].ok());  // no node yet: 404
  // Hides the fixture's client inside this test. until() is a member function and still polls the
  // fixture's one.
  httplib::Client client("127.0.0.1", server->port());
  auto put = client.Put("/db/Main.json", R"({"Version2": "9"})", "application/json");
  // A request that got no response gives an empty result, which must not be dereferenced.
  ASSERT_TRUE(put);
  EXPECT_EQ(put->status, 200);
  // The subscription outlived the 404 and picks the node up once it exists.
  ASSERT_TRUE(until([&] { return got.back().child("Version2") == "9"; }));
  EXPECT_EQ(client.Put("/db/Main.json", "{not json", "application/json")->status, 400);
  // Decoded, the path is ../database.json, one folder above the bundles. That file exists by now,
  // as the read below shows, so a 404 here means it was refused and not that it was missing.
  EXPECT_EQ(client.Get("/bundles/..%2Fdatabase.json")->status, 404);
  EXPECT_EQ(client.Get("/bundles/.hidden")->status, 404);
  EXPECT_NE(readFile(folder / "server" / "database.json").bytes.find("\"9\""), std::string::npos);
  EXPECT_GE(server->count("/db/Main.json"), 3);  // reads, the stream and the puts
}

TEST_F(CloudDatabaseTest, WithoutALinkNothingIsReadOrDelivered) {
  int calls = 0;
  auto sub = db.subscribe("Main", [&](const DatabaseSnapshot&) { ++calls; });
  // No base link was set, so driving both sides should start nothing. The empty request count
  // shows that no read is even waiting.
  for (int i = 0; i < 20; ++i) {
    poll();
    client.poll();
  }
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(client.activeCount(), 0u);
}

}  // namespace
}  // namespace engine::test
