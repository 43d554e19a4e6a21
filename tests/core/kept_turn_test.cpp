#include <gtest/gtest.h>

#include <functional>

#include "core/kept_turn.h"
#include "engine/scene/quaternion.h"
#include "engine/scene/scene.h"

using namespace game;

// After whatever happened to the transform in between, a kept turn leaves it as a plain write of
// the same angles would: a write it skipped wrongly would leave a record or a lamp turned by
// someone else, or at old angles.
TEST(KeptTurn, LeavesWhatAPlainWriteWouldAfterAnyChange) {
  engine::Runtime rt;
  engine::Object* holder = rt.createObject("Holder");
  engine::Object* part = rt.createObject("Part", holder);
  engine::Object* other = rt.createObject("Other", holder);
  engine::Transform& t = part->transform();
  KeptTurn turn;
  engine::Vec3 angles{0, 30, 0};
  engine::Transform* target = &t;
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"nothing", [] {}},
      {"new angles", [&] { angles = {0, 31.5f, 0}; }},
      {"turned by someone else", [&] { t.setLocalRotation(engine::Quat::euler(10, 0, 0)); }},
      {"the parent turned", [&] { holder->transform().setLocalRotation(engine::Quat::euler(0, 90, 0)); }},
      {"moved, not turned", [&] { t.setLocalPosition({1, 2, 3}); }},
      {"reparented", [&] { t.setParent(nullptr, true); }},
      {"another transform", [&] { target = &other->transform(); }},
      {"back to the first", [&] { target = &t, t.setLocalRotation(engine::Quat::identity()); }},
  };
  for (const auto& [what, change] : changes) {
    change();
    turn.setLocalEulerAngles(*target, angles);
    const engine::Quat written = engine::Quat::euler(angles).normalized();
    EXPECT_EQ(target->localRotation(), written) << what;
    turn.setLocalEulerAngles(*target, angles);  // again, with nothing in between
    EXPECT_EQ(target->localRotation(), written) << what << ", written twice";
  }
}
