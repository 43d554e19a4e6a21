#pragma once
// Input: touches, mouse, keys, typed text and named axes, one state per runtime.
//
// An Input attached to a runtime advances in the runtime's Input phase, before everything else of
// the frame (on-screen controls, the UI event system and collider presses read it after). What
// arrives between two frames - from the window backend, the script runner or a test - is queued
// with the inject* calls and takes effect at the next Input phase, one change per finger, key or
// button per frame: a press and a release injected together are seen as down on one frame and up
// on the next, so no phase is ever skipped.
//
// It is the runtime's attachment (Runtime::attachment): made on first use by Input::of and gone
// with the runtime, after every object's hooks. Make it before anything else that reads input in
// the Input phase (the UI event system does), since phase hooks run in the order they were added.
// Game code reaches it through Input::current().
//
// Emulation (both on by default):
//  - mouseEmulatesTouches: the mouse's left button makes a touch with finger id kMouseFingerId,
//    so touch-driven code and on-screen controls work with a mouse on desktop;
//  - touchesEmulateMouse: while no mouse button is held, the first real touch also moves the
//    mouse and drives its left button (mouseFollowsTouch() is then true), so mouse-reading code
//    works on phones. Code that reads both (the UI event system) uses mouseFollowsTouch() to avoid
//    counting one finger twice.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/input/touch.h"
#include "engine/scene/handle.h"
#include "engine/scene/math.h"

namespace engine {

class Runtime;
class Object;
class OnScreenControl;

class Input {
 public:
  // The input of `runtime`, made on first use.
  static Input& of(Runtime& runtime);
  // The input of `runtime` if it was made, or null.
  static Input* find(const Runtime& runtime);
  // The input of the current runtime; with no runtime, an idle input that reports nothing
  // (logged once).
  static Input& current();

  // Made by Runtime::attachment through of(): advances in the runtime's Input phase.
  explicit Input(Runtime& runtime);
  // A detached input (no runtime): advance() moves it on. The idle fallback and tools use it.
  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // ---- Touches ----
  // Current touches, in the order their fingers went down. Valid until the next frame.
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // The touch at `index`; out of range gives a default touch (logged).
  Touch touch(int index) const;
  // The touch of a finger, or null.
  const Touch* findTouch(int fingerId) const;

  // ---- Keys (mouse buttons are keys Mouse0..Mouse6 too) ----
  bool key(KeyCode key) const;
  bool keyDown(KeyCode key) const;  // went down this frame
  bool keyUp(KeyCode key) const;    // went up this frame
  // By lower-case game name ("left shift", "space", "1"); an unknown name reads false (logged once).
  bool key(std::string_view name) const;
  bool keyDown(std::string_view name) const;
  bool keyUp(std::string_view name) const;
  bool anyKey() const;
  bool anyKeyDown() const;
  // UTF-8 text typed this frame (for input fields).
  const std::string& typedText() const { return typed_; }

  // ---- Mouse (pixels, bottom-left origin) ----
  Vec2 mousePosition() const { return mouse_.position; }
  Vec2 mouseDelta() const { return mouse_.delta; }
  Vec2 mouseWheel() const { return mouse_.wheel; }  // scroll this frame, y up
  // Buttons: 0 left, 1 right, 2 middle.
  bool mouseButton(int button) const;
  bool mouseButtonDown(int button) const;
  bool mouseButtonUp(int button) const;
  // True on a frame where the mouse state above came from a touch (touchesEmulateMouse).
  bool mouseFollowsTouch() const { return mouseFromTouch_; }
  // A real mouse has sent something (a move, a button, the wheel) since the input was made.
  bool mousePresent() const { return mousePresent_; }

  bool mouseEmulatesTouches() const { return mouseEmulatesTouches_; }
  void setMouseEmulatesTouches(bool on) { mouseEmulatesTouches_ = on; }
  bool touchesEmulateMouse() const { return touchesEmulateMouse_; }
  void setTouchesEmulateMouse(bool on) { touchesEmulateMouse_ = on; }

  // Cursor state for the window backend: locked to the window centre, and shown.
  bool cursorLocked() const { return cursorLocked_; }
  void setCursorLocked(bool locked) { cursorLocked_ = locked; }
  bool cursorVisible() const { return cursorVisible_; }
  void setCursorVisible(bool visible) { cursorVisible_ = visible; }
  // Frees a locked cursor and shows it again, so a hidden pointer never presses what the player
  // cannot see. Every scene change does this: a new scene never starts with the mouse locked.
  void releaseCursor() {
    cursorLocked_ = false;
    cursorVisible_ = true;
  }

  // ---- Axes ----
  // Built in: "Horizontal" (A/D and the left/right arrows), "Vertical" (S/W and down/up),
  // "Mouse X" / "Mouse Y" (mouse movement, 0.1 per pixel this frame), "Mouse ScrollWheel",
  // "Fire1" (left control or mouse 0), "Fire2" (left alt or mouse 1). Key axes read -1, 0 or 1.
  // A value set with setAxis wins until clearAxis. An unknown name reads 0 (logged once).
  float axis(std::string_view name) const;
  struct AxisKeys {
    KeyCode negative = KeyCode::None, positive = KeyCode::None;
    KeyCode altNegative = KeyCode::None, altPositive = KeyCode::None;
  };
  // Adds or replaces a key axis.
  void defineAxis(std::string name, AxisKeys keys);
  void setAxis(std::string_view name, float value);
  void clearAxis(std::string_view name);

  // ---- Injection (takes effect at the next Input phase) ----
  // Began puts a finger down, Moved moves it, Ended lifts it, Canceled drops it; Stationary is
  // not an event (ignored). Events for a finger that is not down are dropped.
  void injectTouch(int fingerId, TouchPhase phase, Vec2 position);
  // A whole tap: down on the next frame, up on the one after.
  void injectTap(int fingerId, Vec2 position);
  void injectMouseMove(Vec2 position);
  void injectMouseButton(int button, bool down);
  void injectMouseWheel(Vec2 delta);
  void injectKey(KeyCode key, bool down);
  // Text typed on a keyboard, UTF-8. Malformed bytes are dropped (logged).
  void injectText(std::string_view utf8);
  // Lifts every finger, key and button at the next frame (focus lost); queued events are dropped.
  void releaseAll();

  // ---- Frame ----
  // Moves the state on by one frame of `realDelta` seconds: applies queued events, advances the
  // phases and feeds the on-screen controls. The attached runtime calls it in its Input phase.
  void advance(float realDelta);
  long long frame() const { return frame_; }

  // ---- On-screen controls (engine/input/on_screen_controls.h) ----
  // Controls register while enabled. Each new touch goes to the control under it that takes it;
  // the control keeps that finger until it lifts.
  void addControl(OnScreenControl& control);
  void removeControl(OnScreenControl& control);
  // The control holding a finger, or null.
  OnScreenControl* touchOwner(int fingerId) const;
  // Every registered control (enabled, on an active object), in the order they registered.
  const std::vector<Ref<OnScreenControl>>& controls() const { return controls_; }
  // Which UI object (if any) is under a screen point and blocks it; set by the UI event system so
  // that a touch on a UI button does not also start the touch pad under it.
  using UiHitTest = std::function<Object*(Vec2 screenPoint)>;
  void setUiHitTest(UiHitTest hitTest) { uiHitTest_ = std::move(hitTest); }

 private:
  enum class EventKind { TouchDown, TouchMove, TouchUp, TouchCancel, MouseMove, MouseButton, Wheel, Key, Text, ReleaseAll };
  struct Event {
    EventKind kind;
    int id = 0;      // finger, mouse button or key number
    Vec2 vec{};      // position or wheel delta
    bool down = false;
    std::string text;
  };
  struct MouseState {
    Vec2 position{}, delta{}, wheel{};
  };
  struct KeyState {
    bool held = false, down = false, up = false;
  };

  void applyEvents();
  void applyReleaseAll();
  void emulateTouchFromMouse(Vec2 previousMouse);
  void emulateMouseFromTouch();
  void feedControls();
  Touch* liveTouch(int fingerId);
  int tapCountFor(Vec2 position);
  const KeyState& keyState(KeyCode key) const;
  KeyState& keyState(KeyCode key);

  Runtime* runtime_ = nullptr;
  int sceneHookId_ = 0;
  int hookId_ = 0;
  long long frame_ = 0;
  double clock_ = 0;  // real seconds advanced so far

  std::vector<Event> queue_;
  std::vector<Touch> touches_;
  std::map<int, float> touchSinceChange_;  // finger -> real seconds since it last changed
  struct TapMemory {
    Vec2 position{};
    double time = -1e9;
    int count = 0;
  } lastTap_;

  std::vector<KeyState> keys_;  // by key number, 0..kMaxKeyCode (mouse buttons included)
  std::vector<int> keyEdges_;   // keys (not mouse buttons) that went down or up this frame
  std::vector<Event> later_;    // scratch of applyEvents
  std::vector<int> busyFingers_, busyKeys_, busyButtons_;
  std::vector<KeyState> rawMouseButtons_;  // the real mouse's buttons, before touch emulation
  MouseState mouse_;
  Vec2 rawMousePosition_{};
  bool mouseFromTouch_ = false;
  bool mousePresent_ = false;
  bool mouseEmulatesTouches_ = true;
  bool touchesEmulateMouse_ = true;
  bool cursorLocked_ = false;
  bool cursorVisible_ = true;
  std::string typed_;

  std::map<std::string, AxisKeys, std::less<>> axes_;
  std::map<std::string, float, std::less<>> axisOverrides_;

  std::vector<Ref<OnScreenControl>> controls_;
  std::map<int, Ref<OnScreenControl>> owners_;  // finger -> control
  UiHitTest uiHitTest_;
};

}  // namespace engine
