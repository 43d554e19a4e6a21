/*
 * Copies object trees, either from a prefab's document or from live objects, and supplies prefabs
 * by name. A live tree is copied in two passes: first the objects and components, recorded in maps
 * from original to copy, then the fields, whose references go through those maps. Both routes
 * apply the caller's pose through one helper. When a prefab is loaded, its file is read, held to
 * one root and test-built before it becomes an asset.
 */
#include "engine/data/prefab.h"

#include "engine/data/asset_files.h"

#include <algorithm>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/scene/log.h"
#include "engine/scene/runtime.h"

namespace engine {
namespace {

// Sets only what the options give, so it must run after the copy has its parent and its own pose;
// scale is left as it is.
void place(Object& root, const InstantiateOptions& options) {
  Transform& t = root.transform();
  if (options.position) options.worldSpace ? t.setPosition(*options.position) : t.setLocalPosition(*options.position);
  if (options.rotation) options.worldSpace ? t.setRotation(*options.rotation) : t.setLocalRotation(*options.rotation);
}

// Parents come before their children, which instantiate() relies on when it looks up a parent's
// copy. A dead child is skipped with everything under it.
void collectTree(Object& o, std::vector<Object*>& out) {
  out.push_back(&o);
  for (Transform* child : o.transform().children())
    if (child->object().isAlive()) collectTree(child->object(), out);
}

}  // namespace

Object* Prefab::instantiate(Runtime& runtime, const InstantiateOptions& options, const LoadContext& context) const {
  // The plan is built anew for every copy, against the caller's context, so it can fail even for a
  // prefab that loaded well.
  ScenePlan plan(document_, context);
  if (!plan.build()) {
    log::error("The prefab \"{}\" could not be copied: {}", name(), log::printable(plan.error(), 1000));
    return nullptr;
  }
  auto roots = plan.instantiate(runtime, options.parent, [&](Object& root) { place(root, options); });
  return roots.empty() ? nullptr : roots.front();
}

Object* instantiate(Object& original, const InstantiateOptions& options, const ComponentRegistry& registry) {
  Runtime& runtime = original.runtime();
  std::vector<Object*> tree;
  collectTree(original, tree);
  std::unordered_map<Object*, Object*> objects;
  std::unordered_map<Component*, Component*> components;
  std::vector<std::pair<Component*, Component*>> copies;  // (original, copy)

  for (Object* src : tree) {
    bool root = src == &original;
    Object* parent = root ? options.parent : objects.at(&src->transform().parent()->object());
    // The root stays inactive until the copy is complete (see ScenePlan::instantiate).
    Object* copy = runtime.createObject(src->name(), parent, root ? false : src->activeSelf());
    copy->setTag(src->tag());
    copy->setLayer(src->layer());
    copy->setNavigationStatic(src->isNavigationStatic());
    copy->transform().setLocalPosition(src->transform().localPosition());
    copy->transform().setLocalRotation(src->transform().localRotation());
    copy->transform().setLocalScale(src->transform().localScale());
    objects[src] = copy;
    for (auto& c : src->components()) {
      if (!c->isAlive()) continue;
      std::unique_ptr<Component> made = c->typeName().empty() ? nullptr : registry.create(c->typeName());
      if (!made) {
        log::warnOnce("copy:" + c->typeName() + ":" + src->name(),
                      fmt::format("A component of \"{}\" is left out of its copy: its type is not registered{}", src->name(),
                                  c->typeName().empty() ? "" : " (\"" + c->typeName() + "\")"));
        continue;
      }
      made->setEnabled(c->enabled());
      Component* raw = copy->addComponent(std::move(made));
      components[c.get()] = raw;
      copies.emplace_back(c.get(), raw);
    }
  }
  ReferenceMap map;
  // A reference that is not in the map comes back unchanged: null, an object outside the tree or,
  // in the component map, a component that was left out above.
  map.object = [&](Object* o) -> Object* {
    auto it = objects.find(o);
    return it == objects.end() ? o : it->second;
  };
  map.component = [&](Component* c) -> Component* {
    auto it = components.find(c);
    return it == components.end() ? c : it->second;
  };
  // Fields wait until every copy exists, since one may name an object later in the tree. The two
  // lists are matched by index, up to the shorter one.
  for (auto& [src, dst] : copies) {
    std::vector<FieldRef> from = listFields(*src), to = listFields(*dst);
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) copyField(to[i], from[i], map);
  }
  Object* root = objects.at(&original);
  place(*root, options);
  // Waking the root comes last, after fields and pose are in place; the copy of an inactive
  // original stays inactive.
  if (original.activeSelf()) root->setActive(true);
  return root;
}

std::shared_ptr<const SceneDocument> findPrefabDocument(const LoadContext& context, std::string_view name, std::string& error) {
  AssetRegistry& assets = context.assets ? *context.assets : AssetRegistry::global();
  auto asset = std::dynamic_pointer_cast<Prefab>(assets.find(Prefab::kKind, name, error));
  if (!asset) {
    if (error.empty()) error = fmt::format("no prefab named \"{}\"", name);
    return nullptr;
  }
  return asset->document();
}

void registerPrefabLoader(AssetRegistry& assets, std::filesystem::path contentDir) {
  assets.setLoader(Prefab::kKind, [&assets, dir = std::move(contentDir)](std::string_view name, std::string& error) -> std::shared_ptr<Asset> {
    // A prefab that contains itself, directly or through others, would load forever.
    static thread_local std::vector<std::string> loading;
    // If A names B and B names A, the list holds A and B when A is asked for again, and the load
    // stops here. Each thread has its own list, so two threads reading one prefab are not taken
    // for a cycle.
    if (std::find(loading.begin(), loading.end(), name) != loading.end()) {
      error = fmt::format("the prefab \"{}\" contains itself", name);
      return nullptr;
    }
    // Prefab names come from scene files (and downloaded bundles): never a path out of prefabs/.
    auto safePath = assetFilePath(dir, "prefabs", name, ".json", error);
    if (!safePath) return nullptr;
    std::filesystem::path path = *safePath;
    if (!std::filesystem::exists(path)) {
      error = fmt::format("no prefab named \"{}\" ({} does not exist)", name, path.string());
      return nullptr;
    }
    loading.emplace_back(name);
    LoadContext context;
    context.assets = &assets;
    auto doc = readSceneDocument(path, error, context);
    // Popped before the result is looked at, so a failed read does not leave the name behind and
    // make the next try look like a cycle.
    loading.pop_back();
    if (!doc) return nullptr;
    if (doc->rootCount() != 1) {
      error = fmt::format("{}: a prefab has one root object, this one has {}", path.string(), doc->rootCount());
      return nullptr;
    }
    // Check the fields once now, so that a bad prefab is refused where it is first named.
    ScenePlan plan(doc, context);
    if (!plan.build()) {
      error = plan.error();
      return nullptr;
    }
    return std::make_shared<Prefab>(doc);
  });
}

}  // namespace engine
