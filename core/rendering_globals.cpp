/*
 * Feeds shader globals from two components. PassCustomLightData copies the main light's globals
 * into members at start and at every update, skipping values that count as empty, then writes the
 * members out under the suffixed names. ReplacementShader writes its globals only when it is
 * enabled, so changing its fields later has no effect until the next enable.
 */
#include "core/rendering_globals.h"

#include "engine/data/fields.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/scene/object.h"

namespace game {
namespace {

// Compared with squared lengths, so the cut-off is a vector length of about 1e-5.
constexpr float kTiny = 1e-10f;

float squaredLength(engine::Vec4 v) { return v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w; }

// An exact test without tolerance: one tiny non-zero element is enough to make the matrix count as
// valid.
bool isZero(const engine::Mat4& m) {
  for (auto& column : m.m)
    for (float v : column)
      if (v != 0) return false;
  return true;
}

}  // namespace

// Starting value of worldToLight_. Until a non-zero light matrix has been seen, this all-zero
// matrix is what gets published.
engine::Mat4 PassCustomLightData::zeroMatrix() {
  engine::Mat4 m;
  for (auto& column : m.m)
    for (float& v : column) v = 0;
  return m;
}

void PassCustomLightData::fields(engine::Fields& f) {
  f("_LightTexture0X", _LightTexture0X);
  f("_WorldSpaceLightPos0X", _WorldSpaceLightPos0X);
}

void PassCustomLightData::onStart() {
  engine::RenderWorld::of(runtime()).globals().setMaximumLod(200);
  Publish();
}

void PassCustomLightData::onUpdate() { Publish(); }

void PassCustomLightData::Publish() {
  using W = engine::RenderWorld;
  engine::ShaderGlobals& g = W::of(runtime()).globals();

  // Each value is tested on its own, so one frame can refresh the colour and keep the older matrix
  // or position.
  engine::Vec4 color = g.getVector(W::kMainLightColor);
  if (squaredLength(color) >= kTiny) lightColor_ = {color.x, color.y, color.z, color.w};
  engine::Mat4 matrix = g.getMatrix(W::kMainLightMatrix);
  if (!isZero(matrix)) worldToLight_ = matrix;
  engine::Vec4 position = g.getVector(W::kMainLightPosition);
  if (squaredLength(position) >= kTiny) lightPosition_ = position;
  if (auto texture = g.getTexture(W::kMainLightTexture)) lightTexture_ = texture;

  // The members are written whether or not they changed this frame, which is how a remembered
  // value stays in place.
  g.setMatrix(std::string(W::kMainLightMatrix) + "X", worldToLight_);
  g.setColor("_LightColor0X", lightColor_);
  g.setVector("_WorldSpaceLightPos0X", lightPosition_);
  g.setTexture("_LightTexture0X", _LightTexture0X);
}

void ReplacementShader::fields(engine::Fields& f) {
  f("bright", bright);
  f("brightness", brightness);
  f("replacementShader", replacementShader);
  f("rampTexture", rampTexture);
}

void ReplacementShader::onEnable() {
  engine::ShaderGlobals& g = engine::RenderWorld::of(runtime()).globals();
  if (bright) {
    g.setFloat("_Brightness", brightness);
    g.setFloat("_Bright", 1);
  } else {
    g.setFloat("_Bright", 0);
  }
  // Without a shader or a camera on this object only the brightness globals are set.
  if (replacementShader)
    if (auto* camera = getComponent<engine::Camera>()) camera->setReplacementShader(replacementShader, "RenderType");
}

}  // namespace game
