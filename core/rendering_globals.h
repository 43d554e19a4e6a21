#pragma once
// Shader globals the game's own shaders need.
//
// PassCustomLightData republishes the main directional light's globals (which the render world
// writes every frame, render_world.h) under names with an "X" suffix, keeping the last valid value
// of each: a black light colour, a zero matrix or position, or no texture in some frame leaves the
// previous value in place. "_LightTexture0X" is the component's own scene texture.
//
// ReplacementShader, on a camera, sets the brightness globals and makes the camera draw the whole
// scene with one shader, matched by the tag "RenderType".
#include <memory>

#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/matrix.h"

namespace game {

class PassCustomLightData : public engine::Component {
 public:
  std::shared_ptr<engine::Texture> _LightTexture0X;  // published as "_LightTexture0X" (scene)
  engine::Vec4 _WorldSpaceLightPos0X;                // kept for the scene files, not read

  // Sets the global maximum shader level of detail to 200, then publishes.
  void onStart() override;
  void onUpdate() override;
  void fields(engine::Fields& f) override;

  // Reads the render world's main light globals, keeps the valid ones, writes the X globals.
  void Publish();

 private:
  engine::Color lightColor_ = engine::Color::clear();
  engine::Mat4 worldToLight_ = zeroMatrix();
  engine::Vec4 lightPosition_;
  std::shared_ptr<engine::Texture> lightTexture_;  // remembered; the published texture is the field's

  static engine::Mat4 zeroMatrix();
};

class ReplacementShader : public engine::Component {
 public:
  bool bright = true;
  float brightness = 2;
  std::shared_ptr<engine::Shader> replacementShader;  // scene
  std::shared_ptr<engine::Texture> rampTexture;       // kept for the scene files, not read

  // When bright: "_Brightness" = brightness and "_Bright" = 1; else "_Bright" = 0 (and
  // "_Brightness" is left as it is). With a shader, the camera on this object renders with it.
  void onEnable() override;
  void fields(engine::Fields& f) override;
};

}  // namespace game
