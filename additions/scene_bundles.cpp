/*
 * Downloads asset bundles and switches to scenes held in them. CachedBundleLoader::Startload does
 * the shared work of waiting, loading through the cache and refreshing the progress, then hands
 * over to the subclass through action() or failed(). LoadNew and playGameScript start on a press
 * instead and look up a scene by name. Changes to a bundle's scene end in LoadBundleSceneNamed,
 * which registers the bundle's scenes before asking for one. The load operation sits in the member
 * www, which lets the per-frame updates read its progress.
 */
#include "additions/scene_bundles.h"

#include <charconv>
#include <cmath>
#include <filesystem>

#include <fmt/format.h>

#include "additions/remote_config.h"
#include "engine/data/bundle_scenes.h"
#include "engine/data/fields.h"
#include "engine/scene/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/bundle_cache.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "meta/loading.h"

namespace game {

namespace {

constexpr const char* kBuiltInMenu = "Menu";

engine::SceneManager* sceneManager() {
  engine::SceneManager* s = engine::SceneManager::currentOrNull();
  if (!s) engine::log::warn("No scene manager: the scene change is dropped");
  return s;
}

// Accepts a whole decimal integer only: "12" gives 12, while "", "1.2" and an overflowing number
// give nothing.
std::optional<int> parseInt(const std::string& text) {
  int v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

}  // namespace

std::string BundleProgressText(const std::string& prefix, float progress) {
  const float percent = progress * 100.0f;
  if (percent >= 100.0f) return "Loading";
  // At least two digits: with an empty prefix 0.07 gives "07%". Rounding means 0.996 shows "100%",
  // as "Loading" appears only from 1.0 on; a negative progress shows "00%".
  return fmt::format("{}{:02d}%", prefix, static_cast<int>(std::lround(std::max(0.0f, percent))));
}

bool LoadBundleScene(const std::shared_ptr<const engine::ContentBundle>& bundle, std::size_t index) {
  if (!bundle || index >= bundle->scenePaths().size()) {
    engine::log::error("bundle \"{}\" has no scene {}", bundle ? bundle->name() : "", index);
    return false;
  }
  return LoadBundleSceneNamed(bundle, engine::bundleSceneName(bundle->scenePaths()[index]));
}

// True means that the scene change was requested; on false nothing was requested, so the caller
// can choose a fallback.
bool LoadBundleSceneNamed(const std::shared_ptr<const engine::ContentBundle>& bundle, const std::string& name) {
  engine::SceneManager* s = sceneManager();
  if (!s || !bundle) return false;
  std::string error;
  if (!engine::registerBundleScenes(*s, bundle, error)) {
    engine::log::error("Download had an error:{}", error);
    return false;
  }
  s->loadScene(name);
  return true;
}

// ---------------------------------------------------------------- the cached downloaders

void CachedBundleLoader::fields(engine::Fields& f) {
  f("url", url);
  f("downloaded", downloaded);
  f("progressbar", progressbar);
  f("progress", progress);
  f("loading", loading);
}

void CachedBundleLoader::onUpdate() {
  // No operation exists until Startload has finished its waits, so this method leaves the bar and
  // label alone until then.
  if (!www) return;
  const float p = www->progress();
  if (progressbar) progressbar->setFillAmount(p);
  progress = p * 100.0f;
  if (loading) loading->setText(BundleProgressText(prefix(), p));
}

void CachedBundleLoader::testonly() {
  if (engine::SceneManager* s = sceneManager()) s->loadScene("Mansion");
}

void CachedBundleLoader::ClearCacheExample() {
  // The cache keeps one folder in the data folder; extra cache locations beside the working folder
  // are not made (the game writes only into its data folder).
  engine::log::info("The bundle cache lives in the data folder; no further cache locations are added");
}

engine::Routine CachedBundleLoader::Startload() {
  co_await engine::wait::seconds(firstWait());
  co_await engine::wait::until([] { return engine::bundleCache().ready(); });
  // url and downloaded are read only now, after both waits, so a subclass may still change them up
  // to this point, as NewmenuLoad::onUpdate does.
  www = engine::bundleCache().loadCached(url, downloaded);
  co_await engine::wait::until([this] { return www->isDone(); });
  // One more update by hand, so the bar and label show the final progress before action() or
  // failed() runs.
  onUpdate();
  if (!www->error().empty()) {
    engine::log::error("Download had an error:{}", www->error());
    failed();
    co_return;
  }
  bundle = www->bundle();
  www->release();
  if (engine::bundleCache().ready()) action(bundle);
}

// ---------------------------------------------------------------- NewmenuLoad

void NewmenuLoad::onStart() {
  if (!done) startRoutine(Startload());
  else startRoutine(BuiltInMenu());
}

void NewmenuLoad::onUpdate() {
  // Runs every frame, so a link or version that arrives during the first wait is used. An empty
  // link or a version that is not a whole number keeps the present value.
  if (!RemoteLinksReader::LnkforMenu.empty()) url = RemoteLinksReader::LnkforMenu;
  if (auto v = parseInt(RemoteLinksReader::onlineversion)) downloaded = *v;
  CachedBundleLoader::onUpdate();
}

void NewmenuLoad::action(const std::shared_ptr<const engine::ContentBundle>& b) {
  if (!b->scenePaths().empty()) engine::log::info("{}", b->scenePaths().front());
  // Index 2 is loaded below, so at least three scenes are needed; a bundle with more passes too.
  if (b->scenePaths().size() < 3) {
    engine::log::error("the menu bundle \"{}\" holds {} scenes, not three; the built-in menu loads", b->name(), b->scenePaths().size());
    return failed();
  }
  if (!LoadBundleScene(b, 2)) return failed();
  // Set only after the scene was requested; with it set, onStart skips the download and goes to
  // the built-in menu.
  done = true;
}

void NewmenuLoad::failed() { startRoutine(BuiltInMenu()); }

// Serves both a failed download and a start with done set; the 5 s wait applies to both.
engine::Routine NewmenuLoad::BuiltInMenu() {
  co_await engine::wait::seconds(5);
  if (engine::SceneManager* s = sceneManager()) s->loadScene(kBuiltInMenu);
}

// ---------------------------------------------------------------- AssetBundleSceneLoader2

void AssetBundleSceneLoader2::onStart() { startRoutine(Startload()); }

void AssetBundleSceneLoader2::action(const std::shared_ptr<const engine::ContentBundle>& b) {
  if (b->scenePaths().empty()) {
    engine::log::error("the map bundle \"{}\" holds no scene", b->name());
    return failed();
  }
  engine::log::info("{}", b->scenePaths().front());
  // A failed load of the scene takes the same way back as a failed download.
  if (!LoadBundleScene(b, 0)) failed();
}

void AssetBundleSceneLoader2::failed() { startRoutine(BackToMenuAfterFailedLoad(loading, url)); }

// ---------------------------------------------------------------- LoadNew

void LoadNew::fields(engine::Fields& f) {
  f("url", url);
  f("sceneNames", sceneNames);
  f("percent", percent);
}

void LoadNew::playGamePressed(int i) { startRoutine(Load(i)); }

void LoadNew::onUpdate() {
  // loadingStart is cleared when the load ends, so the text is not rewritten after that even
  // though www is kept.
  if (!loadingStart || !www || !percent) return;
  percent->setText(fmt::format("Loading {}%", static_cast<int>(std::lround(www->progress() * 100.0f))));
}

engine::Routine LoadNew::Load(int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= sceneNames.size()) {
    engine::log::error("LoadNew: no scene {}", i);
    co_return;
  }
  // i picks a link only while no bundle is held; later presses search the kept bundle for
  // sceneNames[i] and download nothing.
  if (!assetBundle) {
    if (static_cast<std::size_t>(i) >= url.size()) {
      engine::log::error("LoadNew: no link {}", i);
      co_return;
    }
    www = engine::bundleCache().loadPlain(url[i]);
    loadingStart = true;
    co_await engine::wait::until([this] { return www->isDone(); });
    if (!www->error().empty()) {
      engine::log::error("{}", www->error());
      loadingStart = false;
      co_return;
    }
    assetBundle = www->bundle();
  }
  loadingStart = false;
  scenes = assetBundle->scenePaths();
  // The bundle is kept whole (it stays loaded for the run); no stored copy of it is written.
  for (const std::string& path : scenes) {
    const std::string name = engine::bundleSceneName(path);
    engine::log::info("{}", std::filesystem::path(path).filename().string());
    if (name == sceneNames[i]) {
      LoadBundleSceneNamed(assetBundle, name);
      co_return;
    }
  }
}

// ---------------------------------------------------------------- playGameScript

void playGameScript::fields(engine::Fields& f) {
  f("BundleURL", BundleURL);
  f("game", game);
  f("sceneNames", sceneNames);
}

void playGameScript::playGamePressed(int i) { startRoutine(Load(i)); }

engine::Routine playGameScript::Load(int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= sceneNames.size()) {
    engine::log::error("playGameScript: no scene {}", i);
    co_return;
  }
  // The bundle is let go at the end of a run, so the next press loads it again through the cache.
  if (!assetBundle) {
    co_await engine::wait::until([] { return engine::bundleCache().ready(); });
    www = engine::bundleCache().loadCached(BundleURL, game);
    co_await engine::wait::until([this] { return www->isDone(); });
    if (!www->error().empty()) {
      engine::log::error("Download had an error:{}", www->error());
      co_return;
    }
    assetBundle = www->bundle();
    www.reset();
  }
  for (const std::string& path : assetBundle->scenePaths()) {
    engine::log::info("{}", std::filesystem::path(path).filename().string());
    if (engine::bundleSceneName(path) == sceneNames[i]) {
      LoadBundleSceneNamed(assetBundle, sceneNames[i]);
      // A break and not co_return, so the routine still reaches the reset below.
      break;
    }
  }
  // Let go of the bundle; the requested scene keeps what it needs.
  assetBundle.reset();
}

}  // namespace game
