// Reading a scene or prefab file into a SceneDocument: syntax, keys, ids, parents, prefab copies
// and floor plans. Component fields are checked later, by ScenePlan (scene_plan.cpp).
#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>

#include <fmt/format.h>

#include "engine/data/floor_plan.h"
#include "engine/data/prefab.h"
#include "engine/data/scene_file.h"
#include "engine/platform/json.h"
#include "engine/platform/json_quick_reader.h"
#include "engine/scene/layers.h"

namespace engine {
namespace {

// "extend" is listed here for the error text: readEntry hands an entry holding it to
// readExtendEntry before this list is checked, so a message about an unknown key still names it
// among the known ones.
constexpr std::string_view kObjectKeys[] = {"name", "id", "tag", "layer", "active", "navStatic", "transform",
                                            "parent", "components", "prefab", "floorPlan", "extend"};
// Of the keys that readKeys understands, just "components" is let through here, so an extending
// entry cannot rename, move or retag its target.
constexpr std::string_view kExtendKeys[] = {"extend", "components", "fields"};
constexpr std::string_view kComponentKeys[] = {"type", "id", "enabled", "fields"};
constexpr std::string_view kTransformKeys[] = {"position", "rotation", "scale"};

// N is deduced from the array, so a key list can grow without a count to update. Callers make sure
// `j` is an object first. The check stops at the first unknown key, and `what` completes the
// message ("in a component").
template <std::size_t N>
bool checkKeys(const Json& j, const std::string_view (&known)[N], std::string_view what, std::string& error) {
  for (auto& [key, value] : j.items()) {
    bool ok = false;
    for (std::string_view k : known) ok = ok || k == key;
    if (!ok) {
      std::string list;
      for (std::string_view k : known) list += (list.empty() ? "" : ", ") + std::string(k);
      error = fmt::format("unknown key \"{}\" in {} (known: {})", key, what, list);
      return false;
    }
  }
  return true;
}

// `out` is written in the last step alone, so a failed read leaves the caller's value as it was.
// The size is tested before the elements are indexed.
bool readVec3(const Json& j, std::string_view key, Vec3& out, std::string& error) {
  if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number()) {
    error = fmt::format("\"{}\" expects [x, y, z], got {}", key, j.dump());
    return false;
  }
  // Compared as doubles, before the narrowing below: 1e39 is a valid double but lies past the
  // float maximum of about 3.4e38, and converting it to float would be undefined.
  for (auto& e : j)
    if (std::fabs(e.get<double>()) > std::numeric_limits<float>::max())
      return error = fmt::format("\"{}\" has a number out of range", key), false;
  out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
  return true;
}

// T is bool or std::string; another type would land in the string branch. Nothing is converted: 1
// or "true" is refused where a bool is wanted, and `out` then keeps its value.
template <class T>
bool readPlain(const Json& j, std::string_view key, T& out, std::string& error) {
  bool ok;
  if constexpr (std::is_same_v<T, bool>) ok = j.is_boolean();
  else ok = j.is_string();
  if (!ok) {
    error = fmt::format("\"{}\" expects {}, got {}", key, std::is_same_v<T, bool> ? "a bool" : "a string", jsonTypeName(j));
    return false;
  }
  out = j.get<T>();
  return true;
}

// Scene files nest objects, components, fields and lists of records a dozen levels at most.
constexpr JsonLimits kSceneJsonLimits{64u << 20, 64, /*comments=*/true};

// For a fault inside an object of the file (a number out of range in a field, say): the object,
// component and field it is in, named the way other bad fields are ("object 3 "Door": component
// "Rotator": field "speed": "), from what was read before the fault. "" elsewhere.
std::string whereInFile(const OrderedJsonResult& r) {
  // The path alternates keys and indices: {"objects", "3", "components", "1", "fields", "speed"}
  // has the object's index at p[1], the component's at p[3] and the field's name at p[5]. Each
  // size test below guards the deepest element its branch reads.
  const std::vector<std::string>& p = r.path;
  if (p.size() < 2 || p[0] != "objects" || !r.partial.is_object()) return "";
  auto objects = r.partial.find("objects");
  if (objects == r.partial.end() || !objects->is_array()) return "";
  std::string out = "object " + p[1];
  auto text = [](const Json& j, std::string_view key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  const Json* object = nullptr;
  // The tree stops where the fault was met, so the object itself may not be in it. `object` then
  // stays null and the message has the number without a name.
  if (std::size_t i = std::stoul(p[1]); i < objects->size()) object = &(*objects)[i];
  if (object && object->is_object() && !text(*object, "name").empty()) out += " \"" + text(*object, "name") + "\"";
  // Without an object this falls through to the last branch, which names the key alone: `object 3:
  // "components": `.
  if (p.size() >= 4 && p[2] == "components" && object) {
    std::string type;
    if (auto list = object->find("components"); list != object->end() && list->is_array()) {
      std::size_t i = std::stoul(p[3]);
      if (i < list->size() && (*list)[i].is_object()) type = text((*list)[i], "type");
    }
    // A component whose "type" was not read before the fault is named by its index instead.
    out += type.empty() ? ": component " + p[3] : ": component \"" + type + "\"";
    if (p.size() >= 6 && p[4] == "fields") out += ": field \"" + p[5] + "\"";
  } else if (p.size() >= 3) {
    out += ": \"" + p[2] + "\"";
  }
  return out + ": ";
}

// The member of object `j` under `key`, or null (also when `j` is not an object). A scene file's
// objects are read key by key; comparing lengths first keeps that cheap.
const Json* member(const Json& j, std::string_view key) {
  if (!j.is_object()) return nullptr;
  // The first match wins. The pointer leads into `j` itself, not to a copy, so it lasts only as
  // long as that JSON value stays in place; ComponentDesc::fields is set from such a pointer.
  for (const auto& [k, value] : j.get_ref<const Json::object_t&>())
    if (k.size() == key.size() && std::string_view(k) == key) return &value;
  return nullptr;
}

// Fills `doc` entry by entry. Objects and scopes are referred to by index, since both lists grow
// while reading and a reference into them may dangle after an append. A method that fails returns
// false with `error` set and may leave `doc` half filled; the callers then drop the whole
// document.
struct Parser {
  SceneDocument& doc;
  const LoadContext& context;

  // Reads the object keys every entry shares (the loader's list of object keys).
  bool readKeys(const Json& j, ObjectDesc& o, std::string& error) {
    // A key that is absent leaves the member of `o` untouched. readPrefabEntry depends on this: it
    // passes a copy of the prefab's root, so what the entry doesn't mention keeps the prefab's
    // value.
    if (auto it = member(j, "name"); it && !readPlain(*it, "name", o.name, error)) return false;
    if (const Json* it = member(j, "id")) {
      if (!readPlain(*it, "id", o.id, error)) return false;
      // An empty string stands for "no id" when ids are registered, so one written out is refused
      // here rather than silently ignored.
      if (o.id.empty()) return error = "\"id\" is empty", false;
    }
    if (auto it = member(j, "tag"); it && !readPlain(*it, "tag", o.tag, error)) return false;
    if (auto it = member(j, "active"); it && !readPlain(*it, "active", o.active, error)) return false;
    if (auto it = member(j, "navStatic"); it && !readPlain(*it, "navStatic", o.navStatic, error)) return false;
    if (auto it = member(j, "layer"); it && !readLayer(*it, o.layer, error)) return false;
    if (const Json* it = member(j, "transform")) {
      if (!it->is_object()) return error = "\"transform\" expects an object", false;
      if (!checkKeys(*it, kTransformKeys, "the transform", error)) return false;
      if (auto p = member(*it, "position"); p && !readVec3(*p, "position", o.position, error)) return false;
      if (auto p = member(*it, "rotation"); p && !readVec3(*p, "rotation", o.rotation, error)) return false;
      if (auto p = member(*it, "scale"); p && !readVec3(*p, "scale", o.scale, error)) return false;
    }
    if (const Json* it = member(j, "components")) {
      if (!it->is_array()) return error = "\"components\" expects an array", false;
      for (std::size_t i = 0; i < it->size(); ++i) {
        // Kept as a reference into the file's JSON, because readComponent stores a pointer to the
        // "fields" found in it. A copy would leave that pointer dangling.
        const Json& c = (*it)[i];
        ComponentDesc d;
        if (!readComponent(c, d, error)) {
          error = fmt::format("component {}: {}", i, error);
          return false;
        }
        // Appended to what `o` already holds, which is why readPrefabEntry clears the list before
        // it calls this.
        o.components.push_back(std::move(d));
      }
    }
    return true;
  }

  // Takes a layer name or its number; `out` changes on success only.
  static bool readLayer(const Json& j, int& out, std::string& error) {
    if (j.is_string()) {
      int l = Layers::nameToLayer(j.get<std::string>());
      if (l < 0) return error = fmt::format("no layer is named \"{}\"", j.get<std::string>()), false;
      out = l;
      return true;
    }
    // Read as long long for the range test: 4294967296 fails it here, while reading it straight
    // into a 32-bit int would turn it into layer 0. A number written as 2.0 isn't an integer to
    // the JSON library and is refused too.
    if (j.is_number_integer() && j.get<long long>() >= 0 && j.get<long long>() <= 31) {
      out = j.get<int>();
      return true;
    }
    error = fmt::format("\"layer\" expects a layer name or a number 0..31, got {}", j.dump());
    return false;
  }

  // Only the shape of a component is checked: an unregistered type name or a wrong field value
  // passes this stage.
  static bool readComponent(const Json& c, ComponentDesc& d, std::string& error) {
    if (!c.is_object()) return error = fmt::format("expected an object, got {}", jsonTypeName(c)), false;
    if (!checkKeys(c, kComponentKeys, "a component", error)) return false;
    const Json* type = member(c, "type");
    if (!type || !type->is_string() || type->get_ref<const std::string&>().empty())
      return error = "\"type\" (the registered component name) is missing", false;
    d.type = type->get<std::string>();
    if (const Json* it = member(c, "id")) {
      if (!readPlain(*it, "id", d.id, error)) return false;
      if (d.id.empty()) return error = "\"id\" is empty", false;
    }
    if (auto it = member(c, "enabled"); it && !readPlain(*it, "enabled", d.enabled, error)) return false;
    if (const Json* it = member(c, "fields")) {
      if (!it->is_object()) return error = fmt::format("\"fields\" expects an object, got {}", jsonTypeName(*it)), false;
      // Points into the JSON, so that value has to live as long as the document. `sources`,
      // `entries`, `prefabs` or `generated` holds it, depending on how the component was read.
      d.fields = &*it;
    }
    return true;
  }

  // Registers an object just appended at `index`: ids in its scope, its place in the tree.
  bool registerObject(int index, std::string& error) {
    ObjectDesc& o = doc.objects[static_cast<std::size_t>(index)];
    auto& scope = doc.scopes[static_cast<std::size_t>(o.scope)];
    // Objects and components share one set of ids per scope. A target with component -1 means the
    // object itself, otherwise the position in its component list.
    auto addId = [&](const std::string& id, SceneDocument::Target t) {
      if (id.empty()) return true;
      // emplace leaves an existing entry alone, so on a clash `it` still gives the first owner for
      // the message.
      auto [it, fresh] = scope.ids.emplace(id, t);
      if (!fresh) {
        error = fmt::format("the id \"{}\" is already used by {}", id, doc.where(it->second.object));
        return false;
      }
      return true;
    };
    if (!addId(o.id, {index, -1})) return false;
    for (std::size_t c = 0; c < o.components.size(); ++c)
      if (!addId(o.components[c].id, {index, static_cast<int>(c)})) return false;
    // An object may hang under one from another scope. A "Lamp" of the file (scope 0) placed under
    // an object of a prefab copy (scope 1) becomes a root of scope 0 and also a child of that
    // object, so both "Lamp" and the longer path through its parent reach it.
    bool rootOfScope = o.parent < 0 || doc.objects[static_cast<std::size_t>(o.parent)].scope != o.scope;
    if (rootOfScope) scope.roots.push_back(index);
    if (o.parent >= 0) doc.objects[static_cast<std::size_t>(o.parent)].children.push_back(index);
    return true;
  }

  // The object goes into the list first, since registerObject works on an index. Objects made by a
  // floor plan come through here as well.
  bool addObject(ObjectDesc o, std::string& error) {
    doc.objects.push_back(std::move(o));
    return registerObject(static_cast<int>(doc.objects.size()) - 1, error);
  }

  // Resolves against the objects read so far, which is why a parent has to be written earlier in
  // the file. Without the key, or with null, `parent` keeps the caller's -1 and the object is a
  // root.
  bool readParent(const Json& j, int scope, int& parent, std::string& error) {
    const Json* it = member(j, "parent");
    if (!it || it->is_null()) return true;
    if (!it->is_string()) return error = fmt::format("\"parent\" expects a path or \"#id\", got {}", jsonTypeName(*it)), false;
    SceneDocument::Target t;
    std::string why;
    if (!doc.resolve(scope, it->get<std::string>(), t, why))
      return error = fmt::format("\"parent\": {} (a parent must come before its children)", why), false;
    // A "#id" can lead to a component, while the tree links objects only.
    if (t.component >= 0) return error = fmt::format("\"parent\": \"{}\" names a component, not an object", it->get<std::string>()), false;
    parent = t.object;
    return true;
  }

  // `entry` is the position in the file's "objects", used in messages; it differs from the index
  // in doc.objects as soon as a prefab or floor plan has added several objects. An "extend" entry
  // is split off first because it has its own list of keys and makes no object.
  bool readEntry(const Json& j, int entry, int scope, std::string& error) {
    if (!j.is_object()) return error = fmt::format("expected an object, got {}", jsonTypeName(j)), false;
    if (const Json* e = member(j, "extend")) return readExtendEntry(j, *e, scope, error);
    if (!checkKeys(j, kObjectKeys, "an object", error)) return false;
    if (member(j, "prefab") && member(j, "floorPlan")) return error = "an object is either a prefab copy or a floor plan", false;
    int parent = -1;
    if (!readParent(j, scope, parent, error)) return false;
    if (const Json* p = member(j, "prefab")) return readPrefabEntry(j, *p, entry, scope, parent, error);

    ObjectDesc o;
    if (!readKeys(j, o, error)) return false;
    o.parent = parent;
    o.entry = entry;
    o.scope = scope;
    // Taken before the append, so it is the index the new object is about to get.
    int index = static_cast<int>(doc.objects.size());
    if (!addObject(std::move(o), error)) return false;
    // The object is registered before its plan is expanded, and the plan is given the index, not a
    // reference: appending the objects it makes can move doc.objects in memory.
    if (const Json* plan = member(j, "floorPlan")) {
      auto readKeysFn = [this](const Json& e, ObjectDesc& out, std::string& err) {
        // A marker may hold neither "parent" nor "prefab", "floorPlan" or "extend", so plans
        // cannot nest through it.
        std::string_view markerKeys[] = {"name", "id", "tag", "layer", "active", "navStatic", "transform", "components"};
        for (auto& [key, value] : e.items()) {
          bool ok = false;
          for (std::string_view k : markerKeys) ok = ok || k == key;
          if (!ok) return err = fmt::format("unknown key \"{}\" in a marker", key), false;
        }
        return readKeys(e, out, err);
      };
      auto add = [this](ObjectDesc made, std::string& err) { return addObject(std::move(made), err); };
      if (!detail::expandFloorPlan(*plan, index, doc, context, readKeysFn, add, error)) {
        error = "floor plan: " + error;
        return false;
      }
    }
    return true;
  }

  // {"extend": "path or #id", "components": [...], "fields": {"Type": {...}}}: components for an
  // object written earlier (one inside a prefab copy too), written in this file and looking up
  // here; and field values that replace those of the object's first component of a type.
  bool readExtendEntry(const Json& j, const Json& reference, int scope, std::string& error) {
    if (!checkKeys(j, kExtendKeys, "an extending entry", error)) return false;
    if (!reference.is_string()) return error = fmt::format("\"extend\" expects a path or \"#id\", got {}", jsonTypeName(reference)), false;
    SceneDocument::Target t;
    std::string why;
    if (!doc.resolve(scope, reference.get<std::string>(), t, why))
      return error = fmt::format("\"extend\": {} (the object must come before)", why), false;
    if (t.component >= 0) return error = fmt::format("\"extend\": \"{}\" names a component, not an object", reference.get<std::string>()), false;
    // A scratch object: with the keys limited above, its components are all that readKeys can
    // fill.
    ObjectDesc read;
    if (!readKeys(j, read, error)) return false;
    auto& mine = doc.scopes[static_cast<std::size_t>(scope)];
    ObjectDesc& target = doc.objects[static_cast<std::size_t>(t.object)];
    for (ComponentDesc& c : read.components) {
      c.scope = scope;
      if (!c.id.empty()) {
        // The id is recorded before the component is appended, so the present size is its future
        // index: on an object with two components, the new one is {t.object, 2}.
        auto [it, fresh] = mine.ids.emplace(c.id, SceneDocument::Target{t.object, static_cast<int>(target.components.size())});
        if (!fresh) return error = fmt::format("the id \"{}\" is already used by {}", c.id, doc.where(it->second.object)), false;
      }
      target.components.push_back(std::move(c));
    }
    if (const Json* f = member(j, "fields")) {
      if (!f->is_object()) return error = "\"fields\" expects an object of component types", false;
      for (auto& [type, values] : f->items()) {
        if (!values.is_object()) return error = fmt::format("\"fields\": \"{}\" expects an object of fields", type), false;
        // Searches after the new components were appended, so "fields" can reach one of those too,
        // if no earlier component has the same type.
        auto c = std::find_if(target.components.begin(), target.components.end(), [&](const ComponentDesc& d) { return d.type == type; });
        if (c == target.components.end()) return error = fmt::format("\"fields\": {} has no component \"{}\"", doc.where(t.object), type), false;
        // Values replace the written ones key by key; the component keeps where it looks up (a
        // path in them reads as one written beside the component).
        Json merged = c->fields ? *c->fields : Json::object();
        // Merging goes one level deep: {"speed": 1, "axis": "y"} with {"speed": 3} gives {"speed":
        // 3, "axis": "y"}, but a value that is itself an object is replaced whole. It is done on a
        // copy, as the written fields may belong to a prefab document that is shared and const.
        for (auto& [key, value] : values.items()) merged[key] = value;
        // `generated` has to keep its elements in place as it grows, because components hold
        // pointers to them. A second entry extending the same component merges onto this result.
        doc.generated.push_back(std::move(merged));
        c->fields = &doc.generated.back();
      }
    }
    return true;
  }

  // Copies the prefab's finished objects into this document, then lays the entry's own keys over
  // the copied root. The parent was resolved by readEntry before the copy, so an entry cannot name
  // an object of its own copy as its parent.
  bool readPrefabEntry(const Json& j, const Json& prefabName, int entry, int scope, int parent, std::string& error) {
    if (!prefabName.is_string()) return error = fmt::format("\"prefab\" expects a prefab name, got {}", jsonTypeName(prefabName)), false;
    std::string name = prefabName.get<std::string>();
    std::string why;
    std::shared_ptr<const SceneDocument> prefab = context.prefab ? context.prefab(name, why) : findPrefabDocument(context, name, why);
    if (!prefab) return error = fmt::format("prefab \"{}\": {}", name, why), false;
    // Needed for scopes[0].roots[0] below, and because the entry's keys have to apply to one
    // object.
    if (prefab->rootCount() != 1) return error = fmt::format("the prefab \"{}\" has {} root objects; a prefab has one", name, prefab->rootCount()), false;

    // The copy: every object of the prefab, its scopes moved past ours, indices past ours.
    const int offset = static_cast<int>(doc.objects.size());
    // With 5 objects and 1 scope here, object 2 of the prefab becomes object 7 and its scope 0
    // becomes scope 1. Both offsets have to be taken before anything is appended.
    const int scopeOffset = static_cast<int>(doc.scopes.size());
    const int root = prefab->scopes[0].roots[0] + offset;
    for (const SceneDocument::Scope& s : prefab->scopes) {
      SceneDocument::Scope copy;
      // The prefab's own scope has no name yet and gets this one; scopes of prefabs nested in it
      // keep theirs.
      copy.prefab = s.prefab.empty() ? name : s.prefab;
      for (auto& [id, t] : s.ids) copy.ids.emplace(id, SceneDocument::Target{t.object + offset, t.component});
      for (std::size_t i = 0; i < s.roots.size(); ++i) {
        copy.roots.push_back(s.roots[i] + offset);
        // Keeps the name the root had inside the prefab. If the entry renames "Door" to
        // "FrontDoor", a path "Door/Handle" written in the prefab still resolves, since resolve
        // prefers rootNames.
        copy.rootNames.push_back(i < s.rootNames.size() ? s.rootNames[i] : prefab->objects[static_cast<std::size_t>(s.roots[i])].name);
      }
      doc.scopes.push_back(std::move(copy));
    }
    for (const ObjectDesc& src : prefab->objects) {
      ObjectDesc o = src;
      if (o.parent >= 0) o.parent += offset;
      for (int& c : o.children) c += offset;
      o.scope += scopeOffset;
      // Messages should point at the entry of this file, so the number from the prefab's file is
      // replaced.
      o.entry = entry;
      // The outer prefab comes first: a "Door" nested in a "House" reads `prefab "House", prefab
      // "Door"`.
      o.madeBy = src.madeBy.empty() ? fmt::format("prefab \"{}\"", name) : fmt::format("prefab \"{}\", {}", name, src.madeBy);
      doc.objects.push_back(std::move(o));
    }
    // The copied components still point at fields inside the prefab's document, so it has to stay
    // alive with this one.
    doc.prefabs.push_back(prefab);
    for (const std::string& w : prefab->warnings) doc.warnings.push_back(w);

    // The entry's own keys replace the root's; its components are added.
    ObjectDesc& r = doc.objects[static_cast<std::size_t>(root)];
    // Starts as a full copy, so children, scope, entry and madeBy survive the move back below.
    // Components and id are cleared so that afterwards they hold just what this entry wrote; the
    // prefab's own id stays registered in the copy's scope.
    ObjectDesc over = r;
    over.components.clear();
    over.id.clear();
    if (!readKeys(j, over, error)) return false;
    ObjectDesc& rootDesc = doc.objects[static_cast<std::size_t>(root)];
    // Both lists are set aside before the root is overwritten. The prefab's components go back
    // first and the added ones follow, so the component positions stored with the copied ids
    // remain right.
    std::vector<ComponentDesc> added = std::move(over.components);
    std::vector<ComponentDesc> own = std::move(rootDesc.components);
    rootDesc = std::move(over);
    rootDesc.components = std::move(own);
    rootDesc.parent = parent;
    // The root belongs to the file's scope as well, by its id and under its parent; ids of the
    // added components too (they are written in this file).
    auto& mine = doc.scopes[static_cast<std::size_t>(scope)];
    if (!rootDesc.id.empty()) {
      auto [it, fresh] = mine.ids.emplace(rootDesc.id, SceneDocument::Target{root, -1});
      if (!fresh) return error = fmt::format("the id \"{}\" is already used by {}", rootDesc.id, doc.where(it->second.object)), false;
    }
    for (ComponentDesc& c : added) {
      c.scope = scope;
      if (!c.id.empty()) {
        int ci = static_cast<int>(rootDesc.components.size());
        auto [it, fresh] = mine.ids.emplace(c.id, SceneDocument::Target{root, ci});
        if (!fresh) return error = fmt::format("the id \"{}\" is already used by {}", c.id, doc.where(it->second.object)), false;
      }
      rootDesc.components.push_back(std::move(c));
    }
    // Listed in the file's scope without a rootNames entry, so paths written in this file find it
    // by its present name.
    if (parent >= 0) doc.objects[static_cast<std::size_t>(parent)].children.push_back(root);
    else mine.roots.push_back(root);
    return true;
  }

  // The first fault ends the read; its message gets the entry's number and, when there is one, its
  // name.
  bool readDocument(const Json& root, std::string& error) {
    if (!root.is_object()) return error = fmt::format("expected an object with \"objects\", got {}", jsonTypeName(root)), false;
    for (auto& [key, value] : root.items())
      if (key != "objects" && key != "name")
        return error = fmt::format("unknown key \"{}\" at the top (known: objects, name)", key), false;
    const Json* objects = member(root, "objects");
    if (!objects) return error = "\"objects\" is missing", false;
    if (!objects->is_array()) return error = "\"objects\" expects an array", false;
    // Scope 0 is the file's own and has to exist before the first entry, as parents and ids are
    // looked up in it.
    doc.scopes.emplace_back();
    doc.objects.reserve(objects->size());
    for (std::size_t i = 0; i < objects->size(); ++i) {
      const Json& entry = (*objects)[i];
      if (!readEntry(entry, static_cast<int>(i), 0, error)) {
        std::string name = entry.is_object() && entry.contains("name") && entry["name"].is_string() ? entry["name"].get<std::string>() : "";
        error = name.empty() ? fmt::format("object {}: {}", i, error) : fmt::format("object {} \"{}\": {}", i, name, error);
        return false;
      }
    }
    return true;
  }
};

// After an entry read on its own: keeps the parts of it that the document points into. Of a
// plain object that is its components' "fields" (everything else was copied out of it); of a
// prefab copy, an extending entry or a floor plan, the whole entry. Moving a value keeps the
// addresses of the values inside it.
void keepEntry(SceneDocument& doc, Json& entry) {
  bool plain = !member(entry, "prefab") && !member(entry, "extend") && !member(entry, "floorPlan");
  const Json* list = member(entry, "components");
  // The object just read is the last one, so this has to run right after its readEntry and before
  // the next.
  std::vector<ComponentDesc>& components = doc.objects.back().components;
  // Confirms that each pointer really leads into the matching component of this entry; on any
  // mismatch the whole entry is kept.
  for (std::size_t i = 0; plain && i < components.size(); ++i)
    plain = !components[i].fields || (list && i < list->size() && member((*list)[i], "fields") == components[i].fields);
  if (!plain) {
    doc.entries.push_back(std::move(entry));
    return;
  }
  for (ComponentDesc& c : components) {
    if (!c.fields) continue;
    doc.entries.push_back(std::move(const_cast<Json&>(*c.fields)));  // a part of `entry`, which is ours
    // The move gave the fields value a new address, so the pointer has to follow it.
    c.fields = &doc.entries.back();
  }
  emptyLeavesFirst(entry);
}

// A well-formed file read in one stride: each entry of "objects" is parsed and read as soon as
// its text is passed, while it is fresh in memory, and only what the plan reads later is kept (a
// large level reads several times faster so). Null wherever anything is off (a fault of the text
// or of an entry, an unknown or repeated key at the top): the file is then read whole by the path
// below, which finds and names the fault as it always has.
std::shared_ptr<const SceneDocument> readInOneStride(std::string_view text, const std::string& file, const LoadContext& context) {
  // The limit is 64 << 20 = 67108864 bytes. A longer text goes to the full parser, which applies
  // the same limits.
  if (text.size() > kSceneJsonLimits.maxBytes) return nullptr;
  detail::JsonCursor<Json> in(text, kSceneJsonLimits.maxDepth, kSceneJsonLimits.comments);
  auto doc = std::make_shared<SceneDocument>();
  doc->file = file;
  doc->scopes.emplace_back();
  Parser p{*doc, context};
  bool sawObjects = false;
  std::string key, error;
  if (!in.next('{')) return nullptr;
  if (!in.next('}')) {
    do {
      key.clear();
      if (!in.key(key)) return nullptr;
      if (key == "objects" && !sawObjects) {
        sawObjects = true;
        if (!in.next('[')) return nullptr;
        // `continue` in a do-while jumps to its condition, so after an empty list the comma before
        // a further key is still consumed.
        if (in.next(']')) continue;
        int index = 0;
        do {
          Json entry;
          // The second argument is the nesting depth already reached: 2 inside the top object and
          // its array, 1 for "name" below. `error` is dropped on failure, since the full read
          // words it anew.
          if (!in.value(entry, 2) || !p.readEntry(entry, index++, 0, error)) return nullptr;
          keepEntry(*doc, entry);
        } while (in.next(','));
        if (!in.next(']')) return nullptr;
      } else if (key == "name") {
        Json ignored;
        if (!in.value(ignored, 1)) return nullptr;
      } else {
        return nullptr;
      }
    } while (in.next(','));
    if (!in.next('}')) return nullptr;
  }
  // Text after the closing brace, or a top object without "objects", is left to the full read as
  // well.
  if (!in.atEnd() || !sawObjects) return nullptr;
  return doc;
}

}  // namespace

// `out` is set on success only. It may name a component when the reference is an "#id"; a path
// gives an object.
bool SceneDocument::resolve(int scope, std::string_view reference, Target& out, std::string& error) const {
  if (scope < 0 || static_cast<std::size_t>(scope) >= scopes.size()) return error = "no such scope", false;
  const Scope& s = scopes[static_cast<std::size_t>(scope)];
  if (reference.empty()) return error = "an empty reference", false;
  if (reference[0] == '#') {
    auto it = s.ids.find(std::string(reference.substr(1)));
    if (it == s.ids.end()) return error = fmt::format("nothing has the id \"{}\"", reference.substr(1)), false;
    out = it->second;
    return true;
  }
  // A path: names from a root of the scope down the tree.
  std::vector<int> level;
  std::string_view rest = reference;
  bool first = true;
  while (true) {
    std::size_t slash = rest.find('/');
    // Without a slash left, substr takes the whole rest. "House/Door" gives "House" in the first
    // round and "Door" in the second, where the loop ends.
    std::string_view head = rest.substr(0, slash);
    std::vector<int> next;
    if (first) {
      for (std::size_t i = 0; i < s.roots.size(); ++i) {
        int r = s.roots[i];
        const std::string& name = i < s.rootNames.size() ? s.rootNames[i] : objects[static_cast<std::size_t>(r)].name;
        if (name == head) next.push_back(r);
      }
    } else {
      // Every match is carried along, so two objects named "House" are no fault if just one has a
      // "Door". Children are followed across scopes, which lets a path of the file reach into a
      // prefab copy.
      for (int o : level)
        for (int c : objects[static_cast<std::size_t>(o)].children)
          if (objects[static_cast<std::size_t>(c)].name == head) next.push_back(c);
    }
    if (next.empty()) return error = fmt::format("no object has the path \"{}\"", reference), false;
    level = std::move(next);
    first = false;
    if (slash == std::string_view::npos) break;
    rest = rest.substr(slash + 1);
  }
  if (level.size() > 1)
    return error = fmt::format("the path \"{}\" names {} objects; give the one meant an \"id\"", reference, level.size()), false;
  out = {level[0], -1};
  return true;
}

SceneDocument::~SceneDocument() {
  // Just the JSON this document owns alone; `sources` and `prefabs` are shared pointers and may
  // have other holders.
  for (Json& j : entries) emptyLeavesFirst(j);
  for (Json& j : generated) emptyLeavesFirst(j);
}

// An index out of range gives the file name alone. An object from a prefab reads like `level.json:
// object 3 (prefab "Door" object "Handle")`.
std::string SceneDocument::where(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= objects.size()) return file;
  const ObjectDesc& o = objects[static_cast<std::size_t>(index)];
  if (o.madeBy.empty()) return fmt::format("{}: object {} \"{}\"", file, o.entry, o.name);
  return fmt::format("{}: object {} ({} object \"{}\")", file, o.entry, o.madeBy, o.name);
}

std::shared_ptr<const SceneDocument> parseSceneDocument(std::shared_ptr<const Json> root, std::string file,
                                                        std::string& error, const LoadContext& context) {
  auto doc = std::make_shared<SceneDocument>();
  doc->file = std::move(file);
  // Components will point into this tree, so the document shares its ownership. `root` must not be
  // null.
  doc->sources.push_back(root);
  Parser p{*doc, context};
  if (!p.readDocument(*root, error)) {
    error = fmt::format("{}: {}", doc->file, error);
    return nullptr;
  }
  return doc;
}

std::shared_ptr<const SceneDocument> parseSceneDocument(std::string_view text, std::string file, std::string& error,
                                                        const LoadContext& context) {
  // The quick read leaves `error` alone. When it gives up, its document is dropped and reading
  // starts over, so prefabs it had already asked for are requested again.
  if (auto doc = readInOneStride(text, file, context)) return doc;
  OrderedJsonResult parsed = parseOrderedJson(text, kSceneJsonLimits);
  if (!parsed) {
    error = fmt::format("{}:{}:{}: {}{}", file, parsed.line, parsed.column, whereInFile(parsed), parsed.what);
    return nullptr;
  }
  auto root = std::make_shared<const Json>(std::move(*parsed.value));
  return parseSceneDocument(std::move(root), std::move(file), error, context);
}

std::shared_ptr<const SceneDocument> readSceneDocument(const std::filesystem::path& path, std::string& error,
                                                       const LoadContext& context, std::string_view label) {
  // The label replaces the path in messages only; the file is opened by `path`.
  std::string name = label.empty() ? path.string() : std::string(label);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = fmt::format("{}: cannot be read", name);
    return nullptr;
  }
  // Straight into one string (a large level is megabytes; a string stream would copy it twice).
  std::string text;
  std::error_code sizeUnknown;
  // Only reserves memory: if the size is unknown or over the limit, the text is still read and the
  // parser decides.
  if (auto size = std::filesystem::file_size(path, sizeUnknown); !sizeUnknown && size <= kSceneJsonLimits.maxBytes) text.reserve(size);
  // The last block is usually short, which fails the read but leaves its length in gcount. A file
  // of 100000 bytes comes in as 65536 and then 34464, and the next round gets 0 and stops.
  char buffer[1 << 16];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) text.append(buffer, static_cast<std::size_t>(in.gcount()));
  return parseSceneDocument(text, std::move(name), error, context);
}

}  // namespace engine
