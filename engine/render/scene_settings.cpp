/*
 * Copies scene-file values into the RenderWorld once, in the create hooks, so the fields must have
 * been read before those run.
 */
#include "engine/render/scene_settings.h"

#include "engine/data/fields.h"
#include "engine/render/render_world.h"
#include "engine/scene/log.h"

namespace engine {

void RenderSettingsComponent::fields(Fields& f) {
  f("fog", fog);
  f("fogColor", fogColor);
  f("fogDensity", fogDensity);
  f("ambientLight", ambientLight);
  f("skybox", skybox);
}

void RenderSettingsComponent::onCreate() {
  // The negated test also catches NaN, which fails every comparison: -0.5 and NaN both become 0,
  // while 0 passes.
  if (!(fogDensity >= 0)) {
    log::warn("Render settings: fog density {} is negative; using 0", fogDensity);
    fogDensity = 0;
  }
  RenderSettings& s = RenderWorld::of(runtime()).settings();
  s.fog = fog;
  s.fogColor = fogColor;
  s.fogDensity = fogDensity;
  s.ambientLight = ambientLight;
  s.skybox = skybox;
}

void LightmapSettings::fields(Fields& f) {
  f("lightmaps", lightmaps);
  f("lightProbes", lightProbes);
}

void LightmapSettings::onCreate() {
  RenderWorld& world = RenderWorld::of(runtime());
  world.setLightmaps(makeLightmapList(lightmaps));
  world.setLightProbes(lightProbes);
}

}  // namespace engine
