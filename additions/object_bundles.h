#pragma once
// Bundles that hold something other than a scene: the story video and objects to place.
//
// LoadVideo sits on the object with the video player. Once per run (`done`) it runs the cached
// download (scene_bundles.h, first wait 3 s, label "Downloading Video  NN%") and plays the
// bundle's video "VideoStory" (written to the data folder's bundle folder under its hash, then
// played from there). The run's clip is kept, so a later visit plays it again without a download.
// `LOADER` hides whenever the player has a clip, and also when the download failed, so the player
// is not left behind a loading overlay.
//
// test fetches `BundleURL` at `version` through the cache and places a copy of the bundle's main
// object (or `AssetName`), with a timed text "Dawnloading:0%" ... "Loading Please Wait" over 8.8 s
// that does not follow the real progress; `xc` waits for its button (testf). LoadAssestBundle
// downloads `url` without the cache at every scene start and places the bundle's object "cars".
// Objects are data in the scene-file format, checked before anything is placed; each is placed
// as a child of the component's object, so the scene decides where it stands.
#include <filesystem>
#include <memory>
#include <string>

#include "additions/scene_bundles.h"

namespace game {

class LoadVideo : public CachedBundleLoader {
 public:
  static inline bool done = false;
  static inline std::filesystem::path clipOfTheRun;  // the downloaded video, once there is one
  engine::Ref<engine::Object> LOADER;

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;

 protected:
  const char* prefix() const override { return "Downloading Video  "; }
  double firstWait() const override { return 3; }
  void action(const std::shared_ptr<const engine::ContentBundle>& bundle) override;
  void failed() override;

 private:
  void play(const std::filesystem::path& file);
  bool failed_ = false;
};

// `test` lives in a namespace of its own: its name would clash with the tests' namespace game::test.
namespace remote {

class test : public engine::Component {
 public:
  std::string BundleURL, AssetName;
  int version = 0;
  engine::Ref<engine::Object> WAIT, canvs;
  engine::Ref<engine::Text> percent;
  bool xc = false;

  void testf();
  void fields(engine::Fields& f) override;
  void onStart() override;

 private:
  engine::Routine Download();
  engine::Routine LoadLevelbar();
};

}  // namespace remote

class LoadAssestBundle : public engine::Component {
 public:
  std::string url = "cars.bundle";
  void fields(engine::Fields& f) override;
  void onStart() override;

 private:
  engine::Routine Download();
};

}  // namespace game
