#pragma once
// The engine's random source. One per runtime, seedable, so a seed makes a run repeatable.
#include <cstdint>
#include <random>

namespace engine {

class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed = 0x5eed) { reseed(seed); }
  void reseed(std::uint64_t seed) { engine_.seed(seed); seed_ = seed; }
  std::uint64_t seed() const { return seed_; }

  // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive] (order of the bounds does not matter).
  float range(float minInclusive, float maxInclusive);
  // Float in [0, 1].
  float value() { return range(0.0f, 1.0f); }

 private:
  std::mt19937_64 engine_;
  std::uint64_t seed_ = 0;
};

// The current runtime's random source, for game code.
struct Random {
  static int range(int minInclusive, int maxExclusive);
  static float range(float minInclusive, float maxInclusive);
  static float value();
};

}  // namespace engine
