/*
 * Turns live objects into the JSON form of a scene file and, separately, lays such JSON out as
 * text. A Dumper first orders the objects parents first, counts their paths and numbers the
 * components to be written. It then writes each object, and references met on the way ask for an
 * id where a path would not do. Those ids are added once all objects are written, because a
 * reference can lead to an object already finished.
 */
#include "engine/data/scene_dump.h"

#include <cmath>
#include <functional>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/scene/layers.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"

namespace engine {
namespace {

// Euler angles come back from quaternions with float noise (89.99999); four decimals are plenty.
Json angles(Vec3 v) {
  // 359.99997 rounds to 360 and is written as 0. A tiny negative angle rounds to -0.0, which
  // equals 0 and is replaced by a plain 0.
  auto clean = [](float a) {
    float r = std::round(a * 1e4f) / 1e4f;
    if (r >= 360.0f) r -= 360.0f;
    return floatJson(r == 0.0f ? 0.0f : r);
  };
  return Json::array({clean(v.x), clean(v.y), clean(v.z)});
}

Json vec(Vec3 v) { return Json::array({floatJson(v.x), floatJson(v.y), floatJson(v.z)}); }

class Dumper {
 public:
  explicit Dumper(const std::vector<Object*>& objects) {
    // Parents first: an object whose parent is dumped later waits for it.
    std::unordered_map<const Object*, bool> inSet;
    // Lets the loop below tell a parent that is still to come from one that isn't dumped at all.
    for (Object* o : objects) inSet[o] = true;
    std::unordered_map<const Object*, std::vector<Object*>> waiting;
    std::unordered_map<const Object*, bool> placed;
    std::function<void(Object*)> emit = [&](Object* o) {
      index_[o] = static_cast<int>(order_.size());
      order_.push_back(o);
      placed[o] = true;
      if (auto it = waiting.find(o); it != waiting.end()) {
        // Moved out before the erase, as emitting a child can change `waiting` again.
        std::vector<Object*> kids = std::move(it->second);
        waiting.erase(it);
        for (Object* k : kids) emit(k);
      }
    };
    for (Object* o : objects) {
      Transform* p = o->transform().parent();
      // Given {Child, Root}, Child waits under Root; Root is then emitted as 0 and Child right
      // after it as 1. The order matters because a file's "parent" has to name an earlier entry.
      if (p && inSet.count(&p->object()) && !placed.count(&p->object())) waiting[&p->object()].push_back(o);
      else emit(o);
    }
    for (auto& [parent, kids] : waiting)  // parents outside the set: emit as roots
      for (Object* k : kids) emit(k);
    for (Object* o : order_) {
      // Needs index_ complete, since pathOf uses it to see where the dumped set ends.
      ++pathCount_[pathOf(o)];
      int ci = 0;
      // This has to skip the same components as object() does: `ci` is the position in the written
      // "components" array, and run() uses it to place ids.
      for (auto& c : o->components())
        if (c->isAlive() && !c->typeName().empty()) componentPlace_[c.get()] = {index_[o], ci++};
    }
  }

  Json run() {
    Json objects = Json::array();
    for (Object* o : order_) objects.push_back(object(*o));
    // Runs after the loop above, during which the ids were handed out. index_ matches the position
    // in `objects` because both follow order_.
    for (auto& [o, id] : objectIds_) objects[static_cast<std::size_t>(index_[o])]["id"] = id;
    for (auto& [c, id] : componentIds_) {
      auto [oi, ci] = componentPlace_[c];
      objects[static_cast<std::size_t>(oi)]["components"][static_cast<std::size_t>(ci)]["id"] = id;
    }
    if (skipped_ > 0) log::warn("The dump leaves out {} component(s) made in code without a registered type name", skipped_);
    return Json{{"objects", std::move(objects)}};
  }

 private:
  std::string pathOf(const Object* o) const {
    std::string path = o->name();
    const Transform* p = o->transform().parent();
    // Paths stop at the dumped set's roots (a parent outside the set is not written).
    while (p && index_.count(&p->object())) {
      path = p->object().name() + "/" + path;
      p = p->parent();
    }
    return path;
  }

  // Null for no target or one outside the dump. A path serves if one object has it; an empty one,
  // or one starting with '#', would be read as something else. The second of two roots named
  // "Lamp", at index 4, becomes "#o4".
  Json objectName(Object* target) {
    if (!target || !index_.count(target)) return nullptr;
    std::string path = pathOf(target);
    bool needsId = pathCount_[path] > 1 || path.empty() || path[0] == '#';
    if (!needsId) return path;
    auto& id = objectIds_[target];
    if (id.empty()) id = fmt::format("o{}", index_[target]);
    return "#" + id;
  }

  Json reference(const FieldRef& f) {
    if (f.kind == FieldKind::ObjectRef) return objectName(f.getObject());
    Component* c = f.getComponent();
    // Also covers components that are not written: those that were dead, had no type name or sit
    // on an object outside the set.
    if (!c || !componentPlace_.count(c)) return nullptr;
    // The first component on its object that the field can hold needs no id of its own.
    for (auto& other : c->object().components())
      if (other->isAlive() && f.acceptsComponent(*other)) {
        if (other.get() == c) return objectName(&c->object());
        break;
      }
    auto& id = componentIds_[c];
    // Component 1 of object 4 gets "o4c1"; later references to it reuse the stored id.
    if (id.empty()) id = fmt::format("o{}c{}", componentPlace_[c].first, componentPlace_[c].second);
    return "#" + id;
  }

  // Writes just what differs from the values tested here, so a plain object comes out with little
  // more than its name.
  Json object(Object& o) {
    Json j;
    j["name"] = o.name();
    if (o.tag() != "Untagged") j["tag"] = o.tag();
    if (o.layer() != 0) {
      const std::string& layerName = Layers::layerToName(o.layer());
      // A layer without a name is written as its number, a form the scene reader takes too.
      j["layer"] = layerName.empty() ? Json(o.layer()) : Json(layerName);
    }
    if (!o.activeSelf()) j["active"] = false;
    if (o.isNavigationStatic()) j["navStatic"] = true;
    const Transform& t = o.transform();
    Json transform = Json::object();
    if (t.localPosition() != Vec3{}) transform["position"] = vec(t.localPosition());
    if (t.localRotation() != Quat::identity()) transform["rotation"] = angles(t.localEulerAngles());
    if (t.localScale() != Vec3{1, 1, 1}) transform["scale"] = vec(t.localScale());
    if (!transform.empty()) j["transform"] = std::move(transform);
    if (Transform* p = t.parent(); p && index_.count(&p->object())) j["parent"] = objectName(&p->object());
    Json components = Json::array();
    for (auto& c : o.components()) {
      if (!c->isAlive()) continue;
      if (c->typeName().empty()) {
        ++skipped_;
        continue;
      }
      Json cj;
      cj["type"] = c->typeName();
      if (!c->enabled()) cj["enabled"] = false;
      Json fields = Json::object();
      for (const FieldRef& f : listFields(*c)) fields[std::string(f.name)] = writeField(f, [this](const FieldRef& r) { return reference(r); });
      if (!fields.empty()) cj["fields"] = std::move(fields);
      components.push_back(std::move(cj));
    }
    if (!components.empty()) j["components"] = std::move(components);
    return j;
  }

  std::vector<Object*> order_;
  // Doubles as the set of dumped objects: a missing key means "outside".
  std::unordered_map<const Object*, int> index_;
  std::unordered_map<std::string, int> pathCount_;
  std::unordered_map<const Object*, std::string> objectIds_;
  std::unordered_map<const Component*, std::string> componentIds_;
  std::unordered_map<const Component*, std::pair<int, int>> componentPlace_;
  int skipped_ = 0;
};

}  // namespace

// A new Dumper for each call, so ids and path counts start afresh.
Json dumpObjects(const std::vector<Object*>& objects) { return Dumper(objects).run(); }

namespace {

// Two spaces per level. An array holding only plain values stays on one line, like [1, 2, 3];
// empty objects and arrays go to the last branch and come out as {} and [].
void format(const Json& j, int indent, std::string& out) {
  auto pad = [&](int n) { out.append(static_cast<std::size_t>(n), ' '); };
  if (j.is_object() && !j.empty()) {
    out += "{\n";
    std::size_t i = 0;
    for (auto& [key, value] : j.items()) {
      pad(indent + 2);
      // Dumped as a JSON string so that quotes and control characters in a key are escaped.
      out += Json(key).dump() + ": ";
      format(value, indent + 2, out);
      out += ++i < j.size() ? ",\n" : "\n";
    }
    pad(indent);
    out += "}";
  } else if (j.is_array() && !j.empty()) {
    bool flat = true;
    for (auto& e : j) flat = flat && !e.is_structured();
    if (flat) {
      out += "[";
      for (std::size_t i = 0; i < j.size(); ++i) out += (i ? ", " : "") + j[i].dump();
      out += "]";
      return;
    }
    out += "[\n";
    for (std::size_t i = 0; i < j.size(); ++i) {
      pad(indent + 2);
      format(j[i], indent + 2, out);
      out += i + 1 < j.size() ? ",\n" : "\n";
    }
    pad(indent);
    out += "]";
  } else {
    out += j.dump();
  }
}

}  // namespace

// The text ends without a newline.
std::string formatSceneJson(const Json& json) {
  std::string out;
  format(json, 0, out);
  return out;
}

Json dumpScene(const Runtime& runtime) {
  Json scene;
  scene["name"] = runtime.sceneName();
  Json body = dumpObjects(runtime.allObjects());
  // dumpObjects wraps its list in an object of its own, so the list is moved out of it.
  scene["objects"] = std::move(body["objects"]);
  return scene;
}

}  // namespace engine
