#pragma once
// What starts with a scene: the level's settings and run statistics, and the menu's music.
//
// GameSettings (scene singleton of every level) opens the level, in this order: locks the cursor
// (a no-op here), fades in from black, applies the music volume (GameState::musicVolume, filled
// from the preference "musicVolume", 0.3 when never stored, when empty) to the sound-group manager's master
// and playlist volumes, fills GameState::sensitivity from "sensitivity" (default 5) when empty,
// takes the player's input, resets the run (varnelsUsed, levelTime, collectedVarnels,
// levelFinished), counts the game (GameState::playCounter, stored as "PLAY_COUNTER") and sends
// the analytics event "Start" with "Enemy", "Level", "Difficulty", "Mode" and "Play counter".
// 0.5 s later, once the first-person pieces have set themselves up, the look sensitivity on both
// axes becomes GameState::sensitivity and the controller keeps that as its default state.
// The bag count is reset by the money-bag objective, not here.
//
// GameManager (menu scene) plays the sound group "Menu" at full volume and applies the music
// volume the same way.
#include "core/custom_singleton.h"
#include "engine/input/first_person.h"
#include "engine/scene/handle.h"
#include "engine/scene/routine.h"

namespace game {

class GameSettings : public CustomSingleton<GameSettings> {
 public:
  engine::Ref<engine::FirstPersonInput> playerInput;

  engine::Routine SetSensitivity();

  void onStart() override;
};

class GameManager : public engine::Component {
 public:
  engine::Ref<engine::Object> storeButton;  // not read

  void fields(engine::Fields& f) override;
  void onStart() override;
};

// The music volume of a fresh install, before the player ever moved a volume slider.
inline constexpr float kFreshMusicVolume = 0.3f;

// Fills GameState::musicVolume from "musicVolume" (kFreshMusicVolume when never stored) when
// empty and applies it to the
// sound-group manager's master and playlist master volumes.
void ApplyMusicVolume();

}  // namespace game
