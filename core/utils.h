#pragma once
// Small helpers used all over the game: cached waits for timed sequences, a clamped range mapping,
// a tolerance compare, a percentage draw, an in-place shuffle and picture loading.
//
//   co_await Diderivud::Utils::GetDelay(2);            // two game seconds
//   co_await Diderivud::Utils::WaitForRealSeconds(1);  // one real second, whatever the time scale
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/scene/random.h"
#include "engine/scene/routine.h"

namespace engine {
class Texture;
}

namespace Diderivud {

class Utils {
 public:
  // The one cached wait for exactly this many game seconds, made on first use. The returned wait
  // lives for the process.
  static const engine::wait::Seconds& GetDelay(float seconds);

  // Waits until t seconds of real time have passed, ignoring the time scale: while t > 0, one frame
  // and t -= that frame's unscaled delta. t <= 0 does not wait at all.
  struct RealSecondsWait {
    std::shared_ptr<float> left;
    engine::wait::Until frames;
    bool await_ready() const noexcept { return *left <= 0; }
    void await_suspend(engine::Routine::Handle h) const { frames.await_suspend(h); }
    void await_resume() const noexcept {}
  };
  static RealSecondsWait WaitForRealSeconds(float t);

  // high2 when value > high1, low2 when value < low1, else the linear map of [low1, high1] onto
  // [low2, high2]. A degenerate range (low1 == high1) maps to low2 instead of dividing by zero.
  static float Map(float value, float low1, float high1, float low2, float high2);

  // |a - b| < tolerance.
  static bool Approximately(float a, float b, float tolerance);

  // Draws 0..100 inclusive from the engine's random source; true when the draw is below chance,
  // so 0 is never true, 101 always, 50 for 50 of the 101 draws.
  static bool Probability(int chance);

  // Shuffles in place with rng: n = count; while n > 1: k = rng in [0, n), n -= 1, swap k and n.
  // A list of zero or one elements draws nothing.
  template <class List>
  static void Shuffle(List& list) {
    std::size_t n = list.size();
    while (n > 1) {
      std::size_t k = static_cast<std::size_t>(rng.range(0, static_cast<int>(n)));
      --n;
      using std::swap;
      swap(list[k], list[n]);
    }
  }

  // The picture file at `path` (PNG, or another format the engine reads) as a new texture sized to
  // the picture; null when the file does not exist, or when it cannot be read (logged).
  static std::shared_ptr<engine::Texture> LoadPNG(const std::string& path);

  // Shows a short system notice on devices that have one; the desktop and headless builds have
  // none, so there it goes to the log ("Toast: <text>").
  static void ShowToast(const std::string& text);

  // The shuffles' own generator, seeded from the clock when the game starts (tests reseed it).
  static engine::RandomSource rng;
  // One cached wait for the end of the frame.
  static const engine::wait::EndOfFrame WaitForEndOfFrame;

 private:
  static std::map<float, engine::wait::Seconds>& dict();
};

}  // namespace Diderivud
