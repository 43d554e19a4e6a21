#include "engine/physics/collider_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/physics_internal.h"

namespace engine {

namespace {

// Boxes are filed into every cell they come within this of (m), so that a ray crossing a cell's
// boundary exactly where a box begins meets it in either cell whatever the rounding.
constexpr btScalar kPad = 0.001f;
// The grid has no more cells than this along its longest side, and none smaller than 2 m (a wall or two each).
constexpr btScalar kMostCells = 64;
constexpr btScalar kLeastCell = 2;

}  // namespace

// Asked of every box a ray's walk meets in its cells: worked out in place, the quotients' answer
// (rarely needed) out of line.
[[gnu::always_inline]] inline bool ColliderGrid::segmentMeets(const btVector3& lo, const btVector3& hi, const Segment& segment,
                                                              btScalar reach) {
  const btVector3& from = segment.from;
  if (segment.quick) {
    // With the segment's inverse, in products: where the answer stands clear of the products'
    // rounding (a millionth of the fractions, five times theirs) it is the quotients' answer too.
    btScalar enter = 0, leave = reach;
    for (int k = 0; k < 3; ++k) {
      if (segment.delta[k] == 0) {
        if (from[k] < lo[k] || from[k] > hi[k]) return false;
        continue;
      }
      btScalar a = (lo[k] - from[k]) * segment.inverse[k], b = (hi[k] - from[k]) * segment.inverse[k];
      if (a > b) std::swap(a, b);
      enter = std::max(enter, a);
      leave = std::min(leave, b);
    }
    const btScalar rounding = btScalar(1e-6) * (std::fabs(enter) + std::fabs(leave));
    if (enter + rounding <= leave - rounding) return true;
    if (enter - rounding > leave + rounding) return false;
  }
  return segmentMeets(lo, hi, from, segment.delta, reach);
}

ColliderGrid::Segment::Segment(const btVector3& from, const btVector3& to) : from(from), delta(to - from) {
  for (int k = 0; k < 3; ++k) {
    if (delta[k] == 0) continue;
    // A step too short for its inverse to be finite is left to the quotients.
    quick = quick && std::fabs(delta[k]) > btScalar(1e-20);
    inverse[k] = btScalar(1) / delta[k];
  }
}

[[gnu::noinline]] bool ColliderGrid::segmentMeets(const btVector3& lo, const btVector3& hi, const btVector3& from, const btVector3& delta,
                                                   btScalar reach) {
  btScalar enter = 0, leave = reach;
  for (int k = 0; k < 3; ++k) {
    if (delta[k] == 0) {
      if (from[k] < lo[k] || from[k] > hi[k]) return false;
      continue;
    }
    btScalar a = (lo[k] - from[k]) / delta[k], b = (hi[k] - from[k]) / delta[k];
    if (a > b) std::swap(a, b);
    enter = std::max(enter, a);
    leave = std::min(leave, b);
    if (enter > leave) return false;
  }
  return true;
}

namespace {

bool isStatic(const Record& r) { return r.kind == RecordKind::Collider && !r.moved; }
bool inIndex(const Record& r) { return r.inWorld && r.object && r.object->getBroadphaseHandle(); }

}  // namespace

ColliderGrid::Loose ColliderGrid::looseOf(const Record& r) {
  const btBroadphaseProxy* proxy = r.object->getBroadphaseHandle();
  return {&r, r.object.get(), proxy->m_aabbMin, proxy->m_aabbMax};
}

void ColliderGrid::changed(const Record& r) {
  forgetNear();
  if (stale_) return;  // the next build sees it as it is
  if (auto it = filed_.find(&r); it != filed_.end()) {
    statics_[it->second].object = nullptr;
    filed_.erase(it);
    ++gone_;
  }
  std::erase_if(loose_, [&](const Loose& l) { return l.record == &r; });
  if (inIndex(r)) loose_.push_back(looseOf(r));
  // Enough static records changed that walking them one by one costs more than a new grid.
  std::size_t looseStatics = 0;
  for (const Loose& l : loose_) looseStatics += isStatic(*l.record) ? 1 : 0;
  if (looseStatics + gone_ > std::max<std::size_t>(32, statics_.size() / 8)) stale_ = true;
}

std::uint64_t ColliderGrid::nextStamp() {
  thread_local std::uint64_t stamps = 0;
  return ++stamps;
}

void ColliderGrid::cellRange(const btVector3& lo, const btVector3& hi, int from[3], int to[3]) const {
  for (int k = 0; k < 3; ++k) {
    from[k] = std::clamp(static_cast<int>((lo[k] - lo_[k]) / cell_), 0, dims_[k] - 1);
    to[k] = std::clamp(static_cast<int>((hi[k] - lo_[k]) / cell_), 0, dims_[k] - 1);
  }
}

void ColliderGrid::build(const std::vector<std::unique_ptr<Record>>& records) {
  stale_ = false;
  forgetNear();
  statics_.clear();
  filed_.clear();
  loose_.clear();
  gone_ = 0;
  for (const auto& r : records) {
    if (!inIndex(*r)) continue;
    if (!isStatic(*r)) {
      loose_.push_back(looseOf(*r));  // its box is followed as the broad phase is told it
      continue;
    }
    const btBroadphaseProxy* proxy = r->object->getBroadphaseHandle();
    filed_[r.get()] = static_cast<std::uint32_t>(statics_.size());
    statics_.push_back({r->object.get(), proxy->m_aabbMin, proxy->m_aabbMax});
  }
  seen_.assign(statics_.size(), 0);
  walks_ = 0;
  starts_.clear();
  entries_.clear();
  if (statics_.empty()) return;
  lo_ = statics_.front().lo;
  hi_ = statics_.front().hi;
  for (const Entry& e : statics_) {
    lo_.setMin(e.lo);
    hi_.setMax(e.hi);
  }
  const btVector3 pad(kPad, kPad, kPad);
  lo_ -= pad;
  hi_ += pad;
  const btVector3 extent = hi_ - lo_;
  cell_ = std::max(kLeastCell, std::max({extent.x(), extent.y(), extent.z()}) / kMostCells);
  std::size_t cells = 1;
  for (int k = 0; k < 3; ++k) {
    dims_[k] = std::max(1, static_cast<int>(std::ceil(extent[k] / cell_)));
    cells *= static_cast<std::size_t>(dims_[k]);
  }
  // Each box's cells, counted, then filed in one array cell after cell.
  auto range = [&](const Entry& e, int from[3], int to[3]) { cellRange(e.lo - pad, e.hi + pad, from, to); };
  starts_.assign(cells + 1, 0);
  for (const Entry& e : statics_) {
    int from[3], to[3];
    range(e, from, to);
    for (int z = from[2]; z <= to[2]; ++z)
      for (int y = from[1]; y <= to[1]; ++y)
        for (int x = from[0]; x <= to[0]; ++x) ++starts_[(static_cast<std::size_t>(z) * dims_[1] + y) * dims_[0] + x + 1];
  }
  for (std::size_t i = 1; i <= cells; ++i) starts_[i] += starts_[i - 1];
  entries_.resize(starts_[cells]);
  std::vector<std::uint32_t> fill(starts_.begin(), starts_.end() - 1);
  for (std::uint32_t s = 0; s < statics_.size(); ++s) {
    int from[3], to[3];
    range(statics_[s], from, to);
    for (int z = from[2]; z <= to[2]; ++z)
      for (int y = from[1]; y <= to[1]; ++y)
        for (int x = from[0]; x <= to[0]; ++x) entries_[fill[(static_cast<std::size_t>(z) * dims_[1] + y) * dims_[0] + x]++] = s;
  }
}

std::uint32_t ColliderGrid::nextWalk() {
  if (++walks_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0);
    walks_ = 1;
  }
  return walks_;
}

template <class Fn>
void ColliderGrid::eachStaticIn(const btVector3& lo, const btVector3& hi, Fn&& fn) {
  const std::uint32_t mark = nextWalk();
  int from[3], to[3];
  cellRange(lo, hi, from, to);
  for (int z = from[2]; z <= to[2]; ++z)
    for (int y = from[1]; y <= to[1]; ++y)
      for (int x = from[0]; x <= to[0]; ++x) {
        const std::size_t index = (static_cast<std::size_t>(z) * dims_[1] + y) * dims_[0] + x;
        for (std::uint32_t i = starts_[index]; i < starts_[index + 1]; ++i) {
          const std::uint32_t s = entries_[i];
          if (seen_[s] == mark) continue;
          seen_[s] = mark;
          fn(s, statics_[s]);
        }
      }
}

void ColliderGrid::overlapping(const std::vector<std::unique_ptr<Record>>& records, const btVector3& lo, const btVector3& hi, Visit visit,
                               void* context) {
  if (stale_) build(records);
  auto meets = [&](const btVector3& a, const btVector3& b) {
    return a.x() <= hi.x() && b.x() >= lo.x() && a.y() <= hi.y() && b.y() >= lo.y() && a.z() <= hi.z() && b.z() >= lo.z();
  };
  for (const Loose& l : loose_)
    if (meets(l.lo, l.hi)) visit(context, *l.object);
  if (statics_.empty() || !meets(lo_, hi_)) return;
  eachStaticIn(lo, hi, [&](std::uint32_t, const Entry& e) {
    if (e.object && meets(e.lo, e.hi)) visit(context, *e.object);
  });
}

void ColliderGrid::near(const std::vector<std::unique_ptr<Record>>& records, const btVector3& lo, const btVector3& hi, btScalar room,
                        const btCollisionObject* own, Keep keep, void* context, std::vector<btCollisionObject*>& out) {
  out.clear();
  if (stale_) build(records);
  const bool inside = keptValid_ && own == keptOwn_ && keptLo_.x() <= lo.x() && keptLo_.y() <= lo.y() && keptLo_.z() <= lo.z() &&
                      hi.x() <= keptHi_.x() && hi.y() <= keptHi_.y() && hi.z() <= keptHi_.z();
  if (!inside) {
    const btVector3 more(room, room, room);
    keptLo_ = lo - more;
    keptHi_ = hi + more;
    keptOwn_ = own;
    keepNear(keptLo_, keptHi_, keep, context);
    keptValid_ = true;
    keptStamp_ = nextStamp();
  }
  auto meets = [&](const btVector3& a, const btVector3& b) {
    return a.x() <= hi.x() && b.x() >= lo.x() && a.y() <= hi.y() && b.y() >= lo.y() && a.z() <= hi.z() && b.z() >= lo.z();
  };
  for (const Kept& k : kept_)
    if (k.statik == kLoose && meets(k.lo, k.hi)) out.push_back(k.object);
  if (statics_.empty() || !meets(lo_, hi_)) return;
  // A walk of the box's cells meets each static in the first of its cells that the box covers
  // (the box's and its ranges' lower corner, in the walk's order), and the statics of one cell in
  // the order they were filed.
  int from[3], to[3];
  cellRange(lo, hi, from, to);
  order_.clear();
  for (const Kept& k : kept_) {
    if (k.statik == kLoose || !meets(k.lo, k.hi)) continue;
    const std::size_t x = std::max(from[0], k.from[0]), y = std::max(from[1], k.from[1]), z = std::max(from[2], k.from[2]);
    order_.emplace_back((z * dims_[1] + y) * dims_[0] + x, k.statik);
  }
  std::sort(order_.begin(), order_.end());
  for (const auto& [cell, statik] : order_) out.push_back(statics_[statik].object);
}

void ColliderGrid::keepNear(const btVector3& lo, const btVector3& hi, Keep keep, void* context) {
  kept_.clear();
  auto meets = [&](const btVector3& a, const btVector3& b) {
    return a.x() <= hi.x() && b.x() >= lo.x() && a.y() <= hi.y() && b.y() >= lo.y() && a.z() <= hi.z() && b.z() >= lo.z();
  };
  for (const Loose& l : loose_)
    if (meets(l.lo, l.hi) && keep(context, *l.object)) kept_.push_back({l.object, l.lo, l.hi, kLoose, {0, 0, 0}});
  if (statics_.empty() || !meets(lo_, hi_)) return;
  const btVector3 pad(kPad, kPad, kPad);
  eachStaticIn(lo, hi, [&](std::uint32_t s, const Entry& e) {
    if (!e.object || !meets(e.lo, e.hi) || !keep(context, *e.object)) return;
    Kept k{e.object, e.lo, e.hi, s, {0, 0, 0}};
    int filedTo[3];
    cellRange(e.lo - pad, e.hi + pad, k.from, filedTo);
    kept_.push_back(k);
  });
}

void ColliderGrid::boxSet(const btBroadphaseProxy& proxy, const btVector3& oldLo, const btVector3& oldHi, bool now) {
  const auto* object = static_cast<const btCollisionObject*>(proxy.m_clientObject);
  if (now)
    for (Loose& l : loose_)
      if (l.object == object) {
        l.lo = proxy.m_aabbMin;
        l.hi = proxy.m_aabbMax;
        break;
      }
  if (!keptValid_) return;
  if (object == keptOwn_) return;
  // A zone never stops the capsule (one that turns solid is built anew, which the grid is told of).
  if (const Record* r = recordOf(object); r && r->trigger) return;
  auto meetsKept = [&](const btVector3& a, const btVector3& b) {
    return a.x() <= keptHi_.x() && b.x() >= keptLo_.x() && a.y() <= keptHi_.y() && b.y() >= keptLo_.y() && a.z() <= keptHi_.z() &&
           b.z() >= keptLo_.z();
  };
  if (meetsKept(oldLo, oldHi) || (now && meetsKept(proxy.m_aabbMin, proxy.m_aabbMax))) forgetNear();
}

void ColliderGrid::walk(const std::vector<std::unique_ptr<Record>>& records, const btVector3& from, const btVector3& to, Test test,
                    void* context) {
  if (stale_) build(records);
  const Segment segment(from, to);
  const btVector3& delta = segment.delta;
  btScalar best = 1;
  for (const Loose& l : loose_)
    if (segmentMeets(l.lo, l.hi, segment, best)) best = test(context, *l.object);
  if (statics_.empty() || best <= 0) return;
  // The part of the segment inside the grid.
  btScalar t0 = 0, t1 = best;
  for (int k = 0; k < 3; ++k) {
    if (delta[k] == 0) {
      if (from[k] < lo_[k] || from[k] > hi_[k]) return;
      continue;
    }
    btScalar a = (lo_[k] - from[k]) / delta[k], b = (hi_[k] - from[k]) / delta[k];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return;
  }
  const std::uint32_t mark = nextWalk();
  // Cell by cell along the segment; a box not met yet lies wholly in cells past those walked, so
  // beyond the last one's far side (less the filing pad).
  const btScalar length = delta.length();
  const btScalar padFraction = length > 0 ? 2 * kPad / length : 0;
  const btVector3 start = from + delta * t0;
  int c[3], step[3];
  btScalar next[3], span[3];
  for (int k = 0; k < 3; ++k) {
    c[k] = std::clamp(static_cast<int>((start[k] - lo_[k]) / cell_), 0, dims_[k] - 1);
    if (delta[k] > 0) {
      step[k] = 1;
      next[k] = (lo_[k] + btScalar(c[k] + 1) * cell_ - from[k]) / delta[k];
      span[k] = cell_ / delta[k];
    } else if (delta[k] < 0) {
      step[k] = -1;
      next[k] = (lo_[k] + btScalar(c[k]) * cell_ - from[k]) / delta[k];
      span[k] = -cell_ / delta[k];
    } else {
      step[k] = 0;
      next[k] = span[k] = std::numeric_limits<btScalar>::infinity();
    }
  }
  for (;;) {
    const std::size_t index = (static_cast<std::size_t>(c[2]) * dims_[1] + c[1]) * dims_[0] + c[0];
    for (std::uint32_t i = starts_[index]; i < starts_[index + 1]; ++i) {
      const std::uint32_t s = entries_[i];
      if (seen_[s] == mark) continue;
      seen_[s] = mark;
      const Entry& e = statics_[s];
      if (e.object && segmentMeets(e.lo, e.hi, segment, best)) best = test(context, *e.object);
    }
    const int k = next[0] < next[1] ? (next[0] < next[2] ? 0 : 2) : (next[1] < next[2] ? 1 : 2);
    const btScalar exit = next[k];
    if (best < exit - padFraction || exit >= t1) return;
    c[k] += step[k];
    if (c[k] < 0 || c[k] >= dims_[k]) return;
    next[k] += span[k];
  }
}

}  // namespace engine
