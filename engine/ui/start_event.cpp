/*
 * Binds the calls held by onSceneStart to the scene field "onStart".
 */
#include "engine/ui/start_event.h"

#include "engine/data/fields.h"

namespace engine {

void StartEvent::fields(Fields& f) { f("onStart", onSceneStart.calls); }

}  // namespace engine
