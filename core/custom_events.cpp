/*
 * Builds the game's analytics events and hands them to the engine's analytics service. SendEvent
 * gathers the caller's pairs and then the standard ones in the shared static list, moves that list
 * out and sends it. The two components feed it from the scene: one reports the level load as it
 * starts, the other turns chase messages from the bus into numbered events.
 */
#include "core/custom_events.h"

#include "core/game_state.h"
#include "core/message_bus.h"
#include "engine/platform/dates.h"
#include "engine/render/application.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"

namespace game {
namespace {

// Adds or replaces a parameter, keeping the order of first appearance.
void put(engine::AnalyticsParameters& params, std::string name, engine::AnalyticsValue value) {
  // A linear search is enough for a handful of parameters. A repeated name overwrites the value in
  // place, so its position in the list does not change.
  for (auto& p : params)
    if (p.name == name) {
      engine::log::warn("Analytics parameter \"{}\" given twice; the last value is sent", name);
      p.value = std::move(value);
      return;
    }
  params.push_back({std::move(name), std::move(value)});
}

// Names arrive as the same variant type as values, so a name that is not text is turned into text:
// 2 gives "2", true gives "True".
std::string asName(const engine::AnalyticsValue& v) {
  return std::visit(
      [](const auto& x) -> std::string {
        using V = std::decay_t<decltype(x)>;
        // The bool branch has to come before the fallback, because std::to_string(true) would give
        // "1".
        if constexpr (std::is_same_v<V, std::string>) return x;
        else if constexpr (std::is_same_v<V, bool>) return x ? "True" : "False";
        else return std::to_string(x);
      },
      v);
}

}  // namespace

engine::AnalyticsParameters CustomEvents::parameters;

void CustomEvents::SendEvent(std::string_view eventName, const std::vector<Arg>& args) {
  if (args.size() % 2 != 0) {
    engine::log::error("Dict requires an even number of args");
  } else {
    // Even indexes hold names and the following odd ones their values: {"Name", "Hard"} takes one
    // pass and stores Name = "Hard". The even count checked above keeps i + 1 in range.
    for (std::size_t i = 0; i < args.size(); i += 2) put(parameters, asName(args[i].value), args[i + 1].value);
  }
  engine::Runtime& rt = engine::Runtime::current();
  const std::string& scene = rt.sceneName();
  if (scene == "Mansion" || scene == "Hospital") {
    put(parameters, "Collected bags", GameState::collectedBags);
    put(parameters, "Collected varnels", GameState::collectedVarnels);
  }
  // Standard values go in after the caller's pairs, so a caller's own "Version" would be
  // overwritten by the application's.
  put(parameters, "Local time", engine::formatDateTime(engine::localNow(rt.clock()), engine::Culture::EnGb));
  put(parameters, "Time since the level load", static_cast<float>(engine::Time::timeSinceLevelLoad()));
  put(parameters, "Version", engine::Application::version());
  engine::AnalyticsParameters sending;
  sending.swap(parameters);  // emptied before the service runs, so a nested send starts clean
  engine::Analytics::current().customEvent(eventName, sending);
}

void CustomEvents::LevelLoaded() {
  // Goes straight to the service, so neither the shared list nor the standard parameters are
  // involved.
  engine::Analytics::current().customEvent("Scene loaded", {{"Scene name", engine::Runtime::current().sceneName()}});
}

void LevelLoadedCustomEvent::onStart() { CustomEvents::LevelLoaded(); }

void EventsManager::onStart() { MessageBus::AddObserver(Messages::CHASE, this, &EventsManager::OnChase); }

void EventsManager::OnChase(bool chasing) {
  if (!chasing) return;
  // The count is sent before it is raised, so the first chase reports 1 and the next 2.
  CustomEvents::SendEvent("Ghost is chasing", "Which chase is it?", ghostChasingCounter);
  ++ghostChasingCounter;
}

}  // namespace game
