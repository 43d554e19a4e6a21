#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/scene/scene.h"
#include "recorder.h"

using namespace engine;
using test::hooksOf;
using test::Journal;
using test::Recorder;
using Hooks = std::vector<std::string>;

TEST(Lifecycle, SceneLoadRunsEveryCreateAndEnableInSceneOrderBeforeAnyStart) {
  Journal j;  // outlives the runtime, whose teardown still runs destroy hooks
  Runtime rt;
  rt.beginActivationBatch();
  Object* a = rt.createObject("A");
  Object* b = rt.createObject("B");
  Object* child = rt.createObject("C", a);
  a->addComponent<Recorder>(j, "a1");
  b->addComponent<Recorder>(j, "b");
  child->addComponent<Recorder>(j, "c");
  a->addComponent<Recorder>(j, "a2");
  EXPECT_TRUE(j.empty()) << "no hook may run while the scene is still being built";
  rt.endActivationBatch();
  EXPECT_EQ(j, (Journal{"a1:create", "a1:enable", "a2:create", "a2:enable", "b:create", "b:enable", "c:create", "c:enable",
                        "a1:start", "a2:start", "b:start", "c:start"}));
}

TEST(Lifecycle, StartRunsBeforeTheFirstUpdateOrAtTheFirstEnable) {
  Journal j;  // outlives the runtime, whose teardown still runs destroy hooks
  Runtime rt;
  Object* o = rt.createObject("O");
  o->addComponent<Recorder>(j, "on", true);
  auto* off = o->addComponent<Recorder>(j, "off", true);
  off->setEnabled(false);
  EXPECT_EQ(hooksOf(j, "on"), (Hooks{"create", "enable"}));
  rt.step();
  EXPECT_EQ(hooksOf(j, "on"), (Hooks{"create", "enable", "start", "update"}));
  EXPECT_EQ(hooksOf(j, "off"), (Hooks{"create", "enable", "disable"})) << "a component added enabled, then disabled";
  rt.step();
  off->setEnabled(true);
  rt.step();
  EXPECT_EQ(hooksOf(j, "off"), (Hooks{"create", "enable", "disable", "enable", "start", "update"}));
}

TEST(Lifecycle, InactiveObjectsGetNoHooksUntilActivated) {
  Journal j;  // outlives the runtime, whose teardown still runs destroy hooks
  Runtime rt;
  Object* parent = rt.createObject("P", nullptr, false);
  Object* child = rt.createObject("C", parent);
  child->addComponent<Recorder>(j, "c", true);
  rt.stepFrames(3);
  EXPECT_TRUE(j.empty());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(rt.findWithTag("Untagged"), nullptr) << "finds skip inactive objects";
  parent->setActive(true);
  EXPECT_EQ(hooksOf(j, "c"), (Hooks{"create", "enable"}));
  rt.step();
  EXPECT_EQ(hooksOf(j, "c"), (Hooks{"create", "enable", "start", "update"}));
  parent->setActive(false);
  EXPECT_EQ(hooksOf(j, "c").back(), "disable");
}

// Activates another object from inside its own create hook.
class Activator : public Component {
 public:
  Object* target = nullptr;
  Journal* journal = nullptr;
  void onCreate() override {
    journal->push_back("activator:create begins");
    target->setActive(true);
    journal->push_back("activator:create ends");
  }
};

TEST(Lifecycle, AnObjectActivatedDuringAHookRunsItsCreateAtOnce) {
  Journal j;  // outlives the runtime, whose teardown still runs destroy hooks
  Runtime rt;
  Object* sleeper = rt.createObject("Sleeper", nullptr, false);
  sleeper->addComponent<Recorder>(j, "sleeper");
  rt.beginActivationBatch();
  auto* act = rt.createObject("Activator")->addComponent<Activator>();
  act->target = sleeper;
  act->journal = &j;
  rt.endActivationBatch();
  EXPECT_EQ(j, (Journal{"activator:create begins", "sleeper:create", "sleeper:enable", "activator:create ends", "sleeper:start"}));
}

TEST(Lifecycle, DestroyIsDeferredToTheFrameEndAndHandlesReadEmptyAtOnce) {
  Journal j;  // outlives the runtime, whose teardown still runs destroy hooks
  Runtime rt;
  Object* o = rt.createObject("Doomed");
  Object* child = rt.createObject("Child", o);
  auto* rec = o->addComponent<Recorder>(j, "o", true);
  auto* childRec = child->addComponent<Recorder>(j, "child");
  Ref<Object> objectRef(o), childRef(child);
  Ref<Recorder> compRef(rec), childCompRef(childRec);
  rt.step();
  j.clear();

  rt.destroy(o);
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(childRef) << "children go with their parent";
  EXPECT_FALSE(compRef);
  EXPECT_FALSE(childCompRef);
  EXPECT_TRUE(j.empty()) << "hooks run at the end of the frame, not at the call";
  EXPECT_EQ(rt.find("Doomed"), nullptr);
  rt.destroy(o);  // twice is fine
  rt.step();
  EXPECT_EQ(j, (Journal{"o:disable", "child:disable", "o:destroy", "child:destroy"})) << "destroyed objects get no more updates";
  EXPECT_EQ(rt.objectCount(), 0u);
}

TEST(Lifecycle, DestroyingOneComponentLeavesTheObject) {
  Journal j;  // outlives the runtime, whose teardown still runs destroy hooks
  Runtime rt;
  Object* o = rt.createObject("O");
  auto* a = o->addComponent<Recorder>(j, "a");
  o->addComponent<Recorder>(j, "b");
  rt.step();
  rt.destroy(a);
  EXPECT_EQ(o->getComponents<Recorder>().size(), 1u) << "a destroyed component is no longer found";
  rt.step();
  EXPECT_EQ(hooksOf(j, "a").back(), "destroy");
  EXPECT_EQ(o->components().size(), 1u);
  EXPECT_EQ(hooksOf(j, "b"), (Hooks{"create", "enable", "start"}));
}

// Runs a function from its destroy hook.
class AtDestroy : public Component {
 public:
  std::function<void()> fn;
  void onDestroy() override { fn(); }
};

// A scene's teardown goes root tree by root tree in scene order, every disable of a tree before
// its destroys, and leaves the kept trees alone. Hooks in the middle of it rename, retag, search
// and make objects: the searches answer in scene order, then and after, the dead never among them.
TEST(Lifecycle, ASceneTeardownRunsEachTreesHooksInSceneOrderAndSearchesStayRight) {
  Journal j;  // outlives the runtime, whose teardown still runs destroy hooks
  Runtime rt;
  Object* keeper = rt.createObject("Keeper");
  Object* kid = rt.createObject("Kid", keeper);
  Object* porch = rt.createObject("Porch");
  Object* hall = rt.createObject("Hall");
  Object* lamp = rt.createObject("Lamp", hall);
  Object* cellar = rt.createObject("Cellar");
  rt.keepOnLoad(keeper);
  rt.keepOnLoad(porch);
  for (Object* o : {porch, hall, cellar}) o->setTag("Exit");
  keeper->addComponent<Recorder>(j, "keeper");
  hall->addComponent<Recorder>(j, "hall");
  lamp->addComponent<Recorder>(j, "lamp");
  cellar->addComponent<Recorder>(j, "cellar");
  std::vector<Object*> seen;  // find by tag "Exit", names "Hall", "Cellar", "Lamp", inside the teardown
  cellar->addComponent<AtDestroy>()->fn = [&] {
    // The hall's tree is through its hooks; the cellar is half way through its own.
    keeper->setTag("Exit");  // made before the porch: it comes first from now on
    kid->setName("Hall");    // the name of an object gone
    seen = {rt.findWithTag("Exit"), rt.find("Hall"), rt.find("Cellar"), rt.find("Lamp")};
    rt.createObject("Late")->addComponent<Recorder>(j, "late");
  };
  rt.step();
  j.clear();

  rt.destroySceneObjects();
  EXPECT_EQ(j, (Journal{"hall:disable", "lamp:disable", "hall:destroy", "lamp:destroy", "cellar:disable", "cellar:destroy",
                        "late:create", "late:enable", "late:disable", "late:destroy"}));
  EXPECT_EQ(seen, (std::vector<Object*>{keeper, kid, nullptr, nullptr}));
  EXPECT_EQ(rt.findAllWithTag("Exit"), (std::vector<Object*>{keeper, porch}));
  EXPECT_EQ(rt.find("Hall"), kid);
  EXPECT_EQ(rt.find("Late"), nullptr);
  rt.step();  // the memory of the dead is given back
  EXPECT_EQ(rt.objectCount(), 3u);
  keeper->setTag("Untagged");
  kid->setName("Kid");
  EXPECT_EQ(rt.findAllWithTag("Exit"), (std::vector<Object*>{porch}));
  EXPECT_EQ(rt.find("Hall"), nullptr);
  EXPECT_EQ(rt.find("Keeper/Kid"), kid);
}

class Tagged : public Component {};
class SpecialTagged : public Tagged {};

TEST(Finding, ResultsComeInSceneOrderAndSubclassesCount) {
  Runtime rt;
  std::vector<Object*> made;
  for (int i = 0; i < 6; ++i) {
    Object* o = rt.createObject("Bag" + std::to_string(i));
    o->setTag(i % 2 ? "MoneyBag" : "Other");
    if (i == 1 || i == 4) o->addComponent<SpecialTagged>();
    if (i == 3) o->addComponent<Tagged>();
    made.push_back(o);
  }
  made[5]->setActive(false);
  EXPECT_EQ(rt.findAllWithTag("MoneyBag"), (std::vector<Object*>{made[1], made[3]})) << "inactive objects are not found";
  EXPECT_EQ(rt.findWithTag("MoneyBag"), made[1]);
  auto tagged = rt.findObjectsOfType<Tagged>();
  ASSERT_EQ(tagged.size(), 3u);
  EXPECT_EQ(&tagged[0]->object(), made[1]);
  EXPECT_EQ(&tagged[1]->object(), made[3]);
  EXPECT_EQ(&tagged[2]->object(), made[4]);
  EXPECT_EQ(rt.findObjectOfType<SpecialTagged>(), made[1]->getComponent<SpecialTagged>());
  // Re-parenting does not change the order.
  made[1]->transform().setParent(&made[4]->transform());
  EXPECT_EQ(rt.findAllWithTag("MoneyBag"), (std::vector<Object*>{made[1], made[3]}));
  EXPECT_EQ(rt.find("Bag4/Bag1"), made[1]);
  EXPECT_EQ(rt.find("Bag5"), nullptr);
  // A tag nobody carried yet is found as soon as an object takes it.
  EXPECT_EQ(rt.findWithTag("player"), nullptr);
  EXPECT_TRUE(rt.findAllWithTag("player").empty());
  made[2]->setTag("player");
  EXPECT_EQ(rt.findWithTag("player"), made[2]);
  EXPECT_EQ(rt.findAllWithTag("player"), (std::vector<Object*>{made[2]}));
}

namespace {
struct Lamp : Component {};
struct Lantern : Lamp {};
struct Bell : Component {};
}  // namespace

// A list of the Lamps kept by a caller stands while only components of other classes come and
// go; a Lamp or a subclass of it (never seen before) attached, or one let go of, tells it to read
// the Lamps again, before the frame that frees it.
TEST(Finding, AKeptListOfATypeHearsOnlyOfItsOwnClassesComingAndGoing) {
  Runtime rt;
  Object* hall = rt.createObject("Hall");
  Lamp* lamp = hall->addComponent<Lamp>();
  Bell* bell = hall->addComponent<Bell>();
  Object* shed = rt.createObject("Shed");
  shed->addComponent<Lamp>();
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"", [&] { rt.createObject("Tower")->addComponent<Bell>(); }},
      {"", [&] { rt.destroy(bell); }},
      {"", [&] { rt.step(); }},
      {"a lamp attached", [&] { rt.createObject("Porch")->addComponent<Lamp>(); }},
      {"a lantern attached", [&] { hall->addComponent<Lantern>(); }},
      {"a lamp destroyed", [&] { rt.destroy(lamp); rt.step(); }},
      {"the shed destroyed with its lamp", [&] { rt.destroy(shed); rt.step(); }},
  };
  for (const auto& [tells, change] : changes) {
    rt.findObjectsOfType<Lamp>();  // what a caller keeping the Lamps reads
    const std::uint64_t read = rt.componentsVersion();
    change();
    EXPECT_EQ(rt.typeChangedSince<Lamp>(read), *tells != '\0') << (*tells ? tells : "another class came or went");
  }
}

// Names and tags change after objects are made: a search still answers with the earliest live,
// active carrier in scene order, whatever order the objects took the name in.
TEST(Finding, RenamedRetaggedAndDestroyedObjectsAreFoundInSceneOrder) {
  Runtime rt;
  Object* a = rt.createObject("A");
  Object* b = rt.createObject("B");
  Object* c = rt.createObject("C");
  Object* kid = rt.createObject("Kid", b);
  EXPECT_EQ(rt.find("Door"), nullptr);
  c->setName("Door");
  a->setName("Door");
  c->setTag("Exit");
  b->setTag("Exit");
  struct Case {
    const char* what;
    std::function<void()> change;
    Object* door;  // find("Door")
    std::vector<Object*> exits;  // findAllWithTag("Exit")
  };
  std::vector<Case> cases = {
      {"taken in reverse order", [] {}, a, {b, c}},
      {"the first gives the name back", [&] { a->setName("A"); }, c, {b, c}},
      {"renamed to the name it has", [&] { c->setName("Door"); }, c, {b, c}},
      {"the first carrier goes inactive", [&] { b->setActive(false); }, c, {c}},
      {"a name and tag taken again", [&] { a->setName("Door"), a->setTag("Exit"); }, a, {a, c}},
      {"retagged away", [&] { a->setTag("Untagged"); }, a, {c}},
      {"destroyed", [&] { rt.destroy(a); }, c, {c}},
      {"its memory freed", [&] { rt.step(); }, c, {c}},
      {"a path below an inactive object", [&] { kid->setName("Door"); }, c, {c}},
      {"active again", [&] { b->setActive(true); }, c, {b, c}},
  };
  for (const Case& k : cases) {
    k.change();
    EXPECT_EQ(rt.find("Door"), k.door) << k.what;
    EXPECT_EQ(rt.findWithTag("Exit"), k.exits.empty() ? nullptr : k.exits.front()) << k.what;
    EXPECT_EQ(rt.findAllWithTag("Exit"), k.exits) << k.what;
  }
  EXPECT_EQ(rt.find("B/Door"), kid);
  a = rt.createObject("Door");
  c->setName("C");
  EXPECT_EQ(rt.find("Door"), kid) << "a child made earlier comes before a newer root";
}

// Engine systems hook into the frame and let go of it from inside their own hooks.
TEST(Frame, PhaseHooksRemovedOrAddedWhileTheyRunTakeEffectFromTheNextCall) {
  Runtime rt;
  std::vector<std::string> calls;
  auto state = std::make_shared<std::string>("kept");
  int first = 0, third = 0;
  first = rt.addPhaseHook(Phase::Animation, [&, state] {
    rt.removePhaseHook(first);
    rt.removePhaseHook(third);
    rt.addPhaseHook(Phase::Animation, [&] { calls.push_back("added"); });
    calls.push_back("first, " + *state);  // its own state lives on until it returns
  });
  rt.addPhaseHook(Phase::Animation, [&] { calls.push_back("second"); });
  third = rt.addPhaseHook(Phase::Animation, [&] { calls.push_back("third"); });
  rt.step();
  EXPECT_EQ(calls, (std::vector<std::string>{"first, kept", "second"}));
  EXPECT_EQ(state.use_count(), 1) << "a removed hook is gone by the end of the frame";
  calls.clear();
  rt.step();
  EXPECT_EQ(calls, (std::vector<std::string>{"second", "added"}));
}

// Counts its updates; used to see that hook-less components leave the update list.
class Counter : public Component {
 public:
  int updates = 0;
  void onUpdate() override { ++updates; }
};

TEST(Lifecycle, ComponentsWithoutAnUpdateHookLeaveTheUpdateList) {
  Runtime rt;
  Object* o = rt.createObject("O");
  auto* counter = o->addComponent<Counter>();
  for (int i = 0; i < 10; ++i) o->addComponent<Tagged>();
  rt.stepFrames(2);
  EXPECT_EQ(counter->updates, 2);
  EXPECT_EQ(rt.updateListSize(), 1u);
}

namespace {
// Each counts the per-frame hooks it overrides, however it overrides them; the rest it leaves to
// Component.
struct Still : Component {};
struct Ticks : Component {
  int calls = 0;
  void onUpdate() override { ++calls; }
};
class Hidden : public Component {  // its override is private
 public:
  int calls = 0;

 private:
  void onUpdate() override { ++calls; }
};
struct Middle : Component {
  int calls = 0;
  void onLateUpdate() override { ++calls; }
};
struct Below : Middle {};  // takes its late update from Middle
struct Sometimes : Component {
  bool wanted = true;
  int calls = 0;
  void onUpdate() override {
    if (!wanted) return Component::onUpdate();  // done with updates for good
    ++calls;
  }
};
struct Everything : Component {
  int calls = 0;
  void onUpdate() override { ++calls; }
  void onLateUpdate() override { ++calls; }
  void onFixedUpdate() override { ++calls; }
  void onPostRender() override { ++calls; }
};
}  // namespace

// A component made by type never joins a list whose hook its class leaves to Component; one made
// elsewhere learns it in its first frame. Either way every hook a class overrides is called, be
// the override private, inherited from a class between, or one that gives up its list later.
TEST(Lifecycle, EveryPerFrameHookAClassOverridesIsCalledHoweverTheComponentWasMade) {
  for (bool byType : {true, false}) {
    SCOPED_TRACE(byType ? "made by type" : "made elsewhere");
    Runtime rt;
    Object* o = rt.createObject("O");
    auto add = [&]<class T>(T*) -> T* {
      if (byType) return o->addComponent<T>();
      return static_cast<T*>(o->addComponent(std::unique_ptr<Component>(new T)));
    };
    for (int i = 0; i < 5; ++i) add(static_cast<Still*>(nullptr));
    auto* ticks = add(static_cast<Ticks*>(nullptr));
    auto* hidden = add(static_cast<Hidden*>(nullptr));
    auto* below = add(static_cast<Below*>(nullptr));
    auto* sometimes = add(static_cast<Sometimes*>(nullptr));
    auto* everything = add(static_cast<Everything*>(nullptr));
    rt.stepFrames(2);
    sometimes->wanted = false;
    rt.stepFrames(2);
    sometimes->wanted = true;
    rt.stepFrames(2);
    EXPECT_EQ(ticks->calls, 6);
    EXPECT_EQ(hidden->calls, 6);
    EXPECT_EQ(below->calls, 6);
    EXPECT_EQ(sometimes->calls, 2) << "once it gave its update up it is not called again";
    const int fixedSteps = everything->calls - 3 * 6;
    EXPECT_GT(fixedSteps, 0);
    EXPECT_EQ(rt.updateListSize(), 3u) << "Ticks, Hidden and Everything";
  }
}

// A free is heard by a caller that read the Lamps again after the lamp's destroy hooks ran and
// before the compaction that frees it, with other classes come in between (a scene loaded at the
// frame's end does just that), so no list keeps the freed one.
TEST(Finding, AListReadBetweenADestroyAndTheFreeHearsOfTheFree) {
  Runtime rt;
  Lamp* lamp = rt.createObject("Hall")->addComponent<Lamp>();
  rt.createObject("Shed")->addComponent<Lamp>();
  ASSERT_EQ(rt.findObjectsOfType<Lamp>().size(), 2u);
  bool armed = false;
  std::uint64_t read = 0;
  rt.addPhaseHook(Phase::FrameEnd, [&] {
    if (!armed) return;
    armed = false;
    rt.createObject("Tower")->addComponent<Bell>();
    EXPECT_EQ(rt.findObjectsOfType<Lamp>(true).size(), 1u);
    read = rt.componentsVersion();
  });
  rt.destroy(lamp);
  armed = true;
  rt.step();  // runs the lamp's destroy hooks, the hook above, then frees the lamp
  EXPECT_TRUE(rt.typeChangedSince<Lamp>(read));
  // A lamp made now may take the freed one's place in memory: it is found once, as itself.
  Lamp* porch = rt.createObject("Porch")->addComponent<Lamp>();
  const std::vector<Lamp*> found = rt.findObjectsOfType<Lamp>(true);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[1], porch);
}
