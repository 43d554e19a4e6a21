#pragma once
// The render state of one runtime: what the window backend draws each frame, kept whether or not
// a window exists.
//
//   RenderWorld& world = RenderWorld::of(runtime);   // made on first use, lives as long as the runtime
//
// It is the runtime's attachment (Runtime::attachment), so it outlives every object's disable and
// destroy hooks.
//
// Holds the live cameras, lights and renderers (those enabled on active objects; each adds itself
// when enabled and removes itself when disabled, so nothing scans the scene), the scene's render
// settings (fog, ambient light, sky), its lightmaps and light probes, and the shader globals.
// Lists are in scene order and hold raw pointers that are good for the current frame only.
//
// Scene changes: when a scene unloads, the render settings, lightmaps and light probes go back to
// their defaults (the next scene's RenderSettings and LightmapSettings components set its own);
// the shader globals stay.
//
// Main light: at the render phase of every frame the world publishes its main light - the
// enabled directional light of highest intensity, first in scene order on a tie - as shader
// globals, for shaders that need it outside the lit passes:
//   "_LightColor0"          colour times intensity (alpha as set); 0 when there is no main light
//   "_WorldSpaceLightPos0"  direction towards the light, w = 0; 0 when none
//   "_WorldToLight"         world to light space matrix; the zero matrix when none
//   "_LightTexture0"        the light's cookie texture; unset when none
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/lightmaps.h"
#include "engine/render/material.h"
#include "engine/render/shader_globals.h"
#include "engine/scene/math.h"

namespace engine {

class Runtime;
class Camera;
class Light;
class Renderer;

// Scene-wide look. Fog is exponential squared: visibility = exp(-(density * distance)^2).
struct RenderSettings {
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  float fogDensity = 0.01f;
  Color ambientLight{0.2f, 0.2f, 0.2f, 1};
  std::shared_ptr<Material> skybox;  // none: cameras clearing to the sky clear to the background colour
};

class RenderWorld {
 public:
  static constexpr const char* kMainLightColor = "_LightColor0";
  static constexpr const char* kMainLightPosition = "_WorldSpaceLightPos0";
  static constexpr const char* kMainLightMatrix = "_WorldToLight";
  static constexpr const char* kMainLightTexture = "_LightTexture0";

  // The world of `runtime`, made on first use.
  static RenderWorld& of(Runtime& runtime);
  // The world of Runtime::current().
  static RenderWorld& current();
  // Made by Runtime::attachment through of(); not by hand.
  explicit RenderWorld(Runtime& runtime);
  ~RenderWorld();
  RenderWorld(const RenderWorld&) = delete;
  RenderWorld& operator=(const RenderWorld&) = delete;

  Runtime& runtime() const { return runtime_; }

  // Live components, in scene order.
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Light*>& lights() const { return lights_; }
  const std::vector<Renderer*>& renderers() const { return renderers_; }
  // Cameras in the order they draw: by depth, then scene order.
  std::vector<Camera*> camerasInDrawOrder() const;
  // See Camera::main().
  Camera* mainCamera() const;
  // See the main light above; null when there is none.
  Light* mainLight() const;

  RenderSettings& settings() { return settings_; }
  const RenderSettings& settings() const { return settings_; }
  ShaderGlobals& globals() { return globals_; }
  const ShaderGlobals& globals() const { return globals_; }

  // The scene's lightmaps (renderers index into them) and light probes. Assigning copies nothing.
  const LightmapList& lightmaps() const { return lightmaps_; }
  void setLightmaps(LightmapList maps);
  const std::shared_ptr<LightProbes>& lightProbes() const { return lightProbes_; }
  void setLightProbes(std::shared_ptr<LightProbes> probes) { lightProbes_ = std::move(probes); }

  // Called by the components' enable and disable hooks.
  void addCamera(Camera& camera);
  void removeCamera(Camera& camera);
  void addLight(Light& light);
  void removeLight(Light& light);
  void addRenderer(Renderer& renderer);
  void removeRenderer(Renderer& renderer);

  // Writes the main light globals now (the render phase does it every frame).
  void publishMainLight();
  // Render settings, lightmaps and probes back to their defaults (done when a scene unloads).
  void resetSceneState();

 private:
  Runtime& runtime_;
  int unloadHook_ = 0;
  int renderHook_ = 0;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::uint64_t lightsVersion_ = 0;  // increases with every light that comes or goes
  // The main light is looked for, and its globals written, once a frame; both stand while what
  // they were worked out from does, which is nearly always (a level has dozens of lights).
  struct MainLightChoice {
    bool valid = false;
    std::uint64_t lights = 0, changes = 0, fields = 0;
    Light* light = nullptr;
  };
  mutable MainLightChoice choice_;
  struct Published {
    bool valid = false;
    std::uint64_t lights = 0, globals = 0;
    Light* light = nullptr;
    Color color;
    float intensity = 0;
    unsigned long long pose = 0;
    const Texture* cookie = nullptr;
  };
  Published published_;
  std::vector<Renderer*> renderers_;
  RenderSettings settings_;
  ShaderGlobals globals_;
  LightmapList lightmaps_;
  std::shared_ptr<LightProbes> lightProbes_;
};

}  // namespace engine
