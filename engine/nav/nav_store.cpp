// Stored navigation meshes: the hash of what a mesh is built from, and the files a level's baked
// mesh lives in.
//
// A file is "HNAVMSH1", the hash of the geometry and settings, a hash of the mesh bytes, their
// size (both little-endian, as every device the game runs on) and Detour's mesh bytes. A file that
// is damaged or belongs to other geometry is passed over: the mesh is built instead.
#include <DetourAlloc.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/nav/nav_internal.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"

namespace engine {

namespace {

constexpr char kMagic[8] = {'H', 'N', 'A', 'V', 'M', 'S', 'H', '1'};
constexpr std::size_t kHeaderSize = sizeof(kMagic) + 8 + 8 + 4;
// Raised whenever buildNavMeshData changes what it makes from the same input: every stored mesh
// then reads as out of date.
constexpr std::uint64_t kBuilderVersion = 1;

// FNV-1a over 8-byte words, then a final mix: fast enough to hash a level's geometry at each load.
struct Hasher {
  std::uint64_t h = 14695981039346656037ull;
  void word(std::uint64_t w) { h = (h ^ w) * 1099511628211ull; }
  void bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    word(n);
    for (; n >= 8; n -= 8, b += 8) {
      std::uint64_t w;
      std::memcpy(&w, b, 8);
      word(w);
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, b, n);
    word(tail);
  }
  std::uint64_t done() const {
    std::uint64_t x = h;
    x ^= x >> 33, x *= 0xff51afd7ed558ccdull, x ^= x >> 33;
    return x;
  }
};

std::uint64_t hashBytes(const unsigned char* data, std::size_t size) {
  Hasher h;
  h.bytes(data, size);
  return h.done();
}

void put64(unsigned char* p, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
std::uint64_t get64(const unsigned char* p) {
  std::uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= std::uint64_t(p[i]) << (8 * i);
  return v;
}

}  // namespace

std::uint64_t NavWorld::hashOf(const NavGeometry& g, const NavBuildSettings& s) {
  Hasher h;
  h.word(kBuilderVersion);
  const float settings[] = {s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope, s.cellSize};
  h.bytes(settings, sizeof(settings));
  h.bytes(g.vertices.data(), g.vertices.size() * sizeof(float));
  h.bytes(g.indices.data(), g.indices.size() * sizeof(int));
  return h.done();
}

bool NavWorld::saveMesh(const std::string& file) const {
  const std::vector<unsigned char>& bytes = impl_->meshBytes;
  if (!hasMesh() || bytes.empty()) {
    log::error("No navigation mesh to store in {}", file);
    return false;
  }
  std::vector<unsigned char> out(kHeaderSize);
  std::memcpy(out.data(), kMagic, sizeof(kMagic));
  put64(out.data() + 8, hash_);
  put64(out.data() + 16, hashBytes(bytes.data(), bytes.size()));
  for (int i = 0; i < 4; ++i) out[24 + i] = static_cast<unsigned char>(bytes.size() >> (8 * i));
  out.insert(out.end(), bytes.begin(), bytes.end());
  // Written whole to a side file first, so a failed write never leaves half a mesh behind.
  const std::string temp = file + ".tmp";
  {
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!f.flush()) {
      log::error("The navigation mesh could not be written to {}", temp);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    log::error("The navigation mesh could not be stored as {}: {}", file, ec.message());
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

bool NavWorld::loadStored(const NavBuildSettings& settings, std::uint64_t hash) {
  if (storedFolder_.empty() || runtime_.sceneName().empty()) return false;
  const std::string file = storedFolder_ + "/" + runtime_.sceneName() + ".nav";
  std::ifstream f(file, std::ios::binary);
  if (!f) return false;  // a scene without a stored mesh builds its own
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::size_t size = 0;
  if (bytes.size() >= kHeaderSize)
    for (int i = 0; i < 4; ++i) size |= std::size_t(bytes[24 + i]) << (8 * i);
  if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0 ||
      bytes.size() - kHeaderSize != size || hashBytes(bytes.data() + kHeaderSize, size) != get64(bytes.data() + 16)) {
    log::warn("The stored navigation mesh {} is damaged; the mesh is built at load instead", file);
    return false;
  }
  if (get64(bytes.data() + 8) != hash) {
    log::info("The stored navigation mesh of \"{}\" is out of date (the level changed); it is built at load instead",
              runtime_.sceneName());
    return false;
  }
  clear();
  impl_->built = true;
  settings_ = settings;
  auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(size), DT_ALLOC_PERM));
  if (!data) return false;
  std::memcpy(data, bytes.data() + kHeaderSize, size);
  impl_->meshBytes.assign(bytes.begin() + kHeaderSize, bytes.end());
  if (!adopt(data, static_cast<int>(size))) {
    impl_->meshBytes.clear();
    return false;
  }
  origin_ = MeshOrigin::Stored;
  hash_ = hash;
  return true;
}

}  // namespace engine
