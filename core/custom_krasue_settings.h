#pragma once
// Where the custom Krasue's face mask sits: the placement the menu's mask editor sets (kept in
// memory for the app's run) and the mask picture's file in the data folder, which persists.
//
// UVConfig holds the mask picture's translation and scale in texture coordinates; GetOffset()
// centres the scaled picture (offset = translation - scale / 2 + 1/2), GetScale() is the scale.
//
// The mask file is "varnels_custom_mask.png" in the data folder (engine::persistence().folder()),
// its path built on first use. The player may place a PNG there by hand; a missing or unreadable
// file leaves the monster's default face.
#include <string>

#include "engine/scene/math.h"

namespace game {

struct UVConfig {
  float xTrans = 0;
  float yTrans = 0;
  float xScale = 1;
  float yScale = 1;

  void Set(float xT, float yT, float xS, float yS) {
    xTrans = xT;
    yTrans = yT;
    xScale = xS;
    yScale = yS;
  }
  engine::Vec2 GetOffset() const { return {xTrans - xScale * 0.5f + 0.5f, yTrans - yScale * 0.5f + 0.5f}; }
  engine::Vec2 GetScale() const { return {xScale, yScale}; }
};

class CustomKrasueSettings {
 public:
  static constexpr const char* filename = "varnels_custom_mask.png";
  static inline UVConfig TextureUVConfig{};

  // The data folder + "/" + filename, built on first use.
  static const std::string& Path();
  // Replaces the path (tests); empty builds it again on the next use.
  static void ResetPath(std::string path = {}) { _path = std::move(path); }

 private:
  static inline std::string _path;
};

}  // namespace game
