// A scene file is read entry by entry when it is well formed, and whole (the path that names
// faults) otherwise. Both must make the same document: every object, component, field value,
// scope and warning, for the game's own scenes and prefabs and for the rarer forms of the format.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/data/scene_file.h"
#include "engine/platform/json.h"
#include "level/level_components.h"

using namespace engine;

namespace {

// Each scene text is read twice, once by handing the text to parseSceneDocument and once through
// readWhole, which parses all the JSON first, and sameDocument compares the results part by part.
// Both readings get the same LoadContext, so prefabs inside a scene come from the same source and
// cannot cause a difference. One test runs this over the game's content folders, the other over
// small texts written here. Files are opened in binary so that both readings see their exact
// bytes.
std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The document the whole-file path makes of `text`.
std::shared_ptr<const SceneDocument> readWhole(const std::string& text, const std::string& file, std::string& error,
                                               const LoadContext& context) {
  auto parsed = parseOrderedJson(text, {64u << 20, 64, true});
  if (!parsed) return nullptr;
  // Passing a parsed Json chooses the other overload of parseSceneDocument. Handing over the text
  // here would compare the entry-by-entry path with itself.
  return parseSceneDocument(std::make_shared<const Json>(std::move(*parsed.value)), file, error, context);
}

// Declared ahead because prefabFrom and prefabsFrom call each other.
LoadContext prefabsFrom(const std::filesystem::path& dir);

::testing::AssertionResult sameDocument(const SceneDocument& a, const SceneDocument& b) {
  auto differ = [](std::string what) { return ::testing::AssertionFailure() << what; };
  // Sizes are compared first because the loops below use an index from `a` to reach into `b`.
  if (a.file != b.file || a.objects.size() != b.objects.size() || a.scopes.size() != b.scopes.size()) return differ("sizes");
  if (a.warnings != b.warnings) return differ("warnings");
  for (std::size_t i = 0; i < a.objects.size(); ++i) {
    const ObjectDesc &x = a.objects[i], &y = b.objects[i];
    // The index and name lead every message about an object, so a failure points into the scene
    // without a debugger.
    std::string at = "object " + std::to_string(i) + " " + x.name + ": ";
    if (x.name != y.name || x.id != y.id || x.tag != y.tag || x.layer != y.layer || x.active != y.active ||
        x.navStatic != y.navStatic || x.parent != y.parent || x.entry != y.entry || x.madeBy != y.madeBy || x.scope != y.scope ||
        x.children != y.children)
      return differ(at + "keys");
    if (x.position != y.position || x.rotation != y.rotation || x.scale != y.scale) return differ(at + "transform");
    if (x.components.size() != y.components.size()) return differ(at + "components");
    for (std::size_t c = 0; c < x.components.size(); ++c) {
      const ComponentDesc &p = x.components[c], &q = y.components[c];
      if (p.type != q.type || p.id != q.id || p.enabled != q.enabled || p.scope != q.scope) return differ(at + p.type);
      // Fields may be absent. The first test catches the case where just one side has them, and
      // when both do, the contents are compared, since each reading may hold its own copy at
      // another address.
      if (!p.fields != !q.fields || (p.fields && *p.fields != *q.fields)) return differ(at + p.type + " fields");
    }
  }
  for (std::size_t s = 0; s < a.scopes.size(); ++s) {
    const auto &x = a.scopes[s], &y = b.scopes[s];
    if (x.roots != y.roots || x.rootNames != y.rootNames || x.prefab != y.prefab || x.ids.size() != y.ids.size())
      return differ("scope " + std::to_string(s));
    // The id counts are already known to be equal, so finding each of x's ids in y with the same
    // target is enough; y has no room for an extra one.
    for (auto& [id, t] : x.ids) {
      auto it = y.ids.find(id);
      if (it == y.ids.end() || it->second.object != t.object || it->second.component != t.component) return differ("id " + id);
    }
  }
  return ::testing::AssertionSuccess();
}

// A prefab read from `dir`/NAME.json, prefabs inside it too (their fields are checked by the
// loader tests, not here).
std::shared_ptr<const SceneDocument> prefabFrom(const std::filesystem::path& dir, std::string_view name, std::string& error) {
  // The prefab is read with a new context for the same folder, so prefabs nested inside it are
  // found there as well.
  return readSceneDocument(dir / (std::string(name) + ".json"), error, prefabsFrom(dir));
}

LoadContext prefabsFrom(const std::filesystem::path& dir) {
  LoadContext context;
  // `dir` is captured by value because the function stored in the context is called after this one
  // has returned, when the reference may no longer be valid.
  context.prefab = [dir](std::string_view name, std::string& error) { return prefabFrom(dir, name, error); };
  return context;
}

TEST(SceneDocumentPaths, TheGamesScenesAndPrefabsReadTheSameEitherWay) {
  game::defineGameLayers();  // the layer names the levels use
  const std::filesystem::path content = HORROR_CONTENT_DIR;
  LoadContext context = prefabsFrom(content / "prefabs");
  int files = 0;
  for (const char* dir : {"scenes", "prefabs"}) {
    for (const auto& entry : std::filesystem::directory_iterator(content / dir)) {
      if (entry.path().extension() != ".json") continue;
      // Adds the path to any failure inside this pass, as the assertions themselves do not name
      // the file.
      SCOPED_TRACE(entry.path().string());
      std::string text = readText(entry.path()), error, wholeError;
      // The two readings keep separate error strings, so a message always belongs to the path that
      // failed.
      auto doc = parseSceneDocument(text, entry.path().filename().string(), error, context);
      auto whole = readWhole(text, entry.path().filename().string(), wholeError, context);
      ASSERT_TRUE(doc) << error;
      ASSERT_TRUE(whole) << wholeError;
      EXPECT_TRUE(sameDocument(*doc, *whole));
      ++files;
    }
  }
  // A folder with few or no scenes would let the loop pass with little compared, so at least 41
  // files must have been read.
  EXPECT_GT(files, 40);
}

TEST(SceneDocumentPaths, RareFormsReadTheSameEitherWay) {
  LoadContext context;
  // The prefab has two objects, the second attached to the first by "#lamp", so copying it into a
  // scene also brings in ids and a parent link of its own.
  const std::string lamp = R"({"objects": [{"name": "Lamp", "id": "lamp", "components": [{"type": "Light", "id": "bulb",
      "fields": {"range": 3, "color": "#ffeecc"}}]}, {"name": "Shade", "parent": "#lamp"}]})";
  std::string ignored;
  auto lampDoc = parseSceneDocument(lamp, "Lamp.json", ignored, context);
  ASSERT_TRUE(lampDoc) << ignored;
  // The return type is written out because the branches return a shared pointer and nullptr, from
  // which no single type could be deduced.
  context.prefab = [&](std::string_view name, std::string& error) -> std::shared_ptr<const SceneDocument> {
    if (name == "Lamp") return lampDoc;
    error = "no such prefab";
    return nullptr;
  };
  // All of these are valid input. Faulty texts have no place here, because the loop requires both
  // readings to succeed before it compares them.
  const std::string cases[] = {
      R"({"objects": []})",
      R"({"objects": [], "name": "Empty"})",
      // a plain object, a prefab copy renamed with components added, an entry extending both
      R"({"name": "Hall", "objects": [
           {"name": "Rig", "id": "rig", "components": [{"type": "Mover", "fields": {"speed": 2}}, {"type": "Tag"}]},
           {"prefab": "Lamp", "name": "Hall lamp", "id": "hallLamp", "parent": "#rig",
            "components": [{"type": "Flicker", "id": "flick", "fields": {"rate": 0.5}}]},
           {"extend": "#rig", "components": [{"type": "Extra", "enabled": false}], "fields": {"Mover": {"speed": 5, "turn": 1}}},
           {"extend": "Rig/Hall lamp", "fields": {"Light": {"range": 9}}}
         ]})",
      // a floor plan's geometry expanded under its object
      R"({"objects": [{"name": "House", "floorPlan": {"cellSize": 2, "floors": [["#A#", "#.#"], ["#  "]],
           "legend": {"A": {"name": "Exit", "tag": "Exit", "components": [{"type": "Door", "fields": {"open": true}}]}}}}]})",
      // forms left to the whole-file path: a repeated "objects" (the last counts), a byte-order mark
      R"({"objects": [{"name": "First"}], "objects": [{"name": "Second"}]})",
      "\xEF\xBB\xBF{\"objects\": [{\"name\": \"Marked\"}]}",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    std::string error, wholeError;
    auto doc = parseSceneDocument(text, "case.json", error, context);
    auto whole = readWhole(text, "case.json", wholeError, context);
    // Both pointers are dereferenced in the comparison, so a failed reading must end the test
    // first.
    ASSERT_TRUE(doc) << error;
    ASSERT_TRUE(whole) << wholeError;
    EXPECT_TRUE(sameDocument(*doc, *whole));
  }
}

}  // namespace
