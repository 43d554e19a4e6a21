// Scene files reach the animation components by type name, with the fields listed for them.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/anim/register_anim.h"
#include "engine/data/component_registry.h"
#include "engine/data/fields.h"

namespace engine {
namespace {

// Creates each animation component from the type name a scene file would use and checks that its
// fields can be found with the kinds a loader needs.
TEST(AnimRegistration, EveryTypeByNameWithItsSceneFields) {
  ComponentRegistry registry;
  registerAnimComponents(registry);
  auto animator = registry.create("Animator");
  ASSERT_TRUE(dynamic_cast<Animator*>(animator.get()));
  FieldRef f;
  EXPECT_TRUE(findField(*animator, "controller", f));
  EXPECT_EQ(f.kind, FieldKind::AssetRef);
  EXPECT_EQ(f.assetKind, std::string_view(AnimatorController::kKind));
  EXPECT_TRUE(findField(*animator, "speed", f));
  EXPECT_TRUE(findField(*animator, "unscaledTime", f));
  // The scene name differs from the class: "Animation" creates a ClipPlayer. Renaming either side
  // has to keep this pairing, or scenes that use the name no longer get their component.
  auto player = registry.create("Animation");
  ASSERT_TRUE(dynamic_cast<ClipPlayer*>(player.get()));
  EXPECT_TRUE(findField(*player, "clip", f));
  EXPECT_TRUE(findField(*player, "clips", f));
  EXPECT_EQ(f.kind, FieldKind::List);
  EXPECT_TRUE(findField(*player, "playAutomatically", f));
}

}  // namespace
}  // namespace engine
