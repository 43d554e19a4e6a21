#pragma once
// Audio sources and the listener: the components that play clips in a scene.
//
// An AudioSource plays its clip (play, loop) and any number of one-shots on top (playOneShot), at
// its object's position. Scene files set the fields listed in fields(); code changes them with the
// setters, which take effect on what is playing at once. Times are seconds, distances metres.
//
// Rules the game relies on:
// - isPlaying() is true while the clip or any one-shot of the source is playing (not paused),
//   and false from exactly the clip's length after it started (see audio_world.h for timing).
// - stop() stops the clip and every one-shot; disabling the source or deactivating its object
//   stops it too. Enabling a source with playOnAwake and a clip starts its clip.
// - A disabled source refuses to play (logged).
// - Mute keeps time: a muted source is silent but advances as if heard.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_world.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip() const { return clip_; }
  // A new clip stops the one playing.
  void setClip(std::shared_ptr<AudioClip> clip);

  // Plays the clip from the start (or from the time set while stopped); restarts a playing clip.
  void play();
  // Plays `clip` once beside whatever plays, at volume × volumeScale; stop() ends it too.
  void playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
  void stop();
  void pause();
  void unPause();
  bool isPlaying() const;

  // Position in the clip in seconds.
  double time() const;
  void setTime(double seconds);

  float volume() const { return volume_; }
  void setVolume(float volume);      // clamped to [0, 1]
  // Counts every change of any source's volume (a write of the value it already has is none;
  // scene fields read count as one): while it stands still, every volume() reads as last seen.
  static std::uint64_t volumeChanges() { return volumeChanges_; }
  float pitch() const { return pitch_; }
  void setPitch(float pitch);        // clamped to [0, 3]
  bool mute() const { return mute_; }
  void setMute(bool mute);
  bool loop() const { return loop_; }
  void setLoop(bool loop);
  float spatialBlend() const { return spatialBlend_; }
  void setSpatialBlend(float blend); // clamped to [0, 1]: 0 = 2D, 1 = fully 3D
  float minDistance() const { return minDistance_; }
  void setMinDistance(float metres); // at least 0
  float maxDistance() const { return maxDistance_; }
  void setMaxDistance(float metres); // at least minDistance when read by the roll-off
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool value) { playOnAwake_ = value; }
  const std::string& bus() const { return bus_; }
  void setBus(std::string bus);

  // Gain of the clip at the listener now (volume, mute, bus and 3D roll-off); 0 when silent or
  // stopped. For tests and diagnostics.
  float audibleGain() const;

  // Scene fields: clip, playOnAwake (true), loop (false), volume (1), pitch (1), mute (false),
  // spatialBlend (0), minDistance (1), maxDistance (500), bus ("").
  void fields(Fields& f) override;

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  VoiceSettings settings() const;
  VoiceSettings settingsBesideClip() const;  // all but the clip, for voices that play already
  void pushSettings();
  void pruneOneShots() const;
  bool canPlay(const char* what) const;

  std::shared_ptr<AudioClip> clip_;
  bool playOnAwake_ = true;
  bool loop_ = false;
  float volume_ = 1;
  static inline std::uint64_t volumeChanges_ = 0;
  float pitch_ = 1;
  bool mute_ = false;
  float spatialBlend_ = 0;
  float minDistance_ = 1;
  float maxDistance_ = 500;
  std::string bus_;

  AudioWorld* world_ = nullptr;
  VoiceId voice_ = 0;
  double pendingTime_ = 0;
  struct OneShot {
    VoiceId id;
    float scale;
  };
  mutable std::vector<OneShot> oneShots_;
};

// The ears of the scene, usually on the player's camera. Only the first enabled listener (in
// creation order) is used.
class AudioListener : public Component {
 public:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  AudioWorld* world_ = nullptr;
};

}  // namespace engine
