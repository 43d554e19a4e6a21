#include "engine/scene/component.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>

#include "engine/scene/log.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"

namespace engine {

struct Component::Extras {
  std::string typeName;  // only past the table's last number (see setTypeName)
  std::vector<RoutineHandle> routines;
  std::uint32_t pruneAt = 16;  // routines is pruned of finished handles when it reaches this size
};

// The base's share of a component's first cache line: past 56 bytes a component with one small
// field of its own needs two lines, and the frame loop reads twice the memory.
static_assert(sizeof(Component) <= 56, "fields the frame loop does not read belong in Component::Extras");

Component::~Component() { delete extras_; }

Component::Extras& Component::extras() {
  if (!extras_) extras_ = new Extras;
  return *extras_;
}

namespace {

// Every type name given to a component, numbered in the order first given (0: none). Kept for
// the process's life, like the registry that hands the names out; used from the main thread.
struct TypeNames {
  static constexpr std::uint16_t kInExtras = 0xffff;  // a name past the table's last number
  std::vector<std::unique_ptr<const std::string>> names;
  std::unordered_map<std::string_view, std::uint16_t> numbers;
  TypeNames() { names.push_back(std::make_unique<const std::string>()); }
  std::uint16_t numberOf(std::string_view name) {
    if (name.empty()) return 0;
    if (auto it = numbers.find(name); it != numbers.end()) return it->second;
    if (names.size() >= kInExtras) return kInExtras;
    const auto n = static_cast<std::uint16_t>(names.size());
    names.push_back(std::make_unique<const std::string>(name));
    numbers.emplace(*names.back(), n);
    return n;
  }
};

TypeNames& typeNames() {
  static TypeNames* names = new TypeNames;  // never destroyed: components may outlive static destruction
  return *names;
}

}  // namespace

const std::string& Component::typeName() const {
  if (typeName_ == TypeNames::kInExtras) return extras_->typeName;
  return *typeNames().names[typeName_];
}

void Component::setTypeName(std::string_view name) {
  typeName_ = typeNames().numberOf(name);
  if (typeName_ == TypeNames::kInExtras) extras().typeName = std::string(name);
}

std::uint32_t detail::componentClassId(const std::type_info& type) {
  static std::unordered_map<std::type_index, std::uint32_t> ids;
  auto [it, fresh] = ids.try_emplace(type, static_cast<std::uint32_t>(ids.size() + 1));
  return it->second;
}

Transform& Component::transform() const { return object_->transform(); }
Runtime& Component::runtime() const { return object_->runtime(); }

bool Component::isActiveAndEnabled() const { return enabled_ && !dead_ && object_ && object_->activeInHierarchy(); }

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
    Extras& x = extras();
    if (x.routines.size() >= x.pruneAt) {
      x.routines.erase(std::remove_if(x.routines.begin(), x.routines.end(), [](const RoutineHandle& h) { return !h.isRunning(); }),
                       x.routines.end());
      x.pruneAt = static_cast<std::uint32_t>(std::max<std::size_t>(16, x.routines.size() * 2));  // amortised: many live routines do not prune on every start
    }
    x.routines.push_back(handle);
    startedRoutines_ = true;
  }
  return handle;
}

void Component::stopRoutine(const RoutineHandle& handle) {
  if (object_) runtime().routines().stop(handle);
}

void Component::stopAllRoutines() {
  if (!startedRoutines_ || !object_ || !extras_ || extras_->routines.empty()) return;
  startedRoutines_ = false;
  std::vector<RoutineHandle> running;
  running.swap(extras_->routines);
  for (const RoutineHandle& h : running) runtime().routines().stop(h);
}

}  // namespace engine
