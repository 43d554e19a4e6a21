#pragma once
// Named preset states of the first-person pieces ("Drunk", "Run"): each piece keeps a list of
// presets (scene data, with built-in defaults) and a set of the ones switched on. Active presets
// combine: their multipliers multiply and their amplitudes add, so switching one off leaves the
// others as they were, whatever the order.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/log.h"

namespace engine {

template <class Preset>
class PresetStates {
 public:
  explicit PresetStates(std::vector<Preset> defaults = {}) : presets(std::move(defaults)) {}

  // Scene data: every preset this piece knows, by its `name`.
  std::vector<Preset> presets;

  // Switches a preset on or off. An unknown name changes nothing and is logged once per name.
  bool setActive(std::string_view name, bool on, std::string_view owner) {
    if (!find(name)) {
      log::warnOnce(std::string("preset-") + std::string(owner) + "-" + std::string(name),
                    std::string(owner) + ": no preset state named \"" + std::string(name) + "\"");
      return false;
    }
    auto it = std::find(active_.begin(), active_.end(), name);
    if (on && it == active_.end()) active_.emplace_back(name);
    if (!on && it != active_.end()) active_.erase(it);
    return true;
  }
  bool isActive(std::string_view name) const { return std::find(active_.begin(), active_.end(), name) != active_.end(); }
  void clear() { active_.clear(); }

  const Preset* find(std::string_view name) const {
    for (const Preset& p : presets)
      if (p.name == name) return &p;
    return nullptr;
  }
  template <class F>
  void forEachActive(F&& fn) const {
    for (const std::string& n : active_)
      if (const Preset* p = find(n)) fn(*p);
  }

 private:
  std::vector<std::string> active_;
};

}  // namespace engine
