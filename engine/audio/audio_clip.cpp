/*
 * Builds clips from given or generated samples. silence() and tone() fill a mono buffer and hand
 * it to fromSamples(), which checks the format and sets the private fields.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/math.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::vector<float> samples, int channels, int sampleRate, std::string name) {
  if (channels < 1 || channels > 2 || sampleRate <= 0) return nullptr;
  auto clip = std::make_shared<AudioClip>();
  // Drops an incomplete last frame: 5 samples in 2 channels become 4.
  samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
  clip->samples_ = std::move(samples);
  clip->channels_ = channels;
  clip->sampleRate_ = sampleRate;
  clip->setName(std::move(name));
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::silence(double seconds, int sampleRate, std::string name) {
  if (sampleRate <= 0) sampleRate = kDefaultRate;
  auto frames = static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * sampleRate));
  return fromSamples(std::vector<float>(frames, 0.0f), 1, sampleRate, std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::tone(double seconds, float hz, float amplitude, int sampleRate, std::string name) {
  if (sampleRate <= 0) sampleRate = kDefaultRate;
  auto frames = static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * sampleRate));
  amplitude = clamp01(amplitude);
  // At 44100 Hz the fade lasts 220.5 samples. The envelope follows the distance to the nearer end,
  // so the first and last samples are 0, and a tone shorter than 10 ms never reaches full
  // amplitude.
  const double fade = 0.005 * sampleRate;
  std::vector<float> samples(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    double edge = std::min(static_cast<double>(i), static_cast<double>(frames - 1 - i));
    double envelope = std::min(1.0, edge / fade);
    samples[i] = static_cast<float>(amplitude * envelope * std::sin(2.0 * 3.14159265358979323846 * hz * static_cast<double>(i) / sampleRate));
  }
  return fromSamples(std::move(samples), 1, sampleRate, std::move(name));
}

}  // namespace engine
