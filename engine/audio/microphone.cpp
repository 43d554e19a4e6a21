/*
 * Records a mono clip from the default capture device and keeps the one microphone source the game
 * uses. start() opens the SDL device and sizes the buffer, the device's thread then appends
 * samples through fill(), and finish() closes the device and moves the samples into a clip. The
 * buffer, its limit and the rate are set and read under mutex_.
 */
#include "engine/audio/microphone.h"

#include "engine/audio/sdl_audio_library.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/scene/log.h"

namespace engine {
namespace {

class CaptureDevice : public MicrophoneSource {
 public:
  ~CaptureDevice() override { close(); }

  bool start(double seconds, int sampleRate, std::string& error) override {
    close();
    if (std::string why; !SdlAudioLibrary::load(why)) {
      error = "no audio: " + why;
      return false;
    }
    if (sdlAudio().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = std::string("no audio: ") + sdlAudio().SDL_GetError();
      return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &CaptureDevice::fill;
    want.userdata = this;
    // Only the frequency may differ from the request, so SDL delivers mono floats and fill() can
    // read the bytes as such. The device opens paused, which leaves time to set the limit below
    // before samples arrive.
    device_ = sdlAudio().SDL_OpenAudioDevice(nullptr, 1, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
      error = std::string("no microphone: ") + sdlAudio().SDL_GetError();
      return false;
    }
    {
      std::lock_guard lock(mutex_);
      rate_ = have.freq;
      samples_.clear();
      // Uses the granted rate: 2 seconds at 48000 Hz gives 96000 samples.
      wanted_ = static_cast<std::size_t>(std::max(0.0, seconds) * have.freq);
      samples_.reserve(wanted_);
    }
    started_ = true;
    sdlAudio().SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  std::shared_ptr<AudioClip> finish() override {
    if (!started_) return nullptr;
    // Closes before taking mutex_, since SDL waits for a running callback and fill() needs that
    // lock; holding it here could deadlock.
    close();
    started_ = false;
    std::lock_guard lock(mutex_);
    return AudioClip::fromSamples(std::move(samples_), 1, rate_, "microphone");
  }

 private:
  static void fill(void* self, Uint8* stream, int bytes) {
    auto* me = static_cast<CaptureDevice*>(self);
    const auto* in = reinterpret_cast<const float*>(stream);
    const std::size_t n = static_cast<std::size_t>(bytes) / sizeof(float);
    std::lock_guard lock(me->mutex_);
    // The inner min keeps the unsigned subtraction from wrapping. With 96000 wanted and 95500
    // held, a 1024-sample block adds only 500.
    const std::size_t room = me->wanted_ - std::min(me->wanted_, me->samples_.size());
    me->samples_.insert(me->samples_.end(), in, in + std::min(n, room));
  }
  void close() {
    if (device_ != 0) sdlAudio().SDL_CloseAudioDevice(device_);
    device_ = 0;
  }

  SDL_AudioDeviceID device_ = 0;
  bool started_ = false;
  std::mutex mutex_;  // the device thread appends while the game thread reads
  std::vector<float> samples_;
  std::size_t wanted_ = 0;
  int rate_ = AudioClip::kDefaultRate;
};

std::shared_ptr<MicrophoneSource>& installed() {
  static std::shared_ptr<MicrophoneSource> source;
  return source;
}

}  // namespace

std::shared_ptr<MicrophoneSource> makeCaptureDeviceSource() { return std::make_shared<CaptureDevice>(); }

MicrophoneSource& Microphone::current() {
  if (!installed()) installed() = makeCaptureDeviceSource();
  return *installed();
}

void Microphone::install(std::shared_ptr<MicrophoneSource> source) { installed() = std::move(source); }

bool Microphone::permissionGranted(std::string_view /*permission*/) { return true; }

}  // namespace engine
