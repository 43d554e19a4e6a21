#pragma once
// Game time. All values are seconds. "Scaled" time advances by delta * timeScale each frame and
// drives the game's timers and routine waits; "unscaled" (real) time advances by the plain frame
// delta. Headless runs use a fixed frame delta, so a run is repeatable frame for frame.
#include <cstdint>

namespace engine {

class Runtime;

class GameTime {
 public:
  static constexpr double kDefaultFrameDelta = 1.0 / 60.0;
  static constexpr double kFixedDelta = 0.02;
  // A frame never advances scaled time by more than this (a stall does not fast-forward the game).
  static constexpr double kMaximumDelta = 1.0 / 3.0;
  // The largest time scale: a frame then covers up to kMaximumDelta * 100 game seconds, already
  // some 1700 fixed steps; far larger scales would run a single frame for minutes.
  static constexpr double kMaximumTimeScale = 100;

  double time() const { return time_; }                 // scaled seconds since start
  double unscaledTime() const { return unscaledTime_; } // real seconds since start
  // Inside the fixed-step phase this reads the fixed delta.
  float delta() const { return static_cast<float>(inFixedStep_ ? fixedDelta_ * (timeScale_ > 0 ? 1.0 : 0.0) : delta_); }
  float unscaledDelta() const { return static_cast<float>(unscaledDelta_); }
  float fixedDelta() const { return static_cast<float>(fixedDelta_); }
  void setFixedDelta(double seconds) { fixedDelta_ = seconds > 0 ? seconds : kFixedDelta; }
  float timeScale() const { return static_cast<float>(timeScale_); }
  // Negative scales (and NaN) are treated as 0, scales past kMaximumTimeScale as that.
  void setTimeScale(double scale) { timeScale_ = scale > 0 ? (scale < kMaximumTimeScale ? scale : kMaximumTimeScale) : 0.0; }
  std::int64_t frameCount() const { return frameCount_; }
  // Scaled seconds since the active scene finished loading.
  double timeSinceSceneLoad() const { return time_ - sceneLoadTime_; }
  // Real seconds since the runtime started.
  double realtimeSinceStartup() const { return unscaledTime_; }
  // True while the runtime is inside its fixed-step phase (delta() then reads the fixed delta).
  bool inFixedStep() const { return inFixedStep_; }

 private:
  friend class Runtime;
  void beginFrame(double realDelta);
  void markSceneLoaded() { sceneLoadTime_ = time_; }

  double time_ = 0, unscaledTime_ = 0;
  double delta_ = 0, unscaledDelta_ = 0;
  double fixedDelta_ = kFixedDelta;
  double timeScale_ = 1;
  double fixedAccumulator_ = 0;
  double sceneLoadTime_ = 0;
  std::int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

// The current runtime's time, for game code: Time::deltaTime() and so on.
struct Time {
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static double time();
  static double unscaledTime();
  static float timeScale();
  static void setTimeScale(float scale);
  static std::int64_t frameCount();
  static double timeSinceLevelLoad();
  static double realtimeSinceStartup();
};

}  // namespace engine
