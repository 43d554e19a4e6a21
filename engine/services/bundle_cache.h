#pragma once
// Downloading content bundles, with a cache in the data folder that survives restarts.
//
// loadCached(link, version): when the cache holds a bundle for this link at this version it is
// read from disk (no transfer at all); otherwise the link is downloaded, checked, stored under
// that version (older versions of the link are removed) and handed out. loadPlain(link) always
// downloads and stores nothing.
//
// Cache files live in <data folder>/bundles/ and are named by hashes, never by the link:
// "<SHA-256 of the link>-<version>.bundle". They are written atomically (files.h) and checked
// again every time they are read; one that fails its check is moved aside and downloaded anew.
//
// Every bundle, downloaded or cached, goes through openBundle (engine/platform/content_bundle.h)
// before anything of it is handed out: signature ("bundles.publicKey"), hashes, caps, manifest. A
// download larger than the cap ("bundles.maxBytes") is refused as soon as its declared length is
// known, before its body is read. A link without a scheme ("Map1.bundle") is taken relative to
// "remote.bundleBaseUrl". Only http and https links load; when "bundles.allowedHosts" lists hosts,
// only links to those.
//
// The operations run inside HttpClient::poll(), on the main thread; a dropped operation's transfer
// stops.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/content_bundle.h"
#include "engine/platform/http.h"

namespace engine {

class Settings;

// One load. Poll isDone() once per frame.
class BundleDownload {
 public:
  // 0..1 as the bytes arrive (0 while the length is unknown), 1 once done.
  float progress() const { return done_ ? 1.0f : progress_; }
  bool isDone() const { return done_; }
  // "" on success; else what went wrong (the transfer, or why the bundle was refused).
  const std::string& error() const { return error_; }
  // The checked bundle once done without error; null otherwise.
  const std::shared_ptr<const ContentBundle>& bundle() const { return bundle_; }
  // True when it came from the cache without a transfer.
  bool fromCache() const { return fromCache_; }
  // Stops a transfer still running (its result is dropped); the bundle stays with its holders.
  void release() { ticket_.cancel(); }

 private:
  friend class BundleCache;
  void finish(std::shared_ptr<const ContentBundle> bundle, std::string error);
  float progress_ = 0;
  bool done_ = false;
  bool fromCache_ = false;
  std::string error_;
  std::shared_ptr<const ContentBundle> bundle_;
  HttpTicket ticket_;
};

class BundleCache {
 public:
  explicit BundleCache(HttpClient& client);

  // Where the cache keeps its files, the hex public key and the caps.
  void configure(std::filesystem::path folder, std::string publicKey, BundleLimits limits = {});
  // Reads "bundles.publicKey", "bundles.maxBytes", "bundles.allowedHosts", "remote.bundleBaseUrl";
  // the folder is <dataFolder>/bundles.
  void configureFromSettings(const Settings& settings, const std::filesystem::path& dataFolder);
  std::string baseUrl;
  std::vector<std::string> allowedHosts;  // empty: any host

  // True once configured (the cache folder is known).
  bool ready() const { return ready_; }

  std::shared_ptr<BundleDownload> loadCached(const std::string& link, int version);
  std::shared_ptr<BundleDownload> loadPlain(const std::string& link);

  // The link as it is fetched (relative links joined to the base).
  std::string resolve(const std::string& link) const;
  // The cache file of a link at a version.
  std::filesystem::path cacheFile(const std::string& link, int version) const;
  // Transfers started since the process began (tests and benchmarks).
  std::size_t transfersStarted() const { return transfers_; }
  const BundleLimits& limits() const { return limits_; }

 private:
  std::shared_ptr<BundleDownload> download(const std::string& link, std::filesystem::path store);
  bool allowed(const std::string& link, std::string& error) const;

  HttpClient& client_;
  std::filesystem::path folder_;
  std::string publicKey_;
  BundleLimits limits_;
  bool ready_ = false;
  std::size_t transfers_ = 0;
};

// The process-wide cache, for game code (on the process-wide HTTP client).
BundleCache& bundleCache();

}  // namespace engine
