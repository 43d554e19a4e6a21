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
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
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
    return static_cast<OfType<T>&>(*answered<T>().answer).items;
  }
  // As Runtime::findObjectOfType<T>(): the first of all<T>(), or null.
  template <class T>
  T* first() {
    return static_cast<T*>(answered<T>().first);
  }
  // The types asked about from the start: the first question of any reads them all in one walk
  // of the level, not one walk each.
  template <class... T>
  void expect() {
    (place<T>(), ...);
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
    if (Held* h = heldOf(object, kind)) return static_cast<T*>(h->component);
    T* found = object.getComponent<T>();
    hold({&object, kind, found});
    return found;
  }

 private:
  struct Answer {
    virtual ~Answer() = default;
    // Whether `every` must be read again: never read, or a component that may be a T came or went.
    virtual bool stale(const engine::Runtime& runtime) const = 0;
    virtual void forget() = 0;                      // empties `every`
    virtual bool accepts(engine::Component& c) const = 0;  // c is a T
    virtual void add(engine::Component& c) = 0;            // appends c, a T, to `every`
    // Notes, where Component::as<T>() keeps its answers, that the class numbered `classId` is no
    // T, as a cast would have noted: the runtime reads those notes to tell that a class coming or
    // going leaves the list of Ts standing.
    virtual void notA(std::uint32_t classId) const = 0;
    explicit Answer(const std::type_info& t) : type(t), typeHash(t.hash_code()) {}
    const std::type_info& type;  // T's
    const std::size_t typeHash;  // its hash_code(), worked out once
    std::uint64_t collectedIn = 0;  // the runtime's components version `every` was read in (0: never)
  };
  template <class T>
  struct OfType : Answer {
    std::vector<T*> items;  // the answer: the active ones
    std::vector<T*> every;  // every live T, active or not, in scene order
    OfType() : Answer(typeid(T)) {}
    bool stale(const engine::Runtime& runtime) const override {
      return collectedIn == 0 ||
             (collectedIn != runtime.componentsVersion() && runtime.typeChangedSince<T>(collectedIn));
    }
    void forget() override { every.clear(); }
    bool accepts(engine::Component& c) const override { return c.as<T>() != nullptr; }
    void add(engine::Component& c) override { every.push_back(c.as<T>()); }
    void notA(std::uint32_t classId) const override {
      using Notes = engine::detail::CastTable<T>;
      if (classId >= Notes::offsets.size()) Notes::offsets.resize(classId + 1, Notes::kUnknown);
      Notes::offsets[classId] = Notes::kNotA;
    }
  };
  // Reads `every` again for each type whose list is stale, in one walk of the level's live
  // objects and components in scene order (as the runtime's finds walk them).
  void collectStale();
  // Which types' answers a class of component belongs to, by the place of the type in `types_`
  // (one bit each): whether a component is a T holds for every component of its class, so it is
  // asked once per class and type, and the walk over the level's few thousand components reads
  // one entry per component instead of asking every stale type of each.
  struct ClassTypes {
    const std::type_info* kind = nullptr;  // null: a free place of the table
    std::uint64_t asked = 0;                // the types asked about so far
    std::uint64_t are = 0;                  // those of them the class is
  };
  ClassTypes& classTypes(const std::type_info& kind);
  // The classes a class of component is, itself and its bases, told from its type information
  // where it derives from one public base at each step (as nearly all the game's components do):
  // a component is then a T exactly when T is one of them, which spares the first dynamic_cast
  // of every class to every type asked (a few thousand when the level is first read). `simple`
  // is false for a class of several, virtual or hidden bases: it is asked as a T is asked.
  struct Lineage {
    explicit Lineage(const std::type_info& kind);
    bool has(const Answer& type) const;
    bool simple = false;
    std::size_t count = 0;
    std::array<const std::type_info*, 16> types{};
    std::array<std::size_t, 16> hashes{};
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
    const engine::Object* object = nullptr;  // null: a free place of the table
    std::size_t kind = 0;
    void* component = nullptr;  // the T*, or null
  };
  // A type's place: the answer's reading and first T lie side by side for every type asked, so a
  // frame's finds that stand read a few lines of memory, not one block per type.
  struct Slot {
    std::uint64_t readIn = 0;  // the reading the answer was taken in (0: never)
    void* first = nullptr;     // the answer's first T, or null
    std::unique_ptr<Answer> answer;
  };

  // The type's place, with its answer made.
  template <class T>
  Slot& place() {
    const std::size_t at = slot<T>();
    if (types_.size() <= at) types_.resize(at + 1);
    Slot& place = types_[at];
    if (!place.answer) place.answer = std::make_unique<OfType<T>>();
    return place;
  }
  // The type's place, its answer taken in the reading of now. Most questions find the answer
  // standing: that check is all a caller's code holds, the reading again is a call away.
  template <class T>
  Slot& answered() {
    const std::size_t at = slot<T>();
    if (reading_ != 0 && runtime_.structureVersion() == structure_ && runtime_.componentsVersion() == components_ &&
        at < types_.size() && types_[at].readIn == reading_) [[likely]]
      return types_[at];
    return answerAgain<T>();
  }
  template <class T>
  [[gnu::noinline]] Slot& answerAgain() {
    const std::uint64_t now = reading();
    const std::size_t at = slot<T>();
    if (at < types_.size() && types_[at].readIn == now) return types_[at];
    Slot& place = this->place<T>();
    auto& answer = static_cast<OfType<T>&>(*place.answer);
    // Every T, active or not, is read again only once a component that may be a T came or went;
    // in between the active ones are picked from those, as the runtime picks.
    if (answer.stale(runtime_)) collectStale();
    answer.items.clear();
    for (T* t : answer.every) {
      const engine::Component& c = *t;
      if (c.isAlive() && c.object().isAlive() && c.object().activeInHierarchy()) answer.items.push_back(t);
    }
    place.first = answer.items.empty() ? nullptr : static_cast<void*>(answer.items.front());
    place.readIn = now;
    return place;
  }

  // The number of the level's state now: it moves on (and the components held are forgotten)
  // when either of the runtime's versions moved since the last question.
  std::uint64_t reading() {
    if (reading_ != 0 && runtime_.structureVersion() == structure_ && runtime_.componentsVersion() == components_)
      return reading_;
    return nextReading();
  }
  std::uint64_t nextReading();
  // The components held: a table by object and type, open addressing (a power of two in size,
  // at most half full), so a question reads one or two entries however many are held.
  Held* heldOf(const engine::Object& object, std::size_t kind);
  void hold(const Held& entry);

  // A number per type asked about, the same for every LevelFinds.
  static inline std::size_t slots_ = 0;
  // Numbered as the program starts, so a question reads the number without asking whether it
  // was given yet.
  template <class T>
  static inline const std::size_t slotOf = slots_++;
  template <class T>
  static std::size_t slot() {
    return slotOf<T>;
  }

  engine::Runtime& runtime_;
  std::uint64_t structure_ = 0, components_ = 0, reading_ = 0;
  std::vector<Slot> types_;                     // by slot<T>()
  std::deque<Tagged> tags_;                     // deques: answers handed out stay where they are
  std::deque<Named> paths_;
  std::vector<Held> held_;
  std::size_t heldCount_ = 0;
  std::vector<ClassTypes> classes_;  // open addressing by the class's type_info, at most half full
  std::size_t classCount_ = 0;
};

}  // namespace app
