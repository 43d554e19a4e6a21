// The script's finger: taps reach colliders through the main camera, and a UI button in front of
// a collider takes the tap instead.
#include <gtest/gtest.h>

#include <sstream>

#include "app/game_setup.h"
#include "app/script_runner.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

using namespace engine;

namespace {

// Counts presses and releases apart, so a test can tell a whole tap from a press that was never
// let go.
class PressCounter : public Component {
 public:
  int downs = 0, ups = 0;
  void onPointerDown() override { ++downs; }
  void onPointerUp() override { ++ups; }
};

// A small scene with a crate straight ahead of the main camera. Runtime, counters and both streams
// live as long as the fixture, so results add up over several run calls.
struct Fixture {
  Runtime runtime;
  SceneManager scenes{runtime};
  PressCounter* box = nullptr;
  Button* button = nullptr;
  int clicks = 0;
  std::ostringstream out, err;

  Fixture() {
    app::installSystems(runtime);
    Object* cam = runtime.createObject("Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    Object* crate = runtime.createObject("Crate");
    crate->transform().setPosition({0, 0, 5});
    crate->addComponent<BoxCollider>();
    box = crate->addComponent<PressCounter>();
    // Lets the new objects go through a frame before a script points at them; addButton ends the
    // same way.
    runtime.step();
  }

  // A button covering the left half of the screen.
  void addButton() {
    Object* canvas = runtime.createObject("Hud");
    canvas->addComponent<Canvas>();
    canvas->addComponent<RectTransform>();
    Object* b = runtime.createObject("Pause", canvas);
    auto* rect = b->addComponent<RectTransform>();
    rect->setAnchorMin({0, 0});
    // With a size delta of zero the rectangle is exactly the span between its anchors: on a screen
    // 1280 wide it covers x from 0 to 640.
    rect->setAnchorMax({0.5f, 1});
    rect->setSizeDelta({0, 0});
    b->addComponent<Image>();
    button = b->addComponent<Button>();
    // The listener keeps a pointer to this fixture, so the fixture must stay where it is while the
    // button exists.
    button->onClick.addListener([this] { ++clicks; });
    runtime.step();
  }

  // Makes a new runner each time; "test.txt" is the script name that error messages quote.
  int run(const std::string& script) {
    app::ScriptRunner runner(runtime, scenes, out, err);
    return runner.run(script, "test.txt");
  }
};

}  // namespace

TEST(ScriptPointer, PressReachesTheColliderOnceAndClickReachesTheButton) {
  Fixture f;
  ASSERT_EQ(f.run("press Crate\n"), 0) << f.err.str();
  EXPECT_EQ(f.box->downs, 1);
  EXPECT_EQ(f.box->ups, 1);

  f.addButton();
  ASSERT_EQ(f.run("click Pause\n"), 0) << f.err.str();
  EXPECT_EQ(f.clicks, 1);
  EXPECT_EQ(f.box->downs, 1) << "the button in front takes the tap, not the crate behind it";

  ASSERT_EQ(f.run("tap 960 360\n"), 0) << f.err.str();
  EXPECT_EQ(f.box->downs, 1) << "a tap on the right half misses the crate in the centre";
}

// Each script must return 1 and name its own fault.
TEST(ScriptPointer, BadTargetsNameTheProblemAndTheLine) {
  Fixture f;
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {{"wait 1 frames\npress Nobody\n", "test.txt:2"},
                        {"press Nobody\n", "no object \"Nobody\""},
                        {"click Crate\n", "not a UI element"},
                        {"tap 5000 10\n", "off the screen"},
                        {"drag 1 1 2\n", "usage"}};
  for (const Case& c : cases) {
    // Emptied for each case, or the message of an earlier one could satisfy the search.
    f.err.str("");
    EXPECT_EQ(f.run(c.script), 1) << c.script;
    EXPECT_NE(f.err.str().find(c.message), std::string::npos) << c.script << " said: " << f.err.str();
  }
}
