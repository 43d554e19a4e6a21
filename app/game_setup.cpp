#include "app/game_setup.h"

#include "app/demo_scene.h"
#include "engine/anim/register_anim.h"
#include "engine/audio/register_audio.h"
#include "engine/data/component_registry.h"
#include "engine/data/mesh.h"
#include "engine/data/prefab.h"
#include "engine/data/scene_file.h"
#include "engine/nav/nav_components.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/physics_components.h"
#include "engine/physics/physics_world.h"
#include "engine/render/registration.h"
#include "engine/scene/scene_manager.h"

namespace app {

void registerEverything(engine::SceneManager& scenes) {
  engine::ComponentRegistry& components = engine::ComponentRegistry::global();
  engine::AssetRegistry& assets = engine::AssetRegistry::global();
  registerDemoComponents(components);
  engine::registerRenderComponents(components);
  engine::registerAudioComponents(components);
  engine::registerAnimComponents(components);
  engine::registerPhysicsComponents(components);
  engine::registerNavComponents(components);

  engine::registerBuiltinMeshes(assets);
  engine::registerRenderAssets(assets, HORROR_CONTENT_DIR);
  engine::registerAudioAssets(assets, HORROR_CONTENT_DIR);
  engine::registerAnimAssets(assets, HORROR_CONTENT_DIR);
  engine::registerPrefabLoader(assets, HORROR_CONTENT_DIR);

  // The physics and navigation worlds hook into the frame and the scene loads from the start, so
  // the first scene's navigation mesh is built when that scene is.
  engine::PhysicsWorld::of(scenes.runtime());
  engine::NavWorld::of(scenes.runtime());

  scenes.registerScene(kFirstScene, buildDemoScene);
  engine::registerSceneFiles(scenes, HORROR_CONTENT_DIR);
}

}  // namespace app
