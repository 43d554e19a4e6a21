#pragma once
// The physics world's broad phase: Bullet's pair of trees for what moves, the triggers and the
// bodies, and a tree of its own for the resting solids (lone static colliders that are no
// trigger: a level's walls, floors and built-in furniture, most of its colliders).
//
// A resting solid pairs with nothing but a dynamic body (two static colliders never touch, a zone
// that moves notices only what moves, and solids matter only to a dynamic body), so only a dynamic
// body's box is walked through their tree. The player's capsule and a monster's zones, whose boxes
// move on every few steps, meet only the few dozen colliders of the other trees, not the hundreds
// of walls around them. Casts and overlap tests walk both.
//
// Proxies of both kinds are numbered from one count, in the order they are made, as a single
// broad phase would number them (pairs keep their order by these numbers). Where a record's proxy
// lives is kept on the record (Record::resting), decided when the proxy is made.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace engine {

class SplitBroadphase : public btDbvtBroadphase {
 public:
  SplitBroadphase();

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax, btDispatcher* dispatcher) override;
  void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
               const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
  void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
  void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;

 private:
  // Pairs one proxy with what its box now meets in the other side's trees (through the world's
  // pair cache and its filter).
  void pairAcross(btDbvtProxy& proxy);
  btNullPairCache restingPairs_;  // the resting tree keeps no pairs of its own
  btDbvtBroadphase resting_{&restingPairs_};
};

}  // namespace engine
