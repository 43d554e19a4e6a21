// Registration of the level's atmosphere: darkness, lights and blackouts, scares, the chase
// warning, the HUD hiders and the pixel camera.
#include "engine/data/component_registry.h"
#include "level/ambient_scares.h"
#include "level/blackouts.h"
#include "level/hud_hiders.h"
#include "level/level_components.h"
#include "level/level_events.h"
#include "level/pixel_camera.h"

namespace game {

// Pairs one atmosphere type with one text key per call. A key here is spelled exactly like its
// class, but the compiler does not tie the two together: renaming a class leaves its string as it
// was, so a rename needs a separate decision about the key.
void registerAtmosphereComponents(engine::ComponentRegistry& registry) {
  registry.add<FalloffSettings>("FalloffSettings");
  // The manager looks its handlers up by their base class, BlackoutHandler, so the two handler
  // types on the next lines take part without being named in the manager. The base itself has pure
  // virtual methods and cannot be instantiated.
  registry.add<BlackoutManager>("BlackoutManager");
  registry.add<LightmapBlackoutHandler>("LightmapBlackoutHandler");
  registry.add<Negatoscope>("Negatoscope");
  // This type and Lamp get their timing from FlickerOnSameFloor and differ in how they answer the
  // floor message.
  registry.add<BlackoutIfSameFloor>("BlackoutIfSameFloor");
  registry.add<Lamp>("Lamp");
  registry.add<LightConfig>("LightConfig");
  registry.add<PlayRandomSound>("PlayRandomSound");
  registry.add<PlaySoundWhenPlayerInTrigger>("PlaySoundWhenPlayerInTrigger");
  registry.add<ShakingItem>("ShakingItem");
  registry.add<ShakingItemWood>("ShakingItemWood");
  registry.add<ShuttingDoor>("ShuttingDoor");
  registry.add<StaticTv>("StaticTv");
  registry.add<ThunderStrikes>("ThunderStrikes");
  registry.add<ShakeCamera>("ShakeCamera");
  registry.add<Teleport>("Teleport");
  registry.add<Hollowenscript>("Hollowenscript");
  registry.add<TurnOffFlashlight>("TurnOffFlashlight");
  registry.add<Blink>("Blink");
  registry.add<EatingRats>("EatingRats");
  registry.add<HalloweenManager>("HalloweenManager");
  registry.add<HideForHospital>("HideForHospital");
  registry.add<MobileOnly>("MobileOnly");
  registry.add<DeleteOnStart>("DeleteOnStart");
  registry.add<MeanderGirl>("MeanderGirl");
  registry.add<CollectibleBlink>("CollectibleBlink");
  registry.add<CopyPlayerCameraTransform>("CopyPlayerCameraTransform");
  registry.add<DestroyRenderTexture>("DestroyRenderTexture");
  registry.add<ControlConfig>("ControlConfig");
  registry.add<NotchScreenOffsets>("NotchScreenOffsets");
  registry.add<HighlightedAsNonStatic>("HighlightedAsNonStatic");
  registry.add<Girl>("Girl");
  registry.add<HideWhenGamePaused>("HideWhenGamePaused");
  registry.add<VarnelButton>("VarnelButton");
  registry.add<JournalButton>("JournalButton");
  registry.add<MapButton>("MapButton");
  registry.add<MeatButton>("MeatButton");
  registry.add<HideWhenEnemyVision>("HideWhenEnemyVision");
  registry.add<PikselozaFixSettings>("PikselozaFixSettings");
}

}  // namespace game
