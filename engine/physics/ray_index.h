#pragma once
// Where the world's closest-hit rays look: the static colliders' broad-phase boxes filed in a
// uniform grid of cells, and the rest (bodies, characters, colliders that have moved) in a list.
// A monster's sight ray crosses a level of hundreds of walls and floors several times a second;
// walking the few cells it crosses, nearest first, and stopping at the first cell past its nearest
// hit costs a fraction of a walk of the broad phase's trees. It is built again whenever the
// world's layout version changes (a static collider joins, leaves, moves or changes shape).
#include <cstdint>
#include <memory>
#include <vector>

#include <LinearMath/btVector3.h>

class btCollisionObject;

namespace engine {

struct Record;

class RayIndex {
 public:
  // What a walk asks of each object it meets: the nearest hit's fraction of the segment so far
  // (1 for none yet), with the object tested.
  using Test = btScalar (*)(void* context, const btCollisionObject& object);

  bool current(std::uint64_t version) const { return built_ && version_ == version; }
  // Files the records that are in the world as they stand at layout version `version`.
  void build(const std::vector<std::unique_ptr<Record>>& records, std::uint64_t version);
  // Hands `test` each object whose box the segment from `from` to `to` meets, each once: the
  // moving ones first (as Bullet's broad phase walks its moving set first), then the static ones
  // cell by cell from `from`, until the nearest hit lies within the cells walked.
  void walk(const btVector3& from, const btVector3& to, Test test, void* context);

 private:
  struct Entry {
    const btCollisionObject* object;
    btVector3 lo, hi;  // its broad-phase box
  };
  static bool segmentMeets(const Entry& e, const btVector3& from, const btVector3& delta, btScalar reach);

  bool built_ = false;
  std::uint64_t version_ = 0;
  std::vector<Entry> statics_, movers_;
  btVector3 lo_{0, 0, 0}, hi_{0, 0, 0};  // the grid's bounds: every static box lies inside
  btScalar cell_ = 1;
  int dims_[3] = {0, 0, 0};
  std::vector<std::uint32_t> starts_;   // per cell (and one past the last): where its entries start
  std::vector<std::uint32_t> entries_;  // indices into statics_, cell after cell
  std::vector<std::uint32_t> seen_;     // per static: the walk that last tested it
  std::uint32_t walks_ = 0;
};

}  // namespace engine
