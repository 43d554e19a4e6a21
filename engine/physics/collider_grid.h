#pragma once
// The world's colliders filed for the queries asked many times a frame (a monster's sight ray, the
// player's move): the static colliders' broad-phase boxes in a uniform grid of cells, and the rest
// (bodies, characters, colliders that have moved) in a list. A sight ray crosses a level of
// hundreds of walls and floors several times a second; walking the few cells it crosses, nearest
// first, and stopping at the first cell past its nearest hit costs a fraction of a walk of the
// broad phase's trees, and so does finding what lies near the player. The world tells it of every
// change: a record that changes is taken out of the grid and met with the moving ones until the
// grid is built again (once enough have changed: a level opens doors and loses pick-ups all the
// time).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include <LinearMath/btVector3.h>

class btCollisionObject;
struct btBroadphaseProxy;

namespace engine {

struct Record;

class ColliderGrid {
 public:
  // What a walk asks of each object it meets: the nearest hit's fraction of the segment so far
  // (1 for none yet), with the object tested.
  using Test = btScalar (*)(void* context, const btCollisionObject& object);

  // The world tells it of each record that joins or leaves the world, and of each static one
  // (a lone collider that has not moved) that moves, starts moving or changes shape.
  void changed(const Record& r);
  // Hands `visit` each object of `records` whose box meets the box from `lo` to `hi`, each once:
  // the moving ones and those changed since the grid was built first, then the static ones.
  using Visit = void (*)(void* context, btCollisionObject& object);
  void overlapping(const std::vector<std::unique_ptr<Record>>& records, const btVector3& lo, const btVector3& hi, Visit visit,
                   void* context);
  // Hands `test` each object of `records` whose box the segment from `from` to `to` meets, each
  // once: the moving ones and those changed since the grid was built first (as Bullet's broad
  // phase walks its moving set first), then the static ones cell by cell from `from`, until the
  // nearest hit lies within the cells walked. Builds the grid first when it is out of date.
  void walk(const std::vector<std::unique_ptr<Record>>& records, const btVector3& from, const btVector3& to, Test test,
            void* context);

  // The player's moves ask what lies near the capsule every frame, a few centimetres from the last
  // ask. This fills `out` with what overlapping() would hand over for the box from `lo` to `hi`,
  // in the same order, less what `keep` leaves out; what it finds in a region `room` larger each
  // way is kept for the asks that follow, while their boxes stay inside it, no static record
  // changes and no solid's box (but `own`'s) is set, made or dropped there. `keep`'s answers are
  // kept with it: they may change only where the world tells the grid of a change.
  using Keep = bool (*)(void* context, const btCollisionObject& object);
  void near(const std::vector<std::unique_ptr<Record>>& records, const btVector3& lo, const btVector3& hi, btScalar room,
            const btCollisionObject* own, Keep keep, void* context, std::vector<btCollisionObject*>& out);
  // Builds the grid now if it is out of date (the first query would): for the end of a load.
  void prepare(const std::vector<std::unique_ptr<Record>>& records) {
    if (stale_) build(records);
  }
  // Changes whenever what near() keeps may change: while it stands, near() would find the same.
  std::uint64_t nearStamp() const { return keptStamp_; }
  // The world's broad phase tells it of every box it sets, makes or drops: the box before, and the
  // proxy as it is now (`now` false: dropped).
  void boxSet(const btBroadphaseProxy& proxy, const btVector3& oldLo, const btVector3& oldHi, bool now = true);

 private:
  struct Entry {
    btCollisionObject* object;  // null once its record has changed
    btVector3 lo, hi;  // its broad-phase box
  };
  // What near() found in its region: a moving record (in the order of `loose_`) or a static one
  // (its index in `statics_` and the first cell it is filed in, to give the order a walk of the
  // grid's cells meets it in).
  struct Kept {
    btCollisionObject* object;
    btVector3 lo, hi;
    std::uint32_t statik;  // index into statics_; kLoose for a moving record
    int from[3];
  };
  static constexpr std::uint32_t kLoose = ~std::uint32_t(0);
  // The cells a box is filed in, each way.
  void cellRange(const btVector3& lo, const btVector3& hi, int from[3], int to[3]) const;
  void keepNear(const btVector3& lo, const btVector3& hi, Keep keep, void* context);
  // A walk's segment, with the inverse of its step where that is finite along every axis.
  struct Segment {
    Segment(const btVector3& from, const btVector3& to);
    btVector3 from, delta, inverse{0, 0, 0};
    bool quick = true;
  };
  // Whether the segment from `from` along `delta`, up to `reach` of it, meets the box.
  static bool segmentMeets(const btVector3& lo, const btVector3& hi, const btVector3& from, const btVector3& delta, btScalar reach);
  // The same answer, sooner: in products by the inverse, unless their rounding could tell otherwise.
  static bool segmentMeets(const btVector3& lo, const btVector3& hi, const Segment& segment, btScalar reach);
  // A record in the world but not in the grid, with its broad-phase box as last told.
  struct Loose {
    const Record* record;
    btCollisionObject* object;
    btVector3 lo, hi;
  };
  static Loose looseOf(const Record& r);
  void build(const std::vector<std::unique_ptr<Record>>& records);
  // A new walk's mark for `seen_`.
  std::uint32_t nextWalk();
  // Calls fn(index into statics_, entry) once for each static filed in the cells the box covers,
  // in the order a walk of the cells meets them.
  template <class Fn>
  void eachStaticIn(const btVector3& lo, const btVector3& hi, Fn&& fn);

  bool stale_ = true;  // the grid is to be built again before the next walk
  std::vector<Entry> statics_;
  std::unordered_map<const Record*, std::uint32_t> filed_;  // static records in the grid: their entry
  std::vector<Loose> loose_;  // in the world, not in the grid: moving, or changed since
  std::size_t gone_ = 0;              // grid entries whose records have changed
  btVector3 lo_{0, 0, 0}, hi_{0, 0, 0};  // the grid's bounds: every static box lies inside
  btScalar cell_ = 1;
  int dims_[3] = {0, 0, 0};
  std::vector<std::uint32_t> starts_;   // per cell (and one past the last): where its entries start
  std::vector<std::uint32_t> entries_;  // indices into statics_, cell after cell
  std::vector<std::uint32_t> seen_;     // per static: the walk that last tested it
  std::uint32_t walks_ = 0;
  // near()'s region, what it found there, and whether that still holds.
  bool keptValid_ = false;
  std::uint64_t keptStamp_ = 0;
  // A new stamp, unlike any other grid's.
  static std::uint64_t nextStamp();
  void forgetNear() {
    if (keptValid_) keptStamp_ = nextStamp();
    keptValid_ = false;
  }
  btVector3 keptLo_{0, 0, 0}, keptHi_{0, 0, 0};
  const btCollisionObject* keptOwn_ = nullptr;
  std::vector<Kept> kept_;
  std::vector<std::pair<std::size_t, std::uint32_t>> order_;  // scratch of near(): (cell, static) per static met
};

}  // namespace engine
