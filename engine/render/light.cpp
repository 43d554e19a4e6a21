/*
 * Keeps a light's values in range and registers the light with its runtime's RenderWorld while it
 * is enabled. Values read through fields() bypass the setters, so onCreate runs the same sanitize
 * over them. A process-wide counter moves on when a type or a directional light's intensity is
 * set.
 */
#include "engine/render/light.h"

#include "engine/data/fields.h"
#include "engine/render/render_world.h"
#include "engine/scene/log.h"
#include "engine/scene/object.h"

namespace engine {

namespace {
const EnumNames<LightType> kLightTypeNames{
    {"Directional", LightType::Directional}, {"Point", LightType::Point}, {"Spot", LightType::Spot}};
std::uint64_t g_choiceChanges = 0;
}  // namespace

std::uint64_t Light::choiceChanges() { return g_choiceChanges; }

void Light::setType(LightType type) {
  type_ = type;
  ++g_choiceChanges;
}

void Light::setIntensity(float intensity) {
  intensity_ = intensity;
  sanitize();
  if (type_ == LightType::Directional) ++g_choiceChanges;
}

void Light::setRange(float metres) {
  range_ = metres;
  sanitize();
}

void Light::setSpotAngle(float degrees) {
  spotAngle_ = degrees;
  sanitize();
}

void Light::sanitize() {
  auto name = [this] { return std::string(isAlive() ? object().name() : "?"); };
  // The negated test also catches NaN, which fails every ordered comparison.
  if (!(intensity_ >= 0)) {
    log::warn("Light \"{}\": intensity {} is negative; using 0", name(), intensity_);
    intensity_ = 0;
  }
  if (!(range_ >= 0)) {
    log::warn("Light \"{}\": range {} is negative; using 0", name(), range_);
    range_ = 0;
  }
  if (!(spotAngle_ >= 1 && spotAngle_ <= 179)) {
    // NaN has no nearest bound and becomes 30; 200 becomes 179 and 0 becomes 1.
    float fixed = std::isnan(spotAngle_) ? 30.0f : clamp(spotAngle_, 1.0f, 179.0f);
    log::warn("Light \"{}\": spot angle {} is out of range; using {}", name(), spotAngle_, fixed);
    spotAngle_ = fixed;
  }
}

void Light::fields(Fields& f) {
  f("enabled", sceneEnabled_);
  f("type", type_, kLightTypeNames);
  f("color", color_);
  f("intensity", intensity_);
  f("range", range_);
  f("spotAngle", spotAngle_);
  f("cookie", cookie_);
}

void Light::onCreate() {
  sanitize();
  if (!sceneEnabled_) setEnabled(false);
}

void Light::onEnable() {
  sceneEnabled_ = true;
  RenderWorld::of(runtime()).addLight(*this);
}

void Light::onDisable() {
  // Copies enabled() instead of assuming false, so the scene field reports whatever the
  // component's flag says at this point.
  sceneEnabled_ = enabled();
  RenderWorld::of(runtime()).removeLight(*this);
}

}  // namespace engine
