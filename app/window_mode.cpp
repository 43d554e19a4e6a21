/*
 * Runs the game loop on the calling thread: each pass polls events, steps the runtime by the
 * measured length of the pass before, draws, then sleeps off the rest of its frame time.
 */
#include "app/window_mode.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/render/application.h"
#include "engine/render/quality.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/window/game_window.h"

namespace app {

long long runWindowed(engine::Runtime& runtime, engine::GameWindow& device, long long frames) {
  using Clock = std::chrono::steady_clock;
  auto previous = Clock::now();
  double delta = engine::GameTime::kDefaultFrameDelta;  // the first frame has no past to measure
  long long count = 0;
  engine::log::info("Playing in a window");
  while (!runtime.quitRequested() && (frames < 0 || count < frames)) {
    auto frameStart = Clock::now();
    device.pollEvents(runtime);
    // A quit that arrives with the events ends the loop here, so this pass is neither stepped nor
    // counted.
    if (runtime.quitRequested()) break;
    runtime.step(delta);
    device.draw(runtime);
    ++count;

    int fps = engine::Application::targetFrameRate();
    if (fps <= 0 && engine::QualitySettings::vSyncCount() == 0) fps = 60;
    // At 60 the wake-up is 16.7 ms after frameStart, so time spent working shortens the sleep.
    if (fps > 0) std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps)));
    auto now = Clock::now();
    // Measured after the sleep, so it spans the whole pass; the 0.1 ms floor keeps the step above
    // zero.
    delta = std::clamp(std::chrono::duration<double>(now - previous).count(), 1e-4, engine::GameTime::kMaximumDelta);
    previous = now;
  }
  engine::log::info("The window closed after {} frames", count);
  return count;
}

}  // namespace app
