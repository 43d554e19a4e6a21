#pragma once
// The game in a window: the main loop of a desktop (or phone) run.
//
// Each frame: the device's events go into the game (input, resizes, focus and pause, quit), one
// frame of the real time that passed runs (at most GameTime::kMaximumDelta, so a stall does not
// jump the game ahead), and the frame is drawn and shown. The loop keeps to the application's
// target frame rate, or to 60 frames a second when neither a target nor vertical sync paces it.
// It ends when the game quits, the window closes, or after `frames` frames (negative: no limit).
namespace engine {
class Runtime;
class GameWindow;
}  // namespace engine

namespace app {

// Returns the number of frames run.
long long runWindowed(engine::Runtime& runtime, engine::GameWindow& device, long long frames = -1);

}  // namespace app
