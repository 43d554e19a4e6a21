#pragma once
// Where components live in memory: pools of like-sized blocks, handed out in order from large
// chunks. The frame loop visits components in the order they were made, so with them packed side
// by side it reads memory in order instead of across the whole heap; a level of a hundred
// thousand components then costs per component what a small one does.
//
// Blocks up to kMaxPooledBytes come from the pool of their size (rounded up to 16 bytes; chunks
// start on a 64-byte cache line, so a 64-byte component never straddles two lines); larger
// ones, and every block in address-sanitized builds (so it still sees use after free), come from
// the global heap. A freed block is reused by the next component of its size; chunks stay with
// the process. Safe to call from any thread.
#include <cstddef>

namespace engine::component_pool {

inline constexpr std::size_t kMaxPooledBytes = 1024;

void* allocate(std::size_t bytes);
// `bytes` is the size given to allocate().
void release(void* block, std::size_t bytes) noexcept;

}  // namespace engine::component_pool
