/*
 * Turns a component's fields into voices of the runtime's AudioWorld and keeps those voices in
 * step with later changes. The clip has one voice id and the one-shots have a list of their own;
 * the setters store a value, limited where it has a range, then push the settings to both. world_
 * is set in onCreate and cleared in onDestroy, and code that reaches voices checks it first, so a
 * setter called outside that span only stores its value. The listener shares the same world and is
 * registered there while enabled.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/data/fields.h"
#include "engine/scene/log.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"

namespace engine {

namespace {
// Replaces infinities as well as NaN before a clamp sees them: an infinite volume becomes the
// fallback 1, an infinite maximum distance 500.
float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

// Hands out the members themselves, so values written here bypass the setters' limits and do not
// reach voices already playing.
void AudioSource::fields(Fields& f) {
  ++volumeChanges_;  // the fields may be written as well as read
  Component::fields(f);
  f("clip", clip_);
  f("playOnAwake", playOnAwake_);
  f("loop", loop_);
  f("volume", volume_);
  f("pitch", pitch_);
  f("mute", mute_);
  f("spatialBlend", spatialBlend_);
  f("minDistance", minDistance_);
  f("maxDistance", maxDistance_);
  f("bus", bus_);
}

void AudioSource::onCreate() {
  world_ = &AudioWorld::of(runtime());
  // Scene values are taken as they come; clamp what the setters would.
  setVolume(volume_);
  setPitch(pitch_);
  setSpatialBlend(spatialBlend_);
  setMinDistance(minDistance_);
  setMaxDistance(maxDistance_);
}

// Runs at each enabling, so switching a source off and on starts its clip again, from the
// beginning unless a time was set meanwhile.
void AudioSource::onEnable() {
  if (playOnAwake_ && clip_) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() {
  // stop() needs world_, so the pointer is cleared only afterwards.
  stop();
  world_ = nullptr;
}

VoiceSettings AudioSource::settings() const {
  VoiceSettings s = settingsBesideClip();
  s.clip = clip_;
  return s;
}

VoiceSettings AudioSource::settingsBesideClip() const {
  VoiceSettings s;
  s.volume = volume_;
  s.pitch = pitch_;
  s.loop = loop_;
  s.mute = mute_;
  s.spatialBlend = spatialBlend_;
  s.minDistance = minDistance_;
  s.maxDistance = maxDistance_;
  s.bus = bus_;
  return s;
}

void AudioSource::pushSettings() {
  if (!world_) return;
  const VoiceSettings s = settingsBesideClip();  // a voice keeps the clip it was started with
  world_->configure(voice_, s);
  pruneOneShots();
  for (const OneShot& o : oneShots_) {
    VoiceSettings shot = s;
    shot.loop = false;
    // Each one-shot keeps its own scale, and the limit applies to the product: at scale 1.5,
    // volume 0.4 gives 0.6, while volume 0.8 gives 1.2, cut to 1.
    shot.volume = clamp01(volume_ * o.scale);
    world_->configure(o.id, shot);
  }
}

void AudioSource::pruneOneShots() const {
  if (!world_) return;
  std::erase_if(oneShots_, [this](const OneShot& o) { return !world_->isAlive(o.id); });
}

// Guards only the starting of sounds; stop, pause and the setters still work on a disabled source.
bool AudioSource::canPlay(const char* what) const {
  if (!world_) {
    log::warn("AudioSource: cannot {} on \"{}\" before it is created", what, object().name());
    return false;
  }
  if (!isActiveAndEnabled()) {
    log::warn("AudioSource: cannot {} on \"{}\": the source is disabled or its object inactive", what, object().name());
    return false;
  }
  return true;
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
  // Setting the same clip again leaves its voice and position alone.
  if (clip == clip_) return;
  // Only the clip's voice ends here; one-shots play on. The pending time goes too, as it was
  // limited to the old clip's length.
  if (world_) world_->stop(voice_);
  voice_ = 0;
  pendingTime_ = 0;
  clip_ = std::move(clip);
}

void AudioSource::play() {
  if (!canPlay("play")) return;
  // The old voice must end before its id is overwritten, or it would play on out of this source's
  // reach. A paused clip is therefore restarted, not resumed.
  world_->stop(voice_);
  // Yields 0 without a clip or with an empty one. No voice has that id, so later calls with it
  // find nothing.
  voice_ = world_->start(settings(), pendingTime_, &object());
  pendingTime_ = 0;
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip || !canPlay("play a one-shot")) return;
  VoiceSettings s = settings();
  s.clip = std::move(clip);
  s.loop = false;
  volumeScale = std::max(0.0f, finiteOr(volumeScale, 1.0f));
  s.volume = clamp01(volume_ * volumeScale);
  pruneOneShots();
  // An empty clip gives id 0 and is not recorded. The scale is kept so that pushSettings can
  // recompute the volume later.
  if (VoiceId id = world_->start(s, 0, &object())) oneShots_.push_back({id, volumeScale});
}

void AudioSource::stop() {
  if (!world_) return;
  world_->stop(voice_);
  voice_ = 0;
  for (const OneShot& o : oneShots_) world_->stop(o.id);
  oneShots_.clear();
}

void AudioSource::pause() {
  if (!world_) return;
  world_->setPaused(voice_, true);
  for (const OneShot& o : oneShots_) world_->setPaused(o.id, true);
}

void AudioSource::unPause() {
  if (!world_) return;
  world_->setPaused(voice_, false);
  for (const OneShot& o : oneShots_) world_->setPaused(o.id, false);
}

bool AudioSource::isPlaying() const {
  if (!world_) return false;
  if (world_->isPlaying(voice_)) return true;
  pruneOneShots();
  // Pruning keeps paused one-shots, which are alive but not playing, so each still has to be
  // asked.
  return std::any_of(oneShots_.begin(), oneShots_.end(), [this](const OneShot& o) { return world_->isPlaying(o.id); });
}

// Once the clip has ended or been stopped this reads the pending time, which play() set to 0,
// unless setTime has changed it since.
double AudioSource::time() const {
  if (world_ && world_->isAlive(voice_)) return world_->time(voice_);
  return pendingTime_;
}

void AudioSource::setTime(double seconds) {
  if (!std::isfinite(seconds)) return;
  // Without a clip the length is 0 and any time becomes 0, so the clip has to be set before the
  // time.
  double length = clip_ ? clip_->length() : 0.0;
  seconds = std::clamp(seconds, 0.0, length);
  if (world_ && world_->isAlive(voice_))
    world_->setTime(voice_, seconds);
  else
    pendingTime_ = seconds;
}

void AudioSource::setVolume(float volume) {
  const float clamped = clamp01(finiteOr(volume, 1.0f));
  // Compares bits after clamping: setting 2 on a source at 1 counts nothing, while a change from 0
  // to -0 would count.
  if (std::memcmp(&clamped, &volume_, sizeof clamped) != 0) ++volumeChanges_;
  volume_ = clamped;
  pushSettings();
}

void AudioSource::setPitch(float pitch) {
  pitch_ = clamp(finiteOr(pitch, 1.0f), 0.0f, 3.0f);
  pushSettings();
}

void AudioSource::setMute(bool mute) {
  mute_ = mute;
  pushSettings();
}

void AudioSource::setLoop(bool loop) {
  loop_ = loop;
  pushSettings();
}

void AudioSource::setSpatialBlend(float blend) {
  spatialBlend_ = clamp01(finiteOr(blend, 0.0f));
  pushSettings();
}

void AudioSource::setMinDistance(float metres) {
  minDistance_ = std::max(0.0f, finiteOr(metres, 1.0f));
  pushSettings();
}

// Not checked against the minimum, so the two can be set in either order; distanceGain copes with
// a maximum at or below it.
void AudioSource::setMaxDistance(float metres) {
  maxDistance_ = std::max(0.0f, finiteOr(metres, 500.0f));
  pushSettings();
}

void AudioSource::setBus(std::string bus) {
  bus_ = std::move(bus);
  pushSettings();
}

// Covers the clip's voice only; one-shots do not enter into it.
float AudioSource::audibleGain() const { return world_ ? world_->gain(voice_) : 0.0f; }

// ---------------------------------------------------------------- listener

void AudioListener::onCreate() { world_ = &AudioWorld::of(runtime()); }
void AudioListener::onEnable() {
  if (world_) world_->addListener(this);
}
void AudioListener::onDisable() {
  if (world_) world_->removeListener(this);
}
void AudioListener::onDestroy() {
  if (!world_) return;
  // Repeating the removal done on disable is fine: a listener no longer in the list is simply not
  // found.
  world_->removeListener(this);
  world_ = nullptr;
}

}  // namespace engine
