// Content bundle downloads and their cache in the data folder.
#include "engine/services/bundle_cache.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/platform/files.h"
#include "engine/platform/settings.h"
#include "engine/scene/log.h"

namespace engine {

namespace {

// "scheme://host[:port]/..." -> host, lower case; "" when there is none.
std::string hostOf(const std::string& link) {
  // The result is compared with allowedHosts as it stands, so entries there match only in lower
  // case and without a port. The authority "u:p@Host:8080" comes out as "host".
  auto scheme = link.find("://");
  if (scheme == std::string::npos) return "";
  std::size_t start = scheme + 3;
  std::size_t end = link.find_first_of("/?#", start);
  std::string host = link.substr(start, end == std::string::npos ? std::string::npos : end - start);
  // The user part goes before the port is looked for, since the colon in "u:p@" would otherwise be
  // taken for the port's.
  if (auto at = host.rfind('@'); at != std::string::npos) host = host.substr(at + 1);
  if (!host.empty() && host.front() == '[') {
    // An IPv6 literal holds colons of its own, so it is cut after its bracket instead: "[::1]:80"
    // gives "[::1]".
    host = host.substr(0, host.find(']') + 1);
  } else if (auto colon = host.find(':'); colon != std::string::npos) {
    host = host.substr(0, colon);
  }
  std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return host;
}

}  // namespace

// Ends an operation, well or badly: a null bundle goes with an error text, a bundle with "". Loads
// settled without a transfer call it before the caller gets the operation, so isDone() may be true
// at once.
void BundleDownload::finish(std::shared_ptr<const ContentBundle> bundle, std::string error) {
  bundle_ = std::move(bundle);
  error_ = std::move(error);
  done_ = true;
  progress_ = 1;
}

BundleCache::BundleCache(HttpClient& client) : client_(client) {}

void BundleCache::configure(std::filesystem::path folder, std::string publicKey, BundleLimits limits) {
  folder_ = std::move(folder);
  publicKey_ = std::move(publicKey);
  limits_ = limits;
  // Without a folder loadCached() refuses every link, while loadPlain() still works because it
  // stores nothing.
  ready_ = !folder_.empty();
}

void BundleCache::configureFromSettings(const Settings& settings, const std::filesystem::path& dataFolder) {
  BundleLimits limits;
  long long cap = settings.getInt("bundles.maxBytes", static_cast<long long>(limits.maxArchiveBytes));
  // Zero or a negative setting keeps the default cap instead of refusing every bundle.
  if (cap > 0) limits.maxArchiveBytes = static_cast<std::size_t>(cap);
  baseUrl = settings.getString("remote.bundleBaseUrl", "");
  allowedHosts.clear();
  if (auto hosts = settings.getJson("bundles.allowedHosts"); hosts && hosts->is_array())
    for (const auto& h : *hosts)
      if (h.is_string()) allowedHosts.push_back(h.get<std::string>());
  // An empty data folder has to stay empty: joined with "bundles" it would become a relative path
  // and the cache would count as ready.
  configure(dataFolder.empty() ? std::filesystem::path() : dataFolder / "bundles", settings.getString("bundles.publicKey", ""), limits);
}

// Absolute links come back unchanged, so resolving twice is harmless; loadCached() relies on that
// when it also calls cacheFile(). A relative link without a base stays relative and is then
// refused by allowed().
std::string BundleCache::resolve(const std::string& link) const {
  if (link.find("://") != std::string::npos || link.empty()) return link;
  if (baseUrl.empty()) return link;
  std::string base = baseUrl;
  while (!base.empty() && base.back() == '/') base.pop_back();
  std::string rest = link;
  while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
  // Slashes are trimmed on both sides so that exactly one joins them: base "B/" and link
  // "/Map1.bundle" give "B/Map1.bundle".
  return base + "/" + rest;
}

std::filesystem::path BundleCache::cacheFile(const std::string& link, int version) const {
  // Hashing the resolved link lets the relative and absolute forms share one file, and a changed
  // baseUrl leads to another file.
  return folder_ / fmt::format("{}-{}.bundle", sha256Hex(resolve(link)), version);
}

// Expects a link already resolved, as a relative one has no scheme and fails here. `error` is
// written only when the answer is false.
bool BundleCache::allowed(const std::string& link, std::string& error) const {
  if (link.empty()) {
    error = "no link is set";
    return false;
  }
  if (link.rfind("http://", 0) != 0 && link.rfind("https://", 0) != 0) {
    error = "only http and https links load";
    return false;
  }
  if (!allowedHosts.empty()) {
    const std::string host = hostOf(link);
    if (std::find(allowedHosts.begin(), allowedHosts.end(), host) == allowedHosts.end()) {
      error = fmt::format("the host \"{}\" is not one bundles load from", host);
      return false;
    }
  }
  return true;
}

std::shared_ptr<BundleDownload> BundleCache::loadCached(const std::string& link, int version) {
  const std::string url = resolve(link);
  std::string error;
  if (!allowed(url, error) || !ready_) {
    auto op = std::make_shared<BundleDownload>();
    op->finish(nullptr, ready_ ? error : "the bundle cache has no folder");
    return op;
  }
  const std::filesystem::path file = cacheFile(link, version);
  // A missing or unreadable file is no error here; it simply leads to the download below.
  ReadResult cached = readFile(file, limits_.maxArchiveBytes);
  if (cached.ok()) {
    BundleOpenResult opened = openBundle(cached.bytes, publicKey_, limits_, url);
    if (opened) {
      auto op = std::make_shared<BundleDownload>();
      op->fromCache_ = true;
      op->finish(opened.bundle, "");
      return op;
    }
    log::warn("bundle cache: {} ({}); downloading it again", opened.error, file.filename().string());
    // Moved away before the transfer starts, so that a failed download does not leave the bad file
    // to be read again next time.
    moveAside(file);
  }
  return download(url, file);
}

std::shared_ptr<BundleDownload> BundleCache::loadPlain(const std::string& link) {
  const std::string url = resolve(link);
  std::string error;
  if (!allowed(url, error)) {
    auto op = std::make_shared<BundleDownload>();
    op->finish(nullptr, error);
    return op;
  }
  return download(url, {});
}

std::shared_ptr<BundleDownload> BundleCache::download(const std::string& url, std::filesystem::path store) {
  auto op = std::make_shared<BundleDownload>();
  // The client keeps the callbacks, so a strong pointer in them would keep a dropped operation
  // alive, and its ticket with it.
  std::weak_ptr<BundleDownload> weak = op;
  HttpRequest r = client_.defaults;
  r.url = url;
  r.maxBytes = limits_.maxArchiveBytes;  // a longer declared length fails before the body comes
  // Bundles get at least two minutes; a longer client default is kept.
  r.timeoutSeconds = std::max(r.timeoutSeconds, 120.0);
  ++transfers_;
  // The callback works on copies and never on the cache itself, so a configure() during the
  // transfer does not change how this bundle is checked or where it goes.
  const std::string key = publicKey_;
  const BundleLimits limits = limits_;
  const std::filesystem::path folder = folder_;
  op->ticket_ = client_.send(
      r,
      [weak, key, limits, store, folder, url](const HttpResponse& response) {
        auto op = weak.lock();
        if (!op) return;
        if (!response.ok()) return op->finish(nullptr, response.errorText);
        BundleOpenResult opened = openBundle(response.body, key, limits, url);
        if (!opened) return op->finish(nullptr, opened.error);
        // loadPlain() passes an empty path, which skips all of the storing.
        if (!store.empty()) {
          std::string error;
          // Older versions of this link go; the new one is written whole or not at all.
          const std::string prefix = store.filename().string().substr(0, 65);  // "<hash>-"
          std::error_code ec;
          if (ensureFolder(folder, &error)) {
            for (const auto& e : std::filesystem::directory_iterator(folder, ec))
              if (e.path().filename().string().rfind(prefix, 0) == 0 && e.path() != store) std::filesystem::remove(e.path(), ec);
            // Failing to store costs only a later transfer: the bundle is already open in memory
            // and is handed out all the same.
            if (!writeFileAtomic(store, response.body, &error)) log::warn("bundle cache: cannot keep {}: {}", url, error);
          } else {
            log::warn("bundle cache: no cache folder: {}", error);
          }
        }
        op->finish(opened.bundle, "");
      },
      [weak](std::uint64_t received, std::optional<std::uint64_t> total) {
        auto op = weak.lock();
        // With 250 of 1000 bytes received this gives 0.25. The cap at 1 covers a server that sends
        // more than it declared.
        if (op && total && *total > 0) op->progress_ = std::min(1.0f, static_cast<float>(static_cast<double>(received) / *total));
      });
  return op;
}

BundleCache& bundleCache() {
  // Built on first use. Until it is configured it has no folder, so only loadPlain() can fetch.
  static BundleCache instance(http());
  return instance;
}

}  // namespace engine
