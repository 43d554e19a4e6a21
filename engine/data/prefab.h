#pragma once
// Prefabs and copies of object trees.
//
// A prefab is a file in content/prefabs/ (the scene-file format of engine/data/scene_file.h with
// exactly one root object), kept as the asset kind "prefab": a component field
// `std::shared_ptr<Prefab> bagTemplate` is set from a file by the prefab's name, and a scene
// object {"prefab": "MoneyBag", ...} is a copy of it.
//
// Both ways of copying, from a prefab and from an object tree that exists, remap every reference
// inside the copy to the copy: a field of the copy that named an object or component of the
// original tree names the matching one of the copy; references to anything else stay as they are.
// Every create and enable hook of the copy runs before the call returns, after every field is
// set; start hooks run before the copy's first update.
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/data/asset.h"
#include "engine/data/scene_file.h"
#include "engine/scene/math.h"
#include "engine/scene/quaternion.h"

namespace engine {

class Object;
class Runtime;

struct InstantiateOptions {
  Object* parent = nullptr;        // the copy becomes a child of this (null: a root)
  std::optional<Vec3> position;    // world position of the copy (local to the parent when !worldSpace)
  std::optional<Quat> rotation;    // world rotation (local when !worldSpace)
  bool worldSpace = true;
};

class Prefab : public Asset {
 public:
  static constexpr const char* kKind = "prefab";

  explicit Prefab(std::shared_ptr<const SceneDocument> document) : document_(std::move(document)) {}
  const std::shared_ptr<const SceneDocument>& document() const { return document_; }

  // A new copy in `runtime`; returns its root, or null (logged) when it cannot be made (an asset
  // it names went missing since the prefab was read). Without a position or rotation the root
  // takes the prefab's own (local) pose.
  Object* instantiate(Runtime& runtime, const InstantiateOptions& options = {}, const LoadContext& context = {}) const;

 private:
  std::shared_ptr<const SceneDocument> document_;
};

// Copies `original` and its children: names, tags, layers, active flags, local poses (the root's
// as `options` say), and every component that has a registered type name, with its fields (the
// copy's other state starts at its defaults). Components made in code without a registered name
// are left out (warned once per type). Returns the copy's root.
Object* instantiate(Object& original, const InstantiateOptions& options = {},
                    const ComponentRegistry& registry = ComponentRegistry::global());

// Loads prefabs by name from `contentDir`/prefabs/NAME.json on first use, as assets of `assets`.
void registerPrefabLoader(AssetRegistry& assets, std::filesystem::path contentDir);
// The document of the prefab `name` (through the "prefab" assets of the context); null with `error`.
std::shared_ptr<const SceneDocument> findPrefabDocument(const LoadContext& context, std::string_view name, std::string& error);

}  // namespace engine
