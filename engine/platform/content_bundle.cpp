// Content bundles: reading and checking the signed archive, and writing one.
#include "engine/platform/content_bundle.h"

#include <archive.h>
#include <archive_entry.h>
#include <sodium.h>

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "engine/platform/json.h"
#include "engine/scene/log.h"

namespace engine {

namespace {

// These two entries carry the check itself: the manifest may not list them, and file() does not
// hand them out.
constexpr const char* kManifest = "manifest.json";
constexpr const char* kSignature = "manifest.sig";

void initSodium() { static const int once = sodium_init(); (void)once; }

// Takes exactly `bytes` bytes written in hex, of either case; another length or a character that
// is not hex gives nullopt.
std::optional<std::string> fromHex(std::string_view hex, std::size_t bytes) {
  if (hex.size() != bytes * 2) return std::nullopt;
  std::string out(bytes, '\0');
  std::size_t len = 0;
  if (sodium_hex2bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), hex.data(), hex.size(), nullptr, &len, nullptr) != 0 ||
      len != bytes)
    return std::nullopt;
  return out;
}

std::string toHex(std::string_view bytes) {
  // sodium_bin2hex ends its text with a NUL, so the buffer has one byte more, dropped again below.
  // The digits are lower case, and open() compares hashes as text, so a manifest must write them
  // that way too.
  std::string out(bytes.size() * 2 + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  out.pop_back();
  return out;
}

// Only a part that is wholly "." or ".." is refused for its dots; "a..b" passes. Backslashes,
// colons, spaces and bytes outside ASCII are not in the set.
bool isPart(std::string_view part) {
  if (part.empty() || part == "." || part == "..") return false;
  return std::all_of(part.begin(), part.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
  });
}

}  // namespace

// Reading and writing hold file names to the same rule. Splitting at each slash leaves an empty
// part in "/a", "a//b" and "a/", which isPart refuses, so a path that passes is relative and does
// not end in a slash.
bool isBundlePath(std::string_view path) {
  if (path.empty() || path.size() > 200) return false;
  std::size_t start = 0;
  while (true) {
    std::size_t slash = path.find('/', start);
    std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (!isPart(part)) return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

std::string sha256Hex(std::string_view bytes) {
  initSodium();
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return toHex(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest));
}

std::vector<std::string> ContentBundle::assetNames() const {
  std::vector<std::string> out;
  for (const auto& [name, path] : assets_) out.push_back(name);
  return out;
}

// The pointer leads into the bundle's own map, so it is good no longer than the bundle; null when
// there is no such file.
const std::string* ContentBundle::file(std::string_view path) const {
  auto it = files_.find(path);
  return it == files_.end() ? nullptr : &it->second;
}

// Two lookups, name to path and path to bytes. open() takes in an asset only when its path is in
// files_, so for an opened bundle null means an unknown name.
const std::string* ContentBundle::asset(std::string_view name) const {
  auto it = assets_.find(name);
  return it == assets_.end() ? nullptr : file(it->second);
}

std::string ContentBundle::assetPath(std::string_view name) const {
  auto it = assets_.find(name);
  return it == assets_.end() ? std::string() : it->second;
}

// ---------------------------------------------------------------- reading

struct BundleReader {
  const BundleLimits& limits;
  std::string label;
  std::string error;

  bool fail(std::string what) {
    error = fmt::format("bundle \"{}\" refused: {}", label, what);
    return false;
  }

  // Every entry of the archive, checked for name, kind and size.
  bool readEntries(std::string_view bytes, std::map<std::string, std::string, std::less<>>& entries) {
    if (bytes.size() > limits.maxArchiveBytes)
      return fail(fmt::format("{} bytes, more than the cap of {}", bytes.size(), limits.maxArchiveBytes));
    if (bytes.empty()) return fail("the download is empty");
    struct archive* a = archive_read_new();
    // Plain tar alone: no decompression filter is enabled, so a compressed archive is refused.
    archive_read_support_format_tar(a);
    std::unique_ptr<struct archive, int (*)(struct archive*)> guard(a, archive_read_free);
    if (archive_read_open_memory(a, bytes.data(), bytes.size()) != ARCHIVE_OK)
      return fail(fmt::format("not an archive ({})", archive_error_string(a) ? archive_error_string(a) : "unreadable"));
    std::size_t total = 0;
    struct archive_entry* entry = nullptr;
    while (true) {
      int r = archive_read_next_header(a, &entry);
      if (r == ARCHIVE_EOF) break;
      if (r != ARCHIVE_OK) return fail(fmt::format("broken archive ({})", archive_error_string(a) ? archive_error_string(a) : "unreadable"));
      // Tested before adding, with the manifest and signature counted: at a cap of 10 the eleventh
      // header is refused.
      if (entries.size() >= limits.maxEntries) return fail(fmt::format("more than {} files", limits.maxEntries));
      const char* raw = archive_entry_pathname(entry);
      std::string path = raw ? raw : "";
      // The message leaves the name out, as it may hold odd bytes; a path past this test is plain
      // ASCII, and later messages quote it.
      if (!isBundlePath(path)) return fail("a file name that is not allowed");
      if (archive_entry_filetype(entry) != AE_IFREG) return fail(fmt::format("\"{}\" is not a plain file", path));
      if (entries.count(path)) return fail(fmt::format("\"{}\" twice", path));
      la_int64_t declared = archive_entry_size(entry);
      if (declared < 0 || static_cast<std::uint64_t>(declared) > limits.maxFileBytes)
        return fail(fmt::format("\"{}\" is larger than the cap of {} bytes", path, limits.maxFileBytes));
      // Counted from the header, before the buffer below is allocated: with 60 bytes so far and a
      // cap of 100, an entry declaring 50 is refused unread.
      total += static_cast<std::size_t>(declared);
      if (total > limits.maxTotalBytes) return fail(fmt::format("more than {} bytes inside", limits.maxTotalBytes));
      std::string data(static_cast<std::size_t>(declared), '\0');
      la_ssize_t got = data.empty() ? 0 : archive_read_data(a, data.data(), data.size());
      // archive_read_data gives a negative number on error and fewer bytes when the data ends
      // early; both differ from the declared size.
      if (got != static_cast<la_ssize_t>(data.size())) return fail(fmt::format("\"{}\" is cut short", path));
      entries.emplace(std::move(path), std::move(data));
    }
    return true;
  }

  // Returns a complete bundle or null. The signature covers the manifest's exact bytes, and the
  // manifest holds the hash of each other file, so one signature reaches all the contents. The
  // order matters: the manifest is not parsed until its signature has matched, and its hashes mean
  // nothing before that.
  std::shared_ptr<ContentBundle> open(std::string_view bytes, std::string_view publicKey) {
    std::map<std::string, std::string, std::less<>> entries;
    if (!readEntries(bytes, entries)) return nullptr;
    auto manifestIt = entries.find(kManifest);
    auto sigIt = entries.find(kSignature);
    if (manifestIt == entries.end()) return fail("no manifest"), nullptr;
    if (sigIt == entries.end()) return fail("not signed"), nullptr;
    const std::string& manifest = manifestIt->second;
    if (manifest.size() > limits.maxManifestBytes) return fail("the manifest is too large"), nullptr;
    initSodium();
    auto key = fromHex(publicKey, crypto_sign_PUBLICKEYBYTES);
    if (!key) return fail("no valid bundle key is set (bundles.publicKey)"), nullptr;
    // The length is tested first because the sodium call reads crypto_sign_BYTES bytes whatever
    // the string holds. The signature is raw bytes, while the key comes as hex.
    if (sigIt->second.size() != crypto_sign_BYTES ||
        crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(sigIt->second.data()),
                                    reinterpret_cast<const unsigned char*>(manifest.data()), manifest.size(),
                                    reinterpret_cast<const unsigned char*>(key->data())) != 0)
      return fail("the signature does not match"), nullptr;

    JsonLimits jl;
    jl.maxBytes = limits.maxManifestBytes;
    jl.maxDepth = 8;
    JsonResult parsed = parseJson(manifest, jl);
    if (!parsed) return fail("the manifest is not JSON (" + parsed.error + ")"), nullptr;
    const nlohmann::json& m = *parsed.value;
    auto bundle = std::make_shared<ContentBundle>();
    // contains() comes before m[...] because m is const, and nlohmann leaves reading an absent key
    // of a const object undefined. A format of 1.0 is refused, being no integer.
    if (!m.is_object() || !m.contains("format") || !m["format"].is_number_integer() || m["format"].get<long long>() != 1)
      return fail("the manifest is not of format 1"), nullptr;
    if (m.contains("name")) {
      if (!m["name"].is_string()) return fail("the manifest's name is not text"), nullptr;
      bundle->name_ = m["name"].get<std::string>();
      // From here on errors name the bundle as its signed manifest does, not by the caller's
      // label.
      label = log::printable(bundle->name_, 80);
    }
    if (!m.contains("files") || !m["files"].is_object()) return fail("the manifest lists no files"), nullptr;
    // First of two passes: whatever the manifest lists must be in the archive with that size and
    // hash. Comparing sizes first spares hashing a file of the wrong length.
    for (const auto& [path, desc] : m["files"].items()) {
      if (!isBundlePath(path) || path == kManifest || path == kSignature)
        return fail("the manifest lists a file name that is not allowed"), nullptr;
      if (!desc.is_object() || !desc.contains("size") || !desc["size"].is_number_unsigned() || !desc.contains("sha256") ||
          !desc["sha256"].is_string())
        return fail(fmt::format("the manifest's entry for \"{}\" needs a size and a sha256", path)), nullptr;
      auto it = entries.find(path);
      if (it == entries.end()) return fail(fmt::format("\"{}\" is missing", path)), nullptr;
      if (desc["size"].get<std::uint64_t>() != it->second.size()) return fail(fmt::format("\"{}\" has the wrong size", path)), nullptr;
      if (desc["sha256"].get<std::string>() != sha256Hex(it->second)) return fail(fmt::format("\"{}\" fails its hash", path)), nullptr;
    }
    // Second pass: whatever the archive holds must be listed, or a file the signature does not
    // cover would get in. It moves the data out of `entries`, so it has to follow the hashing.
    for (auto& [path, data] : entries) {
      if (path == kManifest || path == kSignature) continue;
      if (!m["files"].contains(path)) return fail(fmt::format("\"{}\" is not in the manifest", path)), nullptr;
      bundle->files_.emplace(path, std::move(data));
    }
    // Scenes, assets and main may each be absent. Scenes and assets are checked against files_,
    // and main against assets_, so those must be filled first. Scenes keep the manifest's order.
    if (m.contains("scenes")) {
      if (!m["scenes"].is_array()) return fail("the manifest's scenes are not a list"), nullptr;
      for (const auto& s : m["scenes"]) {
        if (!s.is_string() || !bundle->files_.count(s.get<std::string>()))
          return fail("the manifest names a scene that is not in the bundle"), nullptr;
        bundle->scenes_.push_back(s.get<std::string>());
      }
    }
    if (m.contains("assets")) {
      if (!m["assets"].is_object()) return fail("the manifest's assets are not a table"), nullptr;
      for (const auto& [name, path] : m["assets"].items()) {
        // An asset name may be any text but empty, hence printable() in the message; several names
        // may share one path.
        if (name.empty() || !path.is_string() || !bundle->files_.count(path.get<std::string>()))
          return fail(fmt::format("the asset \"{}\" names no file of the bundle", log::printable(name, 80))), nullptr;
        bundle->assets_.emplace(name, path.get<std::string>());
      }
    }
    if (m.contains("main")) {
      if (!m["main"].is_string() || !bundle->assets_.count(m["main"].get<std::string>()))
        return fail("the main asset is not one of the bundle's assets"), nullptr;
      bundle->main_ = m["main"].get<std::string>();
    }
    return bundle;
  }
};

BundleOpenResult openBundle(std::string_view bytes, std::string_view publicKey, const BundleLimits& limits, std::string_view label) {
  BundleReader reader{limits, log::printable(label, 160), {}};
  BundleOpenResult result;
  result.bundle = reader.open(bytes, publicKey);
  if (!result.bundle) result.error = reader.error;
  return result;
}

// ---------------------------------------------------------------- writing

BundleKeys makeBundleKeys() {
  initSodium();
  unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
  crypto_sign_keypair(pk, sk);
  BundleKeys keys{toHex(std::string_view(reinterpret_cast<char*>(pk), sizeof pk)),
                  toHex(std::string_view(reinterpret_cast<char*>(sk), sizeof sk))};
  // Unlike a plain memset of an array about to go, sodium_memzero is not optimised away. The hex
  // copy of the secret key passes to the caller.
  sodium_memzero(sk, sizeof sk);
  return keys;
}

// The same source gives the same text: ordered_json keeps keys as inserted, and the files come out
// of a std::map sorted by path. A path met twice would keep the later bytes; writeBundle refuses
// such a source beforehand.
std::string bundleManifest(const BundleSource& source) {
  nlohmann::ordered_json m;
  m["format"] = 1;
  m["name"] = source.name;
  m["scenes"] = nlohmann::ordered_json::array();
  std::map<std::string, std::string> files;
  for (const auto& [path, bytes] : source.scenes) {
    m["scenes"].push_back(path);
    files[path] = bytes;
  }
  m["assets"] = nlohmann::ordered_json::object();
  for (const auto& a : source.assets) {
    m["assets"][a.name] = a.path;
    files[a.path] = a.bytes;
  }
  if (!source.main.empty()) m["main"] = source.main;
  m["files"] = nlohmann::ordered_json::object();
  for (const auto& [path, bytes] : files) m["files"][path] = {{"size", bytes.size()}, {"sha256", sha256Hex(bytes)}};
  return m.dump(1);
}

// Signs the text as given, so it must go into the archive byte for byte; dumping the JSON anew
// with other spacing would break the signature. Nullopt when the key is not hex of a secret key's
// length.
std::optional<std::string> signManifest(std::string_view manifest, std::string_view secretKey) {
  initSodium();
  auto sk = fromHex(secretKey, crypto_sign_SECRETKEYBYTES);
  if (!sk) return std::nullopt;
  std::string sig(crypto_sign_BYTES, '\0');
  crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr, reinterpret_cast<const unsigned char*>(manifest.data()),
                       manifest.size(), reinterpret_cast<const unsigned char*>(sk->data()));
  sodium_memzero(sk->data(), sk->size());
  return sig;
}

std::string writeArchive(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string out;
  struct archive* a = archive_write_new();
  archive_write_set_format_ustar(a);
  archive_write_set_bytes_in_last_block(a, 1);
  // libarchive hands its output blocks to this callback, which appends them to `out`; returning
  // the full length reports success.
  archive_write_open(
      a, &out, nullptr,
      [](struct archive*, void* data, const void* buffer, size_t length) -> la_ssize_t {
        static_cast<std::string*>(data)->append(static_cast<const char*>(buffer), length);
        return static_cast<la_ssize_t>(length);
      },
      nullptr);
  for (const auto& [path, bytes] : entries) {
    struct archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, path.c_str());
    // The size stands in the tar header, ahead of the data, so it must be set before the header is
    // written.
    archive_entry_set_size(e, static_cast<la_int64_t>(bytes.size()));
    archive_entry_set_filetype(e, AE_IFREG);
    archive_entry_set_perm(e, 0644);
    archive_write_header(a, e);
    if (!bytes.empty()) archive_write_data(a, bytes.data(), bytes.size());
    archive_entry_free(e);
  }
  // Closing flushes the last block and the end marker into `out`, so it must come before the
  // return.
  archive_write_close(a);
  archive_write_free(a);
  return out;
}

std::optional<std::string> writeBundle(const BundleSource& source, std::string_view secretKey, std::string* error) {
  std::set<std::string> seen;
  auto check = [&](const std::string& path) {
    // `seen` spans scenes and assets, so a path given as both, or for two assets, is refused. The
    // insert stands last and so records only allowed paths.
    if (!isBundlePath(path) || path == kManifest || path == kSignature || !seen.insert(path).second) {
      if (error) *error = fmt::format("\"{}\" cannot be a file of a bundle", path);
      return false;
    }
    return true;
  };
  for (const auto& [path, bytes] : source.scenes)
    if (!check(path)) return std::nullopt;
  for (const auto& a : source.assets)
    if (!check(a.path)) return std::nullopt;
  std::string manifest = bundleManifest(source);
  auto sig = signManifest(manifest, secretKey);
  if (!sig) {
    if (error) *error = "the signing key is not a valid secret key";
    return std::nullopt;
  }
  // The very string that was signed is stored, beside the raw signature. open() finds entries by
  // name, so it does not depend on their order here.
  std::vector<std::pair<std::string, std::string>> entries{{kManifest, manifest}, {kSignature, *sig}};
  for (const auto& s : source.scenes) entries.push_back(s);
  for (const auto& a : source.assets) entries.emplace_back(a.path, a.bytes);
  return writeArchive(entries);
}

}  // namespace engine
