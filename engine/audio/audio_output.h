#pragma once
// The sound device: one per process, opened on first use through SDL2 audio.
//
// Output is 32-bit float stereo at kRate, queued (not called back), so mixing stays on the main
// thread at the end of each frame. Where no device opens, or SDL_AUDIODRIVER is "dummy" (tests,
// servers), the output stays closed and the engine mixes nothing: voices still keep time, so clip
// lengths and is-playing behave the same. SDL stays inside engine/audio.
//
// SDL's audio is started only where a device can be there: a run told to keep silent (headless
// runs) and a machine with neither a sound card nor a sound server never touch the sound system,
// so nothing probes for a device, prints the sound library's own complaints or waits on it. Each
// way of staying silent logs one line saying so.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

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
  // From now on the output stays closed without trying a device; `why` goes into the log line
  // (nothing: devices may be tried again).
  void keepSilent(std::optional<std::string> why);
  bool isOpen() const { return device_ != 0; }
  // Queues `frames` interleaved stereo frames; ignored while closed.
  void submit(const float* stereo, std::size_t frames);
  // Closes the device and shuts SDL audio down; a later ensureOpen tries again.
  void close();

 private:
  AudioOutput() = default;
  unsigned device_ = 0;
  bool tried_ = false;
  std::optional<std::string> silentBecause_;
};

// Why no sound device can be there, or nothing when one may be: SDL_AUDIODRIVER "dummy" says so;
// another driver named there is tried as asked; otherwise a device needs a sound card (`soundCards`,
// normally /dev/snd) or a sound server's socket in `runtimeDir` (XDG_RUNTIME_DIR: "pulse/native",
// "pipewire-0").
std::optional<std::string> whyNoSoundDevice(const char* driver, const std::filesystem::path& soundCards,
                                            const char* runtimeDir);

}  // namespace engine
