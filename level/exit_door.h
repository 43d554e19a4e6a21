#pragma once
// The exit and the escape.
//
// ExitDoor is the tappable exit. Tapped once the bags are collected (MoneyBagsManager::canEscape)
// it records the run's end (GameState::levelTime, levelFinished), posts WIN, writes the finished
// tasks and car rewards to the preferences, plays the win cinematic (WinDoor), fades to black 2 s
// later and loads the next scene 2 s after that: "Outro" against Krasue, Charlie or Dog in the
// STANDARD mode, else "PostGameAd". Before that a tap shows why the door stays shut
// ("QuitCondition", or "QuitConditionHalloween"); in ENDLESS it never opens ("ExitDoorEndless").
// A press on the door's collider counts only within `dist` of the player and routes to the space
// base's exit (`space`) or the prison's (`prison`) when the door stands in for those. The escape
// runs once: a second tap while it runs (the tap and the collider press of one touch both reach
// the door) does nothing more.
//
// Every frame the door also keeps the level's radar in step: on Nightmare the object named
// "Radar" hides and `hideradar` shows; with the radar bought (preference "Radar" = 1) every blip
// of `loctable` shows; once the exit is open `openwin` shows.
//
// WinDoor is the win cinematic: Finish shows the win camera, sets "win" on the characters'
// animators, swaps the object lists and from then on keeps the characters facing the camera
// (third-person rigs are stopped and their cameras freed). NewRadar keeps a tracked object's blip
// to the player's floor (within 2 m of height, rounded half away from zero) while the radar is
// on. camHit parks a vehicle once the level is won. DOOREXIT2 is the prison's plain exit.
//
// Scene fields:
//   ExitDoor   "loctable" (radar blips), "hideradar", "openwin", "Main" (the space level's manager
//              object), "space", "prison" (bools), "dist" (4 m)
//   WinDoor    "Cam", "Cam2" (win cameras for first and third person), "charater" (animators),
//              "charaterall", "hideall", "openall" (objects), "PAS", "PAS2" (look-at points)
//   camHit     "Car" (vehicle objects)
#include <cstdint>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/radar/radar.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "level/interaction.h"

namespace engine {
template <class T>
class FramePass;
}  // namespace engine

namespace game {

class ExitDoor : public Interactable {
 public:
  std::vector<engine::Ref<engine::RadarBlip>> loctable;
  engine::Ref<engine::Object> hideradar;
  engine::Ref<engine::Object> openwin;
  engine::Ref<engine::Object> Main;
  bool space = false;
  bool prison = false;
  float dist = 4;

  engine::Ref<engine::Object> player;  // tagged "Player"
  engine::Ref<engine::Object> radarr;  // named "Radar"
  int radar = 0;                       // 1: the radar is on
  float distance = 0;                  // player to door
  bool YESOPENCAR = false;             // car rewards are recorded for this run

  void Clicked() override;
  // The space base's exit.
  void Clicked22();
  // Finished tasks ("Task1" .. "Task30" = 1).
  void CHECKAHIV();
  // Car rewards ("Mapcars1" .. "Mapcars25" = 1), on Normal and harder.
  void allldone();
  // Loads the scene after the escape.
  void FadeOutMobile();
  // True once the escape sequence has begun.
  bool escaping() const { return escaping_; }

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;
  void onPointerDown() override;

 private:
  void Escape();
  engine::Routine EscapeSequence();
  bool escaping_ = false;
};

class WinDoor : public engine::Component {
 public:
  engine::Ref<engine::Object> Cam, Cam2;
  std::vector<engine::Ref<engine::Animator>> charater;
  std::vector<engine::Ref<engine::Object>> charaterall, hideall, openall;
  engine::Ref<engine::Object> PAS, PAS2;
  bool lookat = false;

  void Finish();

  void fields(engine::Fields& f) override;
  void onUpdate() override;
};

class camHit : public engine::Component {
 public:
  bool inside = false;
  std::vector<engine::Ref<engine::Object>> Car;

  void fields(engine::Fields& f) override;
  void onCollisionEnter(const engine::Collision& collision) override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  void onUpdate() override;

 private:
  void park();
};

class NewRadar : public engine::Component {
 public:
  engine::Ref<engine::Object> Player;  // tagged "MainCamera"
  engine::Vec3 lastPlayerPosition{}, lastPosition{};  // as of the last frame the radar was on

  void onStart() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  // No onUpdate: a level has a dozen of these, all reading the exit door's switch, looked at
  // together once a frame (core/frame_pass.h). What the pass found at structure version
  // `structure`: whether every radar reads one door, and which.
  struct PassState {
    std::uint64_t structure = 0;
    bool shared = false;
    const ExitDoor* door = nullptr;
  };
  static void passAll(engine::FramePass<NewRadar>& pass);

 private:
  // One frame's work: the blip shows while the player is within two floors' height.
  void look();
  engine::Ref<ExitDoor> door_;
};

class DOOREXIT2 : public engine::Component {
 public:
  void onPointerDown() override;
};

}  // namespace game
