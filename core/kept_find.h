#pragma once
// KeptFind: a find by name or by tag that a script repeats every frame, answered from its last
// answer while the runtime's hierarchy stands still.
//
// What such a find answers changes only when an object is made, destroyed, renamed, retagged,
// reparented, moved among its siblings or turned on or off, and each of those moves the runtime's
// structure version (engine/scene/runtime.h). While the version stands, the object found last is
// still the answer, and still alive (a destroy moves the version at once). So a script that looks
// up "MainMusic" or the tag "player" sixty times a second asks the runtime again only after the
// hierarchy changed, and gets exactly what the runtime would have answered.
//
// One KeptFind per search: it remembers the answer, not the name or tag it was asked about.
#include <cstdint>
#include <string_view>

namespace engine {
class Object;
class Runtime;
}  // namespace engine

namespace game {

class KeptFind {
 public:
  // runtime.find(name): the first active object by that name (or path "a/b").
  engine::Object* byName(engine::Runtime& runtime, std::string_view name);
  // runtime.findWithTag(tag): the first active object with that tag.
  engine::Object* byTag(engine::Runtime& runtime, std::string_view tag);

 private:
  bool holds(const engine::Runtime& runtime) const;
  void keep(const engine::Runtime& runtime, engine::Object* found);

  const engine::Runtime* runtime_ = nullptr;
  std::uint64_t version_ = 0;
  engine::Object* found_ = nullptr;
};

}  // namespace game
