#pragma once
// The runtime: owns the objects of the running game, drives their hooks and runs the frame.
//
// Frame order (step()):
//   1. Input phase hooks (input devices, pointer presses on colliders)
//   2. fixed steps, 0.02 s of scaled time each: onFixedUpdate, FixedStep phase hooks (physics,
//      triggers), routines waiting for the fixed step
//   3. onUpdate
//   4. routines: next-frame, time and predicate waits
//   5. Navigation, then Animation phase hooks
//   6. onLateUpdate
//   7. Render phase hooks, then onPostRender
//   8. routines waiting for the end of the frame
//   9. deferred destroys
//  10. FrameEnd phase hooks (scene loads, preference writes)
// Pending start hooks run before steps 2, 3 and 6; a component's update hooks wait for its start.
// Within one kind of hook, components are called in the order they were created.
//
// One runtime is "current" at a time (the latest constructed that still lives); the static
// facades (Time, Random) and game code without a component at hand use Runtime::current().
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/clock.h"
#include "engine/scene/object.h"
#include "engine/scene/random.h"
#include "engine/scene/routine.h"
#include "engine/scene/time.h"

namespace engine {

enum class Phase { Input, FixedStep, Navigation, Animation, Render, FrameEnd, Count };

// Moments of a scene load that engine systems hook into (sent by the scene manager):
//  Unloading - the old scene's objects are about to be destroyed (preferences are written here)
//  TornDown  - their disable and destroy hooks have run, their memory not yet given back (sent by
//              destroySceneObjects itself): what a system let go of in bulk meanwhile is settled
//  Built     - the new scene's objects exist but none of their hooks ran (navigation mesh build)
//  Loaded    - every create, enable and start hook of the new scene has run, and what they
//              destroyed is gone
enum class SceneEvent { Unloading, TornDown, Built, Loaded, Count };

struct RuntimeOptions {
  double frameDelta = GameTime::kDefaultFrameDelta;  // seconds per step() when none is given
  std::uint64_t seed = 0x5eed;
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The current runtime. Calling it when none exists is a programming error (aborts).
  static Runtime& current();
  static Runtime* currentOrNull();
  // Makes this runtime the current one.
  void makeCurrent();

  // ---- Objects ----
  // A new active object (inactive when `active` is false), a root or a child of `parent`.
  // Outside an activation batch its components' hooks run as they are added.
  Object* createObject(std::string name = "Object", Object* parent = nullptr, bool active = true);
  // Deferred to the end of the frame; handles to it, its children and their components read empty
  // at once. Destroying twice is fine.
  void destroy(Object* object);
  void destroy(Component* component);
  // Keeps the object's root tree alive across scene loads.
  void keepOnLoad(Object* object);

  // ---- Finding (active objects only, results in scene order) ----
  template <class T>
  T* findObjectOfType() const {
    for (const Found& f : componentsOfType(typeKey<T>(), &collectOfType<T>, &changedSince<T>, &learnOfType<T>))
      if (isFindable(f, false)) return static_cast<T*>(f.as);
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const Found& f : componentsOfType(typeKey<T>(), &collectOfType<T>, &changedSince<T>, &learnOfType<T>))
      if (isFindable(f, includeInactive)) out.push_back(static_cast<T*>(f.as));
    return out;
  }
  Object* findWithTag(std::string_view tag) const;
  std::vector<Object*> findAllWithTag(std::string_view tag) const;
  // Active object by name; a path "a/b" names a child of an object "a".
  Object* find(std::string_view name) const;
  // Every live object (active or not) in scene order.
  std::vector<Object*> allObjects() const;
  std::vector<Object*> rootObjects() const;

  // ---- Frame ----
  // One frame of `delta` real seconds (the configured frame delta when negative).
  void step(double delta = -1);
  void stepFrames(int frames) { for (int i = 0; i < frames; ++i) step(); }
  // Steps frames until `seconds` of scaled time have passed (at least one frame).
  void stepSeconds(double seconds);
  // Hooks run at a phase of every frame, in the order added. The returned id removes it.
  int addPhaseHook(Phase phase, std::function<void()> hook);
  void removePhaseHook(int id);

  GameTime& time() { return time_; }
  const GameTime& time() const { return time_; }
  RandomSource& random() { return random_; }
  Clock& clock() { return clock_; }
  RoutineScheduler& routines() { return scheduler_; }
  double frameDelta() const { return options_.frameDelta; }
  void setFrameDelta(double seconds) { options_.frameDelta = seconds > 0 ? seconds : GameTime::kDefaultFrameDelta; }

  // ---- Scene support (used by the scene manager and loaders) ----
  // While a batch is open, new objects and components get no hooks; closing the outermost batch
  // runs create then enable for every component of every active object in scene order, then every
  // start. This is how a scene's objects all wake before any of them starts.
  void beginActivationBatch() { ++batchDepth_; }
  void endActivationBatch();
  // Destroys every object that is not kept on load, now, running their disable and destroy hooks,
  // then sends SceneEvent::TornDown.
  void destroySceneObjects();
  // True while destroySceneObjects runs the hooks of the scene's objects: nearly everything goes,
  // and a system may let go of what leaves it in one sweep at TornDown instead of one by one.
  bool tearingDown() const { return tearingDown_; }
  // Name of the active scene; setting it also restarts "time since the scene loaded".
  const std::string& sceneName() const { return sceneName_; }
  void setActiveScene(std::string name);
  int addSceneHook(SceneEvent event, std::function<void()> hook);
  void removeSceneHook(int id);
  void sendSceneEvent(SceneEvent event);
  // Runs pending start hooks now (normally done by the frame).
  void flushStarts();
  // Runs the destroys queued so far now (normally done at the frame's end).
  void flushDestroys() { processDestroys(); }

  // ---- Application events ----
  void sendAppPause(bool paused);
  void sendAppFocus(bool focused);
  // Sends onAppQuit to every component and marks the quit; the main loop ends on quitRequested().
  void quit();
  bool quitRequested() const { return quitRequested_; }

  // Increases whenever an object is made, destroyed, renamed, retagged, reparented, moved among its
  // siblings or turns active or inactive, and when a component is destroyed: systems that mirror
  // the hierarchy (the UI layout) skip work while it stands still.
  std::uint64_t structureVersion() const { return structureVersion_; }
  // Increases whenever a component is attached or freed. With structureVersion(), what a find
  // (by type, tag or name) answers stands still while neither moves.
  std::uint64_t componentsVersion() const { return componentsVersion_; }
  // Whether a component that may be a T was attached, or let go of to be freed, after the
  // components version read `since`: a list of the Ts kept since then stands while this is false
  // (however many components of other classes came and went). A class never yet looked at as a
  // T counts as one that may be.
  template <class T>
  bool typeChangedSince(std::uint64_t since) const {
    const auto& offsets = detail::CastTable<T>::offsets;
    for (std::size_t id = 1; id < classChanges_.size(); ++id)
      if (classChanges_[id] > since && (id >= offsets.size() || offsets[id] != detail::CastTable<T>::kNotA)) return true;
    return false;
  }

  // Live counts, for tests and diagnostics.
  std::size_t objectCount() const;
  // Components the update pass visits: those that started, override onUpdate (as far as the pass
  // has seen) and were active and enabled at some moment since the end of the last frame.
  std::size_t updateListSize() const;

  // ---- Engine systems (the physics world, the navigation world, ...) ----
  // One T per runtime, constructed from this runtime on first use and destroyed with it, after
  // every object's disable and destroy hooks have run (in reverse order of creation).
  template <class T>
  T& attachment() {
    if (T* t = findAttachment<T>()) return *t;
    auto box = std::make_unique<AttachmentBox<T>>(*this);
    T& value = box->value;
    attachments_.push_back({attachmentKey<T>(), std::move(box)});
    return value;
  }
  // The attached T, or nullptr when none was made.
  template <class T>
  T* findAttachment() const {
    for (auto& a : attachments_)
      if (a.key == attachmentKey<T>()) return &static_cast<AttachmentBox<T>*>(a.box.get())->value;
    return nullptr;
  }

 private:
  struct AttachmentBase {
    virtual ~AttachmentBase() = default;
  };
  template <class T>
  struct AttachmentBox : AttachmentBase {
    explicit AttachmentBox(Runtime& runtime) : value(runtime) {}
    T value;
  };
  struct AttachmentEntry {
    const void* key;
    std::unique_ptr<AttachmentBase> box;
  };
  template <class T>
  static const void* attachmentKey() {
    static const char key = 0;
    return &key;
  }

  friend class Object;
  friend class Component;
  friend class Transform;

  void attachComponent(Object& object, Component& component);
  void refreshComponent(Component& component);
  void hierarchyChanged(Object& object);
  void queueStart(Component& component);
  // The per-frame lists, one per hook: list n holds components that may have the hook of bit
  // 1 << n in Component::hooks_. A component joins when it starts and when it is enabled again
  // after being disabled, and leaves at the end of a frame in which it was disabled, destroyed or
  // found without the hook. Members are in creation order, so a pass calls them in that order.
  // Joiners wait in `joining` until the list next runs; one that joins while its own list is
  // running goes straight to its place and is called in that pass when the pass has not passed
  // it yet and it was made before the pass began: the same components, in the same order, as if
  // every component had sat in every list from its creation on.
  enum ListIndex { kUpdateList, kLateUpdateList, kFixedUpdateList, kPostRenderList, kHookListCount };
  struct HookList {
    std::vector<Component*> members;
    std::vector<Component*> joining;
  };
  // The pass that is running: its list, the index being called, where the pass ends, and the
  // first sequence number handed out after it began (later components wait for the next pass).
  struct Pass {
    HookList* list = nullptr;
    std::size_t at = 0, end = 0;
    std::uint64_t bound = 0;
  };
  void join(Component& component);
  void insertDuringPass(HookList& list, Component& component);
  void absorbJoining(HookList& list);
  template <int List>
  void runList();
  void compactHookLists();
  void runPhase(Phase phase);
  void processDestroys();
  // `unindexLater`: the object stays in the lists by name and tag, for the caller to sweep.
  void destroyNow(Object& object, bool unindexLater = false);
  void destroyComponentNow(Component& component);
  void compactLists();
  void killTree(Object& object);
  // The live objects of each name and of each tag, each list in scene order: a search looks only
  // at the objects that carry what it asks for (several components search every frame, and a
  // level holds more than a thousand objects). Objects leave when their destroy hooks have run.
  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using ObjectIndex = std::unordered_map<std::string, std::vector<Object*>, StringHash, std::equal_to<>>;
  static void indexAdd(ObjectIndex& index, const std::string& key, Object& object);
  static void indexRemove(ObjectIndex& index, const std::string& key, const Object& object);
  static const std::vector<Object*>& indexed(const ObjectIndex& index, std::string_view key);
  void renamed(Object& object, const std::string& before);
  void retagged(Object& object, const std::string& before);
  // Searches by name and by tag are remembered until an object is made, dies, is renamed or
  // retagged, or turns active or inactive: several components look up the same few objects every
  // frame. Only those events change what a search answers.
  struct LookupMemo {
    std::vector<std::pair<std::string, Object*>> byName, byTag;
  };
  void lookupsChanged() {
    lookupMemo_.byName.clear(), lookupMemo_.byTag.clear();
    ++structureVersion_;
  }
  static Object** remembered(std::vector<std::pair<std::string, Object*>>& memo, std::string_view key);
  // Finds by type answer from a list, per type, of every component that is a T, live or not, in
  // scene order; activity is checked at each find. A list is rebuilt on the first find after a
  // component was attached or freed, so a level whose pieces stay put never walks its objects
  // again; nor does one whose components of other classes come and go (a page of the journal, a
  // fade) while no T does. `as` is the component as a T.
  struct Found {
    Component* component;
    void* as;
  };
  struct TypeMemo {
    const void* key;
    std::uint64_t version;
    std::vector<Found> found;
  };
  template <class T>
  static const void* typeKey() {
    static const char key = 0;
    return &key;
  }
  template <class T>
  static void collectOfType(const Runtime& runtime, std::vector<Found>& out) {
    for (auto& o : runtime.objects_)
      if (o)
        for (auto& c : o->components())
          if (T* t = c->template as<T>()) out.push_back({c.get(), t});
  }
  template <class T>
  static bool changedSince(const Runtime& runtime, std::uint64_t since) {
    return runtime.typeChangedSince<T>(since);
  }
  using Collector = void (*)(const Runtime&, std::vector<Found>&);
  using ChangeCheck = bool (*)(const Runtime&, std::uint64_t since);
  using Learner = void (*)(Component&);
  // A T's place in a class is learned from the first component of that class a find walks past;
  // a class whose components come and go between two walks would stay unknown, so count as a
  // possible T at every change check and send every find of T back over the whole scene.
  // `learn` shows each newly attached class to every type found so far (learnClass).
  template <class T>
  static void learnOfType(Component& c) {
    c.template as<T>();
  }
  const std::vector<Found>& componentsOfType(const void* key, Collector collect, ChangeCheck changed,
                                             Learner learn) const;
  void learnClass(Component& c);
  static bool isFindable(const Found& f, bool includeInactive) {
    // The mirrors of the life tokens: a find by type need not read the token of every candidate.
    const Object& o = f.component->object();
    return !f.component->dead_ && !o.destroyQueued_ && (includeInactive || o.activeInHierarchy_);
  }
  void componentsChanged() { ++componentsVersion_; }
  // Notes a component of class `id` coming or going for typeChangedSince: one let go of now is
  // freed at the next compaction, which moves the components version on; the note is past that.
  void classChanged(std::uint32_t id) {
    if (id >= classChanges_.size()) classChanges_.resize(id + 1, 0);
    classChanges_[id] = componentsVersion_ + 1;
  }
  void forEachComponent(const std::function<void(Component&)>& fn);

  RuntimeOptions options_;
  GameTime time_;
  RandomSource random_;
  Clock clock_;
  RoutineScheduler scheduler_{time_};
  Runtime* previous_ = nullptr;

  std::vector<std::unique_ptr<Object>> objects_;  // scene order; null holes compacted per frame
  ObjectIndex byName_, byTag_;
  mutable LookupMemo lookupMemo_;
  mutable std::vector<TypeMemo> typeMemo_;
  mutable std::vector<Learner> learners_;   // one per type found by componentsOfType, in first-find order
  std::vector<std::uint32_t> classLearned_;  // by component class id: how many learners have seen it
  std::uint64_t componentsVersion_ = 1;
  std::vector<std::uint64_t> classChanges_;  // by component class id: the last classChanged() mark
  std::uint64_t structureVersion_ = 1;
  std::uint64_t nextSequence_ = 1;
  HookList hookLists_[kHookListCount];
  Pass pass_;
  std::vector<Component*> mergeSpare_;
  std::vector<Component*> pendingStarts_;
  std::vector<Object*> batchObjects_;
  std::vector<Object*> destroyQueue_;
  std::vector<Object*> treeSpare_, stackSpare_;  // destroyNow's walk, kept for the next one
  std::vector<Component*> componentDestroyQueue_;
  bool listsDirty_ = false;  // a per-frame list holds a component that is to leave it
  bool freeDirty_ = false;   // destroyed objects or components, or removed phase hooks, wait to be freed
  bool objectsDied_ = false;  // an object's destroy hooks ran since the object list was last compacted
  // A scene's torn-down objects, taken out of the object list at the end of the teardown (the
  // next scene's load walks the list, to find by type, and would step over a whole level of
  // them), freed by compactLists() with the rest.
  std::vector<std::unique_ptr<Object>> departed_;
  bool tearingDown_ = false;
  std::vector<Object*> lostComponents_;  // live objects holding a component whose destroy hooks ran
  std::vector<std::uint32_t> freedClasses_;  // compactLists' note of the classes it frees
  int batchDepth_ = 0;
  std::string sceneName_;
  bool quitRequested_ = false;

  struct PhaseHookEntry {
    int id;
    std::function<void()> fn;
  };
  // Phase hooks run every frame, so they are called where they lie instead of through a copy:
  // each sits in a box of its own that stays put while a hook adds others, and one removed while
  // it runs (a hook may remove itself) is kept until the frame's lists are compacted.
  struct PhaseHook {
    int id;
    std::unique_ptr<std::function<void()>> fn;
  };
  std::vector<PhaseHook> phaseHooks_[static_cast<int>(Phase::Count)];
  std::vector<const std::function<void()>*> runningHooks_;
  std::vector<std::unique_ptr<std::function<void()>>> retiredHooks_;
  std::vector<PhaseHookEntry> sceneHooks_[static_cast<int>(SceneEvent::Count)];
  int nextHookId_ = 1;
  std::vector<AttachmentEntry> attachments_;
};

}  // namespace engine
