#pragma once
// The bot's finds in the level, answered from memory while the level stands still.
//
// The bot asks the same questions every frame: the monsters on stage, the sprint, potion and meat
// managers, the HUD's buttons by path, the bottles by tag, a few components of the player, the
// camera and the goal. What those answer changes only when an object is made, destroyed, renamed,
// retagged, reparented or turns active or inactive (the runtime's structure version) or when a
// component is attached or freed (its components version); most frames do neither. Each answer
// is kept with the level's state it was read in and given again until that moves, so it is
// always what the runtime's own find would answer at that moment. A find by type keeps every T,
// active or not, and asks the runtime for them again only once a component that may be a T came
// or went: after another change it only picks the active ones again.
//
// Answers are references into this memory, good until the next question asked after the level
// changed: the bot reads them within its look at one frame, during which it changes nothing.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/kept_find.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"

namespace app {

class LevelFinds {
 public:
  explicit LevelFinds(engine::Runtime& runtime) : runtime_(runtime) {}
  LevelFinds(const LevelFinds&) = delete;
  LevelFinds& operator=(const LevelFinds&) = delete;

  // As Runtime::findObjectsOfType<T>(): the active ones, in scene order.
  template <class T>
  const std::vector<T*>& all() {
    const std::uint64_t now = reading();
    const std::size_t at = slot<T>();
    if (types_.size() <= at) types_.resize(at + 1);
    if (!types_[at]) types_[at] = std::make_unique<OfType<T>>();
    auto& answer = static_cast<OfType<T>&>(*types_[at]);
    if (answer.readIn == now) return answer.items;
    answer.readIn = now;
    // Every T, active or not, is asked of the runtime again only once a component that may be a
    // T came or went; in between the active ones are picked from those, as the runtime picks.
    if (answer.collectedIn == 0 ||
        (answer.collectedIn != runtime_.componentsVersion() && runtime_.typeChangedSince<T>(answer.collectedIn))) {
      answer.every = runtime_.findObjectsOfType<T>(true);
      answer.collectedIn = runtime_.componentsVersion();
    }
    answer.items.clear();
    for (T* t : answer.every) {
      const engine::Component& c = *t;
      if (c.isAlive() && c.object().isAlive() && c.object().activeInHierarchy()) answer.items.push_back(t);
    }
    return answer.items;
  }
  // As Runtime::findObjectOfType<T>(): the first of all<T>(), or null.
  template <class T>
  T* first() {
    const std::vector<T*>& found = all<T>();
    return found.empty() ? nullptr : found.front();
  }
  // As Runtime::findAllWithTag.
  const std::vector<engine::Object*>& tagged(std::string_view tag);
  // As Runtime::find: an active object by name or path.
  engine::Object* at(std::string_view path);
  // As object.getComponent<T>().
  template <class T>
  T* component(const engine::Object& object) {
    reading();  // forgets the components held once the level changed
    const std::size_t kind = slot<T>();
    for (const Held& h : held_)
      if (h.object == &object && h.kind == kind) return static_cast<T*>(h.component);
    T* found = object.getComponent<T>();
    held_.push_back({&object, kind, found});
    return found;
  }

 private:
  struct Answer {
    virtual ~Answer() = default;
    std::uint64_t readIn = 0;  // the reading it was taken in (0: never)
  };
  template <class T>
  struct OfType : Answer {
    std::vector<T*> items;           // the answer: the active ones
    std::vector<T*> every;           // every live T, active or not, in scene order
    std::uint64_t collectedIn = 0;   // the runtime's components version `every` was read in (0: never)
  };
  struct Tagged {
    std::string tag;
    std::uint64_t readIn = 0;
    std::vector<engine::Object*> items;
  };
  struct Named {
    std::string path;
    game::KeptFind find;  // a find by path answers anew only when the hierarchy changed
  };
  struct Held {
    const engine::Object* object;
    std::size_t kind;
    void* component;  // the T*, or null
  };

  // The number of the level's state now: it moves on (and the components held are forgotten)
  // when either of the runtime's versions moved since the last question.
  std::uint64_t reading();

  // A number per type asked about, the same for every LevelFinds.
  static inline std::size_t slots_ = 0;
  template <class T>
  static std::size_t slot() {
    static const std::size_t mine = slots_++;
    return mine;
  }

  engine::Runtime& runtime_;
  std::uint64_t structure_ = 0, components_ = 0, reading_ = 0;
  std::vector<std::unique_ptr<Answer>> types_;  // by slot<T>()
  std::deque<Tagged> tags_;                     // deques: answers handed out stay where they are
  std::deque<Named> paths_;
  std::vector<Held> held_;
};

}  // namespace app
