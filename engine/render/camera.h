#pragma once
// Cameras: where the picture is taken from and how it is drawn.
//
// A camera looks along its object's forward (+Z) with +Y up, in the left-handed world of
// engine/scene; its object's scale is ignored. Perspective projection with a vertical field of
// view in degrees. It draws into its viewport rect, given in normalised coordinates of its target
// (the screen, or its target render texture): (0, 0) is the bottom-left, (1, 1) the top-right.
//
// Coordinates used below:
//   screen point    pixels of the target from its bottom-left corner; z = distance in front of
//                   the camera along its forward, in metres
//   viewport point  (0, 0) .. (1, 1) across the camera's own viewport rect; z as above
// A point behind the camera projects mirrored through the centre with a negative z, as a plain
// perspective divide gives; callers that place markers check z (or the direction) themselves.
//
// Scene fields (defaults): enabled (true), fieldOfView (60), nearClipPlane (0.3), farClipPlane
// (1000), clearMode ("Skybox"; "SolidColor", "DepthOnly", "Nothing"), backgroundColor (opaque
// black), cullingMask (int bit mask, -1 = every layer), depth (0; cameras draw in increasing
// depth, so higher depths draw on top), rect (x, y, width, height; 0, 0, 1, 1), targetTexture
// (none: the screen), fog (true: the scene's fog applies to what it draws; a map view looking down
// from high above turns it off). Out-of-range values are clamped with a warning.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "engine/scene/matrix.h"

namespace engine {

enum class ClearMode { Skybox, SolidColor, DepthOnly, Nothing };

// A rectangle: x, y of its bottom-left corner, width and height (units say where it is used).
struct ViewRect {
  float x = 0, y = 0, width = 1, height = 1;
  constexpr bool operator==(const ViewRect&) const = default;
};

// A quad over the camera's whole viewport, drawn after the camera's picture with the material's
// colour and first pass, in an orthographic unit-square projection at `depth`. The screen fade
// is one.
struct CameraOverlay {
  std::shared_ptr<Material> material;
  float depth = -12;
};

class Camera : public Component {
 public:
  // The enabled camera on the first active object tagged "MainCamera" in scene order, in the
  // current runtime; null when there is none.
  static Camera* main();

  float fieldOfView() const { return fieldOfView_; }
  // Vertical, degrees, clamped to [0.01, 179].
  void setFieldOfView(float degrees);
  float nearClipPlane() const { return near_; }
  void setNearClipPlane(float metres);
  float farClipPlane() const { return far_; }
  void setFarClipPlane(float metres);

  ClearMode clearMode() const { return clearMode_; }
  void setClearMode(ClearMode mode) { clearMode_ = mode; }
  Color backgroundColor() const { return background_; }
  void setBackgroundColor(Color c) { background_ = c; }
  LayerMask cullingMask() const { return static_cast<LayerMask>(cullingMask_); }
  void setCullingMask(LayerMask mask) { cullingMask_ = static_cast<int>(mask); }
  float depth() const { return depth_; }
  void setDepth(float depth) { depth_ = depth; }
  bool fog() const { return fog_; }
  void setFog(bool on) { fog_ = on; }

  // Viewport rect, normalised. Parts outside 0..1 are cut off when drawing.
  ViewRect rect() const { return {rect_.x, rect_.y, rect_.z, rect_.w}; }
  void setRect(ViewRect r) { rect_ = {r.x, r.y, r.width, r.height}; }
  // The viewport in pixels of the target, cut to the target.
  ViewRect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  // Width / height of the viewport in pixels, unless set; setAspect(<= 0) or resetAspect() goes
  // back to following the viewport.
  float aspect() const;
  void setAspect(float aspect) { aspect_ = aspect; }
  void resetAspect() { aspect_ = -1; }

  // Null: the camera draws to the screen.
  const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
  void setTargetTexture(std::shared_ptr<RenderTexture> texture) { target_ = std::move(texture); }

  // Replacement rendering: the camera draws every renderer with `shader` instead of its
  // material's. With a tag (e.g. "RenderType"), only renderers whose material shader carries that
  // tag with the same value as `shader` are drawn (with `shader`); the rest are skipped. An empty
  // tag replaces every shader.
  void setReplacementShader(std::shared_ptr<Shader> shader, std::string tag);
  void resetReplacementShader();
  const std::shared_ptr<Shader>& replacementShader() const { return replacement_; }
  const std::string& replacementTag() const { return replacementTag_; }
  // The shader this camera draws a material of shader `materialShader` with, or null when the
  // renderer is skipped. (A material without a shader is skipped under a tagged replacement.)
  std::shared_ptr<Shader> drawShaderFor(const std::shared_ptr<Shader>& materialShader) const;

  // Overlays drawn after this camera, in the order added. The id removes one.
  int addOverlay(CameraOverlay overlay);
  void removeOverlay(int id);
  const std::vector<std::pair<int, CameraOverlay>>& overlays() const { return overlays_; }

  // Matrices: world to camera space (+Z forward), and camera to clip space (depth -1..1).
  Mat4 worldToCameraMatrix() const;
  Mat4 projectionMatrix() const;

  // Rays start on the near plane and have unit direction.
  Ray viewportPointToRay(Vec2 viewport) const;
  Ray screenPointToRay(Vec2 screen) const;
  Vec3 worldToViewportPoint(Vec3 world) const;
  Vec3 worldToScreenPoint(Vec3 world) const;
  Vec3 viewportToWorldPoint(Vec3 viewport) const;
  Vec3 screenToWorldPoint(Vec3 screen) const;
  Vec3 screenToViewportPoint(Vec3 screen) const;
  Vec3 viewportToScreenPoint(Vec3 viewport) const;

  void fields(Fields& f) override;
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void sanitize();
  Vec2 targetSize() const;
  float tanHalfFov() const;

  float fieldOfView_ = 60;
  float near_ = 0.3f;
  float far_ = 1000;
  ClearMode clearMode_ = ClearMode::Skybox;
  Color background_ = Color::black();
  int cullingMask_ = -1;
  float depth_ = 0;
  Vec4 rect_{0, 0, 1, 1};
  float aspect_ = -1;
  std::shared_ptr<RenderTexture> target_;
  std::shared_ptr<Shader> replacement_;
  std::string replacementTag_;
  std::vector<std::pair<int, CameraOverlay>> overlays_;
  int nextOverlayId_ = 1;
  bool sceneEnabled_ = true;
  bool fog_ = true;
};

}  // namespace engine
