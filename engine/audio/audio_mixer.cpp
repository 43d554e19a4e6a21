/*
 * Keeps a master level and a set of named buses in decibels and turns them into linear gain. A bus
 * level can be set by bus name or through its exposed parameter, and both routes clamp to the same
 * range. loadBuses() checks a whole JSON file before it defines buses from it.
 */
#include "engine/audio/audio_mixer.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/json.h"

#include "engine/scene/log.h"
#include "engine/scene/math.h"

namespace engine {

AudioMixer& AudioMixer::global() {
  static AudioMixer mixer;
  return mixer;
}

// 0 dB gives 1 and -20 dB gives 0.1; at the silent level and below the result is exactly 0 rather
// than a tiny remainder.
float AudioMixer::decibelsToGain(float decibels) {
  if (decibels <= kSilentDecibels) return 0.0f;
  return std::pow(10.0f, decibels / 20.0f);
}

void AudioMixer::defineBus(std::string_view bus, std::string_view parameter) {
  if (bus.empty()) return;  // the master bus always exists
  // Defining a bus again replaces it, which puts its level back to 0 dB.
  buses_[std::string(bus)] = Bus{0.0f, std::string(parameter)};
}

bool AudioMixer::setParameter(std::string_view parameter, float decibels) {
  // A bus without a parameter stores an empty string, so an empty name would match it if it were
  // not ruled out here.
  if (!parameter.empty())
    for (auto& [name, bus] : buses_)
      if (bus.parameter == parameter) {
        bus.decibels = clamp(std::isfinite(decibels) ? decibels : 0.0f, kSilentDecibels, kMaxDecibels);
        return true;
      }
  log::warn("Audio mixer: no exposed parameter named \"{}\"", parameter);
  return false;
}

// Leaves the output untouched when the name is unknown and, unlike setParameter(), logs nothing.
bool AudioMixer::getParameter(std::string_view parameter, float& decibels) const {
  if (!parameter.empty())
    for (auto& [name, bus] : buses_)
      if (bus.parameter == parameter) {
        decibels = bus.decibels;
        return true;
      }
  return false;
}

void AudioMixer::setBusLevel(std::string_view bus, float decibels) {
  // A level that is not finite becomes 0 dB before the clamp, which keeps NaN out of the gains.
  float level = clamp(std::isfinite(decibels) ? decibels : 0.0f, kSilentDecibels, kMaxDecibels);
  if (bus.empty()) {
    masterDecibels_ = level;
    return;
  }
  auto it = buses_.find(bus);
  if (it == buses_.end()) {
    log::warn("Audio mixer: no bus named \"{}\"", bus);
    return;
  }
  it->second.decibels = level;
}

float AudioMixer::busLevel(std::string_view bus) const {
  if (bus.empty()) return masterDecibels_;
  auto it = buses_.find(bus);
  // An unknown bus reads as 0 dB, so gain() gives it the master level alone.
  return it == buses_.end() ? 0.0f : it->second.decibels;
}

float AudioMixer::gain(std::string_view bus) const {
  // Multiplying gains adds decibels: a master at -6 and a bus at -20 give about 0.05, the same as
  // -26 dB. If either is silent, the product is 0.
  return decibelsToGain(masterDecibels_) * (bus.empty() ? 1.0f : decibelsToGain(busLevel(bus)));
}

void AudioMixer::reset() {
  buses_.clear();
  masterDecibels_ = 0;
}

bool AudioMixer::loadBuses(const std::string& path) {
  std::error_code ec;
  // A missing file counts as success and leaves the mixer as it is.
  if (!std::filesystem::exists(path, ec)) return true;
  auto refuse = [&](const std::string& why) {
    log::error("Audio mixer: {} refused: {}", path, why);
    return false;
  };
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  JsonResult file = parseJson(text, {1u << 20, 32});
  if (!file) return refuse(file.error);
  const nlohmann::json& doc = *file.value;
  if (!doc.is_object()) return refuse("not a JSON object");
  auto buses = doc.find("buses");
  if (buses == doc.end() || !buses->is_array()) return refuse("\"buses\" must be a list");
  // Entries are gathered here first, so a fault in a later one refuses the file without any bus
  // having been defined. Buses that already exist are kept, and when a name repeats the last entry
  // wins.
  std::vector<std::pair<std::string, std::string>> parsed;
  for (std::size_t i = 0; i < buses->size(); ++i) {
    const auto& b = (*buses)[i];
    std::string where = "bus " + std::to_string(i);
    if (!b.is_object() || !b.contains("name") || !b["name"].is_string() || b["name"].get<std::string>().empty())
      return refuse(where + ": needs a non-empty \"name\"");
    std::string parameter;
    if (b.contains("parameter")) {
      if (!b["parameter"].is_string()) return refuse(where + ": \"parameter\" must be a string");
      parameter = b["parameter"].get<std::string>();
    }
    // Refusing unknown keys makes a misspelt "parameter" an error instead of a bus that quietly
    // exposes nothing.
    for (auto& [key, value] : b.items())
      if (key != "name" && key != "parameter") return refuse(where + ": unknown field \"" + key + "\"");
    parsed.emplace_back(b["name"].get<std::string>(), parameter);
  }
  for (auto& [name, parameter] : parsed) defineBus(name, parameter);
  return true;
}

}  // namespace engine
