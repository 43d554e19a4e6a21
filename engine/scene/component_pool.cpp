#include "engine/scene/component_pool.h"

#include <array>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace engine::component_pool {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGrain = 16;  // the largest alignment of an ordinary new
constexpr std::size_t kClasses = kMaxPooledBytes / kGrain;
constexpr std::size_t kChunkBytes = 64 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

struct SizeClass {
  FreeBlock* free = nullptr;
  char* next = nullptr;  // the untouched rest of the newest chunk
  char* end = nullptr;
};

// Chunks start on a cache line, so a 64-byte block is exactly one line.
constexpr std::align_val_t kChunkAlign{64};
struct ChunkDelete {
  void operator()(char* chunk) const { ::operator delete[](chunk, kChunkAlign); }
};

struct Pools {
  std::mutex mutex;
  std::array<SizeClass, kClasses> classes;
  std::vector<std::unique_ptr<char[], ChunkDelete>> chunks;  // kept reachable, for leak checkers
};

Pools& pools() {
  static Pools* p = new Pools;  // never destroyed: components may outlive static destruction order
  return *p;
}

std::size_t classOf(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }

}  // namespace

void* allocate(std::size_t bytes) {
  if (!kPooled || bytes == 0 || bytes > kMaxPooledBytes) return ::operator new(bytes);
  Pools& p = pools();
  const std::size_t block = (classOf(bytes) + 1) * kGrain;
  std::lock_guard lock(p.mutex);
  SizeClass& c = p.classes[classOf(bytes)];
  if (FreeBlock* f = c.free) {
    c.free = f->next;
    return f;
  }
  if (static_cast<std::size_t>(c.end - c.next) < block) {
    // Blocks are multiples of 16 bytes, the largest alignment of an ordinary object.
    p.chunks.emplace_back(static_cast<char*>(::operator new[](kChunkBytes, kChunkAlign)));
    c.next = p.chunks.back().get();
    c.end = c.next + kChunkBytes;
  }
  void* out = c.next;
  c.next += block;
  return out;
}

void release(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  if (!kPooled || bytes == 0 || bytes > kMaxPooledBytes) {
    ::operator delete(block);
    return;
  }
  Pools& p = pools();
  std::lock_guard lock(p.mutex);
  SizeClass& c = p.classes[classOf(bytes)];
  c.free = new (block) FreeBlock{c.free};
}

}  // namespace engine::component_pool
