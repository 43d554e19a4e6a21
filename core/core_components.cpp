/*
 * Fills the engine's component registry with the core framework's types, pairing each C++ type
 * with the string that scene files name it by. The strings match the class spellings exactly,
 * including internetcheck and NewSoundManger, so a class can be renamed freely only if its string
 * stays as it is.
 */
#include "core/core_components.h"

#include "core/ad_hoc_screenshots.h"
#include "core/build_switches.h"
#include "core/custom_events.h"
#include "core/debug_gizmos.h"
#include "core/encrypted_values_manager.h"
#include "core/internet_connection.h"
#include "core/message_bus.h"
#include "core/new_sound_manger.h"
#include "core/push_startup.h"
#include "core/rendering_globals.h"
#include "core/screen_fader.h"
#include "engine/data/component_registry.h"

namespace game {

// A scene can place a component only under a name added here, so a new core component that scenes
// use needs its own line. The calls do not use each other's results.
void registerCoreComponents(engine::ComponentRegistry& registry) {
  registry.add<BusCleaner>("BusCleaner");
  registry.add<EncryptedValuesManager>("EncryptedValuesManager");
  registry.add<EventsManager>("EventsManager");
  registry.add<LevelLoadedCustomEvent>("LevelLoadedCustomEvent");
  registry.add<InternetConnectionRequired>("InternetConnectionRequired");
  registry.add<internetcheck>("internetcheck");
  registry.add<NewSoundManger>("NewSoundManger");
  registry.add<PushStartup>("PushStartup");
  registry.add<ScreenFader>("ScreenFader");
  registry.add<ScreenFadeControl>("ScreenFadeControl");
  registry.add<PassCustomLightData>("PassCustomLightData");
  registry.add<ReplacementShader>("ReplacementShader");

  registry.add<PCOnly>("PCOnly");
  registry.add<PlatformDependentActivation>("PlatformDependentActivation");
  registry.add<Switch>("Switch");
  registry.add<China>("China");
  registry.add<Quit>("Quit");
  registry.add<AndroidOnly>("AndroidOnly");
  registry.add<RegionOnly>("RegionOnly");
  registry.add<StatisticsObject>("StatisticsObject");
  registry.add<NavigationTestObject>("NavigationTestObject");

  registry.add<AdHocScreenshots>("AdHocScreenshots");
  // The six types from here down have empty bodies and are registered only so that scenes carrying
  // them still load.
  registry.add<ColliderGizmo>("ColliderGizmo");
  registry.add<DebugDrawSphereGizmo>("DebugDrawSphereGizmo");
  registry.add<DrawCollider>("DrawCollider");
  registry.add<DrawInteractable>("DrawInteractable");
  registry.add<DrawLight>("DrawLight");
  registry.add<DrawMassColliders>("DrawMassColliders");
}

}  // namespace game
