#include "engine/scene/runtime.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "engine/scene/log.h"

namespace engine {

namespace {
Runtime* g_current = nullptr;
}  // namespace

Runtime::Runtime(RuntimeOptions options) : options_(options), random_(options.seed) {
  if (options_.frameDelta <= 0) options_.frameDelta = GameTime::kDefaultFrameDelta;
  previous_ = g_current;
  g_current = this;
  log::init();
}

Runtime::~Runtime() {
  // Everything goes, persistent objects too: their disable and destroy hooks still run.
  for (auto& o : objects_)
    if (o && !o->transform().parent()) {
      killTree(*o);
      destroyNow(*o);
    }
  scheduler_.stopAll();
  for (HookList& l : hookLists_) l.members.clear(), l.joining.clear();
  pendingStarts_.clear();
  objects_.clear();
  departed_.clear();
  byName_.clear(), byTag_.clear();
  componentsChanged();
  while (!attachments_.empty()) attachments_.pop_back();
  if (g_current == this) g_current = previous_;
}

Runtime& Runtime::current() {
  if (!g_current) {
    log::error("No runtime is running");
    std::abort();
  }
  return *g_current;
}

Runtime* Runtime::currentOrNull() { return g_current; }
void Runtime::makeCurrent() { g_current = this; }

// ---------------------------------------------------------------- objects

Object* Runtime::createObject(std::string name, Object* parent, bool active) {
  objects_.push_back(std::make_unique<Object>(*this, std::move(name), nextSequence_++));
  Object* o = objects_.back().get();
  indexAdd(byName_, o->name_, *o);
  indexAdd(byTag_, o->tag_, *o);
  o->activeSelf_ = active;
  if (parent) {
    o->transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&o->transform_);
    o->transform_.markDirty();
  }
  o->activeInHierarchy_ = active && (!parent || parent->activeInHierarchy_);
  lookupsChanged();
  if (batchDepth_ > 0) batchObjects_.push_back(o);
  return o;
}

void Runtime::learnClass(Component& c) {
  if (c.classId_ >= classLearned_.size()) classLearned_.resize(c.classId_ + 1, 0);
  std::uint32_t& shown = classLearned_[c.classId_];
  for (; shown < learners_.size(); ++shown) learners_[shown](c);
}

void Runtime::attachComponent(Object& object, Component& c) {
  c.sequence_ = nextSequence_++;
  if (c.classId_ != 0) learnClass(c);
  classChanged(c.classId_);
  componentsChanged();
  if (batchDepth_ == 0 && object.isAlive()) refreshComponent(c);
}

void Runtime::refreshComponent(Component& c) {
  Object& o = *c.object_;
  if (o.activeInHierarchy_ && o.isAlive() && c.isAlive()) {
    if (!c.created_) {
      c.created_ = true;
      c.onCreate();
    }
    if (c.enabled_ && o.activeInHierarchy_ && c.isAlive() && !c.enableFired_) {
      c.enableFired_ = true;
      c.onEnable();
      if (c.enableFired_ && !c.started_) queueStart(c);
      else if (c.enableFired_) join(c);  // started before: back to the per-frame lists
    }
  }
  bool shouldBeEnabled = c.enabled_ && o.activeInHierarchy_ && o.isAlive() && c.isAlive();
  if (!shouldBeEnabled && c.enableFired_) {
    c.enableFired_ = false;
    if (c.listed_) listsDirty_ = true;
    c.onDisable();
  }
}

void Runtime::queueStart(Component& c) {
  if (c.startQueued_) return;
  c.startQueued_ = true;
  pendingStarts_.push_back(&c);
}

void Runtime::flushStarts() {
  while (!pendingStarts_.empty()) {
    std::vector<Component*> batch;
    batch.swap(pendingStarts_);
    for (Component* c : batch) {
      c->startQueued_ = false;
      if (c->isAlive() && c->enableFired_ && !c->started_) {
        c->started_ = true;
        join(*c);
        c->onStart();
      }
    }
  }
}

void Runtime::hierarchyChanged(Object& root) {
  // Recompute activity down the tree and collect the objects whose activity flipped, parents first.
  ++structureVersion_;
  std::vector<Object*> flipped;
  std::vector<Object*> stack{&root};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    Transform* p = o->transform_.parent_;
    bool now = o->activeSelf_ && (!p || p->owner_.activeInHierarchy_);
    if (now != o->activeInHierarchy_) {
      o->activeInHierarchy_ = now;
      flipped.push_back(o);
      lookupsChanged();
    }
    auto& kids = o->transform_.children_;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->owner_);
  }
  if (batchDepth_ > 0) return;
  for (Object* o : flipped) {
    if (!o->activeInHierarchy_)
      for (auto& c : o->components_) c->stopAllRoutines();
    for (std::size_t i = 0; i < o->components_.size(); ++i) refreshComponent(*o->components_[i]);
  }
}

void Runtime::endActivationBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  std::vector<Object*> woken;
  woken.swap(batchObjects_);
  for (Object* o : woken) {
    if (!o->isAlive()) continue;
    for (std::size_t i = 0; i < o->components_.size(); ++i) refreshComponent(*o->components_[i]);
  }
  flushStarts();
}

void Runtime::killTree(Object& o) {
  lookupsChanged();
  o.markDead();
  o.destroyQueued_ = true;
  for (auto& c : o.components_) {
    c->markDead();
    c->dead_ = true;
  }
  for (Transform* child : o.transform_.children_) killTree(child->owner_);
}

void Runtime::destroy(Object* o) {
  if (!o || o->destroyQueued_) return;
  killTree(*o);
  destroyQueue_.push_back(o);
}

void Runtime::destroy(Component* c) {
  if (!c || c->destroyQueued_) return;
  ++structureVersion_;
  c->destroyQueued_ = true;
  c->markDead();
  c->dead_ = true;
  componentDestroyQueue_.push_back(c);
}

void Runtime::keepOnLoad(Object* o) {
  if (!o) return;
  o->transform_.root().owner_.persistent_ = true;
}

// Runs the disable and destroy hooks of a dead tree and unhooks it from its parent. Memory is
// released later by compactLists(), once no list or frame walk can still point at it.
void Runtime::destroyNow(Object& root, bool unindexLater) {
  // The walk's lists are kept from one destroy to the next: a scene's teardown destroys hundreds
  // of trees in a row (a destroy from inside a hook, were there one, would make lists of its own).
  std::vector<Object*> tree = std::move(treeSpare_);
  std::vector<Object*> stack = std::move(stackSpare_);
  tree.clear(), stack.clear();
  stack.push_back(&root);
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    if (o->sequence_ == 0) continue;
    tree.push_back(o);
    auto& kids = o->transform_.children_;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->owner_);
  }
  lookupsChanged();
  objectsDied_ = true;
  for (Object* o : tree) {
    o->activeInHierarchy_ = false;
    for (auto& c : o->components_) {
      c->stopAllRoutines();
      if (c->enableFired_) {
        c->enableFired_ = false;
        c->onDisable();
      }
    }
  }
  for (Object* o : tree)
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.created_) {
        c.created_ = false;
        c.onDestroy();
      }
    }
  if (Transform* p = root.transform_.parent_) {
    p->removeChild(&root.transform_);
    root.transform_.parent_ = nullptr;
  }
  if (!unindexLater)
    for (Object* o : tree) {
      indexRemove(byName_, o->name_, *o);
      indexRemove(byTag_, o->tag_, *o);
    }
  for (Object* o : tree) {
    o->sequence_ = 0;  // marks "hooks done, free me"
    for (auto& c : o->components_) classChanged(c->classId_);
  }
  listsDirty_ = freeDirty_ = true;
  treeSpare_ = std::move(tree);
  stackSpare_ = std::move(stack);
}

void Runtime::destroyComponentNow(Component& c) {
  c.stopAllRoutines();
  if (c.enableFired_) {
    c.enableFired_ = false;
    c.onDisable();
  }
  if (c.created_) {
    c.created_ = false;
    c.onDestroy();
  }
  c.sequence_ = 0;
  classChanged(c.classId_);
  listsDirty_ = freeDirty_ = true;
  lostComponents_.push_back(c.object_);
}

void Runtime::processDestroys() {
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Object*> objects;
    objects.swap(destroyQueue_);
    for (Object* o : objects)
      if (o->sequence_ != 0) destroyNow(*o);
    std::vector<Component*> components;
    components.swap(componentDestroyQueue_);
    for (Component* c : components)
      if (c->sequence_ != 0 && c->object_->sequence_ != 0) destroyComponentNow(*c);
  }
}

void Runtime::compactHookLists() {
  if (!listsDirty_) return;
  listsDirty_ = false;
  for (int k = 0; k < kHookListCount; ++k) {
    const auto bit = static_cast<std::uint8_t>(1u << k);
    auto leaves = [bit](Component* c) {
      bool stays = c->sequence_ != 0 && c->object_->sequence_ != 0 && !c->dead_ && c->enableFired_ && (c->hooks_ & bit);
      if (!stays) c->listed_ &= static_cast<std::uint8_t>(~bit);
      return !stays;
    };
    for (auto* list : {&hookLists_[k].members, &hookLists_[k].joining})
      list->erase(std::remove_if(list->begin(), list->end(), leaves), list->end());
  }
}

void Runtime::compactLists() {
  compactHookLists();  // first: the lists must let go of what is freed below
  if (!freeDirty_) return;
  freeDirty_ = false;
  auto keep = [](Component* c) { return c->sequence_ != 0 && c->object_->sequence_ != 0; };
  pendingStarts_.erase(std::remove_if(pendingStarts_.begin(), pendingStarts_.end(), [&](Component* c) { return !keep(c); }),
                       pendingStarts_.end());
  // Only the objects that lost a component are looked through, and the object list only after
  // an object died: a level holds well over a thousand, and a fade taken off one must not walk
  // them all. An object listed twice, or dead since, has nothing left to let go of here.
  freedClasses_.clear();
  for (Object* o : lostComponents_) {
    if (o->sequence_ == 0) continue;
    auto& comps = o->components_;
    const std::size_t before = freedClasses_.size();
    for (auto& c : comps)
      if (c->sequence_ == 0) freedClasses_.push_back(c->classId_);
    if (freedClasses_.size() == before) continue;
    componentsChanged();
    std::erase_if(comps, [](const std::unique_ptr<Component>& c) { return c->sequence_ == 0; });
  }
  lostComponents_.clear();
  if (!departed_.empty()) {
    for (auto& o : departed_)
      for (auto& c : o->components_) freedClasses_.push_back(c->classId_);
    departed_.clear();
    componentsChanged();
  }
  if (objectsDied_) {
    objectsDied_ = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      std::unique_ptr<Object>& o = objects_[i];
      if (o && o->sequence_ != 0) {
        if (kept != i) objects_[kept] = std::move(o);  // frees the dead one there, noted before
        ++kept;
      } else if (o) {
        for (auto& c : o->components_) freedClasses_.push_back(c->classId_);
      }
    }
    if (kept != objects_.size()) componentsChanged();
    objects_.resize(kept);
  }
  // The classes of what was freed are noted again now that the version has moved past it: the
  // note made at the destroy may be behind a version that a list of them was read at since.
  for (std::uint32_t id : freedClasses_) classChanges_[id] = componentsVersion_;
  for (auto& hooks : phaseHooks_)
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [](const PhaseHook& h) { return !h.fn; }), hooks.end());
  if (runningHooks_.empty()) retiredHooks_.clear();
}

void Runtime::destroySceneObjects() {
  // Nearly every object goes: the lists by name and by tag are made again from what stays, once
  // at the end, instead of searched for each object. Until then they hold objects whose hooks
  // ran, which no search answers (they are dead) and which keep their place (the lists are
  // sorted by made_).
  tearingDown_ = true;
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    Object* o = objects_[i].get();
    if (!o || o->sequence_ == 0 || o->transform_.parent_ || o->persistent_) continue;
    killTree(*o);
    destroyNow(*o, true);
  }
  tearingDown_ = false;
  destroyQueue_.erase(std::remove_if(destroyQueue_.begin(), destroyQueue_.end(), [](Object* o) { return o->sequence_ == 0; }),
                      destroyQueue_.end());
  componentDestroyQueue_.erase(std::remove_if(componentDestroyQueue_.begin(), componentDestroyQueue_.end(),
                                              [](Component* c) { return c->object_->sequence_ == 0; }),
                               componentDestroyQueue_.end());
  std::size_t kept = 0;
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    std::unique_ptr<Object>& o = objects_[i];
    if (o && o->sequence_ == 0) departed_.push_back(std::move(o));
    else if (o && kept != i) objects_[kept++] = std::move(o);
    else if (o) ++kept;
  }
  objects_.resize(kept);
  byName_.clear(), byTag_.clear();
  for (auto& o : objects_) {  // in scene order, which is made_ order
    indexAdd(byName_, o->name_, *o);
    indexAdd(byTag_, o->tag_, *o);
  }
  sendSceneEvent(SceneEvent::TornDown);
}

void Runtime::setActiveScene(std::string name) {
  sceneName_ = std::move(name);
  time_.markSceneLoaded();
}

// ---------------------------------------------------------------- finding

void Runtime::indexAdd(ObjectIndex& index, const std::string& key, Object& o) {
  auto it = index.find(key);
  if (it == index.end()) it = index.emplace(key, std::vector<Object*>{}).first;
  auto& list = it->second;
  auto later = [](std::uint64_t s, const Object* e) { return s < e->made_; };
  list.insert(std::upper_bound(list.begin(), list.end(), o.made_, later), &o);
}

void Runtime::indexRemove(ObjectIndex& index, const std::string& key, const Object& o) {
  auto it = index.find(key);
  if (it == index.end()) return;
  auto& list = it->second;
  auto earlier = [](const Object* e, std::uint64_t s) { return e->made_ < s; };
  auto at = std::lower_bound(list.begin(), list.end(), o.made_, earlier);
  if (at != list.end() && *at == &o) list.erase(at);
  if (list.empty()) index.erase(it);
}

const std::vector<Object*>& Runtime::indexed(const ObjectIndex& index, std::string_view key) {
  static const std::vector<Object*> kNone;
  auto it = index.find(key);
  return it == index.end() ? kNone : it->second;
}

// An object whose destroy hooks ran has left the lists, or leaves them at the end of the scene's
// teardown; it is not put back.
void Runtime::renamed(Object& o, const std::string& before) {
  if (o.sequence_ != 0 && before != o.name_) {
    indexRemove(byName_, before, o);
    indexAdd(byName_, o.name_, o);
  }
  lookupsChanged();
}

void Runtime::retagged(Object& o, const std::string& before) {
  if (o.sequence_ != 0 && before != o.tag_) {
    indexRemove(byTag_, before, o);
    indexAdd(byTag_, o.tag_, o);
  }
  lookupsChanged();
}

Object** Runtime::remembered(std::vector<std::pair<std::string, Object*>>& memo, std::string_view key) {
  for (auto& [k, o] : memo)
    if (k == key) return &o;
  return nullptr;
}

Object* Runtime::findWithTag(std::string_view tag) const {
  const std::vector<Object*>& tagged = indexed(byTag_, tag);
  if (tagged.empty()) return nullptr;
  if (Object** seen = remembered(lookupMemo_.byTag, tag)) return *seen;
  Object* found = nullptr;
  for (Object* o : tagged)
    if (o->isAlive() && o->activeInHierarchy_) {
      found = o;
      break;
    }
  lookupMemo_.byTag.emplace_back(std::string(tag), found);
  return found;
}

const std::vector<Runtime::Found>& Runtime::componentsOfType(const void* key, Collector collect, ChangeCheck changed,
                                                             Learner learn) const {
  TypeMemo* memo = nullptr;
  for (TypeMemo& m : typeMemo_)
    if (m.key == key) {
      memo = &m;
      break;
    }
  if (!memo) {
    memo = &typeMemo_.emplace_back(TypeMemo{key, 0, {}});
    learners_.push_back(learn);
  }
  if (memo->version != componentsVersion_ && !changed(*this, memo->version)) memo->version = componentsVersion_;
  if (memo->version != componentsVersion_) {
    memo->found.clear();
    collect(*this, memo->found);
    memo->version = componentsVersion_;
  }
  return memo->found;
}

std::vector<Object*> Runtime::findAllWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  for (Object* o : indexed(byTag_, tag))
    if (o->isAlive() && o->activeInHierarchy_) out.push_back(o);
  return out;
}

Object* Runtime::find(std::string_view name) const {
  std::string_view head = name, rest;
  if (auto slash = name.find('/'); slash != std::string_view::npos) {
    head = name.substr(0, slash);
    rest = name.substr(slash + 1);
  }
  // A path also depends on parenting and names below: only plain names are remembered.
  if (rest.empty())
    if (Object** seen = remembered(lookupMemo_.byName, name)) return *seen;
  for (Object* o : indexed(byName_, head)) {
    if (!o->isAlive() || !o->activeInHierarchy_) continue;
    if (rest.empty()) {
      lookupMemo_.byName.emplace_back(std::string(name), o);
      return o;
    }
    if (Transform* t = o->transform_.find(rest); t && t->owner_.activeInHierarchy_) return &t->owner_;
  }
  if (rest.empty()) lookupMemo_.byName.emplace_back(std::string(name), nullptr);
  return nullptr;
}

std::vector<Object*> Runtime::allObjects() const {
  std::vector<Object*> out;
  for (auto& o : objects_)
    if (o && o->isAlive()) out.push_back(o.get());
  return out;
}

std::vector<Object*> Runtime::rootObjects() const {
  std::vector<Object*> out;
  for (auto& o : objects_)
    if (o && o->isAlive() && !o->transform_.parent_) out.push_back(o.get());
  return out;
}

std::size_t Runtime::objectCount() const {
  std::size_t n = 0;
  for (auto& o : objects_)
    if (o && o->isAlive()) ++n;
  return n;
}

// ---------------------------------------------------------------- frame

int Runtime::addPhaseHook(Phase phase, std::function<void()> hook) {
  int id = nextHookId_++;
  phaseHooks_[static_cast<int>(phase)].push_back({id, std::make_unique<std::function<void()>>(std::move(hook))});
  return id;
}

void Runtime::removePhaseHook(int id) {
  for (auto& hooks : phaseHooks_)
    for (auto& h : hooks)
      if (h.id == id && h.fn) {
        if (std::find(runningHooks_.begin(), runningHooks_.end(), h.fn.get()) != runningHooks_.end())
          retiredHooks_.push_back(std::move(h.fn));
        else
          h.fn.reset();
        freeDirty_ = true;
      }
}

int Runtime::addSceneHook(SceneEvent event, std::function<void()> hook) {
  int id = nextHookId_++;
  sceneHooks_[static_cast<int>(event)].push_back({id, std::move(hook)});
  return id;
}

void Runtime::removeSceneHook(int id) {
  for (auto& hooks : sceneHooks_)
    for (auto& h : hooks)
      if (h.id == id) h.fn = nullptr;
}

void Runtime::sendSceneEvent(SceneEvent event) {
  auto& hooks = sceneHooks_[static_cast<int>(event)];
  std::size_t n = hooks.size();
  for (std::size_t i = 0; i < n; ++i)
    if (hooks[i].fn) {
      auto fn = hooks[i].fn;
      fn();
    }
}

void Runtime::runPhase(Phase phase) {
  auto& hooks = phaseHooks_[static_cast<int>(phase)];
  const std::size_t n = hooks.size();  // hooks added now wait for the next frame
  for (std::size_t i = 0; i < n; ++i)
    if (const std::function<void()>* fn = hooks[i].fn.get()) {
      runningHooks_.push_back(fn);
      (*fn)();
      runningHooks_.pop_back();
    }
}

std::size_t Runtime::updateListSize() const {
  const HookList& l = hookLists_[kUpdateList];
  return l.members.size() + l.joining.size();
}

void Runtime::join(Component& c) {
  static_assert(Component::kUpdateHook == 1 << kUpdateList && Component::kLateUpdateHook == 1 << kLateUpdateList &&
                Component::kFixedUpdateHook == 1 << kFixedUpdateList && Component::kPostRenderHook == 1 << kPostRenderList);
  for (int k = 0; k < kHookListCount; ++k) {
    const auto bit = static_cast<std::uint8_t>(1u << k);
    if (!(c.hooks_ & bit) || (c.listed_ & bit)) continue;
    c.listed_ |= bit;
    HookList& l = hookLists_[k];
    if (pass_.list == &l) insertDuringPass(l, c);
    else l.joining.push_back(&c);
  }
}

void Runtime::insertDuringPass(HookList& l, Component& c) {
  auto& m = l.members;
  auto place = std::upper_bound(m.begin(), m.end(), c.sequence_, [](std::uint64_t s, const Component* e) { return s < e->sequence_; });
  const auto at = static_cast<std::size_t>(place - m.begin());
  m.insert(place, &c);
  if (at <= pass_.at) {
    ++pass_.at;  // behind the component being called: the pass has gone past its place
    ++pass_.end;
  } else if (c.sequence_ < pass_.bound) {
    ++pass_.end;
  }
}

void Runtime::absorbJoining(HookList& l) {
  auto& joining = l.joining;
  if (joining.empty()) return;
  auto& members = l.members;
  auto older = [](const Component* a, const Component* b) { return a->sequence_ < b->sequence_; };
  // Starts come in the order components were enabled, mostly creation order already.
  if (!std::is_sorted(joining.begin(), joining.end(), older)) std::sort(joining.begin(), joining.end(), older);
  if (members.empty() || older(members.back(), joining.front())) {
    members.insert(members.end(), joining.begin(), joining.end());
  } else {
    // Merged through a spare buffer that keeps its capacity: a component that is enabled again
    // every other frame costs no allocation.
    mergeSpare_.clear();
    mergeSpare_.reserve(members.size() + joining.size());
    std::merge(members.begin(), members.end(), joining.begin(), joining.end(), std::back_inserter(mergeSpare_), older);
    members.swap(mergeSpare_);
  }
  joining.clear();
}

template <int List>
void Runtime::runList() {
  constexpr auto bit = static_cast<std::uint8_t>(1u << List);
  HookList& l = hookLists_[List];
  absorbJoining(l);
  pass_ = {&l, 0, l.members.size(), nextSequence_};
  // A dispatch takes a few ns, a miss far longer: fetch well ahead. A level's components are of
  // a hundred classes, and their vtables fall out of the cache between frames too: once a
  // component has arrived, its vtable is fetched, half as far ahead.
  constexpr std::size_t kAhead = 16;
  for (std::size_t i = 0; i < pass_.end; ++i) {
    Component* const* members = l.members.data();  // a hook may add to the list
    if (i + kAhead < pass_.end) __builtin_prefetch(members[i + kAhead]);
    if (i + kAhead / 2 < pass_.end) {
      const void* vtable;
      std::memcpy(&vtable, members[i + kAhead / 2], sizeof vtable);
      __builtin_prefetch(vtable);  // the hooks' slots lie in its first two lines
      __builtin_prefetch(static_cast<const char*>(vtable) + 64);
    }
    Component* c = members[i];
    if (!(c->hooks_ & bit) || !c->enableFired_ || !c->started_ || c->dead_) continue;
    pass_.at = i;
    if constexpr (List == kUpdateList) c->onUpdate();
    else if constexpr (List == kLateUpdateList) c->onLateUpdate();
    else if constexpr (List == kFixedUpdateList) c->onFixedUpdate();
    else c->onPostRender();
    if (!(c->hooks_ & bit)) listsDirty_ = true;  // the class does not have the hook: it leaves the list
    i = pass_.at;
  }
  pass_ = {};
}

void Runtime::step(double delta) {
  makeCurrent();
  if (delta < 0) delta = options_.frameDelta;
  time_.beginFrame(delta);
  log::setFrame(time_.frameCount());

  runPhase(Phase::Input);
  flushStarts();

  time_.fixedAccumulator_ += time_.delta_;
  while (time_.fixedAccumulator_ + 1e-9 >= time_.fixedDelta_) {
    time_.fixedAccumulator_ -= time_.fixedDelta_;
    time_.inFixedStep_ = true;
    runList<kFixedUpdateList>();
    runPhase(Phase::FixedStep);
    time_.inFixedStep_ = false;
    scheduler_.resumeAfterFixedStep();
    flushStarts();
  }

  flushStarts();
  runList<kUpdateList>();
  scheduler_.resumeAfterUpdate();
  runPhase(Phase::Navigation);
  runPhase(Phase::Animation);
  flushStarts();
  runList<kLateUpdateList>();
  runPhase(Phase::Render);
  runList<kPostRenderList>();
  scheduler_.resumeEndOfFrame();
  processDestroys();
  runPhase(Phase::FrameEnd);
  processDestroys();
  compactLists();
}

void Runtime::stepSeconds(double seconds) {
  double end = time_.time() + seconds;
  do {
    step();
  } while (time_.time() + 1e-9 < end && time_.timeScale() > 0);
}

// ---------------------------------------------------------------- application events

void Runtime::forEachComponent(const std::function<void(Component&)>& fn) {
  std::vector<Component*> live;
  for (auto& o : objects_)
    if (o && o->isAlive())
      for (auto& c : o->components_)
        if (c->isAlive() && c->enableFired_) live.push_back(c.get());
  for (Component* c : live)
    if (c->isAlive()) fn(*c);
}

void Runtime::sendAppPause(bool paused) {
  forEachComponent([&](Component& c) { c.onAppPause(paused); });
}

void Runtime::sendAppFocus(bool focused) {
  forEachComponent([&](Component& c) { c.onAppFocus(focused); });
}

void Runtime::quit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  forEachComponent([](Component& c) { c.onAppQuit(); });
}

}  // namespace engine
