#pragma once
// Device events from SDL into the engine, once before each frame:
//  - quit (the window's close button, the system) asks the runtime to quit (onAppQuit);
//  - resizes report the new drawable size to the Screen;
//  - focus gained / lost sends Application::sendFocus; minimised / restored, and a mobile system
//    moving the game to the background and back, send Application::sendPause;
//  - keys, typed text, the mouse and touch fingers go to the runtime's Input, which makes the
//    game's touches, keys and axes of them. Positions are drawable pixels from the bottom-left.
//    Losing focus lifts every key, button and finger.
//
// Desktop play (a mouse and a keyboard):
//  - WASD and the arrows are the "Horizontal" / "Vertical" axes the first-person player walks by;
//  - with the cursor free, the left button is a finger (Input's mouse emulation): it holds the
//    on-screen joystick, drags the look pad, presses buttons and taps props;
//  - the right button locks the cursor for mouse look (Input::cursorLocked, which game code can
//    set too) and frees it again; Escape also frees it. While locked the cursor is hidden, its
//    motion turns the view and the left button taps the centre of the screen, under the
//    crosshair, instead of being a finger at the hidden cursor.
// Touch screens: each finger is a touch; SDL's own mouse-from-touch events are ignored, so a
// finger counts once.
#include <cstdint>
#include <map>

#include "engine/scene/math.h"

namespace engine {

class Runtime;
class Window;
class Input;

class EventPump {
 public:
  // Finger ids of the taps a locked cursor's left button makes, and the first of real touches.
  static constexpr int kCentreTapFinger = 900;
  static constexpr int kFirstTouchFinger = 0;

  explicit EventPump(Window& window);

  // Takes every queued SDL event. Returns false once a quit was asked.
  bool poll(Runtime& runtime);
  bool quitAsked() const { return quit_; }

 private:
  void handleMouseButton(Input& input, int sdlButton, bool down, Vec2 at);
  void setLocked(Input& input, bool locked);
  void mirrorCursor(Input& input);
  Vec2 pixelsPerPoint() const;
  Vec2 toPixels(float windowX, float windowY) const;
  int fingerFor(std::int64_t sdlFinger, bool create);

  Window& window_;
  bool quit_ = false;
  bool minimised_ = false;
  bool locked_ = false;       // what the window shows (relative mode)
  bool savedEmulation_ = true;
  Vec2 lookedMouse_{};        // where the hidden cursor's motion has taken the mouse
  std::map<std::int64_t, int> fingers_;
};

}  // namespace engine
