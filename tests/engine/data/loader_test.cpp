// Reading scene files: every kind of field, references, and each refusal with its message.
#include <gtest/gtest.h>

#include "engine/data/prefab.h"
#include "engine/data/scene_file.h"
#include "engine/scene/scene.h"
#include "test_components.h"

using namespace engine;
using namespace datatest;

namespace {

const std::string kFixtures = DATA_FIXTURES;

// Scenes here load without a context of their own, and prefabs come from the global asset
// registry. SetUp runs before each test in the process, so both registration calls must put up
// with being repeated.
class Loader : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTestTypes();
    registerPrefabLoader(AssetRegistry::global(), kFixtures);
  }
  // Paths are relative to the fixture folder. The objects that the load reports as roots go to the
  // roots member, while error is cleared first so that it describes this load only.
  bool load(const std::string& file) {
    error.clear();
    return loadSceneFile(runtime, kFixtures + "/" + file, error, &roots);
  }
  // Takes the first object with exactly this name, wherever it sits in the tree, or null. Inactive
  // objects are found as well: "Target" is inactive and the tests below still reach it.
  Object* all(std::string_view name) {
    for (Object* o : runtime.allObjects())
      if (o->name() == name) return o;
    return nullptr;
  }
  Runtime runtime;
  std::string error;
  std::vector<Object*> roots;
};

}  // namespace

TEST_F(Loader, ObjectKeysSetNameTagLayerActivityNavigationAndTransform) {
  ASSERT_TRUE(load("every_field.json")) << error;
  Object* target = all("Target");
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->tag(), "Enemy");
  EXPECT_EQ(target->layer(), 4);  // "Water"
  EXPECT_FALSE(target->activeSelf());
  EXPECT_TRUE(target->isNavigationStatic());
  EXPECT_EQ(target->transform().localPosition(), (Vec3{1, 2, 3}));
  EXPECT_NEAR(target->transform().localEulerAngles().y, 90, 1e-3);
  EXPECT_EQ(target->transform().localScale(), (Vec3{2, 2, 2}));
  Object* thing = all("Thing");
  ASSERT_NE(thing, nullptr);
  EXPECT_EQ(thing->layer(), 5);
  EXPECT_EQ(thing->transform().parent(), &target->transform());
  // Only objects without a parent are reported as roots, so Thing, a child of Target, must not
  // appear.
  EXPECT_EQ(roots, std::vector<Object*>{target});
}

TEST_F(Loader, EveryKindOfFieldIsSetFromItsFileForm) {
  ASSERT_TRUE(load("every_field.json")) << error;
  Object* thing = all("Thing");
  auto* e = thing->getComponent<Everything>();
  ASSERT_NE(e, nullptr);
  EXPECT_FALSE(e->enabled());
  EXPECT_TRUE(e->flag);
  EXPECT_EQ(e->count, -4);
  EXPECT_FLOAT_EQ(e->speed, 2.5f);
  EXPECT_DOUBLE_EQ(e->precise, 0.125);
  EXPECT_EQ(e->label, "hello");
  EXPECT_EQ(e->v2, (Vec2{1, 2}));
  EXPECT_EQ(e->v3, (Vec3{1, 2, 3}));
  EXPECT_EQ(e->v4, (Vec4{1, 2, 3, 4}));
  EXPECT_FLOAT_EQ(e->tint.r, 1);
  EXPECT_FLOAT_EQ(e->tint.g, 0);
  // The alpha is 128 steps out of 255, about 0.50196. The tolerance is tight enough to tell that
  // from a plain 0.5.
  EXPECT_NEAR(e->tint.a, 128.0 / 255.0, 1e-6);
  // A quaternion and its negation are the same rotation, so the angle between the two is compared
  // rather than their four numbers.
  EXPECT_NEAR(angleBetween(e->turn, Quat::euler(0, 90, 0)), 0, 1e-3);
  EXPECT_EQ(e->mood, Mood::Scared);
  EXPECT_EQ(e->target.get(), all("Target"));
  // The field holds the component itself, not the object that carries it, so it must be the very
  // Lamp found on Target.
  EXPECT_EQ(e->lamp.get(), all("Target")->getComponent<Lamp>());
  ASSERT_NE(e->mesh, nullptr);
  EXPECT_EQ(e->mesh->name(), "Cube");
  ASSERT_NE(e->picture, nullptr);
  EXPECT_EQ(e->picture->name(), "Stripes");
  EXPECT_EQ(e->numbers, (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(e->pair[1], (Vec3{0, 1, 0}));
  ASSERT_EQ(e->waypoints.size(), 3u);
  EXPECT_EQ(e->waypoints[0].get(), all("Target"));
  // An object may refer to itself.
  EXPECT_EQ(e->waypoints[1].get(), thing);
  // An empty entry keeps its slot in the list, so the entries after or before it do not shift and
  // the size stays 3.
  EXPECT_EQ(e->waypoints[2].get(), nullptr);
  EXPECT_EQ(e->names, (std::vector<std::string>{"a", "b"}));
  // The type name is the one used in scene files, which is what lets a component be written back
  // out.
  EXPECT_EQ(e->typeName(), "Everything");
}

// Door carries two Lamps so that the two ways of naming a component give different answers. An
// object's path settles on the first component that fits the field; reaching a later one takes an
// id on the component itself.
TEST_F(Loader, ReferencesNameObjectsByPathOrIdAndComponentsByTypeOrId) {
  ASSERT_TRUE(load("references.json")) << error;
  Object* door = all("Door");
  auto* sw = all("Switch")->getComponent<Holder>();
  EXPECT_EQ(sw->other.get(), door);
  EXPECT_EQ(sw->lamp.get(), door->getComponents<Lamp>()[0]);  // first Lamp on the object
  ASSERT_EQ(sw->list.size(), 2u);
  EXPECT_EQ(sw->list[0].get(), all("House"));
  EXPECT_EQ(sw->list[1].get(), all("Switch"));
  auto* remote = all("Remote")->getComponent<Holder>();
  EXPECT_EQ(remote->other.get(), all("Switch"));
  EXPECT_EQ(remote->lamp.get(), door->getComponents<Lamp>()[1]);  // the component with id "second"
  // The value confirms that the id led to the second Lamp with its own fields set.
  EXPECT_FLOAT_EQ(remote->lamp->intensity, 2);
}

TEST_F(Loader, CreateHooksRunAfterEveryFieldAndReferenceIsSet) {
  // The journal is static and outlives each test's runtime, so entries from earlier tests have to
  // go before the load.
  Recorder::journal().clear();
  ASSERT_TRUE(load("scenes/Second.json")) << error;
  auto* two = all("Two")->getComponent<Recorder>();
  EXPECT_TRUE(two->sawFriendAtCreate);
  // Create and enable run as a pair for one component before the next component's pair, and the
  // starts follow once all are enabled. No step is made here: loading a scene file runs the starts
  // before it returns, unlike a prefab copied at run time.
  EXPECT_EQ(Recorder::journal(), (std::vector<std::string>{"create second-two", "enable second-two", "create second-three",
                                                           "enable second-three", "start second-two", "start second-three"}));
}

// ---- Refusals: the whole file is refused with the file, the object and the field named. ----

TEST_F(Loader, ASyntaxErrorIsRefusedWithItsLineAndColumn) {
  EXPECT_FALSE(load("bad_syntax.json"));
  // A syntax error has no object to name yet, so the place is given as file, line and column.
  EXPECT_NE(error.find("bad_syntax.json:5:"), std::string::npos) << error;
  EXPECT_NE(error.find("syntax error"), std::string::npos) << error;
  EXPECT_EQ(runtime.objectCount(), 0u);
}

TEST_F(Loader, AnUnknownComponentTypeIsRefused) {
  EXPECT_FALSE(load("bad_unknown_type.json"));
  // Objects are counted from 0 and named as well, because names need not be unique.
  EXPECT_NE(error.find("bad_unknown_type.json: object 0 \"Ghost\": component \"Poltergeist\": unknown component type"),
            std::string::npos) << error;
  EXPECT_EQ(runtime.objectCount(), 0u);
}

TEST_F(Loader, AnUnknownFieldIsRefusedWithTheFieldsThereAre) {
  EXPECT_FALSE(load("bad_unknown_field.json"));
  // The message lists the fields the type does have, so a misspelt name can be corrected from the
  // message alone.
  EXPECT_NE(error.find("object 0 \"Lamp post\": component \"Lamp\": field \"brightness\": unknown field (fields: intensity)"),
            std::string::npos) << error;
}

TEST_F(Loader, AValueOfTheWrongTypeIsRefusedAndNothingIsCreated) {
  EXPECT_FALSE(load("bad_wrong_type.json"));
  // The bad object is the second in the file, hence index 1. The message gives both the type
  // wanted and the type found.
  EXPECT_NE(error.find("bad_wrong_type.json: object 1 \"Lamp post\": component \"Lamp\": field \"intensity\": expected a number, got a string"),
            std::string::npos) << error;
  EXPECT_EQ(runtime.objectCount(), 0u);  // "Ok" before it was not created either
}

TEST_F(Loader, ADanglingReferenceIsRefused) {
  EXPECT_FALSE(load("bad_dangling_reference.json"));
  EXPECT_NE(error.find("object 0 \"Switch\": component \"Holder\": field \"other\": no object has the path \"Cellar/Door\""),
            std::string::npos) << error;
}

TEST_F(Loader, ADuplicateIdIsRefused) {
  EXPECT_FALSE(load("bad_duplicate_id.json"));
  // The complaint falls on the later of the two objects, and the message also names the earlier
  // one that holds the id.
  EXPECT_NE(error.find("object 1 \"Second\": the id \"door\" is already used by"), std::string::npos) << error;
  EXPECT_NE(error.find("object 0 \"First\""), std::string::npos) << error;
}

TEST_F(Loader, AMissingAssetIsALoadErrorNotACrash) {
  EXPECT_FALSE(load("bad_missing_asset.json"));
  // Asset names are resolved as part of loading, so a missing mesh stops the load instead of
  // leaving a null pointer for later code to meet.
  EXPECT_NE(error.find("object 0 \"Vase\": component \"Everything\": field \"mesh\": no mesh asset named \"Teapot\""),
            std::string::npos) << error;
}

TEST_F(Loader, AComponentReferenceToAnObjectWithoutThatComponentIsRefused) {
  EXPECT_FALSE(load("bad_component_kind.json"));
  // The path itself resolves here; what fails is the search for a component of the field's type on
  // that object. The message therefore differs from the one for a path that leads nowhere.
  EXPECT_NE(error.find("object 1 \"Switch\": component \"Holder\": field \"lamp\": \"Speaker\" is an object with no component that the field can hold"),
            std::string::npos) << error;
}

// Several cases turn on a distinction. Two objects may share the path "A", but using that path as
// a parent is refused because it is ambiguous. "#l" is a known id, yet it belongs to a component.
// "Cube" exists as a mesh, so asking for a texture of that name finds nothing.
TEST_F(Loader, SmallerMistakesAreRefusedToo) {
  struct Case {
    const char* text;
    // Matched as a part of the error, so the wording around it may change. Element positions in
    // messages count from 0: in ["x", 2] the number is element 1.
    const char* message;
  } cases[] = {
      {R"({"objects": [{"name": "A", "colour": 1}]})", "object 0 \"A\": unknown key \"colour\" in an object"},
      {R"({"objects": [{"name": "A", "layer": "Nowhere"}]})", "no layer is named \"Nowhere\""},
      {R"({"objects": [{"name": "A", "parent": "B"}, {"name": "B"}]})", "a parent must come before its children"},
      {R"({"objects": [{"name": "A"}, {"name": "A"}, {"name": "C", "parent": "A"}]})", "the path \"A\" names 2 objects"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"count": 1.5}}]}]})",
       "field \"count\": expected a whole number, got 1.5"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"mood": "Sleepy"}}]}]})",
       "field \"mood\": \"Sleepy\" is not one of Calm, Angry, Scared"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"pair": [[1, 2, 3]]}}]}]})",
       "field \"pair\": expected exactly 2 elements, got 1"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"v3": [1, 2]}}]}]})",
       "field \"v3\": expected an array of 3 numbers, got 2 elements"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"names": ["x", 2]}}]}]})",
       "field \"names\": element 1: expected a string, got a number"},
      {R"({"objects": [{"name": "A", "id": "a", "components": [{"type": "Lamp", "id": "l"}]},
                       {"name": "B", "components": [{"type": "Everything", "fields": {"target": "#l"}}]}]})",
       "field \"target\": \"#l\" names a component; the field takes an object"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"picture": "Cube"}}]}]})",
       "field \"picture\": no texture asset named \"Cube\""},
      {R"({"things": []})", "unknown key \"things\" at the top"},
      {R"({"objects": [{"name": "A", "prefab": "Nowhere"}]})", "prefab \"Nowhere\": no prefab named \"Nowhere\""},
      {R"({"objects": [{"name": "A", "prefab": "Loop"}]})", "contains itself"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(loadSceneText(runtime, c.text, "case.json", why)) << c.text;
    EXPECT_NE(why.find(c.message), std::string::npos) << "got: " << why << "\nwanted: " << c.message;
    // The error must begin with the file name passed to the loader, not merely contain it.
    EXPECT_EQ(why.rfind("case.json", 0), 0u) << why;
  }
  // The cases share one runtime, so a single object left behind by any refused text shows up here.
  EXPECT_EQ(runtime.objectCount(), 0u);
}

// Numbers a field cannot hold and nesting past the readers' bound are refused like any other bad
// field: with the file, the object, the component and the field named, and nothing created.
TEST_F(Loader, NumbersOutOfRangeAndDeepNestingAreRefusedWithTheFieldNamed) {
  // Builds properly closed nesting: a depth of 3 gives "[[[]]]". The text is valid JSON, so only
  // the depth can be the reason for refusal. The casts pick the string constructor that takes a
  // count and a character.
  auto deep = [](int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); };
  struct Case {
    // Failures are labelled with this name rather than with the text, since two of the texts run
    // to 100000 characters or more.
    const char* name;
    std::string text;
    // 1e999 is past a double, whose limit is about 1.8e308, so it fails while the text is read;
    // the first two cases check its line and its field separately. -1e300 and 1e39 fit a double
    // but not a float, whose limit is about 3.4e38, so they fail only when the field or transform
    // is set.
    const char* message;
  } cases[] = {
      {"past a double", R"({"objects": [{"name": "A"}, {"name": "Fan", "components": [{"type": "Lamp"},
          {"type": "Everything", "fields": {"label": "x", "speed": 1e999}}]}]})",
       "case.json:2:"},
      {"past a double, named", R"({"objects": [{"name": "A"}, {"name": "Fan", "components": [{"type": "Lamp"},
          {"type": "Everything", "fields": {"label": "x", "speed": 1e999}}]}]})",
       "object 1 \"Fan\": component \"Everything\": field \"speed\": a number is out of range"},
      {"past a float", R"({"objects": [{"name": "Fan", "components": [{"type": "Everything", "fields": {"speed": -1e300}}]}]})",
       "object 0 \"Fan\": component \"Everything\": field \"speed\": the number -1e+300 is out of range"},
      {"past a float in a vector", R"({"objects": [{"name": "Fan", "components": [{"type": "Everything", "fields": {"v3": [0, 1e39, 0]}}]}]})",
       "field \"v3\": expected an array of 3 numbers, element 1 is out of range"},
      {"past a float in a transform", R"({"objects": [{"name": "Fan", "transform": {"position": [0, 0, 1e300]}}]})",
       "object 0 \"Fan\": \"position\" has a number out of range"},
      {"nested arrays in a field", R"({"objects": [{"name": "Fan", "components": [{"type": "Everything", "fields": {"names": )" +
                                       deep(100000) + "}}]}]}",
       "object 0 \"Fan\": component \"Everything\": field \"names\": nesting deeper than 64"},
      {"nested objects at the top", std::string(100000, '{'), "case.json:1:"},
  };
  for (const Case& c : cases) {
    // Attaches the case's name to each failure reported inside this pass of the loop.
    SCOPED_TRACE(c.name);
    std::string why;
    EXPECT_FALSE(loadSceneText(runtime, c.text, "case.json", why));
    EXPECT_NE(why.find(c.message), std::string::npos) << "got: " << why << "\nwanted: " << c.message;
    EXPECT_EQ(why.rfind("case.json", 0), 0u) << why;
  }
  EXPECT_EQ(runtime.objectCount(), 0u);
}
