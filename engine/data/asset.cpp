/*
 * Keeps assets in a map by kind and then by name, and fills it on demand. find answers from the
 * map first and otherwise runs the loader of that kind, storing what it makes so that later
 * lookups share the same object.
 */
#include "engine/data/asset.h"

namespace engine {

AssetRegistry& AssetRegistry::global() {
  static AssetRegistry registry;
  return registry;
}

void AssetRegistry::add(std::string_view kind, std::shared_ptr<Asset> asset) {
  // A null asset is ignored. An asset with the same kind and name is replaced, while holders of
  // the old one keep it.
  if (!asset) return;
  std::string name = asset->name();
  assets_[std::string(kind)][name] = std::move(asset);
}

void AssetRegistry::setLoader(std::string_view kind, Loader loader) { loaders_[std::string(kind)] = std::move(loader); }

AssetRegistry::Loader AssetRegistry::loader(std::string_view kind) const {
  auto it = loaders_.find(kind);
  return it == loaders_.end() ? Loader{} : it->second;
}

std::shared_ptr<Asset> AssetRegistry::find(std::string_view kind, std::string_view name, std::string& error) {
  auto byKind = assets_.find(kind);
  if (byKind != assets_.end())
    if (auto it = byKind->second.find(name); it != byKind->second.end()) return it->second;
  auto loader = loaders_.find(kind);
  if (loader == loaders_.end()) {
    error = "no " + std::string(kind) + " asset named \"" + std::string(name) + "\"";
    return nullptr;
  }
  std::shared_ptr<Asset> asset = loader->second(name, error);
  if (!asset) {
    // The loader's own message is kept when it gave one. A failure is not stored, so the next find
    // runs the loader again.
    if (error.empty()) error = "no " + std::string(kind) + " asset named \"" + std::string(name) + "\"";
    return nullptr;
  }
  // The name becomes the lookup key whatever the loader set, so a field saved by asset name finds
  // the same entry again.
  asset->setName(std::string(name));
  assets_[std::string(kind)][std::string(name)] = asset;
  return asset;
}

bool AssetRegistry::contains(std::string_view kind, std::string_view name) const {
  auto byKind = assets_.find(kind);
  return byKind != assets_.end() && byKind->second.count(name) > 0;
}

void AssetRegistry::clear() {
  // Only the registry's references go; assets held elsewhere live on.
  assets_.clear();
  loaders_.clear();
}

}  // namespace engine
