#pragma once
// Small behaviours the extra scenes are dressed with.
//
// Trigger zones (each reacts to a collider tagged "Player" entering its trigger):
//   setActiveOnEntry: shows (`active`) or hides every object of `objectsToSet`; with
//     `selfDestroy` the zone then removes itself, so it reacts once.
//   setParentOnEntry: makes `parentObject` a child of `parentTo` (the top level when empty),
//     keeping its world pose; `selfDestroy` as above.
//   toggleFloorLights: shows `floorToActivate`, then hides `floorToDeactivate`; on every entry.
// setActiveAtStart: shows or hides its own object when its scene starts (so it can only hide an
//   object that starts shown: a hidden one never starts).
// QAParking_Door: a door played by one clip. A collider tagged "Player" or "Vehicle" entering
//   plays the clip forwards from its start at `AnimSpeed`; one leaving plays it backwards from
//   where it stands, or from its end when the clip stands at 0 (a clip that ran to its end
//   rewinds to 0).
// Animation_door: a "Player" entering sets the animator bool "Open" and plays `doorOpenClip` on
//   the object's audio source; leaving clears it and plays `doorCloseClip`.
// PeriodicSpawner: while enabled, every second a copy of `template` appears at this object's
//   position moved by a random point of the unit ball in x and y, unturned, and is removed 10 s
//   later (about ten alive at a time). Each enable starts a cycle of its own: the cycles of earlier
//   enables go on while the object stays active (a component switched off and on spawns twice).
// Rotate: turns about its own vertical axis at `speed` degrees a second.
// ScrollTexture: the main texture offset of its renderer's own material is time since start
//   times (`m_XValue`, `m_YValue`).
// ButtonName: at the start each text of `buttontexts` shows the name of the same index; a text
//   with no name keeps its text (logged once).
// Ghost: eight operations that play one named state on every animator of `myanimator`.
// UIKeys: F switches `sunlight` on or off; 1 loads "scene_day", 2 "scene_night"; holding Escape
//   quits.
//
// Scene fields: setActiveAtStart "active"; setActiveOnEntry "objectsToSet", "active" (true),
// "selfDestroy" (true); setParentOnEntry "parentObject", "parentTo", "selfDestroy" (true);
// toggleFloorLights "floorToActivate", "floorToDeactivate"; QAParking_Door "AnimSpeed" (1);
// Animation_door "doorOpenClip", "doorCloseClip"; PeriodicSpawner "template"; Rotate "speed"
// (20); ScrollTexture "m_XValue", "m_YValue"; ButtonName "buttontexts", "buttonnames"; Ghost
// "myanimator"; UIKeys "sunlight".
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class ClipPlayer;
class Light;
class MeshRenderer;
class Text;
}  // namespace engine

namespace game {

class setActiveAtStart : public engine::Component {
 public:
  bool active = false;
  void fields(engine::Fields& f) override;
  void onStart() override;
};

class setActiveOnEntry : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Object>> objectsToSet;
  bool active = true;
  bool selfDestroy = true;
  void fields(engine::Fields& f) override;
  void onTriggerEnter(engine::Collider& other) override;
};

class setParentOnEntry : public engine::Component {
 public:
  engine::Ref<engine::Object> parentObject, parentTo;
  bool selfDestroy = true;
  void fields(engine::Fields& f) override;
  void onTriggerEnter(engine::Collider& other) override;
};

class toggleFloorLights : public engine::Component {
 public:
  engine::Ref<engine::Object> floorToActivate, floorToDeactivate;
  void fields(engine::Fields& f) override;
  void onTriggerEnter(engine::Collider& other) override;
};

class QAParking_Door : public engine::Component {
 public:
  engine::Ref<engine::ClipPlayer> anim;
  float AnimSpeed = 1;
  std::string _animName;
  void fields(engine::Fields& f) override;
  void onStart() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
};

class Animation_door : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;
  std::shared_ptr<engine::AudioClip> doorOpenClip, doorCloseClip;
  void fields(engine::Fields& f) override;
  void onStart() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

 private:
  void Play(const std::shared_ptr<engine::AudioClip>& clip);
  engine::Ref<engine::AudioSource> source_;
};

class PeriodicSpawner : public engine::Component {
 public:
  static constexpr float kInterval = 1;   // seconds between copies
  static constexpr float kLifetime = 10;  // seconds a copy lives
  engine::Ref<engine::Object> templ;      // scene field "template"
  void fields(engine::Fields& f) override;
  void onEnable() override;

 private:
  engine::Routine Spawn();
};

class Rotate : public engine::Component {
 public:
  float speed = 20;  // degrees a second
  void fields(engine::Fields& f) override;
  void onUpdate() override;
};

class ScrollTexture : public engine::Component {
 public:
  float m_XValue = 0, m_YValue = 0;  // texture units a second
  engine::Ref<engine::MeshRenderer> m_mesh;
  void fields(engine::Fields& f) override;
  void onCreate() override;
  void onUpdate() override;
};

class ButtonName : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Text>> buttontexts;
  std::vector<std::string> buttonnames;
  void changename(int n);
  void fields(engine::Fields& f) override;
  void onStart() override;
};

class Ghost : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Animator>> myanimator;
  void Idle() { PlayAll("Idle2"); }
  void Hitanim() { PlayAll("Hit"); }
  void Lookrightanim() { PlayAll("LookRight"); }
  void Lookleftanim() { PlayAll("LookLeft"); }
  void Rotateleft() { PlayAll("RoatetLeft"); }
  void Rotateright() { PlayAll("RotateRight"); }
  void attack() { PlayAll("Attack"); }
  void wierd() { PlayAll("Weird"); }
  void fields(engine::Fields& f) override;

 private:
  void PlayAll(std::string_view state);
};

class UIKeys : public engine::Component {
 public:
  engine::Ref<engine::Light> sunlight;
  void fields(engine::Fields& f) override;
  void onUpdate() override;
};

}  // namespace game
