/*
 * Shifts UTC by a fixed offset looked up by zone name and logs the results at start, while a
 * second component logs a cached time on every frame.
 */
#include "meta/debug_time.h"

#include <array>
#include <utility>

#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "meta/streak.h"

namespace game {
namespace {

// Offsets are held in minutes so that a half-hour zone stays a whole number: India is 5 * 60 + 30
// = 330.
constexpr std::array<std::pair<std::string_view, int>, 3> kZones = {{
    {"India Standard Time", 5 * 60 + 30},
    {"Tokyo Standard Time", 9 * 60},
    {"New Zealand Standard Time", 12 * 60},
}};

}  // namespace

void Test::onUpdate() {
  if (WebTimeCache::Instance) engine::log::info("{}", engine::formatIso(WebTimeCache::Instance->GetCurrentDateTime()));
}

std::optional<int> Timer::ZoneOffsetMinutes(std::string_view zoneName) {
  for (const auto& [name, minutes] : kZones)
    if (name == zoneName) return minutes;
  return std::nullopt;
}

engine::CivilTime Timer::InZone(const engine::CivilTime& utc, std::string_view zoneName) {
  std::optional<int> minutes = ZoneOffsetMinutes(zoneName);
  if (!minutes) {
    engine::log::warn("No time zone \"{}\"; the time stays UTC", engine::log::printable(zoneName));
    return utc;
  }
  // Minutes become seconds, so India's 330 moves the time by 19800 s. The cast comes before the
  // multiplication, which therefore runs in long long.
  return engine::addSeconds(utc, static_cast<long long>(*minutes) * 60);
}

void Timer::onStart() {
  const engine::CivilTime utc = engine::utcNow(runtime().clock());
  engine::log::info("MY Time : {}", engine::formatIso(InZone(utc, "Tokyo Standard Time")));
  engine::log::info("MY Time2 : {}", engine::formatIso(InZone(utc, "India Standard Time")));
}

}  // namespace game
