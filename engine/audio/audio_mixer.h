#pragma once
// The mixer's buses: named levels in decibels that every voice routed to a bus is scaled by.
//
// One mixer per process. Every voice goes through the master bus (bus name ""); a source or sound
// group may name another bus ("music", "sfx", ...), defined from content/audio/mixer.json or in
// code. A bus can expose its level as a named parameter that settings screens read and write.
// Levels are decibels: 0 dB is unchanged, -80 dB and below is silent, at most +20 dB.
#include <map>
#include <string>
#include <string_view>

namespace engine {

class AudioMixer {
 public:
  static constexpr float kSilentDecibels = -80.0f;
  static constexpr float kMaxDecibels = 20.0f;

  static AudioMixer& global();

  // Adds (or redefines) a bus at 0 dB, its level exposed as `parameter` when that is not empty.
  void defineBus(std::string_view bus, std::string_view parameter = {});
  bool hasBus(std::string_view bus) const { return buses_.count(bus) > 0; }
  // Exposed parameters by name: false (logged for set) when no bus exposes that name.
  // Set clamps to [kSilentDecibels, kMaxDecibels].
  bool setParameter(std::string_view parameter, float decibels);
  bool getParameter(std::string_view parameter, float& decibels) const;
  // Level of a bus in decibels; the master bus and unknown buses read 0.
  void setBusLevel(std::string_view bus, float decibels);
  float busLevel(std::string_view bus) const;
  // Linear gain of a voice on `bus`: its bus level times the master level.
  float gain(std::string_view bus) const;
  // Drops every bus and parameter and puts the master back to 0 dB (tests, content reloads).
  void reset();

  // Reads content/audio/mixer.json: {"buses": [{"name": "music", "parameter": "musicVolume"}]}.
  // A missing file is fine; a bad one is refused whole (logged) and changes nothing.
  bool loadBuses(const std::string& path);

  static float decibelsToGain(float decibels);

 private:
  struct Bus {
    float decibels = 0;
    std::string parameter;
  };
  std::map<std::string, Bus, std::less<>> buses_;
  float masterDecibels_ = 0;
};

}  // namespace engine
