#pragma once
// Scenes that come as downloaded content bundles (engine/services/bundle_cache.h): a newer menu, added
// maps, extra scenes. Every bundle is checked (signature, hashes, caps, manifest) and its scenes
// parsed before any of it loads; a refused bundle loads nothing.
//
// The cached download (Startload, also used by LoadVideo): the member's first wait, then until the
// bundle cache is ready, then the cached download of `url` at version `downloaded` (no transfer
// when the cache holds that version), then the member's action. A failure logs
// "Download had an error:" + the reason.
//   NewmenuLoad              first wait 3 s; loads the bundle's third scene (index 2), once per run
//                            (`done`); later visits, a failure and a bundle with fewer than three
//                            scenes load the built-in "Menu" 5 s later, so the player is never left
//                            on the progress label. Each frame it takes the link and version the
//                            cloud database gave (RemoteLinksReader) when they are known.
//   AssetBundleSceneLoader2  first wait 2 s; loads the bundle's first scene. A failure, or a bundle
//                            with no scene, logs and goes back to the menu after 5 s.
// Links without a scheme are relative to "remote.bundleBaseUrl".
// Progress label (each frame while a download runs): `progressbar` fill = progress, `progress` =
// percent, `loading` = prefix + the whole percentage with two digits at least ("05%"), and
// "Loading" once it reaches 100.
//
// LoadNew.playGamePressed(i): a plain download of `url[i]` (once per run: the bundle is kept), then
// the scene named `sceneNames[i]`; label "Loading N%". playGameScript.playGamePressed(i): the cached
// download of `BundleURL` at version `game` (8), then the scene `sceneNames[i]`; the bundle is let
// go after each load, so each press asks the cache again (served without a transfer).
// `loader` is an empty component.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace engine {
class BundleDownload;
class ContentBundle;
class Image;
class Text;
}  // namespace engine

namespace game {

// The label text of a download: prefix + "NN%", or "Loading" at 100.
std::string BundleProgressText(const std::string& prefix, float progress);

// The fields and the routine shared by the cached downloaders.
class CachedBundleLoader : public engine::Component {
 public:
  std::string url;
  int downloaded = 0;
  engine::Ref<engine::Image> progressbar;
  float progress = 0;
  engine::Ref<engine::Text> loading;

  void testonly();
  void ClearCacheExample();

  void fields(engine::Fields& f) override;
  void onUpdate() override;

 protected:
  virtual const char* prefix() const = 0;
  virtual double firstWait() const = 0;
  // Runs with the checked bundle.
  virtual void action(const std::shared_ptr<const engine::ContentBundle>& bundle) = 0;
  virtual void failed() {}
  engine::Routine Startload();
  std::shared_ptr<const engine::ContentBundle> bundle;
  std::shared_ptr<engine::BundleDownload> www;
};

class NewmenuLoad : public CachedBundleLoader {
 public:
  static inline bool done = false;
  void onStart() override;
  void onUpdate() override;

 protected:
  const char* prefix() const override { return "Downloading Update  "; }
  double firstWait() const override { return 3; }
  void action(const std::shared_ptr<const engine::ContentBundle>& bundle) override;
  void failed() override;

 private:
  engine::Routine BuiltInMenu();
};

class AssetBundleSceneLoader2 : public CachedBundleLoader {
 public:
  void onStart() override;

 protected:
  const char* prefix() const override { return "Downloading Map  "; }
  double firstWait() const override { return 2; }
  void action(const std::shared_ptr<const engine::ContentBundle>& bundle) override;
  void failed() override;

 private:
  engine::Routine BackToMenu();
};

class LoadNew : public engine::Component {
 public:
  static inline std::shared_ptr<const engine::ContentBundle> assetBundle;
  std::vector<std::string> url, sceneNames;
  engine::Ref<engine::Text> percent;
  std::vector<std::string> scenes;

  void playGamePressed(int i);
  void fields(engine::Fields& f) override;
  void onUpdate() override;

 private:
  engine::Routine Load(int i);
  std::shared_ptr<engine::BundleDownload> www;
  bool loadingStart = false;
};

class playGameScript : public engine::Component {
 public:
  static inline std::shared_ptr<const engine::ContentBundle> assetBundle;
  std::string BundleURL;
  int game = 8;
  std::vector<std::string> sceneNames;

  void playGamePressed(int i);
  void fields(engine::Fields& f) override;

 private:
  engine::Routine Load(int i);
  std::shared_ptr<engine::BundleDownload> www;
};

class loader : public engine::Component {
 public:
  void fields(engine::Fields&) override {}
};

// Registers the bundle's scenes and loads the one at `index`; false (logged) when the bundle has
// no such scene or a scene of it is malformed.
bool LoadBundleScene(const std::shared_ptr<const engine::ContentBundle>& bundle, std::size_t index);
// The same for the scene whose file name without extension is `name`.
bool LoadBundleSceneNamed(const std::shared_ptr<const engine::ContentBundle>& bundle, const std::string& name);

}  // namespace game
