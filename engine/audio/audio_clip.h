#pragma once
// Audio clips: sampled sound the sources and sound groups play.
//
// A clip holds its samples as floats in [-1, 1], interleaved by channel (1 or 2 channels), at its
// own sample rate; the mixer resamples. Clips are immutable once made and shared by every source
// that plays them. WAV files in content/audio/ load as clips (registerAudioAssets in
// audio_assets.h); code can make silence or a tone of a given length.
#include <memory>
#include <string>
#include <vector>

#include "engine/data/asset.h"

namespace engine {

class AudioClip : public Asset {
 public:
  static constexpr const char* kKind = "audio";
  static constexpr int kDefaultRate = 44100;

  // Takes interleaved samples; channels is 1 or 2 and sampleRate positive (null otherwise).
  static std::shared_ptr<AudioClip> fromSamples(std::vector<float> samples, int channels, int sampleRate, std::string name = {});
  // `seconds` of silence (mono). Negative lengths give an empty clip.
  static std::shared_ptr<AudioClip> silence(double seconds, int sampleRate = kDefaultRate, std::string name = {});
  // A mono sine tone of `hz` at `amplitude` (0..1) for `seconds`, with 5 ms fades against clicks.
  static std::shared_ptr<AudioClip> tone(double seconds, float hz, float amplitude = 0.5f, int sampleRate = kDefaultRate,
                                         std::string name = {});

  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  // Sample frames (one sample per channel each).
  std::size_t frames() const { return channels_ > 0 ? samples_.size() / static_cast<std::size_t>(channels_) : 0; }
  // Length in seconds.
  double length() const { return sampleRate_ > 0 ? static_cast<double>(frames()) / sampleRate_ : 0.0; }
  const std::vector<float>& samples() const { return samples_; }
  // One sample; frames past the end read 0.
  float sample(std::size_t frame, int channel) const {
    std::size_t i = frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel < channels_ ? channel : 0);
    return i < samples_.size() ? samples_[i] : 0.0f;
  }

 private:
  std::vector<float> samples_;
  int channels_ = 1;
  int sampleRate_ = kDefaultRate;
};

}  // namespace engine
