#pragma once
// Content bundles: scenes and named assets that the game downloads, in a signed archive.
//
// A bundle is a tar archive (read and written with libarchive) holding, in any order:
//   "manifest.json"  what the bundle holds (below)
//   "manifest.sig"   the Ed25519 signature of the manifest's exact bytes (64 raw bytes)
//   every file the manifest lists, under the name it lists
// The manifest:
//   { "format": 1,
//     "name":   "Map1",                                 shown in messages
//     "scenes": ["scenes/Map1.json", ...],              scene files, in order (index 0 first)
//     "assets": {"cars": "objects/cars.json", ...},     named assets: name -> file
//     "main":   "cars",                                 optional: the bundle's main asset
//     "files":  {"scenes/Map1.json": {"size": 1234, "sha256": "<64 hex digits>"}, ...} }
//
// Opening checks everything before anything is handed out, and refuses the bundle whole (with a
// message naming the bundle and the fault) when any check fails: the archive's size and entry
// count caps, entry names (plain relative paths of [A-Za-z0-9_.-] parts, no "..", no links or
// folders, no name twice), the signature against the public key, the manifest's shape, every
// listed file present with its size and SHA-256, and no file in the archive that the manifest
// does not list. Since the signature covers the manifest and the manifest covers every file's
// digest, one signature vouches for the whole bundle. A bundle holds data only (scene files,
// objects in the scene-file format, video), never code.
//
// Keys are raw libsodium Ed25519 keys written as hex: 32 bytes public, 64 bytes secret.
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct BundleLimits {
  std::size_t maxArchiveBytes = 64u << 20;  // the downloaded file
  std::size_t maxFileBytes = 48u << 20;     // one file inside
  std::size_t maxTotalBytes = 96u << 20;    // every file inside together
  std::size_t maxEntries = 256;
  std::size_t maxManifestBytes = 256u << 10;
};

class ContentBundle {
 public:
  const std::string& name() const { return name_; }
  // Scene file paths inside the bundle, in the manifest's order.
  const std::vector<std::string>& scenePaths() const { return scenes_; }
  // The named assets, and the main one ("" when the manifest names none).
  std::vector<std::string> assetNames() const;
  const std::string& mainAsset() const { return main_; }
  bool hasAsset(std::string_view name) const { return assets_.count(std::string(name)) > 0; }
  // The bytes of a listed file, or of the file behind an asset name; null when there is none.
  const std::string* file(std::string_view path) const;
  const std::string* asset(std::string_view name) const;
  // The file an asset name stands for ("" when none).
  std::string assetPath(std::string_view name) const;

 private:
  friend struct BundleReader;
  std::string name_;
  std::vector<std::string> scenes_;
  std::map<std::string, std::string, std::less<>> assets_;  // name -> path
  std::string main_;
  std::map<std::string, std::string, std::less<>> files_;   // path -> bytes
};

struct BundleOpenResult {
  std::shared_ptr<const ContentBundle> bundle;  // null when refused
  std::string error;                            // why it was refused
  explicit operator bool() const { return bundle != nullptr; }
};

// Checks and opens the archive `bytes` (see above) against the hex `publicKey`. `label` names the
// bundle in messages until its manifest is read.
BundleOpenResult openBundle(std::string_view bytes, std::string_view publicKey, const BundleLimits& limits = {},
                            std::string_view label = "bundle");

// ---- Making bundles (the bundle tool and tests) ----

struct BundleSource {
  std::string name;
  std::vector<std::pair<std::string, std::string>> scenes;  // path in the bundle, bytes
  struct Asset {
    std::string name, path, bytes;
  };
  std::vector<Asset> assets;
  std::string main;  // optional: the name of one of `assets`
};

struct BundleKeys {
  std::string publicKey;  // hex
  std::string secretKey;  // hex
};
BundleKeys makeBundleKeys();

// The manifest text of `source` (files in path order).
std::string bundleManifest(const BundleSource& source);
// The signature (raw 64 bytes) of `manifest` with the hex `secretKey`; nothing when the key is bad.
std::optional<std::string> signManifest(std::string_view manifest, std::string_view secretKey);
// The whole archive: the manifest, its signature and the files. `manifest`/`signature` default to
// the source's own manifest signed with `secretKey` (tests pass others to make bad bundles).
// Nothing (with `error`) when the key is bad or a path is not allowed.
std::optional<std::string> writeBundle(const BundleSource& source, std::string_view secretKey, std::string* error = nullptr);
// A raw archive of the given entries, as given (tests make broken bundles with it).
std::string writeArchive(const std::vector<std::pair<std::string, std::string>>& entries);

// SHA-256 of `bytes` as 64 lowercase hex digits.
std::string sha256Hex(std::string_view bytes);
// True when `path` may name a file inside a bundle (see above).
bool isBundlePath(std::string_view path);

}  // namespace engine
