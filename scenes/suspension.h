#pragma once
// The visible suspension of the open world's vehicle models. Nothing here moves physics: the
// vehicle moves the wheels, these make the struts and carriers follow.
//
// SuspensionTraction keeps 24 strut pairs connected. Each pair has a first and a second end;
// after all updates both ends turn to face each other (each keeping its own up as the hint). The
// 16 stretched pairs (A B C D F G E Q W R T Y and A_SP..D_SP) also scale their first end along its
// local z each frame to current length / rest length (x and y stay 1), the rest length being the
// ends' distance when the scene starts. A pair with an end unset does nothing; a stretched pair
// whose ends start at one place has no rest length and is only aimed (logged once), so no scale
// ever becomes infinite.
//
// SuspensionWheelBolide, after all updates: each carrier takes its wheel's position, and each
// front steering part (susLook_FL/FR) turns towards the horizontal heading from its wheel point
// (wheelLook_FL/FR) back to itself by slerp with factor frame time × trunSpeed (1 or more: there
// at once). A wheel point straight above or below the steering part gives no heading: that side
// keeps its rotation.
//
// Scene fields: SuspensionTraction one per pair end, "susScal_1A", "susScale_2A", "susScale_1B" ...
// "susScale_2H", "sus_1A_SP" ... "sus_2Q_SP" (objects); SuspensionWheelBolide "wheelFL", "wheelFR",
// "wheelBL", "wheelBR", "suspensionFL", "suspensionFR", "suspensionBL", "suspensionBR",
// "wheelLook_FL", "wheelLook_FR", "susLook_FL", "susLook_FR" (objects), "trunSpeed" (20).
#include <array>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/math.h"
#include "engine/scene/object.h"
#include "engine/scene/quaternion.h"

namespace game {

class SuspensionTraction : public engine::Component {
 public:
  static constexpr int kPairs = 24;
  struct PairInfo {
    std::string_view first, second;  // scene field names of the ends
    bool stretched;
  };
  // In the order the pairs are worked through; rest length k (originalLengthleftK) belongs to the
  // k-th stretched pair of this table.
  static const std::array<PairInfo, kPairs> kPairTable;

  std::array<engine::Ref<engine::Object>, kPairs> firstEnd, secondEnd;
  // Rest lengths in metres, by pair index; 0 for aimed-only pairs and pairs without one.
  std::array<float, kPairs> restLength{};

  // Index of a pair by its letter ("A", "F", "A_SP"), or -1.
  static int PairIndex(std::string_view letter);

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;
  void onLateUpdate() override;
};

class SuspensionWheelBolide : public engine::Component {
 public:
  engine::Ref<engine::Object> wheelFL, wheelFR, wheelBL, wheelBR;
  engine::Ref<engine::Object> suspensionFL, suspensionFR, suspensionBL, suspensionBR;
  engine::Ref<engine::Object> wheelLook_FL, wheelLook_FR, susLook_FL, susLook_FR;
  float trunSpeed = 20;
  engine::Vec3 wheelTran{};
  engine::Quat lastPos = engine::Quat::identity();

  void fields(engine::Fields& f) override;
  void onLateUpdate() override;

 private:
  void Steer(engine::Object* wheelPoint, engine::Object* part);
};

}  // namespace game
