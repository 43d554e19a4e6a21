// A scene file with an animator and a clip player driven by content controllers and clips.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/anim/register_anim.h"
#include "engine/data/scene_file.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Loads a small scene from text with the real content folder behind it, then runs an animator and
// a clip player in the same runtime. The component and asset registries must be filled before the
// load, because the scene names its types, controller and clips as strings.
TEST(AnimScene, ContentControllersAndClipsDriveTheirObjects) {
  ComponentRegistry components;
  registerAnimComponents(components);
  AssetRegistry assets;
  registerAnimAssets(assets, HORROR_CONTENT_DIR);
  LoadContext context;
  context.components = &components;
  context.assets = &assets;

  // Declared after the registries, so it is destroyed before them.
  Runtime runtime;
  std::string error;
  ASSERT_TRUE(loadSceneText(runtime, R"({"objects": [
      {"name": "JournalButton", "components": [{"type": "Animator", "fields": {"controller": "highlight"}}]},
      {"name": "MusicBox", "components": [{"type": "Animation", "fields": {"clip": "lid_open", "clips": ["lid_close"],
                                                                           "playAutomatically": false}}]},
      {"name": "Lid", "parent": "MusicBox"}]})",
                            "anim.json", error, nullptr, context))
      << error;

  auto* button = runtime.find("JournalButton")->getComponent<Animator>();
  button->setTrigger("highlight");
  runtime.stepSeconds(0.3);
  EXPECT_EQ(button->currentStateName(), "Highlight");
  EXPECT_NEAR(runtime.find("JournalButton")->transform().localScale().x, 1.2f, 0.01f);
  runtime.stepSeconds(0.4);
  // No second trigger is set: the state returns to Idle by itself within 0.7 s.
  EXPECT_EQ(button->currentStateName(), "Idle");

  auto* box = runtime.find("MusicBox")->getComponent<ClipPlayer>();
  EXPECT_FALSE(box->isPlaying());
  ASSERT_TRUE(box->play());
  runtime.stepSeconds(1);
  // For a turn about x alone this component is the sine of half the angle: -100 degrees gives
  // about -0.766.
  EXPECT_NEAR(runtime.find("MusicBox/Lid")->transform().localRotation().x, Quat::euler(-100, 0, 0).x, 1e-3f);
  // play() without a name took the clip field, while this one is found by name in the clips list.
  ASSERT_TRUE(box->play("lid_close"));
  runtime.stepSeconds(1);
  EXPECT_NEAR(angleBetween(runtime.find("MusicBox/Lid")->transform().localRotation(), Quat::identity()), 0.0f, 0.01f);
}

}  // namespace
}  // namespace engine
