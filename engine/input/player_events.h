#pragma once
// The player's event handler: the first-person pieces' shared pause switch.
//
// One handler lives in a level (found by type). While `pause` is true the first-person controller,
// camera and footsteps on the same runtime stand still. `pauseWrapper` is the game's own pause
// value: reads and writes go to a registered PauseValueHandler (the game's pause bridge registers
// itself while enabled); with none registered it reads and writes `pause` itself.
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {

class Runtime;

// Answers the handler's `pauseWrapper` value.
class PauseValueHandler {
 public:
  virtual ~PauseValueHandler() = default;
  virtual bool readPauseWrapper() = 0;
  virtual void writePauseWrapper(bool value) = 0;
};

class PlayerEventHandler : public Component {
 public:
  bool pause() const { return pause_; }
  void setPause(bool paused) { pause_ = paused; }

  bool pauseWrapper();
  // A write made from inside the registered handler's own write goes straight to `pause`, so a
  // bridge that forwards back to the wrapper cannot loop.
  void setPauseWrapper(bool value);

  // One handler at a time; registering another replaces it. A component handler is held weakly.
  void registerPauseHandler(PauseValueHandler& handler);
  // Only removes `handler` if it is the registered one.
  void unregisterPauseHandler(PauseValueHandler& handler);
  bool hasPauseHandler() const;

  // The first enabled handler of `runtime` (in the order they were enabled), or null.
  static PlayerEventHandler* find(const Runtime& runtime);
  // Whether the player of `runtime` is paused (false without a handler).
  static bool isPlayerPaused(const Runtime& runtime);

  void fields(Fields& f) override;
  void onEnable() override;
  void onDisable() override;

 private:
  PauseValueHandler* activeHandler() const;

  bool pause_ = false;
  PauseValueHandler* handler_ = nullptr;
  std::shared_ptr<LifeToken> handlerLife_;  // set when the handler is a component
  bool inHandlerWrite_ = false;
};

}  // namespace engine
