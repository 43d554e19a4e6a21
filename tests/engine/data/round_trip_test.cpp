// Load, dump, load again: the same objects and fields.
#include <gtest/gtest.h>

#include "engine/data/prefab.h"
#include "engine/data/scene_dump.h"
#include "engine/data/scene_file.h"
#include "engine/scene/scene.h"
#include "test_components.h"

using namespace engine;

namespace {

const std::string kFixtures = DATA_FIXTURES;

// The parameter is a fixture's path below the fixture folder, and each value runs as a test of its
// own.
class RoundTrip : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    datatest::registerTestTypes();
    registerPrefabLoader(AssetRegistry::global(), kFixtures);
  }
};

}  // namespace

TEST_P(RoundTrip, LoadDumpLoadGivesTheSameObjectsAndFields) {
  // Two separate runtimes, so nothing from the first load can help the second: what it knows comes
  // from the dumped text alone.
  Runtime first;
  std::string error;
  ASSERT_TRUE(loadSceneFile(first, kFixtures + "/" + GetParam(), error)) << error;
  Json dumped = dumpObjects(first.allObjects());

  Runtime second;
  ASSERT_TRUE(loadSceneText(second, dumped.dump(2), "dumped.json", error)) << error << "\n" << dumped.dump(2);
  Json again = dumpObjects(second.allObjects());
  EXPECT_EQ(first.objectCount(), second.objectCount());
  // Equal dumps show that writing is stable, but a value the dump left out would be missing from
  // both. That is why the live objects are compared as well.
  EXPECT_EQ(dumped, again) << dumped.dump(2) << "\n---\n" << again.dump(2);

  // Field by field, through the components' own lists.
  auto a = first.allObjects(), b = second.allObjects();
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i]->name(), b[i]->name());
    EXPECT_EQ(a[i]->activeSelf(), b[i]->activeSelf());
    ASSERT_EQ(a[i]->components().size(), b[i]->components().size());
    for (std::size_t c = 0; c < a[i]->components().size(); ++c) {
      auto fa = listFields(*a[i]->components()[c]), fb = listFields(*b[i]->components()[c]);
      ASSERT_EQ(fa.size(), fb.size());
      for (std::size_t k = 0; k < fa.size(); ++k) {
        EXPECT_EQ(fa[k].name, fb[k].name);
        // References point into two different runtimes, and a list may hold references, so these
        // kinds are left to the comparison of the dumps.
        if (fa[k].kind != FieldKind::ObjectRef && fa[k].kind != FieldKind::ComponentRef && fa[k].kind != FieldKind::List) {
          EXPECT_EQ(writeField(fa[k], {}), writeField(fb[k], {})) << a[i]->name() << "." << fa[k].name;
        }
      }
    }
  }
}

// A new fixture is covered by adding its path to this list.
INSTANTIATE_TEST_SUITE_P(Fixtures, RoundTrip,
                         ::testing::Values("every_field.json", "references.json", "with_prefabs.json", "scenes/Second.json"));

TEST(Dump, WritesReferencesAsPathsAndAsIdsWherePathsAreShared) {
  datatest::registerTestTypes();
  Runtime runtime;
  std::string error;
  ASSERT_TRUE(loadSceneText(runtime, R"({"objects": [
      {"name": "Twin", "components": [{"type": "Lamp"}, {"type": "Lamp", "id": "b"}]},
      {"name": "Twin", "id": "t2"},
      {"name": "Pointer", "components": [{"type": "Holder", "fields": {"other": "#t2", "lamp": "#b", "list": ["Pointer"]}}]}
    ]})", "twins.json", error)) << error;
  Json d = dumpObjects(runtime.allObjects());
  const Json& holder = d["objects"][2]["components"][0]["fields"];
  // Two objects share the path "Twin", so a path could not tell them apart. The dump makes ids
  // from positions instead of keeping "t2" and "b": object 1 becomes "o1", and component 1 of
  // object 0 becomes "o0c1". The target carries the same id, so the reference resolves on reload.
  EXPECT_EQ(holder["other"], "#o1");
  EXPECT_EQ(d["objects"][1]["id"], "o1");
  EXPECT_EQ(holder["lamp"], "#o0c1");
  EXPECT_EQ(d["objects"][0]["components"][1]["id"], "o0c1");
  // Only one object has this path, so the readable form is kept.
  EXPECT_EQ(holder["list"][0], "Pointer");
}
