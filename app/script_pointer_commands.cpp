/*
 * Turns script words into injected touches and key presses and runs the frames in which the game
 * reacts to them. Each handler first checks its words, its object and its point, and returns a
 * message before anything is injected, so a refused command costs no frame. The tapping commands
 * differ just in how they find the point, and all end in tapAt(). An empty string means success,
 * and the word "usage" asks the runner to print the command's usage line. Touches share one finger
 * id, and every handler lets go of its finger or key before it returns.
 */
#include "app/script_pointer_commands.h"

#include <fmt/format.h>

#include <optional>

#include "app/script_runner.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"
#include "engine/scene/runtime.h"
#include "engine/ui/rect_transform.h"

namespace app {
namespace {

using Words = std::vector<ScriptWord>;

// The finger scripts use; far from the ids a window or the autoplay bot use.
constexpr int kScriptFinger = 90;

// A screen coordinate: any finite number (off-screen points are refused with their own message).
std::optional<float> coordinate(const ScriptWord& w, std::string& error) {
  // The bound keeps the value well inside the range of a float, so the cast below is always
  // defined.
  constexpr double kFar = 1e9;
  auto v = ScriptRunner::number(w, -kFar, kFar, "screen coordinate", error);
  if (!v) return std::nullopt;
  return static_cast<float>(*v);
}

// Returns an empty string for a point on the screen, otherwise the message to show. The edges
// count as on the screen: with a width of 800, x = 800 passes and x = 801 does not.
std::string checkOnScreen(engine::Vec2 p) {
  if (p.x < 0 || p.y < 0 || p.x > static_cast<float>(engine::Screen::width()) || p.y > static_cast<float>(engine::Screen::height()))
    return fmt::format("the point {:.0f} {:.0f} is off the screen ({}x{})", p.x, p.y, engine::Screen::width(), engine::Screen::height());
  return "";
}

// A tap at `p`: down on the next frame, up on the one after; both frames are run.
void tapAt(engine::Runtime& runtime, engine::Vec2 p) {
  engine::Input::of(runtime).injectTap(kScriptFinger, p);
  runtime.stepFrames(2);
}

}  // namespace

void addPointerCommands(ScriptRunner& runner) {
  runner.addCommand("tap", "tap X Y", [](ScriptContext& c, const Words& w) -> std::string {
    if (w.size() != 2) return "usage";
    std::string error;
    // y is read only once x is good, so the error names the first bad word and is not overwritten
    // by the second.
    auto x = coordinate(w[0], error), y = x ? coordinate(w[1], error) : std::nullopt;
    if (!x || !y) return error;
    engine::Vec2 p{*x, *y};
    if (auto off = checkOnScreen(p); !off.empty()) return off;
    tapAt(c.runtime, p);
    return "";
  });

  runner.addCommand("drag", "drag X1 Y1 X2 Y2 [FRAMES]", [](ScriptContext& c, const Words& w) -> std::string {
    if (w.size() != 4 && w.size() != 5) return "usage";
    std::string error;
    std::optional<float> v[4];
    for (std::size_t i = 0; i < 4; ++i)
      if (!(v[i] = coordinate(w[i], error))) return error;
    int frames = 10;
    if (w.size() == 5) {
      auto n = ScriptRunner::wholeNumber(w[4], 1, ScriptRunner::kMaxFrames, "number of frames", error);
      if (!n) return error;
      frames = static_cast<int>(*n);
    }
    engine::Vec2 from{*v[0], *v[1]}, to{*v[2], *v[3]};
    // Checking the two ends is enough: the path is a straight line and the screen a rectangle, so
    // every point between them is on it too.
    for (engine::Vec2 p : {from, to})
      if (auto off = checkOnScreen(p); !off.empty()) return off;
    engine::Input& input = engine::Input::of(c.runtime);
    // The press and the release each take a frame of their own around the moves, so a drag runs
    // FRAMES + 2 frames, 12 by default.
    input.injectTouch(kScriptFinger, engine::TouchPhase::Began, from);
    c.runtime.step();
    for (int i = 1; i <= frames; ++i) {
      // t starts at 1/frames and ends at exactly 1, so the last move already rests on the end
      // point. From x = 100 to 300 in 4 frames the finger is at 150, 200, 250 and 300.
      float t = static_cast<float>(i) / static_cast<float>(frames);
      input.injectTouch(kScriptFinger, engine::TouchPhase::Moved, from + (to - from) * t);
      c.runtime.step();
    }
    input.injectTouch(kScriptFinger, engine::TouchPhase::Ended, to);
    c.runtime.step();
    return "";
  });

  runner.addCommand("press", "press OBJECT", [](ScriptContext& c, const Words& w) -> std::string {
    if (w.size() != 1) return "usage";
    engine::Object* o = ScriptRunner::findObject(c.runtime, w[0].text);
    if (!o) return fmt::format("no object \"{}\"", w[0].text);
    engine::Camera* camera = engine::RenderWorld::of(c.runtime).mainCamera();
    if (!camera) return "there is no main camera to press through";
    engine::Vec3 s = camera->worldToScreenPoint(o->transform().position());
    // Tested before the screen check, because a point behind the camera can still project to
    // coordinates that look on screen.
    if (s.z <= 0) return fmt::format("\"{}\" is behind the main camera", w[0].text);
    engine::Vec2 p{s.x, s.y};
    // The point is the projected position of the object's transform, so an object whose shape is
    // in view is still refused when that position is not.
    if (auto off = checkOnScreen(p); !off.empty()) return fmt::format("\"{}\" is not on the screen: {}", w[0].text, off);
    tapAt(c.runtime, p);
    return "";
  });

  runner.addCommand("click", "click OBJECT", [](ScriptContext& c, const Words& w) -> std::string {
    if (w.size() != 1) return "usage";
    engine::Object* o = ScriptRunner::findObject(c.runtime, w[0].text);
    if (!o) return fmt::format("no object \"{}\"", w[0].text);
    auto* rect = o->getComponent<engine::RectTransform>();
    engine::UiRect r;
    if (!rect || !rect->screenRect(r)) return fmt::format("\"{}\" is not a UI element on the screen", w[0].text);
    tapAt(c.runtime, r.center());
    return "";
  });

  runner.addCommand("key", "key KEY [FRAMES]", [](ScriptContext& c, const Words& w) -> std::string {
    if (w.size() != 1 && w.size() != 2) return "usage";
    auto key = engine::keyFromMemberName(w[0].text);
    if (!key || *key == engine::KeyCode::None) return fmt::format("no key \"{}\" (keys are named as on the key-binding labels: F, Space, Escape)", w[0].text);
    long long frames = 1;
    if (w.size() == 2) {
      std::string error;
      auto n = ScriptRunner::wholeNumber(w[1], 1, ScriptRunner::kMaxFrames, "number of frames", error);
      if (!n) return error;
      frames = *n;
    }
    engine::Input& input = engine::Input::of(c.runtime);
    // The key stays down for all the requested frames, and the release gets one more frame so the
    // game sees it before the next command: "key F 3" runs 4 frames.
    input.injectKey(*key, true);
    c.runtime.stepFrames(static_cast<int>(frames));
    input.injectKey(*key, false);
    c.runtime.step();
    return "";
  });
}

}  // namespace app
