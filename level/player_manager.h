#pragma once
// How level play reaches the player: scene singletons that find and cache the player's object,
// heart, camera, input and the first-person pieces' event handler.
//
// Every accessor returns its cache; when the cache is empty or its object has been destroyed it
// looks the target up again (by tag, or by type) and caches what it finds, which may be nothing.
// So the caches refill themselves after a scene change. Callers check for null.
//
//   Tag "Player"      the player's object (the first-person rig)
//   Tag "Heart"       the point the monsters aim at and measure distances to
//   Tag "MainCamera"  the player's camera object
#include "core/custom_singleton.h"
#include "engine/input/first_person.h"
#include "engine/input/player_events.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

namespace game {

class PlayerManager : public CustomSingleton<PlayerManager> {
 public:
  engine::Object* Player();
  engine::Object* Heart();
  engine::Object* PlayerCamera();
  // The first player event handler of the scene.
  engine::PlayerEventHandler* playerHandler();

 private:
  engine::Ref<engine::Object> player_;
  engine::Ref<engine::Object> heart_;
  engine::Ref<engine::Object> playerCamera_;
  engine::Ref<engine::PlayerEventHandler> playerHandler_;
};

// The player's input component and event handler. The cursor locks do nothing on this game's
// platforms; the level start calls lockMouse all the same.
class MouseManager : public CustomSingleton<MouseManager> {
 public:
  // The first-person input component on PlayerManager's player.
  engine::FirstPersonInput* mouse();
  engine::PlayerEventHandler* m_Player();
  void lockMouse() {}
  void unlockMouse() {}

 private:
  engine::Ref<engine::FirstPersonInput> _mouse;
  engine::Ref<engine::PlayerEventHandler> _m_Player;
};

// Switches the first-person pieces' pause value directly; for controls placed in a scene.
class PlayerStateManager : public CustomSingleton<PlayerStateManager> {
 public:
  engine::PlayerEventHandler* playerHandler();
  void PauseStart();  // the handler's Pause = true
  void PauseStop();   // the handler's Pause = false

 private:
  engine::Ref<engine::PlayerEventHandler> _playerHandler;
};

}  // namespace game
