// Content bundles: the signed archive's checks, and the download cache against a real content
// server on 127.0.0.1 (request counts prove when nothing was transferred).
#include <fcntl.h>
#include <unistd.h>

#include "engine/services/bundle_cache.h"
#include "tests/engine/services/remote_content_fixture.h"

namespace engine::test {
namespace {

TEST_F(RemoteContentTest, AGoodBundleOpensWithItsScenesInOrderAndItsAssets) {
  auto opened = openBundle(bundleBytes(twoScenes()), keys.publicKey);
  ASSERT_TRUE(opened) << opened.error;
  EXPECT_EQ(opened.bundle->name(), "Pair");
  EXPECT_EQ(opened.bundle->scenePaths(), (std::vector<std::string>{"scenes/First.json", "scenes/Second.json"}));
  EXPECT_EQ(opened.bundle->mainAsset(), "cars");
  // An assertion, not an expectation, because the next line dereferences the pointer.
  ASSERT_NE(opened.bundle->asset("cars"), nullptr);
  EXPECT_NE(opened.bundle->asset("cars")->find("Car"), std::string::npos);
}

TEST_F(RemoteContentTest, ABadBundleIsRefusedWholeWithAReason) {
  const BundleSource source = twoScenes();
  const std::string manifest = bundleManifest(source);
  const std::string signature = *signManifest(manifest, keys.secretKey);
  const std::string first = source.scenes[0].second, second = source.scenes[1].second, car = source.assets[0].bytes;
  // Packs the same archive with chosen parts swapped, so each case differs from a good bundle in
  // one respect. An empty signature leaves the manifest.sig entry out altogether.
  auto entries = [&](std::string m, std::string sig, std::string a, std::string b) {
    std::vector<std::pair<std::string, std::string>> e{{"manifest.json", m}, {"scenes/First.json", a}, {"scenes/Second.json", b},
                                                       {"objects/cars.json", car}};
    if (!sig.empty()) e.emplace_back("manifest.sig", sig);
    return writeArchive(e);
  };
  BundleKeys other = makeBundleKeys();
  std::string tamperedManifest = manifest;
  // Same length and still valid JSON, so nothing but the signature can give the change away.
  tamperedManifest.replace(tamperedManifest.find("Pair"), 4, "Pain");
  // The listed files and the signature are all correct here; the added entry is the only reason to
  // refuse.
  auto withExtra = [&](std::string name) {
    return writeArchive({{"manifest.json", manifest}, {"manifest.sig", signature}, {"scenes/First.json", first},
                         {"scenes/Second.json", second}, {"objects/cars.json", car}, {name, "x"}});
  };
  // The size is checked before the hash. One space added to a scene is reported as a wrong size,
  // and only a replacement of equal length gets as far as the hash check.
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"unsigned", entries(manifest, "", first, second), "not signed"},
      {"signed with another key", writeArchive({{"manifest.json", manifest}, {"manifest.sig", *signManifest(manifest, other.secretKey)},
                                                {"scenes/First.json", first}, {"scenes/Second.json", second}, {"objects/cars.json", car}}),
       "signature"},
      {"a manifest changed after signing", entries(tamperedManifest, signature, first, second), "signature"},
      {"a scene changed after signing", entries(manifest, signature, first + " ", second), "wrong size"},
      {"a scene swapped for one of the same size", entries(manifest, signature, R"({"objects": [{"name": "Z"}]})", second), "hash"},
      {"a file the manifest does not list", withExtra("scenes/Extra.json"), "not in the manifest"},
      {"a name climbing out", withExtra("../escape.json"), "not allowed"},
      {"no archive at all", std::string("just some text, not a bundle"), "not an archive"},
      {"empty", std::string(), "empty"},
  };
  for (const Case& c : cases) {
    auto opened = openBundle(c.bytes, keys.publicKey);
    EXPECT_FALSE(opened) << c.what;
    // The reason is matched as a part of the message, so the rest of the wording is free to
    // change.
    EXPECT_NE(opened.error.find(c.reason), std::string::npos) << c.what << ": " << opened.error;
  }
}

TEST_F(RemoteContentTest, AMalformedManifestIsRefusedEvenWhenSigned) {
  struct Case {
    const char* what;
    std::string manifest;
  } cases[] = {
      {"not JSON", "{\"format\": 1, "},
      {"another format", R"({"format": 2, "files": {}})"},
      {"a scene that is not in the files", R"({"format": 1, "files": {}, "scenes": ["scenes/Gone.json"]})"},
      {"an asset naming no file", R"({"format": 1, "files": {}, "assets": {"cars": "objects/none.json"}})"},
      {"a file without its digest", R"({"format": 1, "files": {"a.json": {"size": 1}}})"},
  };
  for (const Case& c : cases) {
    // Each manifest is signed with the right key, so the signature check passes and the refusal
    // has to come from what the manifest says. The one-byte a.json matches the size given in the
    // last case, which leaves the missing digest as its fault.
    std::string bytes = writeArchive({{"manifest.json", c.manifest}, {"manifest.sig", *signManifest(c.manifest, keys.secretKey)}, {"a.json", "x"}});
    auto opened = openBundle(bytes, keys.publicKey);
    EXPECT_FALSE(opened) << c.what;
    EXPECT_FALSE(opened.error.empty()) << c.what;
  }
}

TEST_F(RemoteContentTest, ABundleOverTheCapOrWithoutAKeyIsRefused) {
  const std::string bytes = bundleBytes(twoScenes());
  BundleLimits small;
  // One byte less than the archive, the smallest possible excess over the cap.
  small.maxArchiveBytes = bytes.size() - 1;
  EXPECT_NE(openBundle(bytes, keys.publicKey, small).error.find("cap"), std::string::npos);
  // Without a key the bundle is refused, not opened unchecked, and the message names the setting
  // to fill in.
  EXPECT_NE(openBundle(bytes, "").error.find("bundles.publicKey"), std::string::npos);
}

class BundleCacheTest : public RemoteContentTest {
 protected:
  BundleCacheTest() {
    startServer();
    serve("Pair.bundle", bundleBytes(twoScenes()));
  }
  // Each call makes a new cache over the same folder and client. A second one knows only what the
  // first left on disk, which is how a restart is played.
  std::unique_ptr<BundleCache> cache() {
    auto c = std::make_unique<BundleCache>(client);
    c->configure(folder / "data" / "bundles", keys.publicKey);
    // Short names such as "Pair.bundle" are resolved against this; a full link is used as it is.
    c->baseUrl = url("/bundles");
    return c;
  }
  std::shared_ptr<BundleDownload> finish(std::shared_ptr<BundleDownload> op) {
    // An expectation because assertions that return early need a void function. An operation that
    // never finishes is still handed back, with the failure recorded.
    EXPECT_TRUE(pollUntil(client, [&] { return op->isDone(); }));
    return op;
  }
  HttpClient client;
};

TEST_F(BundleCacheTest, TheSameVersionIsServedFromTheCacheWithoutATransferAlsoAfterARestart) {
  auto c = cache();
  auto first = finish(c->loadCached("Pair.bundle", 3));
  ASSERT_TRUE(first->error().empty()) << first->error();
  EXPECT_FALSE(first->fromCache());
  EXPECT_EQ(first->bundle()->scenePaths().size(), 2u);
  EXPECT_EQ(server->count("/bundles/Pair.bundle"), 1);

  auto again = finish(c->loadCached("Pair.bundle", 3));
  EXPECT_TRUE(again->fromCache());
  // The temporary cache lives until the end of this whole statement, so it is still there while
  // finish() polls.
  auto restarted = finish(cache()->loadCached(url("/bundles/Pair.bundle"), 3));  // the same link, written whole
  EXPECT_TRUE(restarted->fromCache());
  // Still one request after three loads, so neither cached load contacted the server for the file.
  EXPECT_EQ(server->count("/bundles/Pair.bundle"), 1);

  // The files are named by hashes, never by the link.
  for (const auto& e : std::filesystem::directory_iterator(folder / "data" / "bundles"))
    EXPECT_EQ(e.path().filename().string().find("Pair"), std::string::npos) << e.path();
}

TEST_F(BundleCacheTest, ANewVersionDownloadsOnceAndReplacesTheOldCopy) {
  auto c = cache();
  finish(c->loadCached("Pair.bundle", 3));
  auto newer = finish(c->loadCached("Pair.bundle", 4));
  EXPECT_FALSE(newer->fromCache());
  EXPECT_EQ(server->count("/bundles/Pair.bundle"), 2);
  EXPECT_TRUE(std::filesystem::exists(c->cacheFile("Pair.bundle", 4)));
  // Only one version of a link is kept, so old copies do not pile up on disk.
  EXPECT_FALSE(std::filesystem::exists(c->cacheFile("Pair.bundle", 3)));
}

TEST_F(BundleCacheTest, ATamperedCacheFileIsDownloadedAgainAndARefusedDownloadIsNotKept) {
  auto c = cache();
  finish(c->loadCached("Pair.bundle", 1));
  std::string bytes = readFile(c->cacheFile("Pair.bundle", 1)).bytes;
  // Changes one letter inside a scene without changing any length, so the size check passes and
  // only the hash can notice. It relies on the scene text standing uncompressed in the archive,
  // where find() can see it.
  bytes[bytes.find("\"B\"") + 1] = 'C';
  ASSERT_TRUE(writeFileAtomic(c->cacheFile("Pair.bundle", 1), bytes));
  auto again = finish(c->loadCached("Pair.bundle", 1));
  EXPECT_TRUE(again->error().empty()) << again->error();
  // A damaged copy counts as a miss and not as an error: the caller gets a good bundle, at the
  // price of a second request.
  EXPECT_FALSE(again->fromCache());
  EXPECT_EQ(server->count("/bundles/Pair.bundle"), 2);

  // The same damaged bytes, now coming from the server. There is nothing better to fall back on,
  // so the load fails and leaves no file behind.
  serve("Bad.bundle", bytes);
  auto bad = finish(c->loadCached("Bad.bundle", 1));
  EXPECT_NE(bad->error().find("hash"), std::string::npos) << bad->error();
  EXPECT_EQ(bad->bundle(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(c->cacheFile("Bad.bundle", 1)));
}

TEST_F(BundleCacheTest, FailuresComeBackAsErrors) {
  auto c = cache();
  EXPECT_NE(finish(c->loadCached("Missing.bundle", 1))->error().find("404"), std::string::npos);
  EXPECT_NE(finish(c->loadPlain("ftp://127.0.0.1/Pair.bundle"))->error().find("http"), std::string::npos);
  c->allowedHosts = {"bundles.example"};
  EXPECT_NE(finish(c->loadPlain("Pair.bundle"))->error().find("127.0.0.1"), std::string::npos);
  c->allowedHosts.clear();
  // Built while the server is up, because the pointer is null after the reset below.
  const std::string link = url("/bundles/Pair.bundle");
  server.reset();  // the server is down
  EXPECT_FALSE(finish(c->loadPlain(link))->error().empty());
}

TEST_F(BundleCacheTest, ADeclaredLengthOverTheCapIsRefusedBeforeTheBody) {
  // A sparse 2 GB file: the server declares its length, the client refuses at the headers.
  const auto huge = folder / "server" / "bundles" / "Huge.bundle";
  int fd = ::open(huge.c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  // Sets the length without writing data, so the file takes almost no disk space. The LL is
  // needed: 2 << 30 is 2147483648, one more than a 32-bit int can hold.
  ASSERT_EQ(::ftruncate(fd, 2LL << 30), 0);
  ::close(fd);
  auto c = cache();
  auto op = finish(c->loadCached("Huge.bundle", 1));
  EXPECT_NE(op->error().find("larger than"), std::string::npos) << op->error();
  EXPECT_EQ(op->bundle(), nullptr);
}

TEST_F(BundleCacheTest, ThrottledProgressCountsUpToOne) {
  // Replaces the unthrottled server started by the fixture.
  server.reset();
  startServer(200000);
  BundleSource big = twoScenes();
  // The filler makes the transfer last over several polls; a small bundle could jump from 0 to 1
  // with no value in between to check.
  big.assets.push_back({"filler", "objects/filler.bin", std::string(150000, 'f')});
  serve("Big.bundle", bundleBytes(big));
  auto c = cache();
  auto op = c->loadPlain("Big.bundle");
  std::vector<float> seen;
  // Polled here and not through finish(), because the progress has to be sampled on every round.
  ASSERT_TRUE(pollUntil(client, [&] { return op->isDone(); }, [&] { seen.push_back(op->progress()); }));
  EXPECT_TRUE(op->error().empty()) << op->error();
  // Equal neighbours are allowed, as a poll may bring no new bytes, but progress must never go
  // back.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float p) { return p > 0.1f && p < 0.9f; }));
  EXPECT_EQ(op->progress(), 1.0f);
}

}  // namespace
}  // namespace engine::test
