/*
 * Holds a camera's lens, viewport and overlay settings and converts points between world, viewport
 * and screen space. The conversions work directly from the transform, field of view and aspect
 * rather than from the matrices, so both routes must keep the same conventions. Viewport
 * coordinates run from 0 to 1 across the camera's own rectangle, and screen coordinates are pixels
 * of the whole target. Enabling and disabling the component adds it to and removes it from the
 * render world, where main() looks it up.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/data/fields.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"
#include "engine/scene/log.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"

namespace engine {

namespace {

const EnumNames<ClearMode> kClearModeNames{{"Skybox", ClearMode::Skybox},
                                           {"SolidColor", ClearMode::SolidColor},
                                           {"DepthOnly", ClearMode::DepthOnly},
                                           {"Nothing", ClearMode::Nothing}};

constexpr float kMinFov = 0.01f, kMaxFov = 179.0f, kMinNear = 0.01f, kMinDepthRange = 0.01f;

// Keeps a divisor away from zero, with its sign (zero counts as positive).
float awayFromZero(float v) {
  constexpr float kTiny = 1e-6f;
  if (v >= 0 && v < kTiny) return kTiny;
  if (v < 0 && v > -kTiny) return -kTiny;
  return v;
}

}  // namespace

Camera* Camera::main() {
  Runtime* rt = Runtime::currentOrNull();
  return rt ? RenderWorld::of(*rt).mainCamera() : nullptr;
}

void Camera::setFieldOfView(float degrees) {
  fieldOfView_ = degrees;
  sanitize();
}

void Camera::setNearClipPlane(float metres) {
  near_ = metres;
  sanitize();
}

void Camera::setFarClipPlane(float metres) {
  far_ = metres;
  sanitize();
}

// Each test is a negated "in range", so NaN, which fails every comparison, is caught too. The near
// plane must be settled before the far one, whose limit depends on it: near 0.3 with far 0.1 gives
// far 0.31.
void Camera::sanitize() {
  auto name = [this] { return std::string(isAlive() ? object().name() : "?"); };
  if (!(fieldOfView_ >= kMinFov && fieldOfView_ <= kMaxFov)) {
    float fixed = std::isnan(fieldOfView_) ? 60.0f : clamp(fieldOfView_, kMinFov, kMaxFov);
    log::warn("Camera \"{}\": field of view {} is out of range; using {}", name(), fieldOfView_, fixed);
    fieldOfView_ = fixed;
  }
  if (!(near_ >= kMinNear)) {
    log::warn("Camera \"{}\": near clip plane {} is too close; using {}", name(), near_, kMinNear);
    near_ = kMinNear;
  }
  if (!(far_ >= near_ + kMinDepthRange)) {
    log::warn("Camera \"{}\": far clip plane {} is not beyond the near plane; using {}", name(), far_, near_ + kMinDepthRange);
    far_ = near_ + kMinDepthRange;
  }
}

// ---------------------------------------------------------------- viewport

Vec2 Camera::targetSize() const {
  if (target_) return {static_cast<float>(target_->width()), static_cast<float>(target_->height())};
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

ViewRect Camera::pixelRect() const {
  Vec2 size = targetSize();
  float x0 = clamp01(rect_.x), y0 = clamp01(rect_.y);
  // The edges are clamped, not the width, so a rectangle hanging over the left side loses the
  // hidden part: x -0.25 with width 0.5 on an 800 pixel target gives 200 pixels from 0.
  float x1 = clamp01(rect_.x + rect_.z), y1 = clamp01(rect_.y + rect_.w);
  return {x0 * size.x, y0 * size.y, std::max(0.0f, x1 - x0) * size.x, std::max(0.0f, y1 - y0) * size.y};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
  // A positive explicit aspect wins over the viewport's shape; an empty viewport counts as square
  // to avoid a division by zero.
  if (aspect_ > 0) return aspect_;
  ViewRect r = pixelRect();
  return r.width > 0 && r.height > 0 ? r.width / r.height : 1.0f;
}

// ---------------------------------------------------------------- replacement and overlays

void Camera::setReplacementShader(std::shared_ptr<Shader> shader, std::string tag) {
  replacement_ = std::move(shader);
  replacementTag_ = std::move(tag);
}

void Camera::resetReplacementShader() {
  replacement_.reset();
  replacementTag_.clear();
}

// With a tag set, the replacement applies only where both shaders carry the same non-empty value
// for it; otherwise the result is null, not the material's own shader.
std::shared_ptr<Shader> Camera::drawShaderFor(const std::shared_ptr<Shader>& materialShader) const {
  if (!replacement_) return materialShader;
  if (replacementTag_.empty()) return replacement_;
  if (!materialShader) return nullptr;
  std::string_view value = materialShader->tag(replacementTag_);
  return !value.empty() && value == replacement_->tag(replacementTag_) ? replacement_ : nullptr;
}

int Camera::addOverlay(CameraOverlay overlay) {
  // Ids count upwards and are not reused after a removal, so an old id cannot remove a newer
  // overlay.
  int id = nextOverlayId_++;
  overlays_.emplace_back(id, std::move(overlay));
  return id;
}

void Camera::removeOverlay(int id) {
  overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(), [id](const auto& o) { return o.first == id; }), overlays_.end());
}

// ---------------------------------------------------------------- projections

float Camera::tanHalfFov() const { return std::tan(fieldOfView_ * kDegToRad * 0.5f); }

Mat4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  // The inverse of the camera's placement: move the camera to the origin first, then undo its
  // rotation. Scale is left out, so a scaled object does not distort the view.
  return Mat4::rotation(t.rotation().inverse()) * Mat4::translation(-t.position());
}

Mat4 Camera::projectionMatrix() const { return Mat4::perspective(fieldOfView_, aspect(), near_, far_); }

Vec3 Camera::viewportToWorldPoint(Vec3 viewport) const {
  float t = tanHalfFov();
  float z = viewport.z;
  // Here z is depth along the view axis, not distance along the ray. With a 90 degree field of
  // view and aspect 1, viewport (1, 0.5, 10) becomes local (10, 0, 10).
  Vec3 local{(2 * viewport.x - 1) * t * aspect() * z, (2 * viewport.y - 1) * t * z, z};
  return transform().position() + transform().rotation() * local;
}

Ray Camera::viewportPointToRay(Vec2 viewport) const {
  float t = tanHalfFov();
  Vec3 local{(2 * viewport.x - 1) * t * aspect(), (2 * viewport.y - 1) * t, 1};
  Quat rot = transform().rotation();
  // `local` has depth 1, so scaling it by near_ puts the origin exactly on the near plane; only
  // the direction is normalized.
  return {transform().position() + rot * (local * near_), (rot * local).normalized()};
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
  Vec3 local = transform().rotation().inverse() * (world - transform().position());
  float t = tanHalfFov();
  float w = awayFromZero(local.z);
  // The true depth is returned, not the adjusted divisor, so a negative z tells the caller that
  // the point is behind the camera, where x and y come out mirrored.
  return {0.5f + 0.5f * local.x / (w * t * aspect()), 0.5f + 0.5f * local.y / (w * t), local.z};
}

Vec3 Camera::screenToViewportPoint(Vec3 screen) const {
  ViewRect r = pixelRect();
  // Subtracting the rectangle's corner makes this relative to the camera: with a viewport 400
  // pixels wide starting at 400, screen x 600 gives 0.5.
  return {(screen.x - r.x) / awayFromZero(r.width), (screen.y - r.y) / awayFromZero(r.height), screen.z};
}

Vec3 Camera::viewportToScreenPoint(Vec3 viewport) const {
  ViewRect r = pixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Ray Camera::screenPointToRay(Vec2 screen) const {
  Vec3 v = screenToViewportPoint({screen.x, screen.y, 0});
  return viewportPointToRay({v.x, v.y});
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const { return viewportToScreenPoint(worldToViewportPoint(world)); }
Vec3 Camera::screenToWorldPoint(Vec3 screen) const { return viewportToWorldPoint(screenToViewportPoint(screen)); }

// ---------------------------------------------------------------- component

void Camera::fields(Fields& f) {
  f("enabled", sceneEnabled_);
  f("fieldOfView", fieldOfView_);
  f("nearClipPlane", near_);
  f("farClipPlane", far_);
  f("clearMode", clearMode_, kClearModeNames);
  f("backgroundColor", background_);
  f("cullingMask", cullingMask_);
  f("depth", depth_);
  f("rect", rect_);
  f("targetTexture", target_);
  f("fog", fog_);
}

void Camera::onCreate() {
  // Scene fields are written straight into the members, past the setters, so their values get
  // checked here.
  sanitize();
  if (!sceneEnabled_) setEnabled(false);
}

void Camera::onEnable() {
  sceneEnabled_ = true;
  RenderWorld::of(runtime()).addCamera(*this);
}

void Camera::onDisable() {
  // Copies the component's own switch instead of assuming false: if this runs while the component
  // is still enabled, the "enabled" field stays true.
  sceneEnabled_ = enabled();
  RenderWorld::of(runtime()).removeCamera(*this);
}

}  // namespace engine
