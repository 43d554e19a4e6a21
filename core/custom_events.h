#pragma once
// Analytics events of the game. CustomEvents::SendEvent is the one wrapper every part of the game
// uses: the event name and the caller's name/value pairs, plus the standard parameters, go to the
// analytics service (engine/services/analytics.h).
//
//   CustomEvents::SendEvent("Difficulty changed", "Name", "Hard");
//   CustomEvents::SendEvent("Ghost is chasing", "Which chase is it?", 2);
//
// Standard parameters, added after the caller's pairs:
//   "Collected bags", "Collected varnels"  GameState counts, only in the scenes "Mansion" and "Hospital"
//   "Local time"                            local date and time, en-GB form "25/12/2026 21:05:09"
//   "Time since the level load"             seconds (float) since the active scene loaded
//   "Version"                               the application's version string
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/component.h"
#include "engine/services/analytics.h"

namespace game {

struct CustomEvents {
  // One argument of SendEvent: a parameter name or a value (int, float, text or bool).
  struct Arg {
    Arg(int v) : value(v) {}
    Arg(float v) : value(v) {}
    Arg(double v) : value(static_cast<float>(v)) {}
    Arg(bool v) : value(v) {}
    Arg(const char* v) : value(std::string(v ? v : "")) {}
    Arg(std::string v) : value(std::move(v)) {}
    Arg(std::string_view v) : value(std::string(v)) {}
    engine::AnalyticsValue value;
  };

  // args alternate parameter name and value. An odd count logs "Dict requires an even number of
  // args" and adds none of them; the event is still sent with the standard parameters. A name
  // given twice keeps its last value (logged).
  static void SendEvent(std::string_view eventName, const std::vector<Arg>& args = {});
  template <class... A>
    requires(sizeof...(A) > 0 && (std::is_constructible_v<Arg, A &&> && ...))
  static void SendEvent(std::string_view eventName, A&&... args) {
    SendEvent(eventName, std::vector<Arg>{Arg(std::forward<A>(args))...});
  }

  // Sends "Scene loaded" with only "Scene name" = the active scene's name.
  static void LevelLoaded();

  // The parameters being collected for the event in progress; empty between sends.
  static engine::AnalyticsParameters parameters;
};

// Sends "Scene loaded" when its scene starts.
class LevelLoadedCustomEvent : public engine::Component {
 public:
  void onStart() override;
};

// Reports each chase of the level: on CHASE(true), "Ghost is chasing" with "Which chase is it?" =
// 1, 2, 3, ... (counted per level; CHASE(false) is ignored).
class EventsManager : public engine::Component {
 public:
  int ghostChasingCounter = 1;
  void onStart() override;
  void OnChase(bool chasing);
};

}  // namespace game
