#pragma once
// Two developer components around the menu's time sources; no scene of the game carries them.
//
// Test logs the time of WebTimeCache::Instance every frame (nothing while there is none).
// Timer knows three zones by their names, "India Standard Time", "Tokyo Standard Time" and "New
// Zealand Standard Time", and when its scene starts logs "MY Time : " + the Tokyo time and
// "MY Time2 : " + the India time (the device's UTC time moved by the zone). India and Tokyo keep
// no summer time; New Zealand's standard offset is what the table holds (its summer hour is not
// applied; nothing shows that zone).
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/dates.h"
#include "engine/scene/object.h"

namespace game {

class Test : public engine::Component {
 public:
  void onUpdate() override;
};

class Timer : public engine::Component {
 public:
  // Minutes ahead of UTC of a zone named above; nothing for a name it does not know.
  static std::optional<int> ZoneOffsetMinutes(std::string_view zoneName);
  // The UTC time moved into that zone (unchanged, logged, for an unknown one).
  static engine::CivilTime InZone(const engine::CivilTime& utc, std::string_view zoneName);

  void onStart() override;
};

}  // namespace game
