#pragma once
// Desktop-scene tests start the game the way the executable does (app::registerEverything), with
// the data folder (preferences, "input.settings") on a fresh temporary folder.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/game_setup.h"
#include "app/script_runner.h"
#include "engine/input/input.h"
#include "engine/platform/persistence.h"
#include "engine/platform/settings.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "scenes/pc_flow.h"
#include "tests/engine/platform/test_support.h"

namespace game::test {

// The data folder outlives the runtime (a base is destroyed after the members), so what the
// runtime writes as it goes is on disk before the folder is removed.
struct DataFolder {
  ~DataFolder() { engine::persistence().saveAll(true); }
  platform_test::TempDir folder;
  engine::Settings settings;
};

class ScenesTest : public ::testing::Test, protected DataFolder {
 protected:
  ScenesTest() {
    LoadLevel::levelName.clear();
    engine::persistence().saveAll(true);
    engine::persistence().open(folder.path(), settings);
    app::registerEverything(scenes);
  }

  void load(std::string_view scene) {
    std::string error;
    ASSERT_TRUE(scenes.loadSceneNow(scene, &error)) << error;
  }
  // A key pressed for one frame and let go on the next (both frames run).
  void press(engine::KeyCode key) {
    input().injectKey(key, true);
    runtime.step();
    input().injectKey(key, false);
    runtime.step();
  }
  // A player's click on the middle of a UI element.
  void click(std::string_view path) {
    engine::Object* o = app::ScriptRunner::findObject(runtime, path);
    ASSERT_TRUE(o) << path;
    engine::UiRect r;
    ASSERT_TRUE(engine::rectTransformOf(*o).screenRect(r)) << path;
    input().injectTap(77, r.center());
    runtime.stepFrames(2);
  }
  engine::Object* find(std::string_view path) { return app::ScriptRunner::findObject(runtime, path); }
  engine::Input& input() { return engine::Input::of(runtime); }
  std::string bindingsPath() const { return (folder.path() / "input.settings").string(); }

  engine::Runtime runtime;
  engine::SceneManager scenes{runtime};
};

}  // namespace game::test
