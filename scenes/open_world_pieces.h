#pragma once
// Small pieces of the open-world town.
//
// DespawnWhenFar (on traffic cars, walkers and the drivable vehicles): each frame, when the
// traffic manager has a player, an object more than clearDistance (150 m) from it whose body
// (`myBody`) no camera sees removes `myRoot` and lowers the manager's live count of its kind
// (`human` walkers, `vehicle` cars), once. Its `inn` flag is set while a collider tagged "building"
// is inside its trigger.
//
// CopyAnim (on each visible character model): hands its own animator to the rig's DriveVehicle
// when created, and each frame copies the rig animator's (`mainanim`) driving and walking
// parameters onto its own. CopyTransforms copies a pose and its children's, by name, recursively.
//
// ChOpenW: 0.01 s after the scene starts shows the model of the character chosen in the menus
// (GameState::chchchc): male the boy, female the girl, BusinessMan .. Character11 players[v - 2],
// soon nothing. No model is hidden by it: every model starts hidden.
#include <array>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace engine {
class Animator;
class Renderer;
class TrafficManager;
class Transform;
}  // namespace engine

namespace game {

class DespawnWhenFar : public engine::Component {
 public:
  float clearDistance = 150;
  engine::Ref<engine::Object> myRoot;
  engine::Ref<engine::Renderer> myBody;
  bool human = false, vehicle = false;
  bool inn = false;

  void fields(engine::Fields& f) override;
  void onUpdate() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

 private:
  engine::Ref<engine::TrafficManager> traffic_;
  bool counted_ = false;  // the live count went down already
};

class CopyAnim : public engine::Component {
 public:
  engine::Ref<engine::Animator> mainanim;
  engine::Ref<engine::Object> main;

  void setme(std::string name);
  void setme2(std::string name);
  void setme3(std::string name);
  static void CopyTransforms(engine::Transform& source, engine::Transform& target);

  void fields(engine::Fields& f) override;
  void onCreate() override;
  void onUpdate() override;
};

class ChOpenW : public engine::Component {
 public:
  static constexpr int kPlayers = 25;
  engine::Ref<engine::Object> boy, girl;
  std::array<engine::Ref<engine::Object>, kPlayers> players;

  void ch();
  void fields(engine::Fields& f) override;
  void onStart() override;

 private:
  engine::Routine ShowSoon();
};

}  // namespace game
