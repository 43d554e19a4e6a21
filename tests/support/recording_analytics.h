#pragma once
// An analytics service for tests: keeps every event sent while it is installed.
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/analytics.h"

namespace game::test {

class RecordingAnalytics : public engine::Analytics {
 public:
  struct Event {
    std::string name;
    engine::AnalyticsParameters parameters;
    // The value of a parameter, or null when the event lacks it.
    const engine::AnalyticsValue* get(std::string_view key) const {
      for (auto& p : parameters)
        if (p.name == key) return &p.value;
      return nullptr;
    }
  };
  std::vector<Event> events;

  void customEvent(std::string_view name, const engine::AnalyticsParameters& parameters) override {
    events.push_back({std::string(name), parameters});
  }
  int count(std::string_view name) const {
    int n = 0;
    for (auto& e : events) n += e.name == name;
    return n;
  }
  const Event* last(std::string_view name) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->name == name) return &*it;
    return nullptr;
  }
};

}  // namespace game::test
