/*
 * Turns pointer events into component hooks. The Input hook gathers the frame's events into a
 * reused buffer, and dispatch casts a ray for a press and files the object it hits under the
 * pointer's id. The release looks that entry up instead of casting again, so a release whose press
 * hit nothing is dropped.
 */
#include "engine/physics/pointer_press.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/runtime.h"

namespace engine {

namespace {

void forEachEnabled(Object& o, void (Component::*hook)()) {
  auto& list = o.components();
  // Walks by index and reads the size again on each pass, because a hook may add components to
  // this very list and so invalidate iterators.
  for (std::size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i].get();
    if (c->isAlive() && c->isActiveAndEnabled()) (c->*hook)();
  }
}

}  // namespace

PointerPress::PointerPress(Runtime& runtime) : runtime_(runtime) {
  hook_ = runtime_.addPhaseHook(Phase::Input, [this] { onInput(); });
}

PointerPress::~PointerPress() { runtime_.removePhaseHook(hook_); }

PointerPress& PointerPress::of(Runtime& runtime) { return runtime.attachment<PointerPress>(); }

void PointerPress::onInput() {
  if (!source_ || !ray_) return;
  scratch_.clear();
  source_(scratch_);
  if (!scratch_.empty()) dispatch(scratch_);
}

void PointerPress::dispatch(const std::vector<PointerEvent>& events) {
  for (const PointerEvent& e : events) {
    if (e.phase == PointerPhase::Began) {
      Ray ray;
      if (!ray_ || !ray_(e.position, ray)) continue;
      RaycastHit hit;
      if (!PhysicsWorld::of(runtime_).raycast(ray.origin, ray.direction, hit, kInfiniteDistance, kAllLayers, QueryTriggers::Ignore))
        continue;
      Ref<Object> target(hit.object);
      pressed_[e.pointerId] = target;
      if (target && target->activeInHierarchy()) forEachEnabled(*target, &Component::onPointerDown);
    } else {
      auto it = pressed_.find(e.pointerId);
      if (it == pressed_.end()) continue;
      Ref<Object> target = it->second;
      // Erased before the hooks run, so a hook that dispatches again does not meet this press; the
      // Ref copied above outlives the entry.
      pressed_.erase(it);
      // A cancelled touch (the system took it) releases the press without a pointer-up.
      if (e.phase == PointerPhase::Ended && target && target->activeInHierarchy())
        forEachEnabled(*target, &Component::onPointerUp);
    }
  }
}

}  // namespace engine
