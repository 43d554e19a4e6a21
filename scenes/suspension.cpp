/*
 * Poses suspension parts from the current positions of other objects. SuspensionTraction measures
 * its strut pairs once in onStart, scales the first ends in onUpdate and turns both ends towards
 * each other in onLateUpdate; restLength links the first two steps, with 0 meaning that a pair is
 * not stretched. SuspensionWheelBolide does its work in the late update, moving parts onto their
 * wheels before Steer reads any positions.
 */
#include "scenes/suspension.h"

#include <algorithm>
#include <string>

#include "engine/data/fields.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"

namespace game {

// A row's index also selects its entries in firstEnd, secondEnd and restLength. The strings are
// the field names passed to fields(), so their spelling matters, "susScal_1A" included. Rows
// marked false are aimed but never scaled.
const std::array<SuspensionTraction::PairInfo, SuspensionTraction::kPairs> SuspensionTraction::kPairTable = {{
    {"susScal_1A", "susScale_2A", true},    {"susScale_1B", "susScale_2B", true},
    {"susScale_1C", "susScale_2C", true},   {"susScale_1D", "susScale_2D", true},
    {"susScale_1F", "susScale_2F", true},   {"susScale_1G", "susScale_2G", true},
    {"susScale_1E", "susScale_2E", true},   {"susScale_1Q", "susScale_2Q", true},
    {"susScale_1W", "susScale_2W", true},   {"susScale_1R", "susScale_2R", true},
    {"susScale_1T", "susScale_2T", true},   {"susScale_1Y", "susScale_2Y", true},
    {"susScale_1V", "susScale_2V", false},  {"susScale_1N", "susScale_2N", false},
    {"susScale_1M", "susScale_2M", false},  {"susScale_1H", "susScale_2H", false},
    {"sus_1A_SP", "sus_2A_SP", true},       {"sus_1B_SP", "sus_2B_SP", true},
    {"sus_1C_SP", "sus_2C_SP", true},       {"sus_1D_SP", "sus_2D_SP", true},
    {"sus_1E_SP", "sus_2E_SP", false},      {"sus_1F_SP", "sus_2F_SP", false},
    {"sus_1G_SP", "sus_2G_SP", false},      {"sus_1Q_SP", "sus_2Q_SP", false},
}};

namespace {

// The pair's letter from its first end's field name: "susScale_1F" -> "F", "sus_1A_SP" -> "A_SP".
std::string_view LetterOf(std::string_view firstField) {
  std::size_t at = firstField.find("_1");
  return at == std::string_view::npos ? firstField : firstField.substr(at + 2);
}

}  // namespace

// "A" gives 0 and "A_SP" gives 16, since the suffix is part of the letter. An unknown letter gives
// -1, which a caller must test before indexing.
int SuspensionTraction::PairIndex(std::string_view letter) {
  for (int i = 0; i < kPairs; ++i)
    if (LetterOf(kPairTable[i].first) == letter) return i;
  return -1;
}

void SuspensionTraction::fields(engine::Fields& f) {
  for (int i = 0; i < kPairs; ++i) {
    f(kPairTable[i].first, firstEnd[i]);
    f(kPairTable[i].second, secondEnd[i]);
  }
}

void SuspensionTraction::onStart() {
  for (int i = 0; i < kPairs; ++i) {
    // Zero is the mark for "do not stretch" that onUpdate tests; it stays for unstretched, unset
    // and zero-length pairs, which also keeps onUpdate from dividing by zero.
    restLength[i] = 0;
    if (!kPairTable[i].stretched) continue;
    engine::Object* a = firstEnd[i].get();
    engine::Object* b = secondEnd[i].get();
    if (!a || !b) {
      engine::log::warn("SuspensionTraction on '{}': strut pair {} is not set", object().name(), LetterOf(kPairTable[i].first));
      continue;
    }
    // The pose at start defines scale 1, so the struts must be at their resting length by then.
    restLength[i] = engine::distance(a->transform().position(), b->transform().position());
    if (restLength[i] <= engine::kEpsilon) {
      // Both ends at one place: there is no length to stretch from, so the strut is only aimed.
      engine::log::warn("SuspensionTraction on '{}': strut pair {} starts with no length", object().name(),
                        LetterOf(kPairTable[i].first));
      restLength[i] = 0;
    }
  }
}

void SuspensionTraction::onUpdate() {
  for (int i = 0; i < kPairs; ++i) {
    if (restLength[i] <= 0) continue;
    engine::Object* a = firstEnd[i].get();
    engine::Object* b = secondEnd[i].get();
    if (!a || !b) continue;
    float now = engine::distance(a->transform().position(), b->transform().position());
    // A rest length of 0.5 and a gap of 0.6 give z scale 1.2. The whole local scale is
    // overwritten, so any other x or y scale on the first end is lost.
    a->transform().setLocalScale({1, 1, now / restLength[i]});
  }
}

void SuspensionTraction::onLateUpdate() {
  for (int i = 0; i < kPairs; ++i) {
    engine::Object* a = firstEnd[i].get();
    engine::Object* b = secondEnd[i].get();
    if (!a || !b) continue;
    engine::Transform& ta = a->transform();
    engine::Transform& tb = b->transform();
    // Each end passes its own up vector, so it turns towards its partner while staying close to
    // its present roll.
    ta.lookAt(tb.position(), ta.up());
    tb.lookAt(ta.position(), tb.up());
  }
}

void SuspensionWheelBolide::fields(engine::Fields& f) {
  f("wheelFL", wheelFL);
  f("wheelFR", wheelFR);
  f("wheelBL", wheelBL);
  f("wheelBR", wheelBR);
  f("suspensionFL", suspensionFL);
  f("suspensionFR", suspensionFR);
  f("suspensionBL", suspensionBL);
  f("suspensionBR", suspensionBR);
  f("wheelLook_FL", wheelLook_FL);
  f("wheelLook_FR", wheelLook_FR);
  f("susLook_FL", susLook_FL);
  f("susLook_FR", susLook_FR);
  f("trunSpeed", trunSpeed);
}

void SuspensionWheelBolide::onLateUpdate() {
  const std::pair<engine::Object*, engine::Object*> carriers[] = {
      {wheelFL.get(), suspensionFL.get()}, {wheelFR.get(), suspensionFR.get()},
      {wheelBL.get(), suspensionBL.get()}, {wheelBR.get(), suspensionBR.get()}};
  // World positions are copied, so wheel and part need not share a parent; rotation is left alone.
  for (auto [wheel, part] : carriers)
    if (wheel && part) part->transform().setPosition(wheel->transform().position());
  Steer(wheelLook_FL.get(), susLook_FL.get());
  Steer(wheelLook_FR.get(), susLook_FR.get());
}

void SuspensionWheelBolide::Steer(engine::Object* wheelPoint, engine::Object* part) {
  if (!wheelPoint || !part) return;
  wheelTran = wheelPoint->transform().position() - part->transform().position();
  // Dropping the height keeps the turn about the vertical axis, so wheel travel does not tilt the
  // part. A point straight above or below leaves no direction, and the part keeps its rotation.
  wheelTran.y = 0;
  if (wheelTran.sqrLength() <= engine::kEpsilon * engine::kEpsilon) return;
  // The minus makes the part's forward point away from wheelPoint.
  lastPos = engine::Quat::lookRotation(-wheelTran, engine::Vec3::up());
  // Capped at 1 so that a long frame lands on the goal: a delta of 0.5 s with trunSpeed 5 would
  // give 2.5.
  float t = std::min(1.0f, runtime().time().delta() * trunSpeed);
  part->transform().setRotation(engine::slerp(part->transform().rotation(), lastPos, t));
}

}  // namespace game
