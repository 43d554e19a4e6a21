/*
 * Defines the accessors declared in the header by expanding the same term list, each one
 * forwarding to Get.
 */
#include "core/script_localization.h"

#include "engine/services/localisation.h"

namespace game {

std::string ScriptLocalization::Get(std::string_view term) {
  return engine::Localisation::current().translate(term, /*fixForDisplay=*/true);
}

// The row X(_5_3, "5.3") becomes the body of _5_3(), which returns Get("5.3").
#define GAME_TERM_ACCESSOR(accessor, term) \
  std::string ScriptLocalization::accessor() { return Get(term); }
GAME_LOCALISATION_TERMS(GAME_TERM_ACCESSOR)
#undef GAME_TERM_ACCESSOR

}  // namespace game
