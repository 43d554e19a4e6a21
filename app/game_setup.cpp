#include "app/game_setup.h"

#include "app/demo_scene.h"
#include "enemies/enemy_components.h"
#include "level/journal_data.h"
#include "level/monster_sight.h"
#include "core/core_components.h"
#include "engine/window/picture_textures.h"
#include "additions/additions_components.h"
#include "engine/anim/register_anim.h"
#include "engine/audio/register_audio.h"
#include "engine/data/component_registry.h"
#include "engine/input/input.h"
#include "engine/input/input_components.h"
#include "engine/data/mesh.h"
#include "engine/data/prefab.h"
#include "engine/data/scene_file.h"
#include "engine/nav/nav_components.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/physics_components.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/pointer_press.h"
#include "engine/radar/radar.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/registration.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/ads.h"
#include "engine/third_person/third_person.h"
#include "engine/vehicle/vehicle_parts.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_assets.h"
#include "engine/ui/ui_components.h"
#include "engine/video/video_player.h"
#include "engine/window/ui_pictures.h"
#include "level/level_components.h"
#include "meta/meta_components.h"
#include "scenes/scenes_components.h"

namespace app {

void installSystems(engine::Runtime& runtime) {
  // Phase hooks run in the order they are added: input advances first, then the UI takes the
  // presses that land on it, and only then do taps reach the colliders behind.
  engine::EventSystem& ui = engine::EventSystem::of(runtime);
  engine::Input& input = engine::Input::of(runtime);
  engine::PhysicsWorld::of(runtime);
  // Made now so the first scene's navigation mesh is built when that scene is.
  engine::NavWorld::of(runtime);
  // The ads service answers at the start of each frame, on the main thread.
  engine::attachAds(runtime);

  engine::PointerPress& presses = engine::PointerPress::of(runtime);
  presses.setEventSource([&input, &ui](std::vector<engine::PointerEvent>& events) {
    // Touches carry the mouse too (the left button emulates a finger), so one list covers both.
    for (const engine::Touch& t : input.touches()) {
      engine::PointerPhase phase;
      if (t.phase == engine::TouchPhase::Began) {
        if (ui.isPointerOverUi(t.position)) continue;  // the button takes it, not the world behind
        phase = engine::PointerPhase::Began;
      } else if (t.phase == engine::TouchPhase::Ended) {
        phase = engine::PointerPhase::Ended;
      } else if (t.phase == engine::TouchPhase::Canceled) {
        phase = engine::PointerPhase::Canceled;
      } else {
        continue;
      }
      events.push_back({t.fingerId, phase, t.position});
    }
  });
  presses.setScreenRay([&runtime](engine::Vec2 point, engine::Ray& ray) {
    engine::Camera* camera = engine::RenderWorld::of(runtime).mainCamera();
    if (!camera) return false;
    ray = camera->screenPointToRay(point);
    return true;
  });
}

void registerEverything(engine::SceneManager& scenes) {
  engine::ComponentRegistry& components = engine::ComponentRegistry::global();
  engine::AssetRegistry& assets = engine::AssetRegistry::global();
  registerDemoComponents(components);
  game::registerCoreComponents(components);
  engine::registerRenderComponents(components);
  engine::registerAudioComponents(components);
  engine::registerAnimComponents(components);
  engine::registerPhysicsComponents(components);
  engine::registerNavComponents(components);
  engine::registerInputComponents(components);
  engine::registerUiComponents(components);
  engine::registerRadarComponents(components);
  engine::registerThirdPersonComponents(components);
  engine::registerVehicleComponents(components);
  engine::registerVideoComponents(components);
  engine::VideoPlayer::setContentFolder(HORROR_CONTENT_DIR);
  game::defineGameLayers();
  game::registerLevelComponents(components);
  game::registerLevelUiMethods();
  game::registerMetaComponents(components);
  game::registerMetaUiMethods();
  game::registerEnemyComponents(components);
  game::registerMonsterSightComponents(components);
  game::registerMonsterSightUiMethods();
  game::registerScenesComponents(components);
  game::registerAdditionsComponents(components);
  game::registerAdditionsUiMethods();
  game::registerScenesUiMethods();

  engine::registerBuiltinMeshes(assets);
  engine::registerRenderAssets(assets, HORROR_CONTENT_DIR);
  engine::registerPictureTextures(assets, HORROR_CONTENT_DIR);
  engine::registerAudioAssets(assets, HORROR_CONTENT_DIR);
  engine::registerAnimAssets(assets, HORROR_CONTENT_DIR);
  engine::registerUiAssets(assets);  // after the render assets: sprites are made from textures
  engine::registerPictureSprites(assets, HORROR_CONTENT_DIR);  // the pictures of content/ui first
  game::registerJournalAssets(assets, HORROR_CONTENT_DIR);     // after the sprites: entries name pictures
  engine::registerPrefabLoader(assets, HORROR_CONTENT_DIR);

  installSystems(scenes.runtime());
  // The levels' navigation meshes are baked beside their scene files (tools/navbake).
  engine::NavWorld::of(scenes.runtime()).setStoredMeshFolder(std::string(HORROR_CONTENT_DIR) + "/scenes");

  scenes.registerScene("Demo", buildDemoScene);  // the built-in engine demo, for scripts and checks
  engine::registerSceneFiles(scenes, HORROR_CONTENT_DIR);
}

}  // namespace app
