/*
 * Collects device events in a queue and turns them, once per frame, into the touches, keys, mouse
 * state and typed text that game code reads. The inject functions only append to the queue;
 * advance() clears the last frame's edges, applies the queue, lets mouse and touches stand in for
 * each other, and at last hands the touches to the on-screen controls. Once a finger, key or
 * button has gone down or up in a frame, its further events wait for the next one, so a quick
 * press and release is seen as two separate frames. Keys are read from one table that also holds
 * the mouse buttons.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/input/on_screen_controls.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"

namespace engine {
namespace {

// Two taps count as one multi-tap when the second begins this soon and this close to the first.
constexpr double kMultiTapSeconds = 0.5;
constexpr float kMultiTapPixels = 40;
constexpr float kMouseAxisPerPixel = 0.1f;
// Buttons 0 to 6, matching KeyCode::Mouse0 to Mouse6.
constexpr int kMouseButtons = 7;

// A finished touch stays in the list for the rest of its frame, so readers can see how it ended;
// the next advance() removes it.
bool isFinished(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }

// Drops bytes that do not form valid UTF-8 sequences; returns how many were dropped.
std::size_t keepValidUtf8(std::string_view in, std::string& out) {
  std::size_t dropped = 0;
  for (std::size_t i = 0; i < in.size();) {
    auto c = static_cast<unsigned char>(in[i]);
    // The lead byte's top bits give the sequence length: 0xC3 >> 5 is 0x6, so two bytes. A stray
    // continuation byte such as 0x80 matches no case and gets 0, which marks it as malformed.
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
    bool ok = len > 0 && i + len <= in.size();
    for (std::size_t k = 1; ok && k < len; ++k) ok = (static_cast<unsigned char>(in[i + k]) >> 6) == 0x2;
    if (ok) {
      out.append(in.substr(i, len));
      i += len;
    } else {
      ++dropped;
      // Skipping a single byte lets decoding pick up again at once: in C3 41 the C3 is dropped and
      // the 41 is kept as "A".
      ++i;
    }
  }
  return dropped;
}

}  // namespace

// keys_ is indexed directly by key code, hence the extra slot for kMaxKeyCode itself.
// rawMouseButtons_ holds what the real mouse does, apart from the mouse entries in keys_, which
// touch emulation may overwrite.
Input::Input() : keys_(kMaxKeyCode + 1), rawMouseButtons_(kMouseButtons) {
  axes_["Horizontal"] = {KeyCode::A, KeyCode::D, KeyCode::LeftArrow, KeyCode::RightArrow};
  axes_["Vertical"] = {KeyCode::S, KeyCode::W, KeyCode::DownArrow, KeyCode::UpArrow};
  axes_["Fire1"] = {KeyCode::None, KeyCode::LeftControl, KeyCode::None, KeyCode::Mouse0};
  axes_["Fire2"] = {KeyCode::None, KeyCode::LeftAlt, KeyCode::None, KeyCode::Mouse1};
}

Input::Input(Runtime& runtime) : Input() {
  runtime_ = &runtime;
  // Unscaled time keeps touch timing and multi-taps working while the game's time scale is 0.
  hookId_ = runtime.addPhaseHook(Phase::Input, [this] { advance(runtime_->time().unscaledDelta()); });
  sceneHookId_ = runtime.addSceneHook(SceneEvent::Unloading, [this] { releaseCursor(); });
}

Input::~Input() {
  // Both hooks capture this object, so they must go before it does. An Input built without a
  // runtime has none to remove.
  if (runtime_) {
    runtime_->removePhaseHook(hookId_);
    runtime_->removeSceneHook(sceneHookId_);
  }
}

Input& Input::of(Runtime& runtime) { return runtime.attachment<Input>(); }

Input* Input::find(const Runtime& runtime) { return runtime.findAttachment<Input>(); }

Input& Input::current() {
  if (Runtime* rt = Runtime::currentOrNull()) return of(*rt);
  // Static, so the returned reference stays valid. No runtime hook advances this one.
  static Input idle;
  log::warnOnce("input-none", "Input: no runtime is running; reading an idle input");
  return idle;
}

// ---------------------------------------------------------------- reading

Touch Input::touch(int index) const {
  if (index < 0 || index >= touchCount()) {
    log::warn("Input: touch {} asked for, but there are {} touches", index, touchCount());
    return Touch{};
  }
  return touches_[index];
}

// Also finds a touch that finished this frame, unlike liveTouch(); feedControls() relies on that
// to tell a control its finger lifted.
const Touch* Input::findTouch(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

const Input::KeyState& Input::keyState(KeyCode key) const {
  // Codes outside 1..kMaxKeyCode read as a key at rest instead of indexing past the table.
  static const KeyState none;
  int n = static_cast<int>(key);
  return n > 0 && n <= kMaxKeyCode ? keys_[n] : none;
}

Input::KeyState& Input::keyState(KeyCode key) {
  static KeyState scratch;
  int n = static_cast<int>(key);
  if (n > 0 && n <= kMaxKeyCode) return keys_[n];
  scratch = {};
  return scratch;
}

bool Input::key(KeyCode key) const { return keyState(key).held; }
bool Input::keyDown(KeyCode key) const { return keyState(key).down; }
bool Input::keyUp(KeyCode key) const { return keyState(key).up; }

namespace {
std::optional<KeyCode> namedKey(std::string_view name) {
  auto key = keyFromName(name);
  // The name is part of the warning's key, so each unknown name is reported once rather than on
  // every frame that asks for it. The callers then answer false.
  if (!key) log::warnOnce(std::string("input-key-") + std::string(name), std::string("Input: unknown key name \"") + std::string(name) + "\"");
  return key;
}
}  // namespace

bool Input::key(std::string_view name) const {
  auto k = namedKey(name);
  return k && key(*k);
}
bool Input::keyDown(std::string_view name) const {
  auto k = namedKey(name);
  return k && keyDown(*k);
}
bool Input::keyUp(std::string_view name) const {
  auto k = namedKey(name);
  return k && keyUp(*k);
}

// Mouse buttons count too, since they share the table, and so does a touch while it emulates
// button 0.
bool Input::anyKey() const {
  return std::any_of(keys_.begin(), keys_.end(), [](const KeyState& k) { return k.held; });
}
bool Input::anyKeyDown() const {
  return std::any_of(keys_.begin(), keys_.end(), [](const KeyState& k) { return k.down; });
}

bool Input::mouseButton(int button) const {
  // The range check comes before the cast because button 7 would land on a code beyond the mouse
  // buttons.
  return button >= 0 && button < kMouseButtons && key(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button));
}
bool Input::mouseButtonDown(int button) const {
  return button >= 0 && button < kMouseButtons && keyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button));
}
bool Input::mouseButtonUp(int button) const {
  return button >= 0 && button < kMouseButtons && keyUp(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button));
}

float Input::axis(std::string_view name) const {
  // An override wins over everything, the mouse axes included, and may use a name that was never
  // defined.
  if (auto o = axisOverrides_.find(name); o != axisOverrides_.end()) return o->second;
  // Pixels this frame times 0.1: a move of 12 pixels reads as 1.2. Unlike the key axes, this is
  // not limited to -1..1.
  if (name == "Mouse X") return mouse_.delta.x * kMouseAxisPerPixel;
  if (name == "Mouse Y") return mouse_.delta.y * kMouseAxisPerPixel;
  if (name == "Mouse ScrollWheel") return mouse_.wheel.y;
  auto a = axes_.find(name);
  if (a == axes_.end()) {
    log::warnOnce(std::string("input-axis-") + std::string(name), std::string("Input: unknown axis \"") + std::string(name) + "\"");
    return 0;
  }
  const AxisKeys& k = a->second;
  // Each direction counts once however many of its keys are held, and opposite directions cancel:
  // D with RightArrow gives 1, A with D gives 0.
  float v = 0;
  if (key(k.positive) || key(k.altPositive)) v += 1;
  if (key(k.negative) || key(k.altNegative)) v -= 1;
  return v;
}

// Replaces an axis of the same name. A definition under one of the three mouse names is never
// read, because axis() answers those first.
void Input::defineAxis(std::string name, AxisKeys keys) { axes_[std::move(name)] = keys; }

// The value holds across frames until clearAxis() removes it; advance() does not reset it.
void Input::setAxis(std::string_view name, float value) {
  auto it = axisOverrides_.find(name);
  if (it != axisOverrides_.end()) it->second = value;
  else axisOverrides_.emplace(std::string(name), value);
}

void Input::clearAxis(std::string_view name) {
  if (auto it = axisOverrides_.find(name); it != axisOverrides_.end()) axisOverrides_.erase(it);
}

// ---------------------------------------------------------------- injection

void Input::injectTouch(int fingerId, TouchPhase phase, Vec2 position) {
  EventKind kind;
  switch (phase) {
    case TouchPhase::Began: kind = EventKind::TouchDown; break;
    case TouchPhase::Moved: kind = EventKind::TouchMove; break;
    case TouchPhase::Ended: kind = EventKind::TouchUp; break;
    case TouchPhase::Canceled: kind = EventKind::TouchCancel; break;
    default:
      log::warnOnce("input-stationary", "Input: a stationary touch is not an event; ignored");
      return;
  }
  queue_.push_back({kind, fingerId, position, false, {}});
}

// Both events go in together, but the finger is busy after its start, so the end is applied one
// frame later and the tap shows as Began, then Ended.
void Input::injectTap(int fingerId, Vec2 position) {
  injectTouch(fingerId, TouchPhase::Began, position);
  injectTouch(fingerId, TouchPhase::Ended, position);
}

void Input::injectMouseMove(Vec2 position) { queue_.push_back({EventKind::MouseMove, 0, position, false, {}}); }

void Input::injectMouseButton(int button, bool down) {
  // applyEvents() uses the button as an index without checking it again, so bad numbers have to
  // stop here.
  if (button < 0 || button >= kMouseButtons) {
    log::warn("Input: mouse button {} does not exist; ignored", button);
    return;
  }
  queue_.push_back({EventKind::MouseButton, button, {}, down, {}});
}

void Input::injectMouseWheel(Vec2 delta) { queue_.push_back({EventKind::Wheel, 0, delta, false, {}}); }

void Input::injectKey(KeyCode key, bool down) {
  int n = static_cast<int>(key);
  if (n <= 0 || n > kMaxKeyCode) {
    log::warn("Input: key {} does not exist; ignored", n);
    return;
  }
  // Mouse codes must go through the button path: advance() rewrites their entries in keys_ from
  // rawMouseButtons_, so a plain key event would be lost.
  if (key >= KeyCode::Mouse0 && key <= KeyCode::Mouse6) {
    injectMouseButton(n - static_cast<int>(KeyCode::Mouse0), down);
    return;
  }
  queue_.push_back({EventKind::Key, n, {}, down, {}});
}

void Input::injectText(std::string_view utf8) {
  std::string clean;
  if (std::size_t dropped = keepValidUtf8(utf8, clean)) log::warn("Input: {} malformed byte(s) of typed text dropped", dropped);
  // The valid part of the text is still delivered; text with nothing valid in it queues no event.
  if (!clean.empty()) queue_.push_back({EventKind::Text, 0, {}, false, std::move(clean)});
}

// Clearing the queue first keeps a press that was still waiting from landing after the release.
// The release itself happens in the next advance(), where held keys show as up and live touches as
// Canceled.
void Input::releaseAll() {
  queue_.clear();
  queue_.push_back({EventKind::ReleaseAll, 0, {}, false, {}});
}

// ---------------------------------------------------------------- frame

Touch* Input::liveTouch(int fingerId) {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId && !isFinished(t)) return &t;
  return nullptr;
}

int Input::tapCountFor(Vec2 position) {
  // Time is measured from the start of one tap to the start of the next, and both limits are
  // inclusive. Taps on the same spot at 1.0, 1.3 and 1.9 s: the second counts 2, the third is 0.6
  // s later and counts 1 again. Each call records a tap, so call this once per new touch.
  bool again = clock_ - lastTap_.time <= kMultiTapSeconds && distance(position, lastTap_.position) <= kMultiTapPixels;
  lastTap_.count = again ? lastTap_.count + 1 : 1;
  lastTap_.time = clock_;
  lastTap_.position = position;
  return lastTap_.count;
}

void Input::advance(float realDelta) {
  ++frame_;
  // A negative delta never turns the clock back.
  clock_ += realDelta > 0 ? realDelta : 0;

  // Fingers that lifted last frame are gone; the rest are stationary until an event says otherwise.
  std::erase_if(touches_, [this](const Touch& t) {
    if (isFinished(t)) touchSinceChange_.erase(t.fingerId);
    return isFinished(t);
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
    touchSinceChange_[t.fingerId] += realDelta;
  }
  // keyEdges_ lists just the keys that went down or up last frame, which saves a pass over the
  // whole table.
  for (int n : keyEdges_) keys_[n].down = keys_[n].up = false;
  keyEdges_.clear();
  // Mouse entries are cleared separately because they never enter keyEdges_.
  for (int b = 0; b < kMouseButtons; ++b) {
    KeyState& k = keys_[static_cast<int>(KeyCode::Mouse0) + b];
    k.down = k.up = false;
  }
  for (KeyState& b : rawMouseButtons_) b.down = b.up = false;
  typed_.clear();
  mouse_.wheel = {};
  // Taken from the raw position, not mouse_.position, which may hold a finger's position after
  // touch emulation; the difference would show as a jump of the mouse.
  Vec2 previousMouse = rawMousePosition_;

  applyEvents();

  mouse_.position = rawMousePosition_;
  mouse_.delta = rawMousePosition_ - previousMouse;
  // Copying the real buttons over also undoes the last frame's touch emulation.
  for (int b = 0; b < kMouseButtons; ++b) keys_[static_cast<int>(KeyCode::Mouse0) + b] = rawMouseButtons_[b];
  mouseFromTouch_ = false;
  // The emulations follow the real events because they read their results. Controls are fed after
  // both, so a mouse press can work an on-screen control as a finger.
  if (mouseEmulatesTouches_) emulateTouchFromMouse(previousMouse);
  if (touchesEmulateMouse_) emulateMouseFromTouch();

  feedControls();
}

void Input::applyEvents() {
  if (queue_.empty()) return;
  // Events that wait for the next frame, and the channels that already changed state this frame
  // (their further events wait too). Members, so a frame with input allocates nothing.
  std::vector<Event>& later = later_;
  later.clear();
  busyFingers_.clear(), busyKeys_.clear(), busyButtons_.clear();
  auto busy = [](const std::vector<int>& channels, int id) { return std::find(channels.begin(), channels.end(), id) != channels.end(); };
  auto touchChanged = [this](Touch& t) {
    t.deltaTime = touchSinceChange_[t.fingerId];
    touchSinceChange_[t.fingerId] = 0;
  };

  for (Event& e : queue_) {
    switch (e.kind) {
      case EventKind::TouchDown:
      case EventKind::TouchMove:
      case EventKind::TouchUp:
      case EventKind::TouchCancel: {
        // Once a finger is busy, its later events all wait, in order. Down, up, down queued
        // together therefore takes three frames. Moves do not make a finger busy, so many of them
        // can merge into one frame.
        if (busy(busyFingers_, e.id)) {
          later.push_back(std::move(e));
          break;
        }
        // A finger that ended this frame is still in the list until the next one.
        bool endedThisFrame = std::any_of(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.id && isFinished(t); });
        Touch* t = liveTouch(e.id);
        if (e.kind == EventKind::TouchDown && !t) {
          // Reached after a ReleaseAll earlier in the queue, which cancels touches without marking
          // their fingers busy. Waiting a frame keeps two touches with the same finger id out of
          // the list.
          if (endedThisFrame) {
            busyFingers_.push_back(e.id);
            later.push_back(std::move(e));
            break;
          }
          Touch n;
          n.fingerId = e.id;
          n.position = n.rawPosition = e.vec;
          n.tapCount = tapCountFor(e.vec);
          n.phase = TouchPhase::Began;
          touches_.push_back(n);
          touchSinceChange_[e.id] = 0;
          busyFingers_.push_back(e.id);
          break;
        }
        if (!t) break;  // no such finger down: nothing to move or lift
        // Adds up the moves of a frame: from x 10 to 15 and then to 22 gives 5 + 7 = 12.
        t->deltaPosition += e.vec - t->position;
        t->position = t->rawPosition = e.vec;
        touchChanged(*t);
        // A second TouchDown for a finger that is already down counts as a move.
        if (e.kind == EventKind::TouchMove || e.kind == EventKind::TouchDown) {
          if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        } else {
          t->phase = e.kind == EventKind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
          busyFingers_.push_back(e.id);
        }
        break;
      }
      case EventKind::Key:
      case EventKind::MouseButton: {
        // Keys and buttons need separate lists because both use small integers as ids, which could
        // otherwise clash.
        auto& channels = e.kind == EventKind::Key ? busyKeys_ : busyButtons_;
        if (busy(channels, e.id)) {
          later.push_back(std::move(e));
          break;
        }
        if (e.kind == EventKind::MouseButton) mousePresent_ = true;
        KeyState& k = e.kind == EventKind::Key ? keys_[e.id] : rawMouseButtons_[e.id];
        // Only a real change makes an edge. A repeated press of a held key, or a release of one
        // that is up, does nothing and does not hold back the key's later events.
        if (e.down && !k.held) {
          k.held = k.down = true;
          channels.push_back(e.id);
          if (e.kind == EventKind::Key) keyEdges_.push_back(e.id);
        } else if (!e.down && k.held) {
          k.held = false;
          k.up = true;
          channels.push_back(e.id);
          if (e.kind == EventKind::Key) keyEdges_.push_back(e.id);
        }
        break;
      }
      case EventKind::MouseMove:
        // Only the frame's last position survives; advance() works out the delta from where the
        // frame began.
        rawMousePosition_ = e.vec;
        mousePresent_ = true;
        break;
      case EventKind::Wheel:
        mouse_.wheel += e.vec;
        mousePresent_ = true;
        break;
      case EventKind::Text: typed_ += e.text; break;
      case EventKind::ReleaseAll: applyReleaseAll(); break;
    }
  }
  // The waiting events become the next frame's queue, and both vectors keep their storage for
  // reuse.
  queue_.swap(later);
  later.clear();
}

void Input::applyReleaseAll() {
  for (Touch& t : touches_)
    if (!isFinished(t)) t.phase = TouchPhase::Canceled;
  for (int n = 0; n <= kMaxKeyCode; ++n) {
    // Mouse entries are left out because advance() copies them from rawMouseButtons_, which is
    // released below.
    bool isMouse = n >= static_cast<int>(KeyCode::Mouse0) && n <= static_cast<int>(KeyCode::Mouse6);
    if (!isMouse && keys_[n].held) {
      keys_[n] = {false, false, true};
      keyEdges_.push_back(n);
    }
  }
  for (KeyState& b : rawMouseButtons_)
    if (b.held) b = {false, false, true};
}

void Input::emulateTouchFromMouse(Vec2 previousMouse) {
  const KeyState& left = rawMouseButtons_[0];
  Touch* t = liveTouch(kMouseFingerId);
  // Starts on the press edge only; a button that is merely held does not bring a finger back.
  if (left.down && !t) {
    Touch n;
    n.fingerId = kMouseFingerId;
    n.position = n.rawPosition = rawMousePosition_;
    n.tapCount = tapCountFor(rawMousePosition_);
    touches_.push_back(n);
    touchSinceChange_[kMouseFingerId] = 0;
    return;
  }
  if (!t) return;
  Vec2 delta = rawMousePosition_ - previousMouse;
  // The check of held also ends a finger whose button is up without an up edge in this frame.
  bool ending = left.up || !left.held;
  // An ending finger is updated even when the mouse did not move, so its last position and time
  // are current.
  if (delta.sqrLength() > 0 || ending) {
    t->deltaPosition = delta;
    t->position = t->rawPosition = rawMousePosition_;
    t->deltaTime = touchSinceChange_[kMouseFingerId];
    touchSinceChange_[kMouseFingerId] = 0;
  }
  if (ending) t->phase = TouchPhase::Ended;
  else if (delta.sqrLength() > 0) t->phase = TouchPhase::Moved;
}

void Input::emulateMouseFromTouch() {
  const KeyState& left = rawMouseButtons_[0];
  // The up frame counts as the real mouse's too; otherwise a touch could overwrite the button's
  // release edge.
  if (left.held || left.up) return;  // the real mouse has the button
  for (const Touch& t : touches_) {
    // The mouse's own emulated finger must not drive the mouse in turn.
    if (t.fingerId == kMouseFingerId) continue;
    // Touches are appended as they begin, so the first one here is the oldest still listed. It
    // alone drives the mouse; the return below ignores further fingers.
    mouse_.position = t.position;
    mouse_.delta = t.deltaPosition;
    KeyState& k = keys_[static_cast<int>(KeyCode::Mouse0)];
    k.held = !isFinished(t);
    k.down = t.phase == TouchPhase::Began;
    k.up = isFinished(t);
    mouseFromTouch_ = true;
    return;
  }
}

// ---------------------------------------------------------------- on-screen controls

void Input::addControl(OnScreenControl& control) {
  // A control added twice is kept once, so it gets one beginFrame() per frame.
  for (auto& c : controls_)
    if (c.get() == &control) return;
  controls_.emplace_back(&control);
}

void Input::removeControl(OnScreenControl& control) {
  // Also sweeps out controls that no longer exist. Fingers the control owned are forgotten here
  // without a touchEnded() call.
  std::erase_if(controls_, [&](const Ref<OnScreenControl>& c) { return !c || c.get() == &control; });
  std::erase_if(owners_, [&](const auto& o) { return !o.second || o.second.get() == &control; });
}

OnScreenControl* Input::touchOwner(int fingerId) const {
  auto it = owners_.find(fingerId);
  return it == owners_.end() ? nullptr : it->second.get();
}

void Input::feedControls() {
  // Dead references go first, since the loops below use the controls without a null check.
  std::erase_if(controls_, [](const Ref<OnScreenControl>& c) { return !c; });
  for (auto& c : controls_) c->beginFrame();

  // Fingers already held: move or end them. A control that went away or stopped taking input has
  // already let go (setInteractable, onDisable); drop what is left of it here.
  for (auto it = owners_.begin(); it != owners_.end();) {
    OnScreenControl* c = it->second.get();
    const Touch* t = findTouch(it->first);
    // Ownership lapses when the control is gone, no longer holds this finger, or the touch has
    // vanished. Only a control that still believes it holds the finger is told to let go.
    if (!c || c->finger_ != it->first || !t) {
      if (c && c->finger_ == it->first) c->release();
      it = owners_.erase(it);
      continue;
    }
    c->last_ = *t;
    if (isFinished(*t)) {
      // Cleared before touchEnded(), so the control no longer holds the finger when its handler
      // runs.
      c->finger_ = kNoFinger;
      c->touchEnded(*t);
      it = owners_.erase(it);
      continue;
    }
    c->touchMoved(*t);
    ++it;
  }

  // New fingers: to the control under them, best first.
  for (const Touch& t : touches_) {
    // A finger is offered only in the frame it begins. One that starts on empty screen and slides
    // onto a control is not picked up.
    if (t.phase != TouchPhase::Began || owners_.count(t.fingerId)) continue;
    // With no hit test set, no UI element blocks a control.
    Object* ui = uiHitTest_ ? uiHitTest_(t.position) : nullptr;
    std::vector<OnScreenControl*> candidates;
    for (auto& ref : controls_) {
      OnScreenControl* c = ref.get();
      if (!c->interactable() || !c->isActiveAndEnabled() || c->isHeld() || !c->wantsTouch(t)) continue;
      // A UI element over the point blocks the control unless it is part of the control itself.
      if (ui && ui != &c->object() && !ui->transform().isChildOf(c->transform())) continue;
      candidates.push_back(c);
    }
    std::sort(candidates.begin(), candidates.end(), [](OnScreenControl* a, OnScreenControl* b) {
      // Higher priority first, then the higher sequence number. Priorities 1, 5, 5 with sequences
      // 9, 2, 7 are tried as 5/7, 5/2, 1/9.
      if (a->touchPriority() != b->touchPriority()) return a->touchPriority() > b->touchPriority();
      return a->object().sequence() > b->object().sequence();
    });
    for (OnScreenControl* c : candidates) {
      // A control may turn the touch down by returning null, and the next candidate is asked. The
      // control it returns becomes the owner, and that need not be the one asked. Its finger_ must
      // match this touch by the next frame, or the loop above drops the ownership.
      if (OnScreenControl* holder = c->touchBegan(t)) {
        owners_[t.fingerId] = Ref<OnScreenControl>(holder);
        break;
      }
    }
  }
}

}  // namespace engine
