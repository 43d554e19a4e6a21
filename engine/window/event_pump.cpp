/*
 * Drains SDL's event queue into the runtime's Input and into notices for Application and Screen.
 * Input holds the cursor state the game wants, and locked_ holds what the window was last given.
 * poll copies the first onto the second before and after its loop, so every handler in between
 * works from one steady locked_, even when it changes the wish through setLocked. Mouse and finger
 * positions leave here as drawable pixels with y pointing up.
 */
#include "engine/window/event_pump.h"

#include "engine/window/sdl_window_library.h"

#include "engine/input/input.h"
#include "engine/render/application.h"
#include "engine/render/screen.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/window/sdl_keys.h"
#include "engine/window/window.h"

namespace engine {

EventPump::EventPump(Window& window) : window_(window) {
  // Input emulates the mouse from touches and touches from the mouse itself; SDL doing the same
  // would count one finger twice.
  sdlWindow().SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  sdlWindow().SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

// SDL gives mouse positions in window units, and the drawable may be denser: 1600 pixels across a
// window 800 units wide give 2. A window that is not found, or a zero size, gives 1 instead of a
// division by zero.
Vec2 EventPump::pixelsPerPoint() const {
  int ww = 0, wh = 0;
  SDL_Window* w = sdlWindow().SDL_GetWindowFromID(window_.id());
  if (w) sdlWindow().SDL_GetWindowSize(w, &ww, &wh);
  return {ww > 0 ? static_cast<float>(window_.width()) / static_cast<float>(ww) : 1.0f,
          wh > 0 ? static_cast<float>(window_.height()) / static_cast<float>(wh) : 1.0f};
}

// SDL counts y down from the top, the engine up from the bottom. At scale 2 and a drawable height
// of 1200, (100, 50) becomes (200, 1100).
Vec2 EventPump::toPixels(float x, float y) const {
  Vec2 scale = pixelsPerPoint();
  return {x * scale.x, static_cast<float>(window_.height()) - y * scale.y};
}

int EventPump::fingerFor(std::int64_t sdlFinger, bool create) {
  auto it = fingers_.find(sdlFinger);
  if (it != fingers_.end()) return it->second;
  // Negative, so it cannot clash with a real id; poll drops the event on seeing it.
  if (!create) return -2;
  // Small ids, reused once a finger lifts, like a phone's.
  auto taken = [this](int candidate) {
    for (auto& [sdl, id] : fingers_)
      if (id == candidate) return true;
    return false;
  };
  // Takes the lowest free id: with 0 and 1 down and 0 lifted, the next finger gets 0 while the
  // other stays 1.
  int id = kFirstTouchFinger;
  while (taken(id)) ++id;
  fingers_[sdlFinger] = id;
  return id;
}

// Changes only the wish kept in Input; the window and locked_ follow at the next mirrorCursor.
void EventPump::setLocked(Input& input, bool locked) {
  input.setCursorLocked(locked);
  input.setCursorVisible(!locked);
}

// Acts on the lock only when it changes, whether a handler here or game code changed it. Saving
// the emulation setting on each call would overwrite it with the false set during the lock, and
// unlocking could not bring it back.
void EventPump::mirrorCursor(Input& input) {
  bool want = input.cursorLocked();
  if (want != locked_) {
    locked_ = want;
    window_.setMouseLocked(want);
    if (want) {
      // A finger at a hidden cursor would press whatever lies under it; locked clicks tap the
      // crosshair instead (handleMouseButton).
      savedEmulation_ = input.mouseEmulatesTouches();
      input.setMouseEmulatesTouches(false);
      // Relative motion adds up from the present position, so the mouse does not jump when the
      // lock begins.
      lookedMouse_ = input.mousePosition();
    } else {
      input.setMouseEmulatesTouches(savedEmulation_);
    }
  }
  // Applied on every call, since game code may change visibility without touching the lock; a
  // locked cursor stays hidden whatever Input says.
  window_.setCursorVisible(input.cursorVisible() && !locked_);
}

void EventPump::handleMouseButton(Input& input, int sdlButton, bool down, Vec2 at) {
  int button = -1;
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: button = 0; break;
    case SDL_BUTTON_RIGHT: button = 1; break;
    case SDL_BUTTON_MIDDLE: button = 2; break;
    case SDL_BUTTON_X1: button = 3; break;
    case SDL_BUTTON_X2: button = 4; break;
    default: return;
  }
  // Toggles the wish, not locked_, so two right presses within one poll cancel out.
  if (button == 1 && down && !window_.offscreen()) setLocked(input, !input.cursorLocked());
  // While locked, the event's own position is ignored in favour of the accumulated one, and the
  // left button sends no move at all.
  if (!locked_ || button != 0) input.injectMouseMove(locked_ ? lookedMouse_ : at);
  input.injectMouseButton(button, down);
  // The tap is made on the press alone; the release has already gone out as a plain button event.
  if (locked_ && button == 0 && down)
    input.injectTap(kCentreTapFinger, {static_cast<float>(window_.width()) * 0.5f, static_cast<float>(window_.height()) * 0.5f});
}

bool EventPump::poll(Runtime& runtime) {
  Input& input = Input::of(runtime);
  mirrorCursor(input);
  SDL_Event e;
  while (sdlWindow().SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        if (!quit_) {
          quit_ = true;
          log::info("Window: quit asked");
          runtime.quit();
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND: Application::sendPause(true); break;
      case SDL_APP_DIDENTERFOREGROUND: Application::sendPause(false); break;
      case SDL_WINDOWEVENT:
        if (e.window.windowID != window_.id()) break;
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            // SDL can send both events for one resize; refreshSize decides whether there is
            // anything to report.
            if (window_.refreshSize()) Screen::report(window_.width(), window_.height(), window_.fullScreen());
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: Application::sendFocus(true); break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            // Keys released while another window had focus never arrive here.
            input.releaseAll();
            // The closing mirrorCursor of this same poll then gives the mouse back to the system.
            if (input.cursorLocked()) setLocked(input, false);
            Application::sendFocus(false);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            Application::sendPause(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
            // SDL also sends "restored" when a maximised window returns to normal size; the flag
            // keeps each resume paired with an earlier pause.
            if (minimised_) {
              minimised_ = false;
              Application::sendPause(false);
            }
            break;
          default: break;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (e.key.repeat) break;  // a held key is one press
        KeyCode key = keyFromSdl(e.key.keysym.sym);
        bool down = e.type == SDL_KEYDOWN;
        // Escape frees the cursor and still reaches the game as a key press.
        if (key == KeyCode::Escape && down && input.cursorLocked()) setLocked(input, false);
        if (key != KeyCode::None) input.injectKey(key, down);
        break;
      }
      case SDL_TEXTINPUT: input.injectText(e.text.text); break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        if (locked_) {
          // Relative motion: the hidden cursor wanders without bounds, only its movement counts.
          Vec2 scale = pixelsPerPoint();
          // yrel grows downwards, hence the minus: at scale 2, a motion of (5, 3) adds (10, -6).
          lookedMouse_ += Vec2{static_cast<float>(e.motion.xrel) * scale.x, -static_cast<float>(e.motion.yrel) * scale.y};
          input.injectMouseMove(lookedMouse_);
        } else {
          input.injectMouseMove(toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        handleMouseButton(input, e.button.button, e.type == SDL_MOUSEBUTTONDOWN,
                          toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        input.injectMouseWheel({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // SDL gives finger positions as fractions of the window from the top left: (0.25, 0.25) on
        // 800 x 600 is (200, 450).
        Vec2 at{e.tfinger.x * static_cast<float>(window_.width()), (1.0f - e.tfinger.y) * static_cast<float>(window_.height())};
        int finger = fingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (finger < 0) break;  // a finger that went down before the game saw it
        TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began : e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
        input.injectTouch(finger, phase, at);
        // Erased only after the lift was injected under its id; from here on the id is free for a
        // new finger.
        if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
        break;
      }
      default: break;
    }
  }
  // Applies lock changes made by the events above before the frame runs.
  mirrorCursor(input);
  return !quit_;
}

}  // namespace engine
