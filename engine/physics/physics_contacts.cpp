// Trigger and collision hooks: which pairs touch after a step, compared with the step before.
//
// Triggers are tested exactly: each pair whose bounding boxes overlap is run through a fresh
// narrow-phase test after the step, and touches when the shapes' distance is at most zero.
// Collisions read Bullet's contact manifolds; a resting contact jitters around zero, so a contact
// within a few millimetres counts as touching (no enter/exit flicker on a body at rest).
#include <algorithm>
#include <iterator>

#include "engine/physics/physics_internal.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_touch.h"
#include "engine/scene/handle.h"

namespace engine {

namespace {

constexpr btScalar kTriggerTouch = 0;
constexpr btScalar kCollisionTouch = 0.005f;

ContactPair makePair(ColliderSlot* x, ColliderSlot* y, bool trigger) {
  ContactPair p;
  p.trigger = trigger;
  if (x->id < y->id) {
    p.a = x->id, p.b = y->id, p.slotA = x, p.slotB = y;
  } else {
    p.a = y->id, p.b = x->id, p.slotA = y, p.slotB = x;
  }
  return p;
}

// Collects every touching (child, child) combination of two objects.
struct ExactTouch : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* first = nullptr;
  std::vector<std::pair<int, int>> touches;  // child index on `first`, on the other
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper*, int, int index1) override {
    if (cp.getDistance() > kTriggerTouch) return 0;
    if (w0->getCollisionObject() == first) touches.emplace_back(index0, index1);
    else touches.emplace_back(index1, index0);
    return 0;
  }
};

// Calls `hook` on every enabled component of an object, walking by index so that hooks may add
// components while it runs.
template <class Hook>
void forEachEnabled(Object& o, Hook&& hook) {
  auto& list = o.components();
  for (std::size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i].get();
    if (c->isAlive() && c->isActiveAndEnabled()) hook(*c);
  }
}

// Whether a stay would call anything on an object: most of a level's zones and what walks
// through them only care for enter and exit.
bool takesTriggerStay(const Object& o) {
  for (const auto& c : o.components())
    if (c->mayTakeTriggerStay() && c->isAlive() && c->isActiveAndEnabled()) return true;
  return false;
}

using EventKind = ContactEventKind;
using Event = ContactEvent;

Vec3 stepVelocityOf(ColliderSlot* s) {
  if (!s->inBody || !s->record || !s->record->body || !s->record->isDynamic()) return {};
  return s->record->body->stepVelocity;
}

// A record's shape parts as quickTouch reads them, kept as its box is.
const TouchParts& touchPartsOf(Record& r) {
  if (r.partsPlaced != r.placed || r.isDynamic()) {
    takeParts(*r.object, r.touchParts);
    r.partsPlaced = r.placed;
  }
  return r.touchParts;
}

Collision describe(Collider& other, const std::vector<ContactPoint>& contacts, bool flip, Vec3 relative) {
  Collision c;
  c.collider = &other;
  c.object = &other.object();
  c.rigidbody = other.attachedRigidbody();
  c.relativeVelocity = relative;
  c.contacts = contacts;
  if (flip)
    for (ContactPoint& p : c.contacts) p.normal = -p.normal;
  return c;
}

}  // namespace

// A dynamic body's box is worked out each time: one falling asleep is moved by Bullet's step unnoted.
void worldBox(Record& r, btVector3& lo, btVector3& hi) {
  if (r.boxPlaced == r.placed && !r.isDynamic()) {
    lo = r.boxLo, hi = r.boxHi;
    return;
  }
  r.object->getCollisionShape()->getAabb(r.object->getWorldTransform(), lo, hi);
  r.boxLo = lo, r.boxHi = hi;
  r.boxPlaced = r.placed;
}

void PhysicsWorld::Impl::bulletTouches(Record& ra, Record& rb, std::vector<std::pair<int, int>>& touches) {
  // A dynamic body counts as placed anew at each pose Bullet's step gives it (writeBack), so a
  // body asleep in a zone is asked about once.
  TouchMemo* memo = &touchMemos[(ra.seq << 32) ^ rb.seq];
  memo->step = stepCount;
  if (memo->placedA == ra.placed && memo->placedB == rb.placed) {
    touches = memo->touches;
    return;
  }
  ExactTouch test;
  test.first = ra.object.get();
  dynamics.contactPairTest(ra.object.get(), rb.object.get(), test);
  touches.swap(test.touches);
  // Bullet reports each point of a touch: a pair of parts is one touch, however many points.
  std::sort(touches.begin(), touches.end());
  touches.erase(std::unique(touches.begin(), touches.end()), touches.end());
  memo->placedA = ra.placed;
  memo->placedB = rb.placed;
  memo->touches = touches;
}

// Keeps equal pairs in the order they were found (their contact points in Bullet's order). A
// step finds a handful of pairs, mostly in order already: sorted in place, without the buffer a
// library sort asks for. A pair out of place is lifted out once and the ones before it shifted
// up, not swapped along step by step.
static void sortPairs(std::vector<ContactPair>::iterator begin, std::vector<ContactPair>::iterator end) {
  if (end - begin > 64) {
    std::stable_sort(begin, end);
    return;
  }
  for (auto i = begin + (begin != end); i < end; ++i) {
    if (!(*i < *(i - 1))) continue;
    const ContactPair lifted = *i;
    auto j = i;
    do {
      *j = *(j - 1);
      --j;
    } while (j > begin && lifted < *(j - 1));
    *j = lifted;
  }
}

void PhysicsWorld::Impl::collectContacts(std::vector<ContactPair>& out) {
  out.clear();
  ++stepCount;
  // Answers of pairs no longer asked about go now and then.
  if (touchMemos.size() > 64 && stepCount % 64 == 0)
    std::erase_if(touchMemos, [this](const auto& e) { return e.second.step + 64 < stepCount; });
  // The broad phase's list is read here and refilled at the next step: both keep their room.
  checkedCandidates.swap(triggerCandidates);
  triggerCandidates.clear();
  std::vector<std::pair<int, int>>& touches = touchScratch;
  for (auto [ra, rb] : checkedCandidates) {
    if (!ra->inWorld || !rb->inWorld) continue;
    // Bounding boxes apart (a pair the broad phase keeps a while after it parted), then the
    // shapes' own answer, and Bullet's test where that is unsure.
    // The boxes are worked out afresh: a dynamic body's box in the broad phase is from before
    // the step moved it.
    btVector3 loA, hiA, loB, hiB;
    worldBox(*ra, loA, hiA);
    worldBox(*rb, loB, hiB);
    if (!TestAabbAgainstAabb2(loA, hiA, loB, hiB)) continue;
    // A monster's waking zone (a ball of a few metres) holds most of what it meets wholly, or
    // misses it by far: its box tells it without the parts being taken apart.
    auto sphere = [](const Record& r) { return r.object->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE; };
    Touch touch = Touch::Unsure;
    if (sphere(*ra)) touch = sphereByBox(*ra->object, *rb->object, loB, hiB, true, touches);
    else if (sphere(*rb)) touch = sphereByBox(*rb->object, *ra->object, loA, hiA, false, touches);
    if (touch == Touch::Unsure && quickTouch(touchPartsOf(*ra), touchPartsOf(*rb), touches) == Touch::Unsure)
      bulletTouches(*ra, *rb, touches);
    for (auto [ia, ib] : touches) {
      ColliderSlot* sa = ra->slotAt(ia);
      ColliderSlot* sb = rb->slotAt(ib);
      if (sa && sb) out.push_back(makePair(sa, sb, true));
    }
  }
  checkedCandidates.clear();
  const std::size_t triggerPairs = out.size();
  foundContacts.clear();
  int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    Record* ra = recordOf(m->getBody0());
    Record* rb = recordOf(m->getBody1());
    if (!ra || !rb || ra->trigger || rb->trigger) continue;
    if (!ra->isDynamic() && !rb->isDynamic()) continue;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > kCollisionTouch) continue;
      ColliderSlot* sa = ra->slotAt(pt.m_index0);
      ColliderSlot* sb = rb->slotAt(pt.m_index1);
      if (!sa || !sb) continue;
      ContactPair p = makePair(sa, sb, false);
      // Bullet's normal points from body 1 toward body 0; ours from slotB toward slotA.
      Vec3 n = fromBt(pt.m_normalWorldOnB);
      if (p.slotA != sa) n = -n;
      Vec3 at = fromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5);
      p.firstContact = static_cast<std::uint32_t>(foundContacts.size());
      p.contactCount = 1;
      foundContacts.push_back({at, n, float(pt.getDistance())});
      out.push_back(p);
    }
  }
  // The trigger pairs and the collisions (a body resting on a floor holds four points there) are
  // sorted apart and then merged: no pair is of both kinds, and the collisions came last.
  const auto collisions = out.begin() + static_cast<std::ptrdiff_t>(triggerPairs);
  sortPairs(out.begin(), collisions);
  sortPairs(collisions, out.end());
  if (collisions != out.begin() && collisions != out.end() && *collisions < *(collisions - 1)) {
    pairScratch.clear();
    std::merge(out.begin(), collisions, collisions, out.end(), std::back_inserter(pairScratch));
    out.swap(pairScratch);
  }
  // One entry per pair, with every contact point, in the order found: the points are laid out
  // again pair after pair.
  stepContacts.clear();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const ContactPair& p = out[i];
    const auto from = foundContacts.begin() + p.firstContact;
    if (kept > 0 && out[kept - 1].sameKey(p)) {
      out[kept - 1].contactCount += p.contactCount;
    } else {
      out[kept] = p;
      out[kept].firstContact = static_cast<std::uint32_t>(stepContacts.size());
      ++kept;
    }
    if (p.contactCount > 0) stepContacts.insert(stepContacts.end(), from, from + p.contactCount);  // a zone's have none
  }
  out.resize(kept);
}

void PhysicsWorld::Impl::dispatchContacts(std::vector<ContactPair>& now) {
  std::vector<Event>& events = eventScratch;
  events.clear();
  // Until a hook runs nothing changes: the stays before the first event that calls anything call
  // nothing and are passed over. From there on hooks may disable, destroy or move anything, so
  // every later event holds handles, taken before the first hook runs, and checks that both sides
  // still take part.
  auto add = [&](EventKind kind, const ContactPair& p) {
    Collider* a = p.slotA->collider;
    Collider* b = p.slotB->collider;
    if (events.empty() && kind == EventKind::Stay && !takesTriggerStay(a->object()) && !takesTriggerStay(b->object())) return;
    Event& e = events.emplace_back();
    e.kind = kind;
    e.trigger = p.trigger;
    e.rawA = a;
    e.rawB = b;
    if (kind == EventKind::Enter && !p.trigger) {
      const auto from = stepContacts.begin() + p.firstContact;
      e.contacts.assign(from, from + p.contactCount);
      e.velocityA = stepVelocityOf(p.slotA);
      e.velocityB = stepVelocityOf(p.slotB);
    }
  };
  std::size_t i = 0, j = 0;
  while (i < touching.size() || j < now.size()) {
    if (j == now.size() || (i < touching.size() && touching[i] < now[j])) {
      add(EventKind::Exit, touching[i++]);
    } else if (i == touching.size() || now[j] < touching[i]) {
      add(EventKind::Enter, now[j++]);
    } else {
      // A pair can change kind (a trigger flag flipped): end the old, begin the new.
      if (touching[i].trigger != now[j].trigger) {
        add(EventKind::Exit, touching[i]);
        add(EventKind::Enter, now[j]);
      } else if (now[j].trigger) {
        add(EventKind::Stay, now[j]);
      }
      ++i, ++j;
    }
  }
  touching.swap(now);

  for (Event& e : events) {
    e.a = Ref<Collider>(e.rawA);
    e.b = Ref<Collider>(e.rawB);
  }
  for (std::size_t k = 0; k < events.size(); ++k) {
    Event& e = events[k];
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!a || !b || !a->isInWorld() || !b->isInWorld()) continue;
    Ref<Object> objectA(&a->object()), objectB(&b->object());
    // Both sides must still take part before each call: an earlier hook may have taken one out.
    auto live = [&] { return e.a && e.b && e.a->isInWorld() && e.b->isInWorld(); };
    if (e.trigger) {
      auto call = [&](Object& o, Collider& other) {
        forEachEnabled(o, [&](Component& c) {
          if (!live()) return;
          if (e.kind == EventKind::Enter) c.onTriggerEnter(other);
          else if (e.kind == EventKind::Stay) {
            if (c.mayTakeTriggerStay()) c.onTriggerStay(other);
          } else c.onTriggerExit(other);
        });
      };
      call(*objectA, *b);
      if (objectB && live()) call(*objectB, *a);
    } else {
      if (e.kind == EventKind::Stay) continue;
      Collision forA = describe(*b, e.contacts, false, e.velocityB - e.velocityA);
      forEachEnabled(*objectA, [&](Component& c) {
        if (live()) e.kind == EventKind::Enter ? c.onCollisionEnter(forA) : c.onCollisionExit(forA);
      });
      if (!objectB || !live()) continue;
      Collision forB = describe(*a, e.contacts, true, e.velocityA - e.velocityB);
      forEachEnabled(*objectB, [&](Component& c) {
        if (live()) e.kind == EventKind::Enter ? c.onCollisionEnter(forB) : c.onCollisionExit(forB);
      });
    }
  }
  // The handles go now; the room stays for the next step.
  events.clear();
}

}  // namespace engine
