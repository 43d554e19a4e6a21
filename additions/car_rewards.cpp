/*
 * Shows the earned cars in the menu: flags are copied from the preferences into a list at start,
 * and a delayed pass switches on the matching objects.
 */
#include "additions/car_rewards.h"

#include <string>

#include "core/utils.h"
#include "engine/data/fields.h"
#include "engine/platform/persistence.h"
#include "engine/platform/preferences.h"

namespace game {

void newlevelsunlock::fields(engine::Fields& f) {
  f("ALLINT", ALLINT);
  f("cars", cars);
  f("newopen", newopen);
  f("prisoncar", prisoncar);
}

void newlevelsunlock::onStart() {
  // A scene may list fewer flags than there are maps: the missing ones read as not earned.
  if (ALLINT.size() < kMaps + 1) ALLINT.resize(kMaps + 1, 0);
  engine::PreferenceStore& prefs = engine::plainPrefs();
  for (int k = 1; k <= kMaps; ++k) {
    const std::string key = "Mapcars" + std::to_string(k);
    // Map 25 lands in entry 24, which leaves entry 25 free for the prison.
    if (prefs.hasKey(key)) ALLINT[static_cast<std::size_t>(k - 1)] = prefs.getInt(key);
  }
  if (prefs.hasKey("prison")) ALLINT[kMaps] = prefs.getInt("prison");
  startRoutine(checkLater());
}

engine::Routine newlevelsunlock::checkLater() {
  co_await Diderivud::Utils::GetDelay(0.5f);
  CHECK();
}

void newlevelsunlock::CHECK() {
  // The index runs over maps only; a short object list or an empty reference skips that object
  // without stopping the rest.
  for (std::size_t i = 0; i < kMaps && i < ALLINT.size(); ++i) {
    if (ALLINT[i] != 1) continue;
    if (i < cars.size() && cars[i]) cars[i]->setActive(true);
    if (i < newopen.size() && newopen[i]) newopen[i]->setActive(true);
  }
  if (ALLINT.size() > kMaps && ALLINT[kMaps] == 1 && prisoncar) prisoncar->setActive(true);
}

}  // namespace game
