// Prefabs and copies: every reference inside a copy points into the copy.
#include <gtest/gtest.h>

#include "engine/data/prefab.h"
#include "engine/data/scene_file.h"
#include "engine/scene/scene.h"
#include "test_components.h"

using namespace engine;
using namespace datatest;

namespace {

const std::string kFixtures = DATA_FIXTURES;

// The runtime is new for each test, but prefabs come from the global asset registry, which the
// tests share.
class Prefabs : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTestTypes();
    registerPrefabLoader(AssetRegistry::global(), kFixtures);
  }
  Runtime runtime;
};

}  // namespace

TEST_F(Prefabs, APrefabCopyPointsIntoItselfAndItsCreateHooksSeeTheFields) {
  auto prefab = AssetRegistry::global().find<Prefab>("Lantern");
  ASSERT_NE(prefab, nullptr);
  // Cleared after the prefab is fetched, so the journal compared below holds only what the two
  // copies caused.
  Recorder::journal().clear();
  Object* a = prefab->instantiate(runtime, {.parent = nullptr, .position = Vec3{1, 0, 0}, .rotation = std::nullopt});
  Object* b = prefab->instantiate(runtime, {.parent = nullptr, .position = Vec3{2, 0, 0}, .rotation = std::nullopt});
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->transform().position(), (Vec3{1, 0, 0}));
  EXPECT_EQ(a->tag(), "Lantern");
  // Two copies are needed to show the remapping: if references led to the prefab's own objects or
  // to the first copy, at least one of the two would fail.
  for (Object* root : {a, b}) {
    Object* handle = &root->transform().find("Handle")->object();
    Object* glass = &root->transform().find("Glass")->object();
    auto* holder = handle->getComponent<Holder>();
    EXPECT_EQ(holder->other.get(), glass);
    // The Lamp is on the root while the Holder is on a child, so references must be remapped
    // across the whole tree and not just within one object.
    EXPECT_EQ(holder->lamp.get(), root->getComponent<Lamp>());
    ASSERT_EQ(holder->list.size(), 1u);
    EXPECT_EQ(holder->list[0].get(), root);
    EXPECT_TRUE(glass->getComponent<Recorder>()->sawFriendAtCreate);
  }
  // Both copies are made and enabled at once, but no start appears yet. Start hooks of objects
  // made at run time wait for the next step.
  EXPECT_EQ(Recorder::journal(), (std::vector<std::string>{"create glass", "enable glass", "create glass", "enable glass"}));
  runtime.step();
  EXPECT_EQ(Recorder::journal().back(), "start glass");
}

TEST_F(Prefabs, ASceneObjectCanBeAPrefabCopyWithItsOwnNamePlaceAndComponents) {
  std::string error;
  std::vector<Object*> roots;
  ASSERT_TRUE(loadSceneFile(runtime, kFixtures + "/with_prefabs.json", error, &roots)) << error;
  Object* left = runtime.find("Street/Left");
  Object* right = runtime.find("Street/Right");
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  // The scene gives the copy its place relative to its parent Street, while the tag, which comes
  // next, still comes from the prefab.
  EXPECT_EQ(left->transform().localPosition(), (Vec3{-5, 0, 0}));
  EXPECT_EQ(left->tag(), "Lantern");
  // The prefab's root has a Lamp but no Sound, a fact the refusal cases of the extend test also
  // use. The Sound can only come from the scene, and adding it must not displace the Lamp.
  EXPECT_NE(right->getComponent<Sound>(), nullptr);
  EXPECT_NE(right->getComponent<Lamp>(), nullptr);
  // Each copy's handle points into its own copy.
  EXPECT_EQ(runtime.find("Street/Left/Handle")->getComponent<Holder>()->lamp.get(), left->getComponent<Lamp>());
  EXPECT_EQ(runtime.find("Street/Right/Handle")->getComponent<Holder>()->other.get(), runtime.find("Street/Right/Glass"));
  // The scene reaches into a copy by path and to a copy by its id.
  auto* watcher = runtime.find("Watcher")->getComponent<Holder>();
  EXPECT_EQ(watcher->other.get(), runtime.find("Street/Right/Handle"));
  EXPECT_EQ(watcher->lamp.get(), left->getComponent<Lamp>());
  // A component the scene adds to a copy is written in the scene: it reaches the scene's objects.
  auto* added = right->getComponent<Holder>();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->other.get(), runtime.find("Watcher"));
  // Right has a Lamp of its own, so getting Left's shows that a reference written in the scene is
  // not redirected into the copy that holds it.
  EXPECT_EQ(added->lamp.get(), left->getComponent<Lamp>());
}

TEST_F(Prefabs, CopyingAnObjectTreeRemapsReferencesInsideAndKeepsThoseOutside) {
  std::string error;
  // Part mixes both kinds of reference: "other" and the first list entry point inside the tree
  // under Template, "lamp" and the second entry point outside it. Only the first kind may change
  // in the copy.
  ASSERT_TRUE(loadSceneText(runtime, R"({"objects": [
      {"name": "Outside", "components": [{"type": "Lamp"}]},
      {"name": "Template", "active": false, "components": [{"type": "Lamp", "fields": {"intensity": 7}}]},
      {"name": "Part", "parent": "Template", "components": [
        {"type": "Holder", "fields": {"other": "Template", "lamp": "Outside", "list": ["Template/Part", "Outside"], "hits": 4}}]}
    ]})", "tree.json", error)) << error;
  Object* original = nullptr;
  for (Object* o : runtime.allObjects())
    if (o->name() == "Template") original = o;
  ASSERT_NE(original, nullptr);
  Object* parent = runtime.createObject("Shelf");
  Object* copy = instantiate(*original, {.parent = parent, .position = Vec3{0, 3, 0}, .rotation = std::nullopt});
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().parent(), &parent->transform());
  EXPECT_FALSE(copy->activeSelf());  // the original was inactive
  // Shelf sits at the origin, so the position asked for is also the world position read back.
  EXPECT_EQ(copy->transform().position(), (Vec3{0, 3, 0}));
  EXPECT_FLOAT_EQ(copy->getComponent<Lamp>()->intensity, 7);
  Object* part = &copy->transform().find("Part")->object();
  auto* holder = part->getComponent<Holder>();
  // Plain values are carried over unchanged.
  EXPECT_EQ(holder->hits, 4);
  EXPECT_EQ(holder->other.get(), copy);
  EXPECT_EQ(holder->lamp.get(), runtime.find("Outside")->getComponent<Lamp>());
  ASSERT_EQ(holder->list.size(), 2u);
  // List elements are remapped one by one: this entry named the original Part and must now be the
  // copied one, while the next still leads to Outside.
  EXPECT_EQ(holder->list[0].get(), part);
  EXPECT_EQ(holder->list[1].get(), runtime.find("Outside"));
}

TEST_F(Prefabs, ASceneExtendsAnObjectInsideACopyWithComponentsWrittenInTheScene) {
  std::string error;
  // An extend entry adds to an object that exists already instead of making one. Watcher is
  // created first and extended later, once Left and the component with id "bell" have been
  // written, so its Holder can refer to both.
  ASSERT_TRUE(loadSceneText(runtime, R"({"objects": [
      {"name": "Watcher"},
      {"name": "Left", "prefab": "Lantern"},
      {"extend": "Left/Handle", "components": [{"type": "Sound"}, {"type": "Lamp", "id": "bell", "fields": {"intensity": 5}}]},
      {"extend": "Watcher", "components": [{"type": "Holder", "fields": {"other": "Left/Handle", "lamp": "#bell"}}]},
      {"name": "Right", "prefab": "Lantern"},
      {"extend": "Right", "fields": {"Lamp": {"intensity": 9}}},
      {"extend": "Right/Handle", "fields": {"Holder": {"hits": 2}}}
    ]})", "extend.json", error)) << error;
  // Field values set for one copy: that copy's own, the rest as the prefab has them.
  EXPECT_FLOAT_EQ(runtime.find("Right")->getComponent<Lamp>()->intensity, 9);
  // The prefab's own intensity is 3. The 9 set for Right must reach neither the prefab nor its
  // other copy.
  EXPECT_FLOAT_EQ(runtime.find("Left")->getComponent<Lamp>()->intensity, 3);
  auto* rightHolder = runtime.find("Right/Handle")->getComponent<Holder>();
  EXPECT_EQ(rightHolder->hits, 2);
  EXPECT_EQ(rightHolder->other.get(), runtime.find("Right/Glass")) << "the fields left alone still point into the copy";
  // The same holds one level down: the 2 set on Right's handle leaves Left's at its default.
  EXPECT_EQ(runtime.find("Left/Handle")->getComponent<Holder>()->hits, 0);
  Object* handle = runtime.find("Left/Handle");
  ASSERT_NE(handle, nullptr);
  // The copy's own component first, then the added ones; no new object was made.
  ASSERT_EQ(handle->components().size(), 3u);
  EXPECT_NE(handle->getComponent<Holder>(), nullptr);
  EXPECT_NE(handle->getComponent<Sound>(), nullptr);
  EXPECT_FLOAT_EQ(handle->getComponent<Lamp>()->intensity, 5);
  // Watcher is one object and each Lantern copy is three, the root with its Handle and Glass: 1 +
  // 2 * 3 = 7. The extend entries add none.
  EXPECT_EQ(runtime.allObjects().size(), 7u);
  auto* watcher = runtime.find("Watcher")->getComponent<Holder>();
  ASSERT_NE(watcher, nullptr);
  EXPECT_EQ(watcher->other.get(), handle);

  // Each entry follows a valid Lantern copy named Left, so "Left" and "Left/Handle" resolve and
  // only the entry's own mistake can refuse the file.
  struct Bad {
    const char* entry;
    const char* message;
  };
  for (const Bad& bad : {Bad{R"({"extend": "Nowhere", "components": []})", "Nowhere"},
                         Bad{R"({"extend": "Left/Handle", "name": "Renamed"})", "name"},
                         Bad{R"({"extend": 3})", "expects a path"},
                         Bad{R"({"extend": "Left", "components": [{"type": "Sound", "id": "dup"}, {"type": "Sound", "id": "dup"}]})", "dup"},
                         Bad{R"({"extend": "Left", "fields": {"Sound": {"volume": 2}}})", "no component \"Sound\""},
                         Bad{R"({"extend": "Left", "fields": {"Lamp": 4}})", "expects an object of fields"}}) {
    // The fixture's runtime already holds seven objects, so the check for emptiness needs a new
    // one in each pass.
    Runtime fresh;
    std::string why;
    std::string text = std::string(R"({"objects": [{"name": "Left", "prefab": "Lantern"}, )") + bad.entry + "]}";
    EXPECT_FALSE(loadSceneText(fresh, text, "bad_extend.json", why)) << bad.entry;
    EXPECT_NE(why.find(bad.message), std::string::npos) << why;
    EXPECT_TRUE(fresh.allObjects().empty()) << "a refused file makes nothing: " << bad.entry;
  }
}

TEST_F(Prefabs, ComponentsWithoutARegisteredTypeAreLeftOutOfACopy) {
  // A type declared inside the test is never registered. Copying recreates components through
  // their registered type, so this one cannot be made again.
  struct Local : Component {};
  Object* o = runtime.createObject("Made in code");
  o->addComponent<Local>();
  log::Capture capture;
  Object* copy = instantiate(*o);
  // The object is still copied; only the component is dropped, and the log says so.
  EXPECT_EQ(copy->components().size(), 0u);
  EXPECT_TRUE(capture.contains("left out of its copy"));
}

TEST_F(Prefabs, APrefabNameCannotReachOutsideThePrefabFolder) {
  // A relative path that climbs out, an absolute path and a plain name with no prefab behind it
  // are all refused alike: a null result and a filled error, with no exception or crash.
  for (const char* name : {"../scenes/Sandbox", "/etc/passwd", "Missing"}) {
    std::string error;
    EXPECT_EQ(AssetRegistry::global().find(Prefab::kKind, name, error), nullptr) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
}
