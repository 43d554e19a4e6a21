/*
 * Keeps answers to repeated level lookups (components by type, an object's component, objects by
 * tag or path) so that frequent callers do not search the level each time. Tag lists and held
 * components last for one reading, a number that moves on together with the runtime's structure
 * and component versions. Stale type lists are refilled together in a single walk over the
 * objects, helped by a table that remembers which of the asked types each component class is.
 */
#include "app/autoplay_finds.h"

#include <algorithm>
#include <functional>

#if defined(__GXX_ABI_VERSION)
#include <cxxabi.h>
#endif

namespace app {

namespace {
// Slots are picked by the low bits, which aligned addresses largely share, so the higher bits are
// folded down. The kind goes in too, giving one object's different kinds different starting slots.
std::size_t mix(const engine::Object* object, std::size_t kind) {
  std::uint64_t h = reinterpret_cast<std::uintptr_t>(object) ^ (static_cast<std::uint64_t>(kind) * 0x9e3779b97f4a7c15ull);
  h ^= h >> 31;
  h *= 0xbf58476d1ce4e5b9ull;
  return static_cast<std::size_t>(h ^ (h >> 29));
}
}  // namespace

std::uint64_t LevelFinds::nextReading() {
  structure_ = runtime_.structureVersion();
  components_ = runtime_.componentsVersion();
  ++reading_;
  // The table keeps its size and only its slots are emptied; with nothing held the fill is spared.
  if (heldCount_ > 0) std::fill(held_.begin(), held_.end(), Held{});
  heldCount_ = 0;
  return reading_;
}

void LevelFinds::collectStale() {
  // The stale types by their place in `types_`: those in the first 64 places go by the classes'
  // bits, any past them are asked of each component.
  std::uint64_t staleBits = 0;
  std::vector<std::pair<std::size_t, Answer*>> stale;
  for (std::size_t at = 0; at < types_.size(); ++at) {
    Answer* answer = types_[at].answer.get();
    if (!answer || !answer->stale(runtime_)) continue;
    answer->forget();
    stale.push_back({at, answer});
    if (at < 64) staleBits |= std::uint64_t{1} << at;
  }
  if (stale.empty()) return;
  // Places were added in ascending order, so the last one tells whether any lies past the bits.
  const bool pastBits = stale.back().first >= 64;
  for (engine::Object* o : runtime_.allObjects())
    for (const auto& c : o->components()) {
      // The class first: most components are of none of the types asked, and their life need
      // not be read.
      ClassTypes& kind = classTypes(typeid(*c));
      // A class is tested against a type once, and the result outlives this walk. With places 1
      // and 3 stale the bits are 1010; a class already asked about place 1 is tested for place 3
      // only. This relies on a type keeping its place in the list.
      if (const std::uint64_t unasked = staleBits & ~kind.asked) {
        const Lineage line(*kind.kind);
        const std::uint32_t classId = line.simple ? engine::detail::componentClassId(*kind.kind) : 0;
        for (const auto& [at, answer] : stale) {
          if (at >= 64 || !(unasked >> at & 1)) continue;
          if (line.simple ? line.has(*answer) : answer->accepts(*c)) kind.are |= std::uint64_t{1} << at;
          else if (line.simple) answer->notA(classId);
        }
        kind.asked |= unasked;
      }
      if (!(kind.are & staleBits) && !pastBits) continue;
      if (!c->isAlive()) continue;
      for (const auto& [at, answer] : stale)
        if (at < 64 ? (kind.are >> at & 1) != 0 : answer->accepts(*c)) answer->add(*c);
    }
  for (const auto& [at, answer] : stale) answer->collectedIn = runtime_.componentsVersion();
}

// Finds the entry of a class by the address of its type information, adding it when new. The
// reference holds only until a call that adds another class, since growing moves the entries.
LevelFinds::ClassTypes& LevelFinds::classTypes(const std::type_info& kind) {
  auto place = [this](const std::type_info* k) -> ClassTypes& {
    const std::size_t mask = classes_.size() - 1;
    std::size_t i = std::hash<const void*>{}(k) * 0x9e3779b97f4a7c15ull >> 20 & mask;
    while (classes_[i].kind && classes_[i].kind != k) i = (i + 1) & mask;
    return classes_[i];
  };
  if (!classes_.empty()) {
    ClassTypes& known = place(&kind);
    if (known.kind) return known;
  }
  // At most half the slots are filled, so a probe always meets a free one and ends. With 256 slots
  // the 129th class doubles the table.
  if (2 * (classCount_ + 1) > classes_.size()) {
    std::vector<ClassTypes> before(std::max<std::size_t>(256, 2 * classes_.size()));
    before.swap(classes_);
    for (const ClassTypes& k : before)
      if (k.kind) place(k.kind) = k;
  }
  ClassTypes& fresh = place(&kind);
  fresh.kind = &kind;
  ++classCount_;
  return fresh;
}

LevelFinds::Lineage::Lineage(const std::type_info& kind) {
#if defined(__GXX_ABI_VERSION)
  // Type information of a class with one public, non-virtual base is an __si_class_type_info
  // naming that base; one without bases a plain __class_type_info; any other (several, virtual or
  // non-public bases) a __vmi_class_type_info.
  for (const std::type_info* t = &kind; t;) {
    // A chain longer than the array leaves the lineage not simple, and the caller then asks each
    // type's own test instead.
    if (count == types.size()) return;
    types[count] = t;
    hashes[count] = t->hash_code();
    ++count;
    const std::type_info& shape = typeid(*t);
    if (shape == typeid(abi::__si_class_type_info)) t = static_cast<const abi::__si_class_type_info*>(t)->__base_type;
    else if (shape == typeid(abi::__class_type_info)) t = nullptr;
    else return;
  }
  simple = true;
#endif
}

bool LevelFinds::Lineage::has(const Answer& type) const {
  // Equal type information has equal hashes: the hash only spares comparing names.
  for (std::size_t i = 0; i < count; ++i)
    if (hashes[i] == type.typeHash && *types[i] == type.type) return true;
  return false;
}

LevelFinds::Held* LevelFinds::heldOf(const engine::Object& object, std::size_t kind) {
  if (held_.empty()) return nullptr;
  const std::size_t mask = held_.size() - 1;
  // The first free slot proves the pair absent, because entries are never removed singly, only all
  // at once.
  for (std::size_t i = mix(&object, kind) & mask;; i = (i + 1) & mask) {
    Held& h = held_[i];
    if (!h.object) return nullptr;
    if (h.object == &object && h.kind == kind) return &h;
  }
}

// The pair must not be held yet: a second copy would go in behind the first and never be found.
void LevelFinds::hold(const Held& entry) {
  if (2 * (heldCount_ + 1) > held_.size()) {
    std::vector<Held> before(std::max<std::size_t>(64, 2 * held_.size()));
    before.swap(held_);
    // Holding the old entries again counts them anew; the doubled table has room, so these inner
    // calls do not grow it.
    heldCount_ = 0;
    for (const Held& h : before)
      if (h.object) hold(h);
  }
  const std::size_t mask = held_.size() - 1;
  std::size_t i = mix(entry.object, entry.kind) & mask;
  while (held_[i].object) i = (i + 1) & mask;
  held_[i] = entry;
  ++heldCount_;
}

const std::vector<engine::Object*>& LevelFinds::tagged(std::string_view tag) {
  const std::uint64_t now = reading();
  Tagged* answer = nullptr;
  for (Tagged& t : tags_)
    if (t.tag == tag) answer = &t;
  if (!answer) answer = &tags_.emplace_back(Tagged{std::string(tag), 0, {}});
  // An empty list counts as an answer as well, so a tag nobody carries is searched for once per
  // reading.
  if (answer->readIn != now) {
    answer->items = runtime_.findAllWithTag(tag);
    answer->readIn = now;
  }
  return answer->items;
}

engine::Object* LevelFinds::at(std::string_view path) {
  reading();  // forgets the components held once the level changed
  Named* answer = nullptr;
  for (Named& n : paths_)
    if (n.path == path) answer = &n;
  if (!answer) answer = &paths_.emplace_back(Named{std::string(path), {}});
  return answer->find.byName(runtime_, path);
}

}  // namespace app
