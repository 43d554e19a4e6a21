/*
 * Keeps each transform's local pose and works out its world pose on demand. A setter stores the
 * local value and calls markDirty, which flags the transform and its descendants; localToWorld
 * rebuilds the cached matrix and rotation, parents first, when next asked. unlooked_ means marked
 * and not looked at since: where it is set, it is set on everything below too, which lets
 * markDirty stop early and is why looking clears it up the parent chain. Two kinds of list collect
 * changes for others: one per PoseWatch for marked poses, and a global one for watched local
 * changes.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <cstring>

#include "engine/scene/log.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"

namespace engine {

namespace {
unsigned long long g_globalPoseVersion = 0;
unsigned long long g_parentChanges = 0;
unsigned long long g_watchedParentChanges = 0;
// Never freed: a transform that outlives the statics (one of a static runtime) may still leave it.
std::vector<Transform*>& watchedChanges() {
  static auto* list = new std::vector<Transform*>;
  return *list;
}

// Whether a local value set is the one held, to the bit: then the pose stands, and nothing
// below it is worked out again (many scripts set the same pose every frame). Bits, not values,
// so a -0 written over 0 still lands as it did.
template <class T>
bool samePose(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

Vec3 safeDivide(Vec3 a, Vec3 b) {
  // A scale near 0 cannot be divided out, so that axis keeps its dividend: 2 / 4 gives 0.5, 2 / 0
  // gives 2.
  auto d = [](float x, float y) { return std::fabs(y) > 1e-12f ? x / y : x; };
  return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

unsigned long long Transform::globalPoseVersion() { return g_globalPoseVersion; }
unsigned long long Transform::parentChanges() { return g_parentChanges; }
unsigned long long Transform::watchedParentChanges() { return g_watchedParentChanges; }

bool Transform::holdsWatched() const {
  if (watched_) return true;
  for (const Transform* c : children_)
    if (c->holdsWatched()) return true;
  return false;
}
Transform::~Transform() {
  if (changeListed_) std::erase(watchedChanges(), this);
  setPoseWatch(nullptr);
}

void Transform::setPoseWatch(PoseWatch* watch) {
  if (watch == poseWatch_) return;
  // Being listed implies having a watch, and that old watch must still be alive here.
  if (poseListed_) std::erase(poseWatch_->changed, this);
  poseListed_ = false;
  poseWatch_ = watch;
  if (unlooked_) noteLooked();  // the new watch hears of its next move
}

void Transform::takePoseChanges(PoseWatch& watch, std::vector<Transform*>& out) {
  for (Transform* t : watch.changed) {
    t->poseListed_ = false;
    // Without this the mark would stay set, a parent's markDirty would skip this transform, and
    // its next move would go unlisted.
    if (t->unlooked_) t->noteLooked();  // listed again at its next mark
  }
  out.insert(out.end(), watch.changed.begin(), watch.changed.end());
  watch.changed.clear();
}

void Transform::setLocalChangesWatched(bool watched) {
  watched_ = watched;
  if (!watched && changeListed_) {
    std::erase(watchedChanges(), this);
    changeListed_ = false;
  }
}

void Transform::takeWatchedChanges(std::vector<Transform*>& out) {
  out.clear();
  out.swap(watchedChanges());
  for (Transform* t : out) t->changeListed_ = false;
}

void Transform::noteLocalChange() {
  if (!watched_ || changeListed_) return;
  changeListed_ = true;
  watchedChanges().push_back(this);
}

void Transform::noteLooked() const {
  // Nothing above a transform that was looked at is unlooked, so the walk stops at the first.
  for (const Transform* t = this; t && t->unlooked_; t = t->parent_) t->unlooked_ = false;
}

void Transform::markDirty() {
  dirty_ = true;
  unlooked_ = true;
  // worldToLocal compares this with inverseOf_ to see that its inverse is stale.
  ++poseVersion_;
  ++g_globalPoseVersion;
  if (poseWatch_ && !poseListed_) {
    poseListed_ = true;
    poseWatch_->changed.push_back(this);
  }
  // The children live apart from each other: ask for all of them before walking down the first.
  for (Transform* c : children_) __builtin_prefetch(c);
  // An unlooked child was marked earlier with its whole subtree and has not been read since, so
  // there is nothing to add. Moving a parent ten times between reads marks its children once.
  for (Transform* c : children_)
    if (!c->unlooked_) c->markDirty();
}

const Mat4& Transform::localToWorld() const {
  if (dirty_) {
    unlooked_ = false;  // its parents are worked out below, clearing theirs
    Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
    if (parent_) {
      world_ = parent_->localToWorld() * local;
      // Rotation is carried down beside the matrix, so scale never mixes into it; normalizing
      // keeps rounding from building up over a deep chain.
      worldRotation_ = (parent_->rotation() * localRotation_).normalized();
    } else {
      world_ = local;
      worldRotation_ = localRotation_;
    }
    dirty_ = false;
  }
  return world_;
}

const Mat4& Transform::worldToLocal() const {
  const Mat4& world = localToWorld();
  // The inverse is allocated at the first request and recomputed only when the pose was marked
  // since.
  if (!inverse_) inverse_ = std::make_unique<Mat4>(world.inverse());
  else if (inverseOf_ != poseVersion_) *inverse_ = world.inverse();
  inverseOf_ = poseVersion_;
  return *inverse_;
}

Vec3 Transform::position() const {
  const Mat4& m = localToWorld();
  return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

Quat Transform::rotation() const {
  localToWorld();
  return worldRotation_;
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) s = scale(s, p->localScale_);
  return s;
}

void Transform::setLocalPosition(Vec3 p) {
  if (samePose(p, localPosition_)) return;
  // The bit comparison above decides whether anything is stored; this one decides whether the
  // change is reported as a local change.
  if (p != localPosition_) noteLocalChange();
  localPosition_ = p;
  markDirty();
}

void Transform::setLocalRotation(Quat q) {
  // Normalized before comparing, so that the value tested is the one that would be stored.
  q = q.normalized();
  if (samePose(q, localRotation_)) return;
  if (q != localRotation_) noteLocalChange();
  localRotation_ = q;
  markDirty();
}

void Transform::setLocalScale(Vec3 s) {
  if (samePose(s, localScale_)) return;
  if (s != localScale_) noteLocalChange();
  localScale_ = s;
  markDirty();
}

void Transform::setLocalPositionAndRotation(Vec3 p, Quat q) {
  q = q.normalized();
  if (samePose(p, localPosition_) && samePose(q, localRotation_)) return;
  if (p != localPosition_ || q != localRotation_) noteLocalChange();
  localPosition_ = p;
  localRotation_ = q;
  markDirty();
}

void Transform::setPosition(Vec3 p) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p); }

void Transform::setRotation(Quat q) { setLocalRotation(parent_ ? parent_->rotation().inverse() * q : q); }

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
  setLocalPositionAndRotation(parent_ ? parent_->inverseTransformPoint(p) : p,
                              parent_ ? parent_->rotation().inverse() * q : q);
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
  Vec3 dir = target - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
  if (dir.sqrLength() < 1e-12f) return;
  setRotation(Quat::lookRotation(dir, worldUp));
}

void Transform::translate(Vec3 delta, Space space) {
  setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Transform::rotate(Vec3 eulerDeg, Space space) {
  Quat r = Quat::euler(eulerDeg);
  // Multiplying on the right turns about the transform's own axes, on the left about the world's.
  if (space == Space::Self)
    setLocalRotation(localRotation_ * r);
  else
    setRotation(r * rotation());
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat r = Quat::angleAxis(degrees, axis);
  Vec3 offset = position() - point;
  setPositionAndRotation(point + r * offset, r * rotation());
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[index];
}

int Transform::siblingIndex() const {
  if (!parent_) {
    int i = 0;
    for (Object* o : owner_.runtime().rootObjects()) {
      if (o == &owner_) return i;
      ++i;
    }
    return 0;
  }
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& c = parent_->children_;
  c.erase(std::find(c.begin(), c.end(), this));
  // Clamped after the erase, to the count without this one: with three children, index 9 becomes 2
  // and the transform goes last.
  index = clamp(index, 0, static_cast<int>(c.size()));
  c.insert(c.begin() + index, this);
  ++owner_.runtime().structureVersion_;  // the order siblings are drawn and found in changed
}

// A transform counts as its own child here, which is what makes setParent refuse to parent one to
// itself.
bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

// Matches one path part per level and backs out of dead ends: for "A/B" with two children named A,
// the second is tried if the first has no B. A trailing slash is ignored, and destroyed objects
// are passed over with all below them.
Transform* Transform::find(std::string_view path) const {
  std::string_view head = path, rest;
  if (auto slash = path.find('/'); slash != std::string_view::npos) {
    head = path.substr(0, slash);
    rest = path.substr(slash + 1);
  }
  for (Transform* c : children_) {
    if (c->owner_.name() != head || c->owner_.isDestroyed()) continue;
    if (rest.empty()) return c;
    if (Transform* deeper = c->find(rest)) return deeper;
  }
  return nullptr;
}

void Transform::removeChild(Transform* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void Transform::setParent(Transform* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  if (parent && parent->isChildOf(*this)) {
    log::error("Cannot parent \"{}\" under its own child \"{}\"", owner_.name(), parent->owner_.name());
    return;
  }
  // Read while the old parent is still linked, since all three go through parent_.
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();
  if (parent_) parent_->removeChild(this);
  parent_ = parent;
  ++g_parentChanges;
  if (holdsWatched()) ++g_watchedParentChanges;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPose) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(worldPos) : worldPos;
    localRotation_ = parent_ ? (parent_->rotation().inverse() * worldRot).normalized() : worldRot;
    localScale_ = parent_ ? safeDivide(worldScale, parent_->lossyScale()) : worldScale;
  }
  // Needed even when the local values stand, as the world pose now depends on another parent.
  markDirty();
  owner_.runtime().hierarchyChanged(owner_);
}

// setParent takes each child off children_, so the loop ends; working from the back, no later
// child has to shift.
void Transform::detachChildren() {
  while (!children_.empty()) children_.back()->setParent(nullptr, true);
}

}  // namespace engine
