/*
 * Sorts each proxy into the inherited trees or the separate `resting_` trees when it is made, and
 * keeps that choice in the record's `resting` flag, which later calls use to reach the right
 * trees. Since neither side searches the other, `pairAcross` adds the pairs between them to the
 * shared `m_paircache`, on creation and whenever a leaf changes. Ray, box and bounds queries
 * combine both sides.
 */
#include "engine/physics/broadphase.h"

#include "engine/physics/physics_internal.h"

namespace engine {

namespace {

Record* recordOfProxy(const btBroadphaseProxy* p) { return recordOf(static_cast<const btCollisionObject*>(p->m_clientObject)); }

// Asked only at creation; afterwards `Record::resting` says where the proxy lives, even if these
// fields have changed since.
bool isRestingSolid(const Record& r) { return r.kind == RecordKind::Collider && !r.moved && !r.trigger; }

// Hands every leaf of a tree that a proxy's node meets to the world's pair cache, paired with it.
struct PairWith : btDbvt::ICollide {
  btOverlappingPairCache* cache = nullptr;
  btDbvtProxy* proxy = nullptr;
  void Process(const btDbvtNode* leaf, const btDbvtNode*) override {
    // The cache applies its filter here and returns the existing pair when the two are already
    // paired, so repeated walks add no duplicates.
    cache->addOverlappingPair(proxy, static_cast<btDbvtProxy*>(leaf->data));
  }
};

bool sameVolume(const btDbvtVolume& a, const btDbvtVolume& b) { return a.Mins() == b.Mins() && a.Maxs() == b.Maxs(); }

}  // namespace

SplitBroadphase::SplitBroadphase() {
  // Its pairs are made across, by this broad phase: it walks nothing of its own.
  resting_.m_deferedcollide = true;
}

btBroadphaseProxy* SplitBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                           int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) {
  Record* r = recordOf(static_cast<const btCollisionObject*>(userPtr));
  if (!r || !isRestingSolid(*r)) {
    if (r) r->resting = false;
    btBroadphaseProxy* p =
        btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask, dispatcher);
    if (r && r->isDynamic()) pairAcross(*static_cast<btDbvtProxy*>(p));
    return p;
  }
  r->resting = true;
  // The count goes over and back so that ids stay unique across both sides: with `m_gid` at 7,
  // this proxy becomes 8 and the next one on either side 9.
  resting_.m_gid = m_gid;
  btBroadphaseProxy* p = resting_.createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask, dispatcher);
  m_gid = resting_.m_gid;
  pairAcross(*static_cast<btDbvtProxy*>(p));
  return p;
}

void SplitBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  Record* r = recordOfProxy(proxy);
  if (!r || !r->resting) {
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
    return;
  }
  r->resting = false;
  // `resting_` has a null pair cache, so destroying the proxy there would leave its pairs in the
  // world's cache pointing at freed memory. They must go first.
  m_paircache->removeOverlappingPairsContainingProxy(proxy, dispatcher);
  resting_.destroyProxy(proxy, dispatcher);
  m_needcleanup = true;
}

void SplitBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax, btDispatcher* dispatcher) {
  auto* p = static_cast<btDbvtProxy*>(proxy);
  Record* r = recordOfProxy(proxy);
  const bool resting = r && r->resting;
  // Pairs across are looked for when the proxy's node changed, as each tree looks for its own.
  const bool across = r && (resting || r->isDynamic());
  const btDbvtNode* leaf = p->leaf;
  // Copied, because the update may change the leaf in place. A move that stays within the leaf's
  // enlarged volume leaves it equal, and the walk across is skipped.
  const btDbvtVolume before = leaf->volume;
  if (resting) resting_.setAabb(proxy, aabbMin, aabbMax, dispatcher);
  else btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
  if (across && (p->leaf != leaf || !sameVolume(p->leaf->volume, before))) pairAcross(*p);
}

void SplitBroadphase::pairAcross(btDbvtProxy& proxy) {
  PairWith pairs;
  pairs.cache = m_paircache;
  pairs.proxy = &proxy;
  const Record* r = recordOfProxy(&proxy);
  // Needs the proxy's leaf, so it runs after insertion. An empty tree yields nothing.
  for (btDbvt& tree : r && r->resting ? m_sets : resting_.m_sets) tree.collideTTpersistentStack(tree.m_root, proxy.leaf, pairs);
}

void SplitBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                         const btVector3& aabbMax) {
  btDbvtBroadphase::rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
  resting_.rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
}

void SplitBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
  btDbvtBroadphase::aabbTest(aabbMin, aabbMax, callback);
  resting_.aabbTest(aabbMin, aabbMax, callback);
}

void SplitBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
  btDbvtBroadphase::getBroadphaseAabb(aabbMin, aabbMax);
  btVector3 lo, hi;
  resting_.getBroadphaseAabb(lo, hi);
  // An empty side reports a zero box at the origin; merging it would stretch bounds of 10 to 20
  // into 0 to 20.
  if (resting_.m_sets[0].m_root || resting_.m_sets[1].m_root) {
    if (!m_sets[0].m_root && !m_sets[1].m_root) {
      aabbMin = lo, aabbMax = hi;
    } else {
      aabbMin.setMin(lo);
      aabbMax.setMax(hi);
    }
  }
}

}  // namespace engine
