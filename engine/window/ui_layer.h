#pragma once
// The UI over the cameras: every shown image and text of the runtime's canvases, back to front
// (engine/ui's collectUi), drawn into the screen.
//
// Images draw their sprite's part of its texture (or plain colour without one) in the graphic's
// draw colour: simple (optionally keeping the sprite's aspect), sliced (the sprite's border
// stays unscaled, at 100 / pixelsPerUnit canvas units per sprite pixel), tiled (the sprite
// repeated at that size from the bottom-left) or filled (horizontal, vertical, radial 90, 180 or
// 360 degrees from the fill origin, clockwise, by the fill amount). Texts draw the laid-out lines
// of engine/ui with the glyphs of the text's face (the plain face, or the title face for fonts
// whose face is Title), in the face's own letter widths, placed by the text's alignment and
// narrowed when a line would run out of its rect. Scalable sprites (SVG pictures) are rasterised
// at the pixel size their image shows (ScalableSprites). An image with a RadarDisplay is the
// radar's dial: its shown contacts draw over it as dots in their blips' colours (the dial's edge
// is the display's range, the centre's heading up). While the mouse is locked
// (Input::cursorLocked) a small crosshair marks the screen's centre, where its clicks tap.
// World-space canvases draw through their camera on top of the picture.
// Texts in the level (WorldText) draw inside each camera's picture, in the level's depth.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/ui_assets.h"
#include "engine/window/gl_renderer.h"
#include "engine/window/ui_pictures.h"

namespace engine {

class WorldText;
namespace gl {
class FontAtlas;
}

class UiLayer : public FrameLayer {
 public:
  // `renderer` draws the quads; `textFont` is the TrueType font of every text, `titleFont` that of
  // titles (none: titles use the text font). A missing font is logged once and its texts are
  // left out.
  UiLayer(GlRenderer& renderer, std::string textFont, std::string titleFont = {});
  ~UiLayer() override;

  void draw(Runtime& runtime, int width, int height, FrameStats& stats) override;
  // Texts placed in the level (WorldText): drawn in each camera that sees their layer, depth
  // tested, readable from the side their object's forward points away from.
  void drawInCamera(Runtime& runtime, Camera& camera) override;
  void screenChanged(Runtime& runtime) override;

 private:
  gl::FontAtlas* font(FontFace face);

  GlRenderer& renderer_;
  std::string fontFiles_[2];  // by FontFace
  std::unique_ptr<gl::FontAtlas> fonts_[2];
  bool fontTried_[2] = {false, false};
  ScalableSprites scalable_;
  std::vector<WorldText*> worldTexts_;  // found once per frame
  long long worldTextsFrame_ = -1;
};

}  // namespace engine
