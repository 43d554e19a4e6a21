/*
 * Fetches bundles and turns their contents into a playing video or objects placed under the
 * component's own object. LoadVideo leaves the download to the base class's Startload, which hands
 * over to action() or failed(); action() writes the video to a file, since the player is given a
 * path, and play() starts it. The other two components run their own Download routine: wait for
 * the load operation, stop at an error, then place one object. Failures go to the log.
 */
#include "additions/object_bundles.h"

#include "engine/data/bundle_scenes.h"
#include "engine/data/fields.h"
#include "engine/platform/content_bundle.h"
#include "engine/platform/files.h"
#include "engine/platform/persistence.h"
#include "engine/scene/log.h"
#include "engine/services/bundle_cache.h"
#include "engine/ui/text.h"
#include "engine/video/video_player.h"

namespace game {

namespace {

void show(const engine::Ref<engine::Object>& o, bool visible) {
  if (o) o->setActive(visible);
}

}  // namespace

// ---------------------------------------------------------------- LoadVideo

void LoadVideo::fields(engine::Fields& f) {
  CachedBundleLoader::fields(f);
  f("LOADER", LOADER);
}

void LoadVideo::onStart() {
  // done and clipOfTheRun are shared by every instance, so a component in a newly loaded scene
  // takes the second branch once an earlier one has stored the clip.
  if (!done) startRoutine(Startload());
  else if (!clipOfTheRun.empty()) play(clipOfTheRun);
}

void LoadVideo::onUpdate() {
  auto* player = getComponent<engine::VideoPlayer>();
  if ((player && player->hasClip()) || failed_) show(LOADER, false);
  CachedBundleLoader::onUpdate();
}

void LoadVideo::action(const std::shared_ptr<const engine::ContentBundle>& b) {
  const std::string* video = b->asset("VideoStory");
  if (!video) {
    engine::log::error("bundle \"{}\" has no video \"VideoStory\"", b->name());
    return failed();
  }
  // Without a data folder the clip goes to the system's temporary folder.
  const std::filesystem::path folder = engine::persistence().folder().empty()
                                           ? std::filesystem::temp_directory_path()
                                           : engine::persistence().folder() / "bundles";
  const std::filesystem::path path = b->assetPath("VideoStory");
  // The name is the first 32 hex digits of the content's hash plus the asset's own extension, so
  // the same video maps to the same file and a changed one to a new file.
  const std::filesystem::path file = folder / (engine::sha256Hex(*video).substr(0, 32) + path.extension().string());
  std::string error;
  if (!engine::ensureFolder(folder, &error) || !engine::writeFileAtomic(file, *video, &error)) {
    engine::log::error("the story video cannot be kept: {}", error);
    return failed();
  }
  // Both statics are set only after the write succeeded; after a failure the next component to
  // start downloads again.
  clipOfTheRun = file;
  done = true;
  play(file);
}

// Only sets a flag; onUpdate hides the overlay on its next run.
void LoadVideo::failed() { failed_ = true; }

void LoadVideo::play(const std::filesystem::path& file) {
  auto* player = getComponent<engine::VideoPlayer>();
  if (!player) {
    engine::log::error("LoadVideo: no video player on \"{}\"", object().name());
    return;
  }
  player->setFile(file);
  // The picture shows once there is something to show in it.
  if (player->targetImage) player->targetImage->object().setActive(true);
  player->play();
}

// ---------------------------------------------------------------- test

namespace remote {

void test::fields(engine::Fields& f) {
  f("BundleURL", BundleURL);
  f("AssetName", AssetName);
  f("version", version);
  f("WAIT", WAIT);
  f("canvs", canvs);
  f("percent", percent);
  f("xc", xc);
}

void test::onStart() {
  show(WAIT, true);
  if (!xc) startRoutine(Download());
}

void test::testf() {
  show(canvs, true);
  startRoutine(LoadLevelbar());
  startRoutine(Download());
}

engine::Routine test::LoadLevelbar() {
  // percent may be unset; the texts are then skipped while the waits and the final WAIT step go on
  // as usual.
  auto say = [this](const char* text) {
    if (percent) percent->setText(text);
  };
  co_await engine::wait::seconds(0.1);
  say("Dawnloading:0%");
  co_await engine::wait::seconds(0.5);
  say("Dawnloading:10%");
  co_await engine::wait::seconds(1);
  say("Dawnloading:20%");
  co_await engine::wait::seconds(0.2);
  say("Dawnloading:50%");
  co_await engine::wait::seconds(3);
  say("Dawnloading:100%");
  co_await engine::wait::seconds(4);
  say("Loading Please Wait");
  show(WAIT, true);
}

engine::Routine test::Download() {
  co_await engine::wait::until([] { return engine::bundleCache().ready(); });
  auto op = engine::bundleCache().loadCached(BundleURL, version);
  startRoutine(LoadLevelbar());
  // The predicate holds a plain pointer: the routine keeps `op` alive, and a copy of a shared
  // pointer inside an awaited temporary is not released reliably by the compiler.
  co_await engine::wait::until([raw = op.get()] { return raw->isDone(); });
  show(canvs, true);
  startRoutine(LoadLevelbar());
  if (!op->error().empty()) {
    engine::log::error("Download had an error:{}", op->error());
    co_return;
  }
  const std::string name = AssetName.empty() ? op->bundle()->mainAsset() : AssetName;
  std::string error;
  if (!engine::placeBundleObject(runtime(), *op->bundle(), name, error, &object())) engine::log::error("{}", error);
  show(canvs, false);
  show(WAIT, true);
  // Released last, because the bundle is reached through op until the object is placed.
  op->release();
}

}  // namespace remote

// ---------------------------------------------------------------- LoadAssestBundle

void LoadAssestBundle::fields(engine::Fields& f) { f("url", url); }

void LoadAssestBundle::onStart() { startRoutine(Download()); }

engine::Routine LoadAssestBundle::Download() {
  auto op = engine::bundleCache().loadPlain(url);
  // The predicate holds a plain pointer: the routine keeps `op` alive, and a copy of a shared
  // pointer inside an awaited temporary is not released reliably by the compiler.
  co_await engine::wait::until([raw = op.get()] { return raw->isDone(); });
  // The routine ends on an error so that bundle() is not dereferenced after a failed load.
  if (!op->error().empty()) {
    engine::log::error("{}", op->error());
    co_return;
  }
  std::string error;
  if (!engine::placeBundleObject(runtime(), *op->bundle(), "cars", error, &object())) engine::log::error("{}", error);
}

}  // namespace game
