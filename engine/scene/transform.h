#pragma once
// The transform of an object: its place in the hierarchy and its pose.
//
// Local values are relative to the parent; world values are derived and cached, recomputed when
// the transform or one of its parents changes. Children keep the order they were attached in
// (the sibling index). Positions are metres, angles degrees.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/matrix.h"

namespace engine {

class Object;

enum class Space { World, Self };

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object& object() const { return owner_; }

  // Hierarchy. setParent(nullptr) makes a root. With keepWorldPose the world pose stays and the
  // local values change; without it the local values stay. Cycles are refused (logged).
  Transform* parent() const { return parent_; }
  void setParent(Transform* parent, bool keepWorldPose = true);
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int siblingIndex() const;
  void setSiblingIndex(int index);
  // Detaches every child, each keeping its world pose.
  void detachChildren();
  bool isChildOf(const Transform& ancestor) const;
  // Direct child by name, active or not; a path "a/b/c" walks down several levels.
  Transform* find(std::string_view path) const;

  // Local pose.
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p);
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q);
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vec3 deg) { setLocalRotation(Quat::euler(deg)); }
  void setLocalPositionAndRotation(Vec3 p, Quat q);

  // World pose.
  Vec3 position() const;
  void setPosition(Vec3 p);
  Quat rotation() const;
  void setRotation(Quat q);
  void setPositionAndRotation(Vec3 p, Quat q);
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
  // World scale, approximate under skewed parents (product of the scales up the chain).
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }
  // Turns so that forward points at the target (no change when the target is here).
  void lookAt(Vec3 worldTarget, Vec3 worldUp = Vec3::up());
  void lookAt(const Transform& target, Vec3 worldUp = Vec3::up()) { lookAt(target.position(), worldUp); }
  void translate(Vec3 delta, Space space = Space::Self);
  void rotate(Vec3 eulerDeg, Space space = Space::Self);
  void rotateAround(Vec3 point, Vec3 axis, float degrees);

  // Conversions between this transform's local space and world space.
  const Mat4& localToWorld() const;
  // Kept until the pose changes: objects placed in world space under a parent that stands still
  // (monsters, the player, the joystick's knob) convert through the same inverse every frame.
  const Mat4& worldToLocal() const;
  Vec3 transformPoint(Vec3 local) const { return localToWorld().multiplyPoint3x4(local); }
  Vec3 inverseTransformPoint(Vec3 world) const { return worldToLocal().multiplyPoint3x4(world); }
  // Directions ignore scale; vectors are scaled.
  Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }
  Vec3 transformVector(Vec3 local) const { return localToWorld().multiplyVector(local); }

  // Increases whenever the world pose of this transform may have changed; systems that mirror
  // poses (physics, navigation) compare it to skip unchanged objects. Only comparisons with an
  // earlier answer mean anything: moves nobody looked at in between may count once.
  unsigned long long poseVersion() const {
    if (unlooked_) noteLooked();
    return poseVersion_;
  }
  // Asks the cache for the pose version ahead of reading it: for loops over transforms that lie
  // apart in memory, where each read is a miss of its own.
  void prefetchPoseVersion() const { __builtin_prefetch(&poseVersion_); }
  // Increases whenever any transform's world pose may have changed: lets a system skip a whole
  // sync pass when nothing moved.
  static unsigned long long globalPoseVersion();
  // Counts the times any transform got another parent (process-wide): what hangs under what,
  // for systems that lay out a tree and need not look again while it stands.
  static unsigned long long parentChanges();
  // Counts only the times a tree holding a watched transform (see below) got another parent: a
  // layout of watched elements stands while this does, whatever else in the world is reparented.
  static unsigned long long watchedParentChanges();
  // A watched transform reports when its local pose changes value: the UI watches its elements'
  // transforms, so that it need not walk every element each frame to find those code moved.
  void setLocalChangesWatched(bool watched);
  // The watched transforms whose local pose changed since the last call, each once, in the order
  // they changed (process-wide; a transform that goes away leaves the list).
  // `out` is the caller's to keep, so a caller that keeps it allocates nothing per frame.
  static void takeWatchedChanges(std::vector<Transform*>& out);

  // A system that mirrors world poses (the physics world) watches the transforms it mirrors, so
  // that it need not compare every one each step: a watched transform whose world pose may have
  // changed joins its watch's list, once until the list is taken. One watch per transform; a
  // transform that goes away leaves the list.
  struct PoseWatch {
    std::vector<Transform*> changed;
  };
  void setPoseWatch(PoseWatch* watch);
  PoseWatch* poseWatch() const { return poseWatch_; }
  // Appends to `out` the watch's transforms that may have moved since the last take, each once,
  // in the order they first changed, and empties the watch's list.
  static void takePoseChanges(PoseWatch& watch, std::vector<Transform*>& out);

 private:
  friend class Object;
  friend class Runtime;
  void markDirty();
  void noteLooked() const;
  void noteLocalChange();
  void removeChild(Transform* child);

  // What marking a moved tree dirty reads and writes comes first, side by side: a monster that
  // walks marks every bone of its model each frame, and each bone costs the lines it touches.
  Object& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  PoseWatch* poseWatch_ = nullptr;
  unsigned long long poseVersion_ = 0;
  mutable bool dirty_ = false;
  // Dirty, and since it was last marked nobody asked its pose version, its pose watch did not
  // hand it out, and the same holds for every transform below it. Marking such a tree again
  // changes nothing anyone could tell, so a mark stops there: the player moves several times a
  // frame, and most of what hangs under it (the unused character models) is never looked at.
  // Looking clears it here and above; working out the world pose clears it on the way up.
  mutable bool unlooked_ = false;
  bool watched_ = false;
  bool holdsWatched() const;  // it or a transform below it is watched
  bool changeListed_ = false;  // in the list takeWatchedChanges hands out
  bool poseListed_ = false;    // in its pose watch's list
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  mutable Mat4 world_{};
  mutable Quat worldRotation_{};
  mutable std::unique_ptr<Mat4> inverse_;   // worldToLocal, made on first use
  mutable unsigned long long inverseOf_ = 0;  // the pose version it was worked out at
};

}  // namespace engine
