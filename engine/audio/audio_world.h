#pragma once
// The voices of one runtime: every sound playing, its clock, its place and its gain.
//
// Sources (audio_source.h) and the sound-group manager (sound_groups.h) start voices here; game
// code normally goes through those. One AudioWorld per runtime, its attachment: made on first use
// and gone with the runtime, after every object's destroy hooks.
//
// Timing. A voice's position advances with the runtime's unscaled (real) time times its pitch:
// sound keeps playing when the game's time scale is 0, as a player hears it. The position is read
// from the runtime's clock when asked, not from the device, so a voice of a clip of length L at
// pitch 1 reads playing until exactly L real seconds after it started and stopped from then on,
// with or without a sound device.
//
// Mixing. At the end of each frame (Phase::FrameEnd) the world mixes the stretch every voice
// advanced during the frame into the sound device (audio_output.h) and forgets finished voices.
// Without a device nothing is mixed; the voices keep time all the same.
//
// 3D. A voice with spatial blend b is heard at gain lerp(1, distanceGain(d), b) and panned by b,
// where d is its distance to the active listener (the first enabled AudioListener in creation
// order; the world origin facing +Z when there is none).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/handle.h"
#include "engine/scene/math.h"

namespace engine {

class Runtime;
class Object;
class AudioListener;

// The engine's 3D roll-off: full gain up to minDistance, inverse-distance fall-off beyond it,
// shifted and scaled so that it reaches exactly 0 at maxDistance (silent from there on), with no
// step at either end:  g(d) = (min/d - min/max) / (1 - min/max)  for min < d < max.
// A max not beyond min gives full gain up to min and silence past it.
float distanceGain(float distance, float minDistance, float maxDistance);

// (AudioWorld::configure copies all but the clip field by field: a field added here goes there too.)
struct VoiceSettings {
  std::shared_ptr<AudioClip> clip;
  float volume = 1;        // linear gain, 0..1 (owners fold their own factors in)
  float pitch = 1;         // playback speed, clamped to [0, 3]
  bool loop = false;
  bool mute = false;       // silent but keeps time
  float spatialBlend = 0;  // 0 = 2D, 1 = fully 3D
  float minDistance = 1;   // metres
  float maxDistance = 500; // metres
  std::string bus;         // mixer bus (audio_mixer.h); "" = master only
};

using VoiceId = std::uint64_t;  // 0 is no voice

class AudioWorld {
 public:
  explicit AudioWorld(Runtime& runtime);
  ~AudioWorld();
  AudioWorld(const AudioWorld&) = delete;
  AudioWorld& operator=(const AudioWorld&) = delete;

  // The world of a runtime (made on first use), or null while none was made.
  static AudioWorld& of(Runtime& runtime);
  static AudioWorld* find(const Runtime& runtime);

  // Starts a voice at clip second `startTime`, placed at `follow`'s position while that object
  // lives (else at `position`). A voice without a clip, or of an empty clip, is over at once and
  // gets id 0.
  VoiceId start(const VoiceSettings& settings, double startTime = 0, Object* follow = nullptr, Vec3 position = {});
  void stop(VoiceId id);
  // True while the voice has neither ended nor been stopped, and is not paused.
  bool isPlaying(VoiceId id) const;
  // True while the voice has neither ended nor been stopped (paused counts).
  bool isAlive(VoiceId id) const;
  void setPaused(VoiceId id, bool paused);
  // Position in the clip in seconds (wrapped for loops); 0 for a voice that is over.
  double time(VoiceId id) const;
  void setTime(VoiceId id, double seconds);
  // Changes volume, pitch, mute, 3D settings or bus of a live voice; position and clip stay.
  void configure(VoiceId id, const VoiceSettings& settings);
  const VoiceSettings* settings(VoiceId id) const;
  // Where the voice is heard from, and its gain at the listener now (volume, mute, bus and 3D).
  Vec3 position(VoiceId id) const;
  float gain(VoiceId id) const;
  // Live voices (playing or paused): how many, and their ids in start order.
  std::size_t voiceCount() const;
  std::vector<VoiceId> voices() const;

  void addListener(AudioListener* listener);
  void removeListener(AudioListener* listener);
  // The listener in use now, or null.
  AudioListener* activeListener() const;

  // Mixes the stretch of `frames` output frames that each voice advanced since the last mix into
  // `stereo` (interleaved, added to what is there) and forgets finished voices. Called by the
  // frame; public for tests and benchmarks.
  void mix(float* stereo, std::size_t frames);

 private:
  struct Voice {
    VoiceSettings settings;
    Ref<Object> follow;
    Vec3 position;
    double played = 0;    // unwrapped clip seconds at syncTime
    double syncTime = 0;  // runtime unscaled seconds
    double mixed = 0;     // unwrapped clip seconds already mixed
    bool paused = false;
    bool stopped = false;
  };
  double now() const;
  double current(const Voice& v) const;
  bool over(const Voice& v) const;
  const Voice* live(VoiceId id) const;
  Voice* live(VoiceId id);
  void sync(Voice& v);
  Vec3 placeOf(const Voice& v) const;
  float gainOf(const Voice& v, Vec3 ear) const;
  void endOfFrame();

  Runtime& runtime_;
  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId nextId_ = 1;
  std::vector<Ref<AudioListener>> listeners_;
  std::vector<float> scratch_;
  double pendingFrames_ = 0;
  int hook_ = 0;
};

}  // namespace engine
