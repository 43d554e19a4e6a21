/*
 * Draws integers and floats from a seeded 64-bit generator; the static forms forward to the
 * current runtime's source, so they advance the same sequence as direct calls on it.
 */
#include "engine/scene/random.h"

#include <utility>

#include "engine/scene/runtime.h"

namespace engine {

int RandomSource::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both ends, hence the minus one: bounds 0 and 3 give 0, 1 or 2.
  std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
  return dist(engine_);
}

float RandomSource::range(float a, float b) {
  if (a > b) std::swap(a, b);
  // Equal bounds return without a draw, leaving the sequence where it was.
  if (a == b) return a;
  // 24 bits of mantissa, mapped onto the closed interval so both ends can come up.
  double unit = static_cast<double>(engine_() >> 40) / static_cast<double>((1ull << 24) - 1);
  return static_cast<float>(a + (b - a) * unit);
}

int Random::range(int minInclusive, int maxExclusive) { return Runtime::current().random().range(minInclusive, maxExclusive); }
float Random::range(float minInclusive, float maxInclusive) { return Runtime::current().random().range(minInclusive, maxInclusive); }
float Random::value() { return Runtime::current().random().value(); }

}  // namespace engine
