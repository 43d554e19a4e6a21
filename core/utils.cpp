/*
 * Implements the shared helpers: waits for timed routines, range mapping, comparison, chance and
 * notices. GetDelay shares one cached wait per duration, whereas WaitForRealSeconds makes a fresh
 * countdown at each call.
 */
#include "core/utils.h"

#include <chrono>
#include <cmath>

#include "engine/scene/log.h"
#include "engine/scene/time.h"

namespace Diderivud {
namespace {

std::uint64_t clockSeed() {
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

engine::RandomSource Utils::rng{clockSeed()};
const engine::wait::EndOfFrame Utils::WaitForEndOfFrame{};

// The map is built on first use, so it exists whenever GetDelay runs, even during static
// initialisation.
std::map<float, engine::wait::Seconds>& Utils::dict() {
  static std::map<float, engine::wait::Seconds> cache;
  return cache;
}

const engine::wait::Seconds& Utils::GetDelay(float seconds) {
  if (std::isnan(seconds)) seconds = 0;  // NaN would break the ordered cache
  auto& cache = dict();
  auto it = cache.find(seconds);
  // Map nodes do not move on later insertions, so references already handed out stay valid.
  if (it == cache.end()) it = cache.emplace(seconds, engine::wait::seconds(seconds)).first;
  return it->second;
}

Utils::RealSecondsWait Utils::WaitForRealSeconds(float t) {
  // The countdown is shared between the returned wait and its condition, so both see the same
  // remaining time. With t = 0.05 and frames of 0.02 s it goes 0.03, 0.01, -0.01 and ends at the
  // third check.
  auto left = std::make_shared<float>(t);
  return RealSecondsWait{left, engine::wait::until([left] {
                           *left -= engine::Time::unscaledDeltaTime();
                           return *left <= 0;
                         })};
}

// Expects low1 <= high1, but the output range may run backwards: Map(2.5, 0, 10, 100, 0) is 100 +
// 0.25 * -100 = 75.
float Utils::Map(float value, float low1, float high1, float low2, float high2) {
  if (value > high1) return high2;
  if (value < low1) return low2;
  if (high1 == low1) return low2;
  return low2 + (value - low1) / (high1 - low1) * (high2 - low2);
}

bool Utils::Approximately(float a, float b, float tolerance) { return std::fabs(a - b) < tolerance; }

bool Utils::Probability(int chance) { return engine::Random::range(0, 101) < chance; }

void Utils::ShowToast(const std::string& text) { engine::log::info("Toast: {}", engine::log::printable(text)); }

}  // namespace Diderivud
