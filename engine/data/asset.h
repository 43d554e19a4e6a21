#pragma once
// Named assets: meshes, materials, shaders, textures, sprites, audio clips, fonts.
//
// Each asset class derives from Asset and names its kind in a static `kKind` ("mesh", "material",
// "shader", "texture", "sprite", "audio", "font"). Assets are shared: the registry and every
// component field that refers to one hold a shared_ptr. Modules that own a kind register a loader
// for it (how a name becomes an asset, e.g. a WAV file under content/audio/); built-in assets are
// added directly. A name that neither the registry nor a loader knows is a load error.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Asset {
 public:
  virtual ~Asset() = default;
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

 private:
  std::string name_;
};

class AssetRegistry {
 public:
  // Makes an asset from its name, or returns null (with `error` set) when it cannot.
  using Loader = std::function<std::shared_ptr<Asset>(std::string_view name, std::string& error)>;

  // The process-wide registry that scene files resolve against.
  static AssetRegistry& global();

  void add(std::string_view kind, std::shared_ptr<Asset> asset);
  void setLoader(std::string_view kind, Loader loader);
  // The loader of a kind (empty when none is set), so another can be put in front of it.
  Loader loader(std::string_view kind) const;
  // The asset of that kind and name, loading it on first use; null with `error` set when missing.
  std::shared_ptr<Asset> find(std::string_view kind, std::string_view name, std::string& error);
  template <class T>
  std::shared_ptr<T> find(std::string_view name) {
    std::string error;
    return std::dynamic_pointer_cast<T>(find(T::kKind, name, error));
  }
  bool contains(std::string_view kind, std::string_view name) const;
  void clear();

 private:
  std::map<std::string, std::map<std::string, std::shared_ptr<Asset>, std::less<>>, std::less<>> assets_;
  std::map<std::string, Loader, std::less<>> loaders_;
};

}  // namespace engine
