#pragma once
// The pixel mode's camera: in the PIXEL mode the level is drawn into one small picture, 80 pixels
// wide, and shown blown up with hard pixel edges.
//
// PikselozaFixSettings sits on the level's second camera, the pixel camera, which looks at a plane
// (`renderPlane`) and otherwise only draws the layer "Weapon" (what the player holds). Outside the
// PIXEL mode it switches its own object off. In the PIXEL mode, two frames after the scene starts:
// the player's camera stops drawing "Weapon"; the plane is sized to fill the pixel camera's view
// 0.01 beyond its near plane and put there (it must lie on "Weapon" too); a render texture of
// renderTexSize x round(renderTexSize / screen aspect) pixels (halves to even), 16-bit depth,
// point filtered, is made; the monster-sight camera (unless the monster is the Sandbox) and the
// player's camera draw into it, and the plane shows it. The texture is released with the
// component; a later resize does not rebuild it.
#include <memory>

#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

namespace game {

class PikselozaFixSettings : public engine::Component {
 public:
  engine::Ref<engine::Object> renderPlane;
  engine::Ref<engine::Camera> mainCamera;
  std::shared_ptr<engine::RenderTexture> renderTexture;
  engine::Ref<engine::Camera> pixelCamera;
  int renderTexSize = 80;

  // The texture's height for a screen of that size.
  static int TextureHeight(int renderTexSize, int screenWidth, int screenHeight);

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onDestroy() override;

 private:
  engine::Routine SetUp();
};

}  // namespace game
