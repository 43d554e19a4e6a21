#pragma once
// Meta-game tests start the game the way the executable does (app::registerEverything) and load
// its real scenes. The fixture puts back what outlives scenes (GameState, the preference stores,
// the store's save file, the once-per-run flags of the after-game scene, the ads switch), fixes
// the clock, installs a fresh ads stand-in (instant ads), reads every localised term as its own
// name and records analytics events.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_setup.h"
#include "app/script_runner.h"
#include "core/ad_static_state.h"
#include "core/game_state.h"
#include "engine/input/input.h"
#include "engine/platform/nrbf.h"
#include "engine/platform/persistence.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/ads.h"
#include "engine/services/analytics.h"
#include "tests/support/recording_analytics.h"
#include "engine/services/localisation.h"
#include "engine/ui/rect_transform.h"
#include "meta/post_game_ad.h"
#include "meta/rewards.h"
#include "meta/store.h"

namespace game::test {


// 2026-06-15 12:00 UTC, local time the same: day 166 of the year.
inline engine::Clock::TimePoint june15() {
  return std::chrono::sys_days{std::chrono::year{2026} / 6 / 15} + std::chrono::hours{12};
}

class MetaTest : public ::testing::Test {
 protected:
  MetaTest() {
    GameState::ResetToProcessStart();
    engine::plainPrefs().deleteAll();
    engine::obscuredPrefs().deleteAll();
    engine::saveFiles().save(StoreManager::kSaveFile, engine::nrbf::BoolList{});
    PostGameAd::map = {};
    PostGameAd::lvl2 = 0;
    GameRewards::Reset();
    AdStaticState::adsEnabled = true;
    runtime.clock().setFixed(june15());
    engine::Analytics::install(analytics);
    engine::AdsService::install(ads);
    // Every term reads as its own name, so texts can be checked term by term.
    engine::Localisation::install(std::make_shared<engine::LocalLocalisation>());
    app::registerEverything(scenes);
  }
  ~MetaTest() override {
    engine::Analytics::install(nullptr);
    engine::AdsService::install(nullptr);
    engine::Localisation::install(nullptr);
  }

  void load(std::string_view scene) {
    std::string error;
    ASSERT_TRUE(scenes.loadSceneNow(scene, &error)) << error;
  }
  // A scene made in code that only marks that it was loaded (an object named after it), reached
  // by its name and by its path "content/scenes/NAME.json" (the path entry is made first, then the
  // name is registered again with the stand-in, which keeps the path pointing at it).
  void stubScene(const std::string& name) {
    scenes.registerScene(name, "content/scenes/" + name + ".json", [] { return std::unique_ptr<engine::PreparedScene>(); });
    scenes.registerScene(name, [name](engine::Runtime& rt) { rt.createObject(name + " stub"); });
  }
  // Steps frames until the active scene is `name` (at most `frames`); true when it got there.
  bool stepUntilScene(std::string_view name, int frames = 600) {
    for (int i = 0; i < frames && scenes.activeScene() != name; ++i) runtime.step();
    return scenes.activeScene() == name;
  }
  // A player's tap on the middle of a UI element.
  void click(std::string_view path) {
    engine::Object* o = runtime.find(path);
    ASSERT_TRUE(o) << path;
    engine::UiRect r;
    ASSERT_TRUE(engine::rectTransformOf(*o).screenRect(r)) << path;
    engine::Input::of(runtime).injectTap(77, r.center());
    runtime.stepFrames(2);
  }
  // Whether the object of that name or path (active or not) is shown.
  bool shown(std::string_view path) {
    engine::Object* o = app::ScriptRunner::findObject(runtime, path);
    EXPECT_TRUE(o) << "no object " << path;
    return o && o->activeInHierarchy();
  }
  template <class T>
  T* find() {
    return runtime.findObjectOfType<T>();
  }
  int coins() const { return engine::obscuredPrefs().getInt("COINS", 0); }

  engine::Runtime runtime;
  engine::SceneManager scenes{runtime};
  std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
  std::shared_ptr<engine::LocalAds> ads = std::make_shared<engine::LocalAds>();
};

}  // namespace game::test
