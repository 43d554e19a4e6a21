#include "engine/scene/component.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>

#include "engine/scene/log.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"

namespace engine {

Component::~Component() = default;

std::uint32_t detail::componentClassId(const std::type_info& type) {
  static std::unordered_map<std::type_index, std::uint32_t> ids;
  auto [it, fresh] = ids.try_emplace(type, static_cast<std::uint32_t>(ids.size() + 1));
  return it->second;
}

Transform& Component::transform() const { return object_->transform(); }
Runtime& Component::runtime() const { return object_->runtime(); }

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy() && isAlive(); }

namespace {
std::uint64_t g_enabledChanges = 1;
}  // namespace

std::uint64_t Component::enabledChanges() { return g_enabledChanges; }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  ++g_enabledChanges;
  if (object_ && runtime().batchDepth_ == 0) runtime().refreshComponent(*this);
}

RoutineHandle Component::startRoutine(Routine routine) {
  if (!object_ || !object_->activeInHierarchy() || !isAlive()) {
    log::warn("A routine could not start because \"{}\" is inactive", object_ ? object_->name() : "?");
    return {};
  }
  RoutineHandle handle = runtime().routines().start(std::move(routine), this);
  if (handle.isRunning()) {
    if (routines_.size() >= pruneAt_) {
      routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineHandle& h) { return !h.isRunning(); }),
                      routines_.end());
      pruneAt_ = static_cast<std::uint32_t>(std::max<std::size_t>(16, routines_.size() * 2));  // amortised: many live routines do not prune on every start
    }
    routines_.push_back(handle);
  }
  return handle;
}

void Component::stopRoutine(const RoutineHandle& handle) {
  if (object_) runtime().routines().stop(handle);
}

void Component::stopAllRoutines() {
  if (!object_) return;
  std::vector<RoutineHandle> running;
  running.swap(routines_);
  for (const RoutineHandle& h : running) runtime().routines().stop(h);
}

}  // namespace engine
