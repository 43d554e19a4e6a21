#pragma once
// The sound device: one per process, opened on first use through SDL2 audio.
//
// Output is 32-bit float stereo at kRate, queued (not called back), so mixing stays on the main
// thread at the end of each frame. Where no device opens, or SDL_AUDIODRIVER is "dummy" (tests,
// servers), the output stays closed and the engine mixes nothing: voices still keep time, so clip
// lengths and is-playing behave the same. SDL stays inside engine/audio.
#include <cstddef>

namespace engine {

class AudioOutput {
 public:
  static constexpr int kRate = 48000;
  static constexpr int kChannels = 2;
  // At most this much audio waits in the device queue; a frame that would queue more drops its
  // block instead (headless runs step faster than real time).
  static constexpr double kMaxQueuedSeconds = 0.2;

  static AudioOutput& global();
  ~AudioOutput();

  // Opens the device once (later calls return the first outcome). Logs which way it went.
  bool ensureOpen();
  bool isOpen() const { return device_ != 0; }
  // Queues `frames` interleaved stereo frames; ignored while closed.
  void submit(const float* stereo, std::size_t frames);
  // Closes the device and shuts SDL audio down; a later ensureOpen tries again.
  void close();

 private:
  AudioOutput() = default;
  unsigned device_ = 0;
  bool tried_ = false;
};

}  // namespace engine
