/*
 * Repeats a search only when the stored runtime and structure version no longer match, otherwise
 * returns the stored pointer.
 */
#include "core/kept_find.h"

#include "engine/scene/runtime.h"

namespace game {

bool KeptFind::holds(const engine::Runtime& runtime) const {
  // The runtime is compared too, since two runtimes can have equal version numbers.
  return runtime_ == &runtime && version_ == runtime.structureVersion();
}

void KeptFind::keep(const engine::Runtime& runtime, engine::Object* found) {
  runtime_ = &runtime;
  version_ = runtime.structureVersion();
  // A null result is kept as well, so a failed search is not repeated every frame.
  found_ = found;
}

engine::Object* KeptFind::byName(engine::Runtime& runtime, std::string_view name) {
  if (!holds(runtime)) keep(runtime, runtime.find(name));
  return found_;
}

engine::Object* KeptFind::byTag(engine::Runtime& runtime, std::string_view tag) {
  if (!holds(runtime)) keep(runtime, runtime.findWithTag(tag));
  return found_;
}

}  // namespace game
