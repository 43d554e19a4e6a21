#pragma once
// The sound-group manager: named groups of sound variations, played by name from anywhere.
//
// The manager lives on a root object named kRootName. Its children are the groups (objects with a
// SoundGroup, named after the group) and their children the variations (objects with a
// SoundVariation and an AudioSource holding the variation's clip, named after the variation).
// Game code may walk that tree to read clips by variation name. The tree comes from the scene, from
// an authored set of groups (content/sound_groups/NAME.json, the `groups` field) that the manager
// builds under its root when created, and from addVariation at run time. A scene that plays only
// a few of the set's groups names them (the `use` field): only those are built (a short screen
// after a level would otherwise make the objects of every sound in the game as it loads).
//
// Playing a group starts a voice of one of its variations: a named one, or one picked uniformly at
// random (the runtime's random source) among those with a voice free. Each variation plays at most
// `voices` sounds at once (1 unless authored); a play that finds no free voice is refused and
// returns false, so a sound asked for every frame does not pile up. A voice is heard at
//   requested volume × variation volume × group volume × master volume
// (playlist master volume instead of master for groups marked `music`), silent while everything
// is muted, at the variation's pitch. 3D plays use the group's min/max distance with full spatial
// blend and follow the object they were played at while it lives; 2D plays are heard everywhere.
// Voices keep time on real seconds like every other sound (audio_world.h).
//
// An unknown group or variation name logs once per name and plays nothing.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_world.h"
#include "engine/data/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {

class AudioSource;
class Transform;

// ---------------------------------------------------------------- authored data

struct SoundVariationData {
  std::string name;
  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  int voices = 1;
  bool loop = false;
};

struct SoundGroupData {
  std::string name;
  float volume = 1;
  bool music = false;
  float minDistance = 1;
  float maxDistance = 500;
  std::string bus;
  std::vector<SoundVariationData> variations;
};

// A set of groups, as authored in content/sound_groups/NAME.json:
//   {"groups": [{"name": "fx", "volume": 1, "music": false, "minDistance": 1, "maxDistance": 20,
//                "bus": "sfx", "variations": [{"name": "paper", "clip": "paper", "volume": 1,
//                                              "pitch": 1, "voices": 2, "loop": false}]}]}
// Only "name" (both levels) and "clip" are required; clips are audio assets by name.
class SoundGroupSet : public Asset {
 public:
  static constexpr const char* kKind = "soundgroups";
  std::vector<SoundGroupData> groups;

  // Parses a whole file; a fault anywhere (bad JSON, unknown or mistyped field, a value out of
  // range, a duplicate name, a clip that does not load) refuses the whole set: null, `error` set.
  static std::shared_ptr<SoundGroupSet> parse(std::string_view json, AssetRegistry& clips, std::string& error);
};

// ---------------------------------------------------------------- tree components

// A variation: its name is its object's name; its clip is the AudioSource's on the same object.
class SoundVariation : public Component {
 public:
  float volume = 1;  // 0..1
  float pitch = 1;   // 0..3
  int voices = 1;    // sounds of this variation at once, at least 1
  bool loop = false; // plays until stopped (music)

  std::shared_ptr<AudioClip> clip() const;
  AudioSource* source() const;
  // Scene fields: volume, pitch, voices, loop.
  void fields(Fields& f) override;
};

// A group: its name is its object's name; its variations are its children.
class SoundGroup : public Component {
 public:
  float volume = 1;        // 0..1
  bool music = false;      // scaled by the playlist master volume instead of the master volume
  float minDistance = 1;   // 3D roll-off of its plays, metres
  float maxDistance = 500;
  std::string bus;         // mixer bus of its voices

  // The live variations in child order.
  std::vector<SoundVariation*> variations() const;
  SoundVariation* variation(std::string_view name) const;
  // Scene fields: volume, music, minDistance, maxDistance, bus.
  void fields(Fields& f) override;
};

// ---------------------------------------------------------------- the manager

class SoundGroupManager : public Component {
 public:
  static constexpr const char* kRootName = "SoundGroups";

  // The first active manager of the runtime (the current one when none is given), or null.
  static SoundGroupManager* current();
  static SoundGroupManager* current(const Runtime& runtime);
  // A new root object named kRootName carrying a manager that builds `groups` (may be null).
  static SoundGroupManager* create(Runtime& runtime, std::shared_ptr<SoundGroupSet> groups = nullptr);

  // Plays group `group` in 2D at `volume` (0..1); `variation` names one, empty picks at random.
  // False when nothing could play (unknown name, no free voice, no clip).
  bool play(std::string_view group, float volume = 1, std::string_view variation = {});
  // Plays in 3D at `at`, following it while it lives.
  bool playAt(std::string_view group, Object& at, float volume = 1, std::string_view variation = {});
  bool playAt(std::string_view group, Transform& at, float volume = 1, std::string_view variation = {});
  // Plays in 3D at a fixed world position.
  bool playAtPosition(std::string_view group, Vec3 position, float volume = 1, std::string_view variation = {});

  // Stops every sound of every group playing at `at`.
  void stopAllAt(const Object& at);
  // Stops the sounds of one group playing at `at`.
  void stopGroupAt(std::string_view group, const Object& at);
  // Stops every sound of a group.
  void stopGroup(std::string_view group);
  void stopAll();
  bool isGroupPlaying(std::string_view group) const;
  // Sounds of the group playing now, and the most it can play at once (the sum of its variations'
  // voices). Both 0 for an unknown group.
  int activeVoices(std::string_view group) const;
  int totalVoices(std::string_view group) const;

  // Adds a variation made from `clip` to `group` (made, logged, when it does not exist). A
  // variation of that name already there is replaced: its sounds stop and it takes the new clip,
  // volume and pitch. False only for an empty name or a missing clip.
  bool addVariation(std::string_view group, std::string_view name, std::shared_ptr<AudioClip> clip, float volume = 1,
                    float pitch = 1);
  // Stops and removes a variation; false when there is none of that name.
  bool removeVariation(std::string_view group, std::string_view name);

  // Silences every sound of the manager, playing and to come, until unmuted. Sounds keep time.
  void muteEverything();
  void unmuteEverything();
  bool isMuted() const { return muted_; }
  float masterVolume() const { return masterVolume_; }
  void setMasterVolume(float volume);          // clamped to [0, 1]
  float playlistMasterVolume() const { return playlistMasterVolume_; }
  void setPlaylistMasterVolume(float volume);  // clamped to [0, 1]

  // The live groups in child order, and one by name (null when unknown).
  std::vector<SoundGroup*> groups() const;
  SoundGroup* group(std::string_view name) const;

  // Scene fields: groups (a SoundGroupSet by name), use (the names of the set's groups to build;
  // empty: all), masterVolume (1), playlistMasterVolume (1).
  void fields(Fields& f) override;
  void onCreate() override;
  void onDestroy() override;

 private:
  struct Playing {
    VoiceId voice;
    Ref<SoundVariation> variation;
    Ref<SoundGroup> group;
    Ref<Object> at;
    float volume;
    bool spatial;
  };
  bool start(std::string_view group, std::string_view variation, float volume, Object* at, Vec3 position, bool spatial);
  SoundGroup* groupOrLog(std::string_view name) const;
  int busyVoices(const SoundVariation& v) const;
  void prune() const;
  VoiceSettings settingsFor(const Playing& p) const;
  void refreshVoices();
  template <class Pred>
  void stopWhere(Pred pred);
  void build(const SoundGroupSet& set);
  SoundGroup* makeGroup(std::string_view name);
  void addVariationObject(SoundGroup& group, const SoundVariationData& data);

  std::shared_ptr<SoundGroupSet> groups_;
  std::vector<std::string> use_;
  float masterVolume_ = 1;
  float playlistMasterVolume_ = 1;
  bool muted_ = false;
  AudioWorld* world_ = nullptr;
  mutable std::vector<Playing> playing_;
};

}  // namespace engine
