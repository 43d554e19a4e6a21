#pragma once
// Lights. Scene fields (defaults): enabled (true), type ("Point"; "Directional", "Spot"),
// color (white), intensity (1), range (10 m, point and spot), spotAngle (30 degrees, full cone),
// cookie (none: a texture the light is projected through). Lights added at run time
// (addComponent<Light>()) start with the same defaults. Negative intensity or range and spot
// angles outside [1, 179] are clamped with a warning.
#include <cstdint>
#include <memory>

#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
 public:
  LightType type() const { return type_; }
  void setType(LightType type);
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  float intensity() const { return intensity_; }
  void setIntensity(float intensity);
  float range() const { return range_; }
  void setRange(float metres);
  float spotAngle() const { return spotAngle_; }
  void setSpotAngle(float degrees);
  const std::shared_ptr<Texture>& cookie() const { return cookie_; }
  void setCookie(std::shared_ptr<Texture> texture) { cookie_ = std::move(texture); }

  // Counts what may change which light is the main one (process-wide): a type set, the
  // intensity of a directional light set. The flames' flicker sets point lights only.
  static std::uint64_t choiceChanges();

  void fields(Fields& f) override;
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void sanitize();

  LightType type_ = LightType::Point;
  Color color_ = Color::white();
  float intensity_ = 1;
  float range_ = 10;
  float spotAngle_ = 30;
  std::shared_ptr<Texture> cookie_;
  bool sceneEnabled_ = true;
};

}  // namespace engine
