/*
 * Derives each voice's clip position from the runtime clock and renders the stretch it has
 * advanced into the sound device. A voice stores a base position, the clock time that base belongs
 * to, and how far it has been mixed. Queries compute from the base, and changes of pitch or pause
 * first fold the elapsed time into it. Stopping only marks a voice; its record is erased by the
 * next mix or, without a device, at the end of the frame. Queries by id go through live(), so an
 * id whose voice is over reads as no voice.
 */
#include "engine/audio/audio_world.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"

namespace engine {

namespace {

// Clip positions within this of the end count as the end, so sums of frame deltas that land a
// rounding error short of a clip's length still end it on that frame.
constexpr double kTimeEpsilon = 1e-7;
// The most audio one mix renders; a longer frame (a stall) mixes only its last stretch.
constexpr double kMaxMixSeconds = 0.25;

}  // namespace

// With min 1 and max 5, a distance of 2 gives (0.5 - 0.2) / (1 - 0.2) = 0.375.
float distanceGain(float distance, float minDistance, float maxDistance) {
  minDistance = std::max(0.0f, minDistance);
  if (distance <= minDistance) return 1.0f;
  // Comes after the full-gain test, so a maximum not beyond the minimum still gives 1 up to the
  // minimum. It also keeps 1 - atMax below from being 0.
  if (maxDistance <= minDistance || distance >= maxDistance) return 0.0f;
  // The inverse formula would give 0 at every distance here, so the fall-off is linear: with max
  // 10, distance 4 gives 0.6.
  if (minDistance <= 0.0f) return 1.0f - distance / maxDistance;  // no inverse part without a minimum
  float atMax = minDistance / maxDistance;
  return clamp01((minDistance / distance - atMax) / (1.0f - atMax));
}

AudioWorld::AudioWorld(Runtime& runtime) : runtime_(runtime) {
  AudioOutput::global().ensureOpen();
  hook_ = runtime_.addPhaseHook(Phase::FrameEnd, [this] { endOfFrame(); });
}

// The hook captures this, so it must not outlive the world.
AudioWorld::~AudioWorld() { runtime_.removePhaseHook(hook_); }

AudioWorld& AudioWorld::of(Runtime& runtime) { return runtime.attachment<AudioWorld>(); }
AudioWorld* AudioWorld::find(const Runtime& runtime) { return runtime.findAttachment<AudioWorld>(); }

double AudioWorld::now() const { return runtime_.time().unscaledTime(); }

// From base 1.0 at pitch 1.5, two seconds later this is 4.0. Loops are not wrapped here, so the
// result can exceed the clip's length. A clock reading before syncTime counts as no time passed.
double AudioWorld::current(const Voice& v) const {
  if (v.paused) return v.played;
  return v.played + std::max(0.0, now() - v.syncTime) * v.settings.pitch;
}

// Decides the end from the clock alone, so a voice can be over while its record is still in the
// map. A looping voice ends only when stopped.
bool AudioWorld::over(const Voice& v) const {
  if (v.stopped || !v.settings.clip || v.settings.clip->frames() == 0) return true;
  return !v.settings.loop && current(v) + kTimeEpsilon >= v.settings.clip->length();
}

const AudioWorld::Voice* AudioWorld::live(VoiceId id) const {
  auto it = voices_.find(id);
  return it == voices_.end() || over(it->second) ? nullptr : &it->second;
}

AudioWorld::Voice* AudioWorld::live(VoiceId id) {
  auto it = voices_.find(id);
  return it == voices_.end() || over(it->second) ? nullptr : &it->second;
}

void AudioWorld::sync(Voice& v) {
  // Must come before syncTime moves: current() measures from the old syncTime, and the elapsed
  // stretch would be lost the other way round.
  v.played = current(v);
  v.syncTime = now();
}

VoiceId AudioWorld::start(const VoiceSettings& settings, double startTime, Object* follow, Vec3 position) {
  if (!settings.clip || settings.clip->frames() == 0) return 0;
  Voice v;
  v.settings = settings;
  v.settings.pitch = clamp(settings.pitch, 0.0f, 3.0f);
  double length = settings.clip->length();
  v.played = std::clamp(startTime, 0.0, length);
  // A start at the very end has nothing to play and gets no voice; a loop accepts it and wraps to
  // the beginning.
  if (!settings.loop && v.played + kTimeEpsilon >= length) return 0;
  // Nothing before the starting point is owed to the mix.
  v.mixed = v.played;
  v.syncTime = now();
  v.follow = Ref<Object>(follow);
  // Taken once, as the fallback for placeOf: if the followed object goes away, the voice is heard
  // from where it started.
  v.position = follow ? follow->transform().position() : position;
  // Ids only rise and are not reused, so an old id cannot reach a newer voice.
  VoiceId id = nextId_++;
  voices_.emplace(id, std::move(v));
  return id;
}

void AudioWorld::stop(VoiceId id) {
  if (auto it = voices_.find(id); it != voices_.end()) it->second.stopped = true;
}

bool AudioWorld::isPlaying(VoiceId id) const {
  const Voice* v = live(id);
  return v && !v->paused;
}

bool AudioWorld::isAlive(VoiceId id) const { return live(id) != nullptr; }

void AudioWorld::setPaused(VoiceId id, bool paused) {
  Voice* v = live(id);
  if (!v || v->paused == paused) return;
  // Has to precede the flag, because current() ignores elapsed time while paused. On resuming it
  // moves syncTime to now, so a voice paused at 3 s for 10 s goes on from 3 s.
  sync(*v);
  v->paused = paused;
}

double AudioWorld::time(VoiceId id) const {
  const Voice* v = live(id);
  if (!v) return 0.0;
  double t = current(*v);
  double length = v->settings.clip->length();
  // A 2 s loop that has played for 5 s reads 1 s.
  return v->settings.loop ? std::fmod(t, length) : std::min(t, length);
}

void AudioWorld::setTime(VoiceId id, double seconds) {
  Voice* v = live(id);
  if (!v) return;
  v->played = std::clamp(seconds, 0.0, v->settings.clip->length());
  v->syncTime = now();
  // Moves along with the position; otherwise a jump forward would make the next mix render
  // everything skipped over.
  v->mixed = v->played;
}

void AudioWorld::configure(VoiceId id, const VoiceSettings& settings) {
  Voice* v = live(id);
  if (!v) return;
  sync(*v);  // the time played so far keeps its old pitch
  // Everything but the clip, one by one: sources push their settings every frame, and a copy of
  // the whole would take and give back the clip (a shared count) several times each push.
  VoiceSettings& s = v->settings;
  s.volume = settings.volume;
  s.pitch = clamp(settings.pitch, 0.0f, 3.0f);
  s.loop = settings.loop;
  s.mute = settings.mute;
  s.spatialBlend = settings.spatialBlend;
  s.minDistance = settings.minDistance;
  s.maxDistance = settings.maxDistance;
  // Spares a string copy when a push leaves the bus as it was.
  if (s.bus != settings.bus) s.bus = settings.bus;
}

// Points into the voice's own record, so it must not be kept past the mix or frame end that erases
// the voice.
const VoiceSettings* AudioWorld::settings(VoiceId id) const {
  const Voice* v = live(id);
  return v ? &v->settings : nullptr;
}

Vec3 AudioWorld::placeOf(const Voice& v) const {
  if (Object* o = v.follow.get()) return o->transform().position();
  return v.position;
}

Vec3 AudioWorld::position(VoiceId id) const {
  const Voice* v = live(id);
  return v ? placeOf(*v) : Vec3{};
}

std::size_t AudioWorld::voiceCount() const {
  std::size_t n = 0;
  for (auto& [id, v] : voices_)
    if (!over(v)) ++n;
  return n;
}

std::vector<VoiceId> AudioWorld::voices() const {
  std::vector<VoiceId> out;
  for (auto& [id, v] : voices_)
    if (!over(v)) out.push_back(id);
  // The map has no order; ids rise with each start, so sorting them gives start order.
  std::sort(out.begin(), out.end());
  return out;
}

void AudioWorld::addListener(AudioListener* listener) {
  for (auto& l : listeners_)
    if (l.get() == listener) return;
  listeners_.emplace_back(listener);
}

void AudioWorld::removeListener(AudioListener* listener) {
  // Also clears out entries whose listener no longer exists.
  std::erase_if(listeners_, [&](const Ref<AudioListener>& l) { return !l || l.get() == listener; });
}

AudioListener* AudioWorld::activeListener() const {
  AudioListener* best = nullptr;
  for (auto& l : listeners_) {
    AudioListener* c = l.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    // The lowest object sequence wins whatever the order of registration, so enabling an
    // earlier-created listener takes over from the current one.
    if (!best || c->object().sequence() < best->object().sequence()) best = c;
  }
  return best;
}

float AudioWorld::gain(VoiceId id) const {
  const Voice* v = live(id);
  AudioListener* l = activeListener();
  return v ? gainOf(*v, l ? l->transform().position() : Vec3{}) : 0.0f;
}

float AudioWorld::gainOf(const Voice& v, Vec3 ear) const {
  if (v.settings.mute) return 0.0f;
  float g = clamp01(v.settings.volume) * AudioMixer::global().gain(v.settings.bus);
  float blend = clamp01(v.settings.spatialBlend);
  if (blend > 0.0f) {
    float d = distance(placeOf(v), ear);
    // At blend 0.5 a distance gain of 0.2 becomes 0.6; at blend 0 distance has no effect.
    g *= lerpUnclamped(1.0f, distanceGain(d, v.settings.minDistance, v.settings.maxDistance), blend);
  }
  return g;
}

void AudioWorld::mix(float* stereo, std::size_t frames) {
  AudioListener* l = activeListener();
  Vec3 ear = l ? l->transform().position() : Vec3{};
  Vec3 right = l ? l->transform().right() : Vec3::right();
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    bool finished = over(v);
    // A stopped voice gets an empty span, so nothing more of it is rendered.
    double end = v.stopped ? v.mixed : current(v);
    // Never null here: start() refuses a voice without a clip, and configure() leaves the clip
    // alone.
    const AudioClip& clip = *v.settings.clip;
    const double length = clip.length();
    if (!v.settings.loop) end = std::min(end, length);
    // Mix at most the last stretch of a long frame.
    double maxSpan = kMaxMixSeconds * std::max(0.0f, v.settings.pitch);
    // At pitch 2 the limit is 0.5 clip seconds: a one-second stall advances 2, of which the first
    // 1.5 are skipped.
    if (end - v.mixed > maxSpan) v.mixed = end - maxSpan;
    // A stopped voice is cut at once; one that ran out still plays its last stretch.
    float g = frames > 0 && end > v.mixed && !v.stopped ? gainOf(v, ear) : 0.0f;
    if (g > 0.0f) {
      // Constant-power pan by the side the voice is on, scaled by the spatial blend.
      float pan = 0.0f;
      Vec3 to = placeOf(v) - ear;
      // A voice right at the ear has no direction to normalize and stays centred.
      if (v.settings.spatialBlend > 0 && to.length() > kEpsilon) pan = clamp(dot(to.normalized(), right), -1.0f, 1.0f) * clamp01(v.settings.spatialBlend);
      // Maps pan -1..1 to 0..90 degrees. The factor of root 2 makes the centre exactly g on both
      // sides; fully right gives 0 and about 1.41 g.
      float angle = (pan + 1.0f) * kPi / 4.0f;
      float left = g * std::cos(angle) * std::sqrt(2.0f), rightGain = g * std::sin(angle) * std::sqrt(2.0f);
      // Spreads the span evenly over the output, which covers pitch and sample rate in one go:
      // 0.02 s over 960 frames steps 1/48000 s, and pitch 2 doubles that.
      double step = (end - v.mixed) / static_cast<double>(frames);
      double t = v.mixed;
      const double rate = clip.sampleRate();
      const std::size_t clipFrames = clip.frames();
      for (std::size_t i = 0; i < frames; ++i, t += step) {
        // Wrapped for each output frame, so one mix may cross the loop point, even several times
        // for a short clip.
        double at = v.settings.loop ? std::fmod(t, length) : t;
        if (at >= length) break;
        double f = at * rate;
        auto i0 = static_cast<std::size_t>(f);
        // Blends linearly between neighbouring clip frames: position 100.25 takes three quarters
        // of frame 100 and a quarter of 101. In a loop the last frame blends into the first, so
        // the seam does not click.
        float frac = static_cast<float>(f - static_cast<double>(i0));
        std::size_t i1 = v.settings.loop ? (i0 + 1) % clipFrames : i0 + 1;
        float l0 = clip.sample(i0, 0), l1 = clip.sample(i1, 0);
        float r0 = clip.sample(i0, 1), r1 = clip.sample(i1, 1);
        stereo[2 * i] += (l0 + (l1 - l0) * frac) * left;
        stereo[2 * i + 1] += (r0 + (r1 - r0) * frac) * rightGain;
      }
    }
    // Advances for silent voices too, so one that is unmuted continues at its present position
    // instead of replaying the muted stretch.
    v.mixed = end;
    if (finished)
      it = voices_.erase(it);
    else
      ++it;
  }
}

void AudioWorld::endOfFrame() {
  AudioOutput& out = AudioOutput::global();
  if (!out.isOpen()) {
    // Nothing to hear: only forget what has finished.
    std::erase_if(voices_, [this](const auto& entry) { return over(entry.second); });
    return;
  }
  pendingFrames_ += runtime_.time().unscaledDelta() * AudioOutput::kRate;
  auto frames = static_cast<std::size_t>(pendingFrames_);
  // Carries the fraction of a frame over. At 144 frames per second each delta is 333.33 output
  // frames: 333 are mixed and the leftover thirds add up to an extra one about every third time,
  // so the output does not fall behind the clock.
  pendingFrames_ -= static_cast<double>(frames);
  // At most 12000 frames, the same quarter second that mix() allows each voice.
  frames = std::min(frames, static_cast<std::size_t>(kMaxMixSeconds * AudioOutput::kRate));
  scratch_.assign(frames * AudioOutput::kChannels, 0.0f);
  mix(scratch_.data(), frames);
  // Voices are summed without a limit, so two peaks of 0.8 make 1.6, which is cut to 1 here.
  for (float& s : scratch_) s = clamp(s, -1.0f, 1.0f);
  out.submit(scratch_.data(), frames);
}

}  // namespace engine
