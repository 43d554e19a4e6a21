#pragma once
// The menu's garage of cars earned by escaping the levels.
//
// Each level's exit door stores 1 under "Mapcars" + its map number (1 to 25) in the plain
// preferences when the player escapes, and the prison's under "prison". When the garage's scene
// starts, every stored flag replaces its entry of `ALLINT` (entry k - 1 for map k, entry 25 for
// the prison; a missing key leaves the scene's value); half a second later every map whose entry
// is exactly 1 shows its car in `cars` and its "new" badge in `newopen`, and the prison's flag
// shows `prisoncar`. Nothing here clears a flag or hides a car.
//
// Scene fields: "ALLINT", "cars", "newopen", "prisoncar".
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace game {

class newlevelsunlock : public engine::Component {
 public:
  static constexpr int kMaps = 25;

  std::vector<int> ALLINT = std::vector<int>(kMaps + 1, 0);
  std::vector<engine::Ref<engine::Object>> cars, newopen;
  engine::Ref<engine::Object> prisoncar;

  void CHECK();

  void fields(engine::Fields& f) override;
  void onStart() override;

 private:
  engine::Routine checkLater();
};

}  // namespace game
