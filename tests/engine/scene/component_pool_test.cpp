// The pools components live in: blocks of every size are aligned, never overlap while held, and
// a freed block is handed out again (to a component of its size) without disturbing the others.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/scene/component_pool.h"
#include "engine/scene/scene.h"

using namespace engine;

TEST(ComponentPool, BlocksOfEverySizeAreAlignedAndKeepTheirBytes) {
  struct Held {
    unsigned char* p;
    std::size_t bytes;
  };
  std::vector<Held> held;
  auto fill = [](const Held& h) { std::memset(h.p, static_cast<int>(h.bytes & 0xff), h.bytes); };
  auto intact = [](const Held& h) {
    for (std::size_t i = 0; i < h.bytes; ++i)
      if (h.p[i] != static_cast<unsigned char>(h.bytes & 0xff)) return false;
    return true;
  };
  // Sizes across every pool and past the largest (those come from the heap).
  for (int round = 0; round < 3; ++round)
    for (std::size_t bytes = 1; bytes <= component_pool::kMaxPooledBytes + 64; bytes += 7) {
      Held h{static_cast<unsigned char*>(component_pool::allocate(bytes)), bytes};
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(h.p) % 16, 0u) << bytes;
      fill(h);
      held.push_back(h);
    }
  // Free every other block, take blocks of the same sizes again, and check nothing was trampled.
  std::vector<Held> kept;
  for (std::size_t i = 0; i < held.size(); ++i) {
    if (i % 2) component_pool::release(held[i].p, held[i].bytes);
    else kept.push_back(held[i]);
  }
  for (std::size_t i = 1; i < held.size(); i += 2) {
    Held h{static_cast<unsigned char*>(component_pool::allocate(held[i].bytes)), held[i].bytes};
    fill(h);
    kept.push_back(h);
  }
  for (const Held& h : kept) EXPECT_TRUE(intact(h)) << h.bytes;
  for (const Held& h : kept) component_pool::release(h.p, h.bytes);
}

namespace {
struct Small : Component {
  int value = 0;
};
struct Large : Component {
  char payload[2000] = {};
  int value = 0;
};
}  // namespace

TEST(ComponentPool, ComponentsMadeAndDestroyedInTurnKeepTheirState) {
  Runtime rt;
  std::vector<Small*> small;
  std::vector<Large*> large;
  for (int i = 0; i < 300; ++i) {
    Object* o = rt.createObject("O");
    small.push_back(o->addComponent<Small>());
    small.back()->value = i;
    large.push_back(o->addComponent<Large>());
    large.back()->value = -i;
  }
  for (int i = 0; i < 300; i += 2) rt.destroy(&small[i]->object());
  rt.step();
  for (int i = 0; i < 150; ++i) rt.createObject("N")->addComponent<Small>()->value = 1000 + i;
  for (int i = 1; i < 300; i += 2) {
    EXPECT_EQ(small[i]->value, i);
    EXPECT_EQ(large[i]->value, -i);
  }
}
