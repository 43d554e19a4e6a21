/*
 * Advances the scaled and unscaled clocks once per frame, and forwards the static Time calls to
 * whichever runtime is current at the moment of the call.
 */
#include "engine/scene/time.h"

#include <algorithm>

#include "engine/scene/runtime.h"

namespace engine {

void GameTime::beginFrame(double realDelta) {
  ++frameCount_;
  unscaledDelta_ = realDelta;
  unscaledTime_ += realDelta;
  // The cap comes before the scale: a 0.5 s frame at scale 2 gives about 0.667 scaled seconds,
  // while unscaled time gets the full 0.5. A scale set mid-frame reaches delta_ at the next call.
  delta_ = std::min(realDelta, kMaximumDelta) * timeScale_;
  time_ += delta_;
}

float Time::deltaTime() { return Runtime::current().time().delta(); }
float Time::unscaledDeltaTime() { return Runtime::current().time().unscaledDelta(); }
float Time::fixedDeltaTime() { return Runtime::current().time().fixedDelta(); }
double Time::time() { return Runtime::current().time().time(); }
double Time::unscaledTime() { return Runtime::current().time().unscaledTime(); }
float Time::timeScale() { return Runtime::current().time().timeScale(); }
void Time::setTimeScale(float scale) { Runtime::current().time().setTimeScale(scale); }
std::int64_t Time::frameCount() { return Runtime::current().time().frameCount(); }
double Time::timeSinceLevelLoad() { return Runtime::current().time().timeSinceSceneLoad(); }
double Time::realtimeSinceStartup() { return Runtime::current().time().realtimeSinceStartup(); }

}  // namespace engine
