/*
 * Opens one SDL playback device on demand and feeds it blocks of mixed samples through SDL's
 * queue. The first ensureOpen chooses between silence and a device and latches the outcome in
 * tried_, and submit does nothing while device_ is 0. close clears both the device and the latch,
 * so the next ensureOpen decides afresh. These members are unguarded, so all calls belong on one
 * thread.
 */
#include "engine/audio/audio_output.h"

#include "engine/audio/sdl_audio_library.h"

#include <cstdlib>
#include <cstring>

#include "engine/scene/log.h"

namespace engine {

AudioOutput& AudioOutput::global() {
  static AudioOutput output;
  return output;
}

AudioOutput::~AudioOutput() { close(); }

std::optional<std::string> whyNoSoundDevice(const char* driver, const std::filesystem::path& soundCards,
                                            const char* runtimeDir) {
  // Tested before the general case below: "dummy" is a non-empty name too and would otherwise be
  // tried as a real driver.
  if (driver && std::strcmp(driver, "dummy") == 0) return "SDL_AUDIODRIVER=dummy";
  if (driver && *driver) return std::nullopt;  // the driver asked for is tried
  // With an error code, exists() reports a path it cannot examine as absent instead of throwing.
  std::error_code ec;
  if (std::filesystem::exists(soundCards, ec)) return std::nullopt;
  if (runtimeDir && *runtimeDir) {
    const std::filesystem::path dir(runtimeDir);
    for (const char* socket : {"pulse/native", "pipewire-0"})
      if (std::filesystem::exists(dir / socket, ec)) return std::nullopt;
  }
  return "no sound card and no sound server on this machine";
}

void AudioOutput::keepSilent(std::optional<std::string> why) {
  // close() also clears tried_, so the next ensureOpen looks at the new reason instead of
  // returning the old outcome.
  close();
  silentBecause_ = std::move(why);
}

bool AudioOutput::ensureOpen() {
  if (tried_) return isOpen();
  // Set before the attempt, so a failure is remembered too and later calls neither retry nor log
  // again.
  tried_ = true;
  std::optional<std::string> silent = silentBecause_;
  if (!silent) silent = whyNoSoundDevice(std::getenv("SDL_AUDIODRIVER"), "/dev/snd", std::getenv("XDG_RUNTIME_DIR"));
  if (silent) {
    log::info("Audio: silent ({}); sounds keep time without a device", *silent);
    return false;
  }
  if (std::string why; !SdlAudioLibrary::load(why)) return false;  // the loader logged why
  if (sdlAudio().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::warn("Audio: no sound device ({}); sounds keep time without a device", sdlAudio().SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = 1024;
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts to whatever the hardware takes.
  device_ = sdlAudio().SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    log::warn("Audio: cannot open a sound device ({}); sounds keep time without a device", sdlAudio().SDL_GetError());
    // Balances the init above. close() would not do it, since it skips SDL while device_ is 0.
    sdlAudio().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // SDL opens a device paused; queued audio would wait unheard without this.
  sdlAudio().SDL_PauseAudioDevice(device_, 0);
  log::info("Audio: output through SDL driver \"{}\"", sdlAudio().SDL_GetCurrentAudioDriver() ? sdlAudio().SDL_GetCurrentAudioDriver() : "?");
  return true;
}

void AudioOutput::submit(const float* stereo, std::size_t frames) {
  if (!device_ || frames == 0) return;
  const Uint32 bytesPerFrame = sizeof(float) * kChannels;
  // 0.2 s at 48000 Hz is 9600 frames, at 8 bytes each 76800 bytes.
  const auto cap = static_cast<Uint32>(kMaxQueuedSeconds * kRate) * bytesPerFrame;
  if (sdlAudio().SDL_GetQueuedAudioSize(device_) > cap) return;
  if (sdlAudio().SDL_QueueAudio(device_, stereo, static_cast<Uint32>(frames) * bytesPerFrame) != 0)
    log::warnOnce("audio.queue", "Audio: the sound device refused queued audio");
}

void AudioOutput::close() {
  if (device_) {
    sdlAudio().SDL_CloseAudioDevice(device_);
    device_ = 0;
    sdlAudio().SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  tried_ = false;
}

}  // namespace engine
