#pragma once
// Draws a runtime's render state with OpenGL: every enabled camera into its target, the camera
// overlays, then the UI on top. Needs a current GL 3.3 core context (Window).
//
// The frame is drawn into the renderer's own screen buffer of the screen's size (engine/render's
// Screen); present() copies it to the window, readScreen() reads it back. So the same path serves
// a desktop window, an offscreen run and a capture at another size.
//
// Per frame:
//   1. the screen buffer clears to black (what shows where no camera draws);
//   2. cameras that draw into render textures, by depth, then cameras that draw to the screen,
//      by depth (so a picture rendered this frame is ready for the cameras that show it);
//   3. each camera: viewport and scissor from its pixel rect, its clear, opaque renderers (front
//      faces, depth tested), then translucent ones (colour alpha below 1, or a "Transparent"
//      shader) far to near with blending, then its overlays in the order added;
//   4. the UI (screen-space canvases) over the screen.
// With anti-aliasing asked in the quality settings (2, 4 or 8 samples: QualitySettings), the
// cameras of step 2 that draw to the screen draw into a multisampled buffer of as many samples as
// the driver gives, resolved into the screen buffer before the UI; render textures are not
// multisampled. Textures sample at the settings' mipmap limit and forced anisotropy (gl_resources.h).
// Looks by shader name: "Unlit", "UI", "Skybox" and "Custom/ScreenOverlay" are unlit;
// "Custom/MonsterSight" draws the monster-sight look ("_Bright", "_Brightness");
// "Custom/Collectible" glows unlit, pulsing with the global "_CollectibleBlink";
// "Custom/DiffuseHighlight" adds an outline of "_OutlineWidth" in "_OutlineColor"; anything else
// ("Standard", "Custom/Falloff") is lit. The lit looks and the collectibles' glow fade with the
// distance from the camera towards the global "_FalloffColor" (kept = exp(-"_FalloffFactor" x
// distance)) and are then desaturated by "_DesaturationLevel" (0 none, 1 grey), unless the keyword
// "TURN_OFF_FALLOFF" is on; with the globals unset (0) neither changes the picture.
// Every look adds the material's "_EmissionColor" (rgb, default black) after lighting: light of
// its own that needs no lamp. A mesh cut into parts draws part i with material slot i.
// A shader above the global maximum level of detail is drawn unlit.
// Lighting is per pixel: the ambient light (or the renderer's lightmap, unless the keyword
// "TURN_OFF_LIGHTMAP" is on - read by its mesh UVs or, for lightmapFromWorld, top-down by the
// surface's world X and Z - or the nearest light probe), plus up to 8 lights per renderer
// (directional first, then point and spot lights whose range reaches it, strongest first).
// Point and spot light fades to exactly zero at its range. Fog is the scene's exponential-squared
// fog by distance from the camera.
#include <memory>
#include <string>
#include <vector>

#include "engine/window/picture.h"

namespace engine {

class Runtime;
class RenderWorld;
class Camera;

namespace gl {
class Program;
class GpuResources;
struct RenderTarget;
struct MultisampleTarget;
}  // namespace gl

struct FrameStats {
  int cameras = 0;
  int drawCalls = 0;
  long long triangles = 0;
};

// Draws extra layers after the cameras (the UI). Called with the screen buffer bound and its
// viewport set; `width` x `height` pixels.
class FrameLayer {
 public:
  virtual ~FrameLayer() = default;
  virtual void draw(Runtime& runtime, int width, int height, FrameStats& stats) = 0;
  // Called inside each camera's picture, after its translucent renderers and before its overlays,
  // with its view bound (depth tested, not written): things placed in the level (texts).
  virtual void drawInCamera(Runtime&, Camera&) {}
  // The screen size went back after a frame drawn at another size (renderPicture): lay out again.
  virtual void screenChanged(Runtime&) {}
};

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Builds the programs; false with `error` when the driver refuses them. Call with the context
  // current, before anything else.
  bool init(std::string& error);

  // Draws the runtime's frame at the screen's size. A GL error is logged and the rest of the
  // frame skipped; the next frame starts clean.
  void renderFrame(Runtime& runtime);
  // Draws the frame at `width` x `height` (the screen reports that size meanwhile, so cameras and
  // canvases lay out for it) and reads it back. Empty when the size cannot be drawn.
  Picture renderPicture(Runtime& runtime, int width, int height);
  // Copies the last frame to the default frame buffer of a window of that size.
  void present(int windowWidth, int windowHeight);
  // The last frame drawn, read back.
  Picture readScreen();

  // Layers drawn over the cameras, in the order added (the UI). Not owned.
  void addLayer(FrameLayer* layer);
  void removeLayer(FrameLayer* layer);

  const FrameStats& lastStats() const { return stats_; }
  // Largest frame edge the driver draws (renderPicture refuses larger ones).
  int maxFrameSize() const { return maxSize_; }
  gl::GpuResources& resources() { return *resources_; }

  // Quad drawing for layers: a rectangle in pixels of the bound target (bottom-left origin) with
  // texture coordinates and a colour. `alphaTexture`: the texture's red channel is coverage.
  struct QuadVertex {
    Vec2 position;  // pixels
    Vec2 uv;
    Color color;
  };
  // Pixels of the bound target, bottom-left origin.
  struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
  };
  // Draws triangles (three vertices each) of `vertices` in a target of `width` x `height`
  // pixels, with alpha blending and no depth test; only inside `clip` when one is given.
  void drawTriangles(const std::vector<QuadVertex>& vertices, unsigned texture, bool alphaTexture, int width, int height,
                     const PixelRect* clip = nullptr);
  // For drawInCamera: triangles in world space, unlit, in `color` times the texture, blended and
  // depth tested against the camera's picture, seen from both sides.
  struct WorldVertex {
    Vec3 position;
    Vec2 uv;
  };
  void drawWorldTriangles(const std::vector<WorldVertex>& vertices, unsigned texture, Color color);

 private:
  struct Draw;
  void drawCamera(Runtime& runtime, RenderWorld& world, Camera& camera);
  bool bindTarget(Camera& camera);
  void drawOverlays(Camera& camera, int x, int y, int w, int h);

  std::unique_ptr<gl::Program> surface_;
  std::unique_ptr<gl::Program> flat_;
  std::unique_ptr<gl::GpuResources> resources_;
  std::unique_ptr<gl::RenderTarget> screen_;
  // While the quality settings ask for anti-aliasing, the cameras that draw to the screen draw
  // here and the picture is resolved into screen_ before the layers (the UI) go on top.
  std::unique_ptr<gl::MultisampleTarget> multisample_;
  // The multisampled target for this frame's size and samples, or null when anti-aliasing is off
  // or the driver has none.
  gl::MultisampleTarget* sceneTarget(int width, int height);
  unsigned sceneFbo_ = 0;  // where screen cameras draw this frame
  struct MultisampleAsk {
    int width = 0, height = 0, samples = 0;
    bool operator==(const MultisampleAsk&) const = default;
  } multisampleAsked_;
  unsigned flatVao_ = 0, flatVbo_ = 0;
  unsigned worldVao_ = 0, worldVbo_ = 0;
  std::vector<FrameLayer*> layers_;
  FrameStats stats_;
  int maxSize_ = 4096;
  bool ready_ = false;
};

}  // namespace engine
