#pragma once
// Scene and prefab files: reading, checking and creating their objects.
//
// Contents
//   1. The file format (below)
//   2. SceneDocument: a parsed, structurally checked file (floor plans and prefabs expanded)
//   3. ScenePlan: its components made and their fields set, every reference resolved
//   4. Whole-file helpers
//
// 1. The file format. A scene or prefab file is one JSON object (comments allowed):
//
//   { "objects": [ OBJECT, ... ] }
//
// OBJECT, in scene order (the order objects are created in, which finds return results in):
//   "name"       string, default "Object"
//   "id"         string unique in the file; references write it as "#id"
//   "tag"        string, default "Untagged"
//   "layer"      a layer name (engine/scene/layers.h) or a number 0..31, default 0
//   "active"     bool, default true
//   "navStatic"  bool, default false: level geometry the navigation mesh is built from
//   "transform"  { "position": [x,y,z], "rotation": [x,y,z] Euler degrees, "scale": [x,y,z] },
//                local to the parent; each key optional
//   "parent"     a reference to an object earlier in the file ("path/of/object" or "#id")
//   "components" [ { "type": "RegisteredName", "id": "...", "enabled": bool, "fields": {...} } ]
//                each field by the name its class's `fields` function gives it, in the value
//                forms of engine/data/field_json.h
//   "prefab"     "Name": this object is a copy of the prefab content/prefabs/Name.json; the keys
//                above (name, tag, layer, active, transform, parent, id) replace the prefab root's,
//                and "components" are added to it. References inside the copy stay inside it.
//   "floorPlan"  grey-box geometry expanded under this object (engine/data/floor_plan.h)
//
// An entry {"extend": "path/of/object" or "#id", "components": [...], "fields": {"Type": {...}}}
// makes no object: it adds components to one written earlier in the file, one inside a prefab copy
// too (a level adding its own managers to a shared rig's); they are written in the file and look
// up there. "fields" replaces, key by key, field values of the object's first component of each
// type named (a level's own setting of a rig's component); those keep looking up where the
// component was written.
//
// A path names an object by the names from a root down: "House/F0/Door". In a prefab it starts
// at the prefab's root. A path that two objects share is refused as ambiguous; give one an id.
//
// Checking happens before anything is created: a bad file is refused whole with the file, the
// object, the component and the field in one message; nothing of it is half-created.
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/data/asset.h"
#include "engine/data/component_registry.h"
#include "engine/data/field_json.h"
#include "engine/scene/math.h"
#include "engine/scene/scene_manager.h"

namespace engine {

class Runtime;
class Object;
class Component;
class SceneDocument;

// Where names resolve while reading: the registries, and prefab files for "prefab" objects.
struct LoadContext {
  ComponentRegistry* components = &ComponentRegistry::global();
  AssetRegistry* assets = &AssetRegistry::global();
  // The document of a prefab by name; null with `error` set when missing or bad. Default: the
  // "prefab" asset kind of `assets` (see engine/data/prefab.h).
  std::function<std::shared_ptr<const SceneDocument>(std::string_view name, std::string& error)> prefab;
};

// ---------------------------------------------------------------- 2. documents

struct ComponentDesc {
  std::string type;
  std::string id;
  bool enabled = true;
  const Json* fields = nullptr;  // the "fields" object, owned by the document; null: none
  // Where its references are looked up: -1 = its object's scope. A component that a scene file
  // adds to a prefab copy's root is written in that file and looks up there.
  int scope = -1;
};

struct ObjectDesc {
  std::string name = "Object";
  std::string id;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  bool navStatic = false;
  Vec3 position{}, rotation{}, scale{1, 1, 1};  // local; rotation in Euler degrees
  int parent = -1;                              // index into SceneDocument::objects
  std::vector<ComponentDesc> components;
  // Where the object came from, for messages: its index in the file's "objects" (or that of the
  // entry that made it: a floor plan or prefab object), and the prefab or plan it is part of.
  int entry = -1;
  std::string madeBy;  // "" for objects written in the file
  int scope = 0;       // names and ids resolve within a scope: 0 is the file, each prefab copy one more
  std::vector<int> children;
};

class SceneDocument {
 public:
  struct Target {
    int object = -1;
    int component = -1;  // -1: the object itself
  };
  struct Scope {
    std::unordered_map<std::string, Target> ids;
    std::vector<int> roots;
    // For a prefab copy: its roots' names as the prefab file has them (the copy's root may be
    // renamed, but paths written inside the prefab start at the name it had there).
    std::vector<std::string> rootNames;
    std::string prefab;  // "" for the file's own scope
  };

  SceneDocument() = default;
  SceneDocument(const SceneDocument&) = delete;
  SceneDocument& operator=(const SceneDocument&) = delete;
  ~SceneDocument();

  std::string file;  // as shown in messages
  std::vector<ObjectDesc> objects;
  std::vector<Scope> scopes;
  std::vector<std::string> warnings;  // logged when the scene is built (e.g. skipped components)

  // Resolves a reference written in `scope`: "#id" or a path. False with `error` set.
  bool resolve(int scope, std::string_view reference, Target& out, std::string& error) const;
  // "file.json: object 3 "Door"" (and the floor plan or prefab that made it).
  std::string where(int object) const;
  // Number of root objects of the file's own scope.
  std::size_t rootCount() const { return scopes.empty() ? 0 : scopes[0].roots.size(); }

  // Storage behind ComponentDesc::fields.
  std::vector<std::shared_ptr<const Json>> sources;  // parsed files and prefab documents' sources
  std::deque<Json> generated;                        // fields of generated components
  std::deque<Json> entries;  // of a file read entry by entry: the parts of each that fields point into
  std::vector<std::shared_ptr<const SceneDocument>> prefabs;  // keeps copied prefabs' storage alive
};

// Parses a file's text (`file` is its name in messages). Null with `error` set.
std::shared_ptr<const SceneDocument> parseSceneDocument(std::string_view text, std::string file, std::string& error,
                                                        const LoadContext& context = {});
std::shared_ptr<const SceneDocument> parseSceneDocument(std::shared_ptr<const Json> root, std::string file,
                                                        std::string& error, const LoadContext& context = {});
// Reads and parses a file, named `label` in messages (default: the path). Null with `error` set
// (a missing file too).
std::shared_ptr<const SceneDocument> readSceneDocument(const std::filesystem::path& path, std::string& error,
                                                       const LoadContext& context = {}, std::string_view label = {});

// ---------------------------------------------------------------- 3. plans

// A document's components made, their fields set and references resolved, ready to be created.
// Building can be spread over several calls (a background load); instantiating uses it up.
class ScenePlan {
 public:
  explicit ScenePlan(std::shared_ptr<const SceneDocument> document, LoadContext context = {});
  ~ScenePlan();
  ScenePlan(const ScenePlan&) = delete;
  ScenePlan& operator=(const ScenePlan&) = delete;

  // Builds up to `maxObjects` more objects' components (all when 0). Returns false on the first
  // error (then `error()` tells it and the plan is dead); true otherwise, also when done.
  bool advance(std::size_t maxObjects = 0);
  bool done() const;
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  // Fraction of the building done, 0..1.
  float progress() const;
  // Builds the whole plan; false with error() set.
  bool build() { return advance(0) && done(); }

  // Creates the objects in document order (a finished plan only; once). Inside an activation batch
  // their hooks wait for the batch; outside one, the roots are activated last, so every create and
  // enable hook sees all fields set. `parent` adopts the roots; `prepareRoot` runs on each root
  // before it is activated (to place it). Returns the roots, in order.
  std::vector<Object*> instantiate(Runtime& runtime, Object* parent = nullptr,
                                   const std::function<void(Object& root)>& prepareRoot = {});
  const SceneDocument& document() const { return *document_; }

 private:
  struct Pending;
  bool checkReferences();
  std::shared_ptr<const SceneDocument> document_;
  LoadContext context_;
  std::vector<std::vector<std::unique_ptr<Component>>> components_;  // per object
  std::vector<Pending> pending_;
  std::size_t next_ = 0;
  bool referencesChecked_ = false;
  bool used_ = false;
  std::string error_;
};

// ---------------------------------------------------------------- 4. whole files

// Reads, checks and creates a file's objects into `runtime` inside one activation batch (every
// create and enable before any start). Nothing is created on error. Returns the roots.
bool loadSceneFile(Runtime& runtime, const std::filesystem::path& path, std::string& error,
                   std::vector<Object*>* roots = nullptr, const LoadContext& context = {});
// The same from text (tests).
bool loadSceneText(Runtime& runtime, std::string_view text, std::string file, std::string& error,
                   std::vector<Object*>* roots = nullptr, const LoadContext& context = {});

// A scene file prepared for the scene manager: read and parsed in the first slice, then its
// components made `objectsPerSlice` objects at a time (a background load's budget per frame).
std::unique_ptr<PreparedScene> prepareSceneFile(std::filesystem::path path, std::string label, LoadContext context = {},
                                                std::size_t objectsPerSlice = 256);
// Registers every `contentDir`/scenes/NAME.json with the scene manager under NAME and under the
// path "content/scenes/NAME.json" (`pathPrefix` + "/scenes/NAME.json"). Returns how many.
int registerSceneFiles(SceneManager& scenes, const std::filesystem::path& contentDir, LoadContext context = {},
                       std::string_view pathPrefix = "content");

}  // namespace engine
