#pragma once
// The UI over the cameras: every shown image and text of the runtime's canvases, back to front
// (engine/ui's collectUi), drawn into the screen.
//
// Images draw their sprite's part of its texture (or plain colour without one) in the graphic's
// draw colour: simple (optionally keeping the sprite's aspect), sliced (the sprite's border
// stays unscaled, at 100 / pixelsPerUnit canvas units per sprite pixel), tiled (the sprite
// repeated at that size from the bottom-left) or filled (horizontal, vertical, radial 90, 180 or
// 360 degrees from the fill origin, clockwise, by the fill amount). Texts draw the laid-out lines
// of engine/ui with the glyphs of the game's TrueType font, each character centred in the cell
// the font metrics give it. World-space canvases draw through their camera on top of the picture.
// Texts in the level (WorldText) draw inside each camera's picture, in the level's depth.
#include <memory>
#include <string>
#include <vector>

#include "engine/window/gl_renderer.h"

namespace engine {

class WorldText;
namespace gl {
class FontAtlas;
}

class UiLayer : public FrameLayer {
 public:
  // `renderer` draws the quads; `fontFile` is the TrueType font of every text (a missing font is
  // logged once and texts are left out).
  UiLayer(GlRenderer& renderer, std::string fontFile);
  ~UiLayer() override;

  void draw(Runtime& runtime, int width, int height, FrameStats& stats) override;
  // Texts placed in the level (WorldText): drawn in each camera that sees their layer, depth
  // tested, readable from the side their object's forward points away from.
  void drawInCamera(Runtime& runtime, Camera& camera) override;
  void screenChanged(Runtime& runtime) override;

 private:
  gl::FontAtlas* font();

  GlRenderer& renderer_;
  std::string fontFile_;
  std::unique_ptr<gl::FontAtlas> font_;
  bool fontTried_ = false;
  std::vector<WorldText*> worldTexts_;  // found once per frame
  long long worldTextsFrame_ = -1;
};

}  // namespace engine
