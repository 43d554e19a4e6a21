#pragma once
// Charlie, the Dog and the Witch: three more monsters that hunt the player exactly as the Krasue
// does (patrol, chase, search, kill with the death camera, revive at the farthest node, stand still
// after the escape). They differ only in the shout of the kill: Charlie's "charlieShout", the Dog's
// "attackdog", and for the Witch the variation her scene names in "soundname". A shout with no
// matching variation is silent; the rest of the kill happens all the same.
//
// The classes stay distinct because other parts of the game ask for the kind: the dog's meat
// reacts to DogManager only.
//
// CharliePortal is a decoration of the levels that stays only for the enemy choices Charlie,
// Double, Sorcerer, GhostW, Demon, Varnel, Enemy_C1, Enemy_D1 and Enemy_C2 .. Enemy_C6; for any
// other choice it hides its own object when the scene starts. Its entry point and next/previous
// flag are there for the scene; nothing in the game reads them.
//
// Scene fields: those of KrasueManager; Charlie and the Dog have no "soundname". CharliePortal:
// "entryPoint", "isNext".
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "enemies/krasue_manager.h"

namespace game {

class CharlieManager : public KrasueManager {
 public:
  static constexpr const char* kShout = "charlieShout";
  void fields(engine::Fields& f) override { EnemyParent::fields(f); }

 protected:
  std::string shoutName() const override { return kShout; }
};

class DogManager : public KrasueManager {
 public:
  static constexpr const char* kShout = "attackdog";
  void fields(engine::Fields& f) override { EnemyParent::fields(f); }

 protected:
  std::string shoutName() const override { return kShout; }
};

// The Witch shouts the scene's soundname, as the Krasue does.
class WitchManager : public KrasueManager {};

class CharliePortal : public engine::Component {
 public:
  bool isNext = false;

  engine::Object* GetEntryPoint() const { return entryPoint.get(); }
  void SetAsNext() { isNext = true; }
  void SetAsPrev() { isNext = false; }

  void fields(engine::Fields& f) override;
  void onStart() override;

 private:
  engine::Ref<engine::Object> entryPoint;
};

}  // namespace game
