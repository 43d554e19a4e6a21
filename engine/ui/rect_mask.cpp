/*
 * Keeps the runtime's UI index listing each mask while it exists.
 */
#include "engine/ui/rect_mask.h"

#include "engine/ui/ui_index.h"

namespace engine {

void RectMask::onCreate() { UiIndex::of(runtime()).add(*this); }

void RectMask::onDestroy() { UiIndex::of(runtime()).remove(*this); }

}  // namespace engine
