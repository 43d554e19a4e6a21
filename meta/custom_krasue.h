#pragma once
// The mask editor of the menu's custom Krasue window: the player drags the mask picture over the
// monster's face with one finger and pinches it bigger or smaller with two, watching the preview
// camera. Reached through CustomSingleton<CustomKrasue>::Instance().
//
// Each frame (MaskGestures, also usable on its own):
//   one finger moving:  translation -= (position - last position) * frame time * 2 * 0.03
//   two fingers moving: xScale += (distance now - distance a step earlier) * frame time * -0.2
//   the translations wrap once into [0, 1] (above 1 loses 1, below 0 gains 1), xScale is clamped
//   to 0.2..5 and yScale = aspect * xScale, the aspect being the mask picture's width / height
//   (1 without a picture). The placement is then written to CustomKrasueSettings::TextureUVConfig.
//
// Play starts the level through the loading screen. The picture chooser does nothing: the mask
// file is placed in the data folder by hand. SaveCustomKrasueTextureToFile stores a picture as the
// mask file, replacing it atomically; a failure shows "Error: MESSAGE(code: 16)", sends
// "CustomKrasueResult" with "Type" = "Error 16" and leaves the old file.
//
// Scene fields: "customKrasuePreview" (camera), "maskMaterial".
#include <memory>
#include <span>
#include <string>

#include "core/custom_singleton.h"
#include "engine/input/touch.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/scene/handle.h"

namespace engine {
struct Picture;
}

namespace game {

struct MaskGestures {
  float xScale = 1, yScale = 1, xTrans = 0, yTrans = 0;
  engine::Vec2 oldPos{};

  // One frame of the gestures: `touches` as the input reports them, `frameTime` in seconds,
  // `aspect` the picture's width / height.
  void step(std::span<const engine::Touch> touches, float frameTime, float aspect);
};

class CustomKrasue : public CustomSingleton<CustomKrasue> {
 public:
  engine::Ref<engine::Camera> customKrasuePreview;
  std::shared_ptr<engine::Material> maskMaterial;
  MaskGestures gestures;

  void xScale(float v);
  void yScale(float v);
  void xTrans(float v);
  void yTrans(float v);
  void updateTextureParams();
  // Writes `picture` as the mask file. False (reported to the player) when it cannot.
  bool SaveCustomKrasueTextureToFile(const engine::Picture& picture);
  void Play();
  void ShowCustomKrasue() {}
  void CloseWindow() {}
  void ChooseFromGallery() {}

  // The mask picture's width / height, 1 without one.
  float Aspect() const;

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;
};

}  // namespace game
