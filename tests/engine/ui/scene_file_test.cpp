// A HUD read from a scene file: button calls as records, a slider bound to a method, an
// on-screen joystick; written back out and read again.
#include "engine/data/scene_dump.h"
#include "engine/data/scene_file.h"
#include "engine/input/input_components.h"
#include "engine/input/on_screen_controls.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_components.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

// Offsets are from the centre of the 1280 x 720 screen, so Volume spans x 440 to 840 at y 160 and
// the joystick is centred on (200, 200). The tests' tap points and expected values come from these
// numbers; change them together.
constexpr const char* kHud = R"({
  "objects": [
    {"name": "Menu", "components": [{"type": "Counter"}]},
    {"name": "HUD", "components": [{"type": "Canvas", "fields": {"sortingOrder": 3}}]},
    {"name": "Pause", "parent": "HUD", "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [0, 0], "sizeDelta": [200, 80]}},
      {"type": "Image"},
      {"type": "Button", "fields": {"onClick": [
        {"target": "Menu", "component": "Counter", "method": "Add", "argument": "Int", "intArgument": 2},
        {"target": "Menu", "component": "Counter", "method": "Hit"}]}}]},
    {"name": "Volume", "parent": "HUD", "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [0, -200], "sizeDelta": [400, 40]}},
      {"type": "Image"},
      {"type": "Slider", "fields": {"value": 0.5, "onValueChanged": [
        {"target": "Menu", "component": "Counter", "method": "SetLevel", "argument": "EventValue"}]}}]},
    {"name": "Touch Joystick", "parent": "HUD", "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [-440, -160], "sizeDelta": [200, 200]}},
      {"type": "OnScreenJoystick", "fields": {"placement": "Dynamic", "radius": 80}}]}
  ]
})";

class SceneFileTest : public UiTest {
 protected:
  // Registering Counter here lets a file create the component by name. The methods its calls name
  // are registered separately, through UiMethods in the fixture's SetUp.
  SceneFileTest() {
    registerUiComponents(registry);
    registerInputComponents(registry);
    registry.add<Counter>("Counter");
    context.components = &registry;
  }
  // The runtime is a parameter so that a test can load into a second one beside rt.
  bool load(Runtime& into, std::string_view text, std::string& error) {
    return loadSceneText(into, text, "hud.json", error, nullptr, context);
  }
  ComponentRegistry registry;
  LoadContext context;
};

TEST_F(SceneFileTest, ButtonsAndSlidersCallWhatTheFileNames) {
  std::string error;
  ASSERT_TRUE(load(rt, kHud, error)) << error;
  Counter* menu = rt.find("Menu")->getComponent<Counter>();
  rt.step();
  tap(kCentre);
  // Both records run on one click, and a click sent twice would give 4 here.
  EXPECT_EQ(menu->added, 2);
  EXPECT_EQ(menu->hits, 1);
  tap({740, 160});  // three quarters along the volume slider
  // (740 - 440) / 400 = 0.75. Counter starts level at -1 and the file sets the slider to 0.5, so
  // only the bound call can give this value.
  EXPECT_FLOAT_EQ(menu->level, 0.75f);
  auto* stick = rt.find("Touch Joystick")->getComponent<OnScreenJoystick>();
  EXPECT_EQ(stick->placement(), JoystickPlacement::Dynamic);
  EXPECT_EQ(stick->screenArea().center(), Vec2(200, 200));
}

TEST_F(SceneFileTest, CallsSurviveTheRoundTrip) {
  std::string error;
  ASSERT_TRUE(load(rt, kHud, error)) << error;
  std::string text = formatSceneJson(dumpScene(rt));
  Runtime again;
  // Gives the second runtime the input and event system that the fixture's members set up for rt.
  Input::of(again);
  EventSystem::of(again);
  ASSERT_TRUE(load(again, text, error)) << error << "\n" << text;
  auto* button = again.find("HUD/Pause")->getComponent<Button>();
  ASSERT_EQ(button->onClick.calls.size(), 2u);
  const UiCall& add = button->onClick.calls[0];
  // Both runtimes are alive and each has a Menu; the call must point at the one in its own scene.
  EXPECT_EQ(add.target.get(), again.find("Menu"));
  EXPECT_EQ(add.method, "Add");
  EXPECT_EQ(add.argument, UiArgument::Int);
  EXPECT_EQ(add.intArgument, 2);
  // Hit's record names no argument, which reads as None.
  EXPECT_EQ(button->onClick.calls[1].argument, UiArgument::None);
}

TEST_F(SceneFileTest, ABadCallIsRefusedWithItsPlace) {
  std::string text = kHud;
  // 16 is the length of the text replaced, which must match kHud's spacing exactly: if find fails,
  // replace throws std::out_of_range. The result is still well-formed JSON, so the refusal
  // concerns the member and not the syntax.
  text.replace(text.find("\"intArgument\": 2"), 16, "\"count\": 2");
  std::string error;
  EXPECT_FALSE(load(rt, text, error));
  EXPECT_NE(error.find("\"onClick\""), std::string::npos) << error;
  EXPECT_NE(error.find("unknown member \"count\""), std::string::npos) << error;
  EXPECT_EQ(rt.find("HUD"), nullptr);  // nothing half-loaded
}

}  // namespace
}  // namespace engine::test
