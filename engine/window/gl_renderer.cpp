/*
 * Draws the scene's cameras into an offscreen screen buffer, which can then be copied to the
 * window or read back as a picture. init() must succeed first; until then renderFrame(), present()
 * and readScreen() do nothing useful. renderFrame() picks the multisampled or the plain target,
 * runs drawCamera() for each active camera, resolves the samples and lets the layers draw on top.
 * drawCamera() culls and sorts meshes, feeds the surface program object by object, then hands over
 * to the layers and the overlays. Uniforms and GL state persist between draws, so each step sets
 * or resets what an earlier one may have changed.
 */
#include "engine/window/gl_renderer.h"

#include "engine/render/quality.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/quality.h"
#include "engine/render/render_world.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/log.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/window/gl_api.h"
#include "engine/window/gl_program.h"
#include "engine/window/gl_resources.h"
#include "engine/window/gl_shaders.h"

namespace engine {

using gl::api;

namespace {

// ---------------------------------------------------------------- looks and properties

struct Look {
  int look = gl::kLookLit;
  bool falloff = false;
  bool outline = false;
};

// The light's gain from the player's brightness setting, the global "_ShaderBrightness" (0..1):
// 0.5 (or not set) draws as lit, 0 at half the light, 1 at one and a half times.
float sceneBrightness(const ShaderGlobals& globals) {
  if (!globals.has("_ShaderBrightness")) return 1.0f;
  return 0.5f + clamp01(globals.getFloat("_ShaderBrightness"));
}

// Chooses the shading branch from the shader's name, as one GL program serves all looks. The LOD
// test comes first and beats the name: a shader of LOD 300 under a maximum of 200 is drawn unlit
// whatever it is called. The early returns leave falloff off, so unlit and sight looks are not
// darkened, and neither is an object without a shader.
Look lookOf(const Shader* shader, const ShaderGlobals& globals) {
  Look l;
  if (!shader) return l;
  if (shader->lod() > globals.maximumLod()) {
    l.look = gl::kLookUnlit;
    return l;
  }
  const std::string& name = shader->name();
  if (name == "Unlit" || name == "UI" || name == "Skybox" || name == "Custom/ScreenOverlay") {
    l.look = gl::kLookUnlit;
    return l;
  }
  if (name == "Custom/MonsterSight") {
    l.look = gl::kLookSight;
    return l;
  }
  if (name == "Custom/Collectible") l.look = gl::kLookCollectible;
  else if (name == "Custom/DiffuseHighlight") l.outline = true;
  // The level's darkness falls on everything lit and on the collectibles' glow.
  l.falloff = !globals.isKeywordEnabled("TURN_OFF_FALLOFF");
  return l;
}

// A material value, or the shader global of that name when the material does not set it.
float floatProp(const Material& m, const ShaderGlobals& g, std::string_view name) {
  // Tests whether the key is present, not its value, so a material that sets 0 still overrides the
  // global.
  return m.floats().count(name) ? m.getFloat(name) : g.getFloat(name);
}

// The material comes first, then the shader globals, then `fallback` when neither holds the name.
Vec4 vectorProp(const Material& m, const ShaderGlobals& g, std::string_view name, Vec4 fallback) {
  if (m.vectors().count(name)) return m.getVector(name);
  if (g.vectors().count(name)) return g.getVector(name);
  return fallback;
}

bool translucent(const Material& m, const Shader* shader) {
  // The margin below 1 absorbs rounding in the alpha: 0.9995 still counts as opaque, while 254/255
  // (about 0.996) is blended. The shader tag can force blending even at full alpha.
  return m.color().a < 0.999f || (shader && shader->tag("RenderType") == "Transparent");
}

// ---------------------------------------------------------------- geometry

// The inverse transpose of the model matrix's upper 3x3, column-major, for normals.
void normalMatrix(const Mat4& model, float out[9]) {
  // The matrix is indexed column first, so a, b, c are the first row. Scaling x by 2 gives det 2
  // and an x factor of 1 / 2 = 0.5, with y and z at 2 / 2 = 1, which keeps normals perpendicular
  // to the stretched surface.
  const auto& m = model.m;
  float a = m[0][0], b = m[1][0], c = m[2][0];
  float d = m[0][1], e = m[1][1], f = m[2][1];
  float g = m[0][2], h = m[1][2], i = m[2][2];
  float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  float det = a * A + b * B + c * C;
  // A flattened model (a scale of 0 on some axis) has no inverse; its normals become zero instead
  // of infinite or NaN.
  float inv = std::fabs(det) > 1e-12f ? 1.0f / det : 0.0f;
  // Cofactor matrix / det is the inverse transpose; stored by columns.
  float cof[3][3] = {{A, B, C},
                     {-(b * i - c * h), a * i - c * g, -(a * h - b * g)},
                     {b * f - c * e, -(a * f - c * d), a * e - b * d}};
  // cof[r][col] is the cofactor of row r; the inverse transpose is cof / det with rows as rows.
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) out[col * 3 + row] = cof[row][col] * inv;
}

// Clamping each axis gives the box's nearest point, so a point inside has distance 0. For a box
// from 0 to 2 on each axis, (5, 1, 1) clamps to (2, 1, 1), a distance of 3.
float distanceToBox(Vec3 p, const Bounds& b) {
  Vec3 lo = b.min(), hi = b.max();
  Vec3 q{std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
  return distance(p, q);
}

// ---------------------------------------------------------------- lights

struct LightData {
  // These four go to the shader as they are; the fields below them serve pickLights() on the CPU.
  Vec4 pos, color, dir, params;
  bool directional = false;
  Vec3 position{};
  float range = 0;
  float strength = 0;
};

// Turns the active lights into shader-ready values once per camera. Lights without intensity, and
// point or spot lights without range, are left out here so that pickLights() need not consider
// them.
std::vector<LightData> gatherLights(const RenderWorld& world) {
  std::vector<LightData> out;
  for (Light* l : world.lights()) {
    if (!l->isActiveAndEnabled() || l->intensity() <= 0) continue;
    LightData d;
    Color c = l->color();
    float i = l->intensity();
    d.color = {c.r * i, c.g * i, c.b * i, 1};
    d.strength = i * std::max({c.r, c.g, c.b});
    Vec3 fwd = l->transform().forward();
    if (l->type() == LightType::Directional) {
      d.directional = true;
      // For a directional light this is the direction towards the light, marked by w = 0; lights
      // with a place in the world have w = 1.
      d.pos = {-fwd.x, -fwd.y, -fwd.z, 0};
    } else {
      d.position = l->transform().position();
      d.range = l->range();
      if (d.range <= 0) continue;
      d.pos = {d.position.x, d.position.y, d.position.z, 1};
      // The cone is stored as cosines of half angles, with the inner edge at 80% of the outer. A
      // 60 degree spot has 30 and 24 degrees, so about 0.866 and 0.914; the inner cosine is the
      // larger one.
      float half = l->spotAngle() * 0.5f * kDegToRad;
      float cosOuter = std::cos(half), cosInner = std::cos(half * 0.8f);
      bool spot = l->type() == LightType::Spot;
      d.dir = {fwd.x, fwd.y, fwd.z, 0};
      // The last component tells the kinds apart: 2 for a spot, 1 for other placed lights and 0
      // for directional.
      d.params = {d.range, cosOuter, cosInner, spot ? 2.0f : 1.0f};
    }
    if (d.directional) d.params = {0, 0, 0, 0};
    out.push_back(d);
  }
  return out;
}

// Up to kMaxLightsPerDraw lights for a renderer of these bounds: directional first, then those
// whose range reaches it, strongest at its distance first.
int pickLights(const std::vector<LightData>& all, const Bounds& bounds, const LightData** picked) {
  struct Candidate {
    const LightData* light;
    float score;
  };
  Candidate candidates[64];
  int n = 0;
  for (const LightData& l : all) {
    // The candidate list has a fixed size, so gathering ends once 64 lights have qualified.
    if (n == 64) break;
    if (l.directional) {
      // The large base puts directional lights ahead of the ranged ones, whose scores are no
      // higher than their strength.
      candidates[n++] = {&l, 1e9f + l.strength};
      continue;
    }
    float d = distanceToBox(l.position, bounds);
    if (d >= l.range) continue;
    float x = d / l.range;
    // The score fades with the square of the distance: strength 2 at 5 units with range 10 gives 2
    // * (1 - 0.25) = 1.5. Lights of equal score keep their scene order through the stable sort, so
    // the choice does not flicker between frames.
    candidates[n++] = {&l, l.strength * (1 - x * x)};
  }
  std::stable_sort(candidates, candidates + n, [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
  int count = std::min(n, gl::kMaxLightsPerDraw);
  for (int i = 0; i < count; ++i) picked[i] = candidates[i].light;
  return count;
}

// Squared distances order the probes just as real ones would, without the roots. On a tie the
// first probe stays. The result points into the probe list, or is null when there is none.
const LightProbe* nearestProbe(const LightProbes* probes, Vec3 at) {
  if (!probes || probes->probes.empty()) return nullptr;
  const LightProbe* best = nullptr;
  float bestDistance = 0;
  for (const LightProbe& p : probes->probes) {
    float d = sqrDistance(p.position, at);
    if (!best || d < bestDistance) {
      best = &p;
      bestDistance = d;
    }
  }
  return best;
}

// Made on first use and kept for the program's life, so raw pointers to it in a Draw stay good.
const std::shared_ptr<Shader>& standardShader() {
  static const std::shared_ptr<Shader> standard =
      std::make_shared<Shader>("Standard", std::map<std::string, std::string, std::less<>>{{"RenderType", "Opaque"}});
  return standard;
}

struct IntRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// Rounds the edges, not the size, so that neighbouring cameras share an edge. Halves of a 1001
// pixel screen become 0 to 501 and 501 to 1001; rounding each width of 500.5 would give 501 twice,
// one pixel too many.
IntRect pixelRectOf(const Camera& camera) {
  ViewRect r = camera.pixelRect();
  int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
  int x1 = static_cast<int>(std::lround(r.x + r.width)), y1 = static_cast<int>(std::lround(r.y + r.height));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

// ---------------------------------------------------------------- set-up

struct GlRenderer::Draw {
  // The pointers here are borrowed: scene objects, materials and meshes have to live until the
  // camera's lists are drawn.
  MeshRenderer* renderer = nullptr;
  const gl::GpuMesh* mesh = nullptr;
  Material* material = nullptr;
  const Shader* shader = nullptr;
  int slot = 0;  // the material slot, which picks the mesh's part
  Bounds bounds;
  float distance = 0;
};

GlRenderer::GlRenderer()
    : surface_(std::make_unique<gl::Program>()),
      flat_(std::make_unique<gl::Program>()),
      resources_(std::make_unique<gl::GpuResources>()),
      screen_(std::make_unique<gl::RenderTarget>()),
      multisample_(std::make_unique<gl::MultisampleTarget>()) {}

GlRenderer::~GlRenderer() {
  // Without loaded GL functions no buffers can have been made, so there is nothing to free.
  // Otherwise the GL context must still be current here.
  if (!api.DeleteBuffers) return;
  if (flatVbo_) api.DeleteBuffers(1, &flatVbo_);
  if (flatVao_) api.DeleteVertexArrays(1, &flatVao_);
  if (worldVbo_) api.DeleteBuffers(1, &worldVbo_);
  if (worldVao_) api.DeleteVertexArrays(1, &worldVao_);
  gl::freeRenderTarget(*screen_);
  gl::freeMultisampleTarget(*multisample_);
}

// Needs a current GL context with its functions loaded. Each failure returns at once with ready_
// still unset, so the drawing entry points stay idle.
bool GlRenderer::init(std::string& error) {
  if (!surface_->build("surface", gl::kSurfaceVertex, gl::kSurfaceFragment, {"aPosition", "aNormal", "aUv"}, error)) {
    error = "surface shader: " + error;
    return false;
  }
  if (!flat_->build("flat", gl::kFlatVertex, gl::kFlatFragment, {"aPosition", "aUv", "aColor"}, error)) {
    error = "flat shader: " + error;
    return false;
  }
  surface_->use();
  // Sampler uniforms hold texture unit numbers and stay in the program, so setting them once is
  // enough: unit 0 for the main texture, unit 1 for the lightmap.
  surface_->set("uMainTex", 0);
  surface_->set("uLightmap", 1);
  flat_->use();
  flat_->set("uTexture", 0);
  api.GenVertexArrays(1, &flatVao_);
  api.BindVertexArray(flatVao_);
  api.GenBuffers(1, &flatVbo_);
  // The buffer must be bound before the attribute pointers are set, because each pointer call
  // records the buffer bound at that moment in the vertex array. Attributes 0, 1 and 2 follow the
  // name order given to build().
  api.BindBuffer(GL_ARRAY_BUFFER, flatVbo_);
  const GLsizei stride = sizeof(QuadVertex);
  api.EnableVertexAttribArray(0);
  api.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(QuadVertex, position)));
  api.EnableVertexAttribArray(1);
  api.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(QuadVertex, uv)));
  api.EnableVertexAttribArray(2);
  api.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
  api.GenVertexArrays(1, &worldVao_);
  api.BindVertexArray(worldVao_);
  api.GenBuffers(1, &worldVbo_);
  api.BindBuffer(GL_ARRAY_BUFFER, worldVbo_);
  const GLsizei worldStride = 8 * sizeof(float);  // the mesh layout: position, normal, uv
  api.EnableVertexAttribArray(0);
  api.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, worldStride, reinterpret_cast<const void*>(0));
  api.EnableVertexAttribArray(1);
  api.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, worldStride, reinterpret_cast<const void*>(3 * sizeof(float)));
  api.EnableVertexAttribArray(2);
  api.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, worldStride, reinterpret_cast<const void*>(6 * sizeof(float)));
  api.BindVertexArray(0);
  GLint maxTexture = 0, maxRenderbuffer = 0;
  api.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
  api.GetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbuffer);
  // Stays at 1 or more even if a query left its value at 0, since renderFrame() clamps between 1
  // and this and needs an ordered range.
  maxSize_ = std::max(1, std::min({maxTexture, maxRenderbuffer, 16384}));
  ready_ = gl::checkErrors("renderer set-up");
  if (!ready_) error = "the driver reported errors while the renderer was set up";
  return ready_;
}

void GlRenderer::addLayer(FrameLayer* layer) {
  // Layers are borrowed and drawn in the order they were added; null and repeated ones are
  // ignored.
  if (layer && std::find(layers_.begin(), layers_.end(), layer) == layers_.end()) layers_.push_back(layer);
}

// A layer must be taken out before it is destroyed. Neither this nor addLayer() may be called from
// inside a layer's own drawing, as the list is being walked then.
void GlRenderer::removeLayer(FrameLayer* layer) { layers_.erase(std::remove(layers_.begin(), layers_.end(), layer), layers_.end()); }

// ---------------------------------------------------------------- the frame

void GlRenderer::renderFrame(Runtime& runtime) {
  stats_ = {};
  if (!ready_) return;
  int width = std::clamp(Screen::width(), 1, maxSize_), height = std::clamp(Screen::height(), 1, maxSize_);
  if (!screen_->valid() || screen_->width != width || screen_->height != height) {
    // The buffer is made again only when the size changes. If that fails, nothing is drawn this
    // frame.
    if (!gl::makeRenderTarget(*screen_, width, height, 24, false)) return;
  }
  resources_->sweep();

  // Null means no multisampling: cameras then draw straight into the screen buffer and the resolve
  // further down is skipped.
  gl::MultisampleTarget* scene = sceneTarget(width, height);
  sceneFbo_ = scene ? scene->fbo : screen_->fbo;
  api.BindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  api.Disable(GL_SCISSOR_TEST);
  api.Viewport(0, 0, width, height);
  // glClear obeys the colour and depth masks and the scissor box, so leftovers from the last frame
  // would make this clear incomplete.
  api.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  api.DepthMask(GL_TRUE);
  api.ClearColor(0, 0, 0, 1);
  api.ClearDepth(1);
  api.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  RenderWorld& world = RenderWorld::of(runtime);
  std::vector<Camera*> cameras = world.camerasInDrawOrder();
  // Cameras that draw to a texture go first, so the screen's cameras can show that texture with
  // this frame's picture. The stable partition keeps the draw order within both groups.
  std::stable_partition(cameras.begin(), cameras.end(), [](const Camera* c) { return c->targetTexture() != nullptr; });
  for (Camera* camera : cameras) {
    if (!camera->isActiveAndEnabled()) continue;
    drawCamera(runtime, world, *camera);
    if (!gl::checkErrors("a camera's drawing")) {
      log::warnOnce("gl.frameSkipped", "OpenGL: the rest of a frame was skipped after a driver error");
      // Leaves by the early way out: no resolve and no layers, but the window's framebuffer is
      // bound again for the caller.
      api.BindFramebuffer(GL_FRAMEBUFFER, 0);
      return;
    }
  }

  if (scene) {
    // The multisampled picture resolved into the screen's own buffer (depth too, for layers
    // that test against it).
    api.Disable(GL_SCISSOR_TEST);
    api.BindFramebuffer(GL_READ_FRAMEBUFFER, scene->fbo);
    api.BindFramebuffer(GL_DRAW_FRAMEBUFFER, screen_->fbo);
    // Both rectangles have the same size, which a multisample resolve requires, and a blit that
    // includes depth must use GL_NEAREST.
    api.BlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  }
  sceneFbo_ = screen_->fbo;
  api.BindFramebuffer(GL_FRAMEBUFFER, screen_->fbo);
  api.Disable(GL_SCISSOR_TEST);
  api.Viewport(0, 0, width, height);
  for (FrameLayer* layer : layers_) layer->draw(runtime, width, height, stats_);
  gl::checkErrors("the frame's layers");
  api.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Returns false when the camera's texture has no usable target; drawCamera() then skips that
// camera and does not draw it onto the screen by mistake.
bool GlRenderer::bindTarget(Camera& camera) {
  if (const auto& texture = camera.targetTexture()) {
    gl::RenderTarget* target = resources_->renderTarget(texture);
    if (!target) return false;
    api.BindFramebuffer(GL_FRAMEBUFFER, target->fbo);
    return true;
  }
  api.BindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  return true;
}

gl::MultisampleTarget* GlRenderer::sceneTarget(int width, int height) {
  int samples = QualitySettings::antiAliasing();
  if (samples < 2) {
    gl::freeMultisampleTarget(*multisample_);
    // Forgetting the last request matters when multisampling comes back. Going from 4 samples to 0
    // and to 4 again at the same size would otherwise look unchanged, and the freed target would
    // not be rebuilt.
    multisampleAsked_ = {};
    return nullptr;
  }
  // Made again only when the size or the samples asked for change (a refusal is not asked again).
  MultisampleAsk ask{width, height, samples};
  if (!(ask == multisampleAsked_)) {
    multisampleAsked_ = ask;
    gl::makeMultisampleTarget(*multisample_, width, height, samples);
  }
  return multisample_->valid() ? multisample_.get() : nullptr;
}

// Draws one camera in fixed order: clear, opaque meshes near to far, translucent ones far to near,
// the layers' part, then the overlays. A missing target or an empty rectangle ends it before the
// camera is counted.
void GlRenderer::drawCamera(Runtime& runtime, RenderWorld& world, Camera& camera) {
  if (!bindTarget(camera)) return;
  IntRect r = pixelRectOf(camera);
  if (r.w <= 0 || r.h <= 0) return;
  ++stats_.cameras;
  api.Viewport(r.x, r.y, r.w, r.h);
  // The viewport does not limit glClear, but the scissor box does. Without it a camera covering
  // half the screen would wipe the other half too.
  api.Enable(GL_SCISSOR_TEST);
  api.Scissor(r.x, r.y, r.w, r.h);

  const RenderSettings& settings = world.settings();
  const ShaderGlobals& globals = world.globals();
  GLbitfield clear = 0;
  Color background = camera.backgroundColor();
  switch (camera.clearMode()) {
    case ClearMode::Skybox:
      // The skybox is drawn as a plain clear in its material's colour; without one the camera's
      // background colour stays.
      if (settings.skybox) background = settings.skybox->color();
      clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
      break;
    case ClearMode::SolidColor: clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT; break;
    case ClearMode::DepthOnly: clear = GL_DEPTH_BUFFER_BIT; break;
    case ClearMode::Nothing: break;
  }
  if (clear) {
    api.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    api.DepthMask(GL_TRUE);
    api.ClearColor(background.r, background.g, background.b, 1);
    api.ClearDepth(1);
    api.Clear(clear);
  }

  // What this camera draws, split into opaque and translucent.
  Mat4 view = camera.worldToCameraMatrix();
  // The view matrix stands on the right, so it is applied to a point before the projection.
  Mat4 viewProj = camera.projectionMatrix() * view;
  Vec3 eye = camera.transform().position();
  LayerMask mask = camera.cullingMask();
  std::vector<Draw> opaque, blended;
  // Static, because the Draw keeps a raw pointer that must outlive the loop's local shared_ptr.
  static const std::shared_ptr<Material> kDefault = std::make_shared<Material>();
  for (Renderer* renderer : world.renderers()) {
    auto* meshRenderer = dynamic_cast<MeshRenderer*>(renderer);
    if (!meshRenderer || !meshRenderer->isActiveAndEnabled()) continue;
    // Each layer is one bit of the mask: layer 3 is tested against 1 << 3 = 8.
    if (!(mask & (1u << static_cast<unsigned>(renderer->object().layer())))) continue;
    Draw d;
    d.renderer = meshRenderer;
    // worldBounds() fills d.bounds, so it has to run before the clip test. Culling here also
    // spares hidden objects the mesh lookup below.
    if (!renderer->worldBounds(d.bounds) || !boundsInClipVolume(viewProj, d.bounds)) continue;
    d.mesh = resources_->mesh(meshRenderer->mesh());
    if (!d.mesh) continue;
    d.distance = distance(eye, d.bounds.center);
    // One Draw is added per material slot. They share mesh, bounds and distance; the lists take
    // copies, so `d` can be refilled for the next slot.
    for (int slot = 0; slot < renderer->materialCount(); ++slot) {
      std::shared_ptr<Material> material = renderer->sharedMaterial(slot);
      if (!material) {
        // Only an empty first slot falls back to the default material, so an object without a
        // material still shows; later empty slots draw nothing.
        if (slot > 0) continue;
        material = kDefault;
      }
      // A material without a shader is drawn as "Standard", and matches replacement tags as it.
      const std::shared_ptr<Shader>& own = material->shader() ? material->shader() : standardShader();
      std::shared_ptr<Shader> shader = camera.drawShaderFor(own);
      if (!shader) continue;  // skipped by the replacement's tag
      d.material = material.get();
      d.shader = shader.get();
      d.slot = slot;
      (translucent(*material, d.shader) ? blended : opaque).push_back(d);
    }
  }
  // Near objects first lets the depth test reject what lies hidden behind them. Blended surfaces
  // need the opposite order to mix properly. Slots of one object have equal distances, and the
  // stable sorts keep them in slot order.
  std::stable_sort(opaque.begin(), opaque.end(), [](const Draw& a, const Draw& b) { return a.distance < b.distance; });
  std::stable_sort(blended.begin(), blended.end(), [](const Draw& a, const Draw& b) { return a.distance > b.distance; });

  // Per-camera uniforms.
  surface_->use();
  // These stay in the program for all of this camera's draws; drawWorldTriangles() relies on them
  // as well.
  surface_->set("uViewProj", viewProj);
  surface_->set("uCameraPos", eye);
  surface_->set("uAmbient", Vec3{settings.ambientLight.r, settings.ambientLight.g, settings.ambientLight.b});
  surface_->set("uFog", settings.fog && camera.fog() ? 1 : 0);
  surface_->set("uFogColor", Vec3{settings.fogColor.r, settings.fogColor.g, settings.fogColor.b});
  surface_->set("uFogDensity", settings.fogDensity);
  Color falloffColor = globals.getColor("_FalloffColor");
  surface_->set("uFalloffColor", Vec3{falloffColor.r, falloffColor.g, falloffColor.b});
  surface_->set("uFalloffFactor", globals.getFloat("_FalloffFactor"));
  surface_->set("uDesaturation", globals.getFloat("_DesaturationLevel"));
  surface_->set("uSceneBrightness", sceneBrightness(globals));
  surface_->set("uCollectibleBlink", globals.getFloat("_CollectibleBlink"));
  // Must not change until both lists are drawn, since the picked lights are pointers into it.
  std::vector<LightData> lights = gatherLights(world);
  const LightmapList& lightmaps = world.lightmaps();
  bool lightmapsOn = lightmaps && !globals.isKeywordEnabled("TURN_OFF_LIGHTMAP");
  const LightProbes* probes = world.lightProbes().get();

  api.Enable(GL_DEPTH_TEST);
  api.DepthFunc(GL_LEQUAL);
  api.Enable(GL_CULL_FACE);
  api.FrontFace(GL_CW);  // the engine's triangles wind clockwise seen from the front
  api.CullFace(GL_BACK);
  api.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

  auto drawList = [&](const std::vector<Draw>& list, bool blend) {
    if (blend) {
      api.Enable(GL_BLEND);
      // Alpha has its own factors so that an opaque target stays opaque: source 0.5 over 1 gives
      // 0.5 + 1 * 0.5 = 1. With the colour factors it would be 0.25 + 0.5 = 0.75.
      api.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      // Translucent surfaces are still tested against depth but do not write it, so one cannot
      // hide another drawn after it.
      api.DepthMask(GL_FALSE);
    } else {
      api.Disable(GL_BLEND);
      api.DepthMask(GL_TRUE);
    }
    for (const Draw& d : list) {
      const Material& m = *d.material;
      Look look = lookOf(d.shader, globals);
      const Mat4& model = d.renderer->transform().localToWorld();
      float normals[9];
      normalMatrix(model, normals);
      surface_->set("uModel", model);
      surface_->set3x3("uNormalMatrix", normals);
      surface_->set("uColor", m.color());
      Vec4 emission = vectorProp(m, globals, "_EmissionColor", {0, 0, 0, 0});
      surface_->set("uEmission", Vec3{emission.x, emission.y, emission.z});
      Vec2 scale = m.mainTextureScale(), offset = m.mainTextureOffset();
      surface_->set("uMainTexST", Vec4{scale.x, scale.y, offset.x, offset.y});
      api.ActiveTexture(GL_TEXTURE0);
      // A camera cannot read the picture it is drawing: that texture reads as plain white here.
      std::shared_ptr<Texture> main = m.mainTexture();
      bool ownTarget = main && camera.targetTexture() && main == std::static_pointer_cast<Texture>(camera.targetTexture());
      api.BindTexture(GL_TEXTURE_2D, ownTarget ? resources_->white() : resources_->texture(main));
      surface_->set("uLook", look.look);
      surface_->set("uFalloff", look.falloff ? 1 : 0);
      // The float serves as a switch, on above 0.5, and counts only for the sight look.
      surface_->set("uBright", look.look == gl::kLookSight && floatProp(m, globals, "_Bright") > 0.5f ? 1 : 0);
      surface_->set("uBrightness", floatProp(m, globals, "_Brightness"));

      const LightData* picked[gl::kMaxLightsPerDraw];
      bool lit = look.look == gl::kLookLit || look.look == gl::kLookSight;
      // Unlit and collectible looks take no lights. With a count of 0 the setArray() calls below
      // send nothing, so the arrays keep the previous object's values and uLightCount is what
      // marks them unused.
      int count = lit ? pickLights(lights, d.bounds, picked) : 0;
      Vec4 pos[gl::kMaxLightsPerDraw], color[gl::kMaxLightsPerDraw], dir[gl::kMaxLightsPerDraw], params[gl::kMaxLightsPerDraw];
      for (int i = 0; i < count; ++i) {
        pos[i] = picked[i]->pos;
        color[i] = picked[i]->color;
        dir[i] = picked[i]->dir;
        params[i] = picked[i]->params;
      }
      surface_->set("uLightCount", count);
      surface_->setArray("uLightPos", pos, count);
      surface_->setArray("uLightColor", color, count);
      surface_->setArray("uLightDir", dir, count);
      surface_->setArray("uLightParams", params, count);

      int index = d.renderer->lightmapIndex();
      // The order of the tests matters: the index is proven in range before the list is read. An
      // entry without a colour texture counts as no lightmap.
      bool useLightmap = lightmapsOn && index >= 0 && index < static_cast<int>(lightmaps->size()) && (*lightmaps)[static_cast<std::size_t>(index)].color;
      surface_->set("uUseLightmap", useLightmap ? 1 : 0);
      if (useLightmap) {
        api.ActiveTexture(GL_TEXTURE1);
        api.BindTexture(GL_TEXTURE_2D, resources_->texture((*lightmaps)[static_cast<std::size_t>(index)].color));
        api.ActiveTexture(GL_TEXTURE0);
        surface_->set("uLightmapST", d.renderer->lightmapScaleOffset());
        surface_->set("uLightmapWorld", d.renderer->lightmapFromWorld() ? 1 : 0);
      }
      // A probe stands in for baked light only on lit objects that have no lightmap in use.
      const LightProbe* probe = useLightmap || !lit ? nullptr : nearestProbe(probes, d.bounds.center);
      surface_->set("uUseProbe", probe ? 1 : 0);
      if (probe) surface_->setArray("uProbeSH", probe->sh.data(), 9);

      // Undoes the outline pass of an earlier object, which leaves its width in the program.
      surface_->set("uOutline", 0.0f);
      const gl::GpuMesh::Part& part = d.mesh->partForSlot(d.slot);
      if (part.indexCount <= 0) continue;
      // With an index buffer bound, this argument is a byte offset and not an address: a part
      // starting at index 300 begins at 300 * 4 = 1200.
      const void* first = reinterpret_cast<const void*>(static_cast<std::size_t>(part.firstIndex) * sizeof(std::uint32_t));
      api.BindVertexArray(d.mesh->vao);
      api.DrawElements(GL_TRIANGLES, part.indexCount, GL_UNSIGNED_INT, first);
      ++stats_.drawCalls;
      stats_.triangles += part.indexCount / 3;

      float outline = look.outline ? floatProp(m, globals, "_OutlineWidth") : 0.0f;
      // Redraws the same part with the vertex array and the other uniforms unchanged, so it must
      // directly follow the normal draw. It counts as a draw call but adds no triangles to the
      // statistics. Culling is set back at once for the next object.
      if (outline > 0) {
        // The hull behind the object, pushed out: only its rim shows around the silhouette.
        api.CullFace(GL_FRONT);
        surface_->set("uOutline", outline);
        surface_->set("uOutlineColor", vectorProp(m, globals, "_OutlineColor", {1.0f, 0.85f, 0.3f, 1.0f}));
        api.DrawElements(GL_TRIANGLES, part.indexCount, GL_UNSIGNED_INT, first);
        api.CullFace(GL_BACK);
        ++stats_.drawCalls;
      }
    }
  };
  // Opaque first: the translucent list needs its colours to blend over and its depth to be hidden
  // by.
  drawList(opaque, false);
  drawList(blended, true);
  if (!layers_.empty()) {
    // State for the layers' world geometry: seen from both sides, blended, and tested against the
    // scene's depth without writing to it. The depth test is still on from the mesh pass.
    api.Disable(GL_CULL_FACE);
    api.Enable(GL_BLEND);
    api.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    api.DepthMask(GL_FALSE);
    for (FrameLayer* layer : layers_) layer->drawInCamera(runtime, camera);
    api.Disable(GL_BLEND);
  }
  api.BindVertexArray(0);
  api.DepthMask(GL_TRUE);
  api.Disable(GL_CULL_FACE);
  api.Disable(GL_DEPTH_TEST);

  // Overlays come last so that they cover the meshes and the layers, while the scissor box still
  // holds them to this camera's part of the target.
  drawOverlays(camera, r.x, r.y, r.w, r.h);
  api.Disable(GL_SCISSOR_TEST);
}

// Meant to be called from a layer's drawInCamera(): it sets neither view, fog, blending nor depth
// state, but uses what drawCamera() has prepared. Each three vertices form a triangle in world
// space, and texture 0 means plain white.
void GlRenderer::drawWorldTriangles(const std::vector<WorldVertex>& vertices, unsigned texture, Color color) {
  if (vertices.empty()) return;
  // The surface program still holds this camera's view; the vertices are already in the world.
  std::vector<float> packed;
  packed.reserve(vertices.size() * 8);
  // Packs eight floats per vertex to match the layout set up in init(). The fixed normal fills its
  // place in that layout; the triangles are drawn unlit.
  for (const WorldVertex& v : vertices) packed.insert(packed.end(), {v.position.x, v.position.y, v.position.z, 0, 0, -1, v.uv.x, v.uv.y});
  surface_->use();
  surface_->set("uModel", Mat4::identity());
  const float identity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  surface_->set3x3("uNormalMatrix", identity3);
  surface_->set("uColor", color);
  surface_->set("uEmission", Vec3{0, 0, 0});
  surface_->set("uMainTexST", Vec4{1, 1, 0, 0});
  // The surface program still holds the last mesh's values, so look, falloff, lights, lightmap,
  // probe and outline are all switched off here.
  surface_->set("uLook", gl::kLookUnlit);
  surface_->set("uFalloff", 0);
  surface_->set("uLightCount", 0);
  surface_->set("uUseLightmap", 0);
  surface_->set("uUseProbe", 0);
  surface_->set("uOutline", 0.0f);
  api.ActiveTexture(GL_TEXTURE0);
  api.BindTexture(GL_TEXTURE_2D, texture ? texture : resources_->white());
  api.BindVertexArray(worldVao_);
  api.BindBuffer(GL_ARRAY_BUFFER, worldVbo_);
  api.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(float)), packed.data(), GL_STREAM_DRAW);
  api.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  api.BindVertexArray(0);
  ++stats_.drawCalls;
  stats_.triangles += static_cast<long long>(vertices.size() / 3);
}

void GlRenderer::drawOverlays(Camera& camera, int x, int y, int w, int h) {
  if (camera.overlays().empty()) return;
  // The overlay's unit square spans the camera's viewport, which is the bound viewport already;
  // drawTriangles maps pixels of a w x h target, so positions are given relative to it.
  api.Viewport(x, y, w, h);
  for (const auto& [id, overlay] : camera.overlays()) {
    if (!overlay.material) continue;
    Color c = overlay.material->color();
    // A fully faded overlay would change nothing, so its texture lookup and draw are saved.
    if (c.a <= 0) continue;
    unsigned texture = resources_->texture(overlay.material->mainTexture());
    float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // Two triangles sharing the diagonal from (0, 0) to (w, h), with texture coordinates running
    // from 0 to 1 along the same axes.
    std::vector<QuadVertex> quad = {{{0, 0}, {0, 0}, c},   {{0, fh}, {0, 1}, c}, {{fw, fh}, {1, 1}, c},
                                    {{0, 0}, {0, 0}, c},   {{fw, fh}, {1, 1}, c}, {{fw, 0}, {1, 0}, c}};
    drawTriangles(quad, texture, false, w, h);
  }
}

// Draws flat triangles given in pixels of a width x height area, with y going up from the bottom.
// It does not set the viewport, so the caller must have one of that size bound. Depth test,
// culling and blending are left off afterwards.
void GlRenderer::drawTriangles(const std::vector<QuadVertex>& vertices, unsigned texture, bool alphaTexture, int width, int height,
                               const PixelRect* clip) {
  if (vertices.empty() || width <= 0 || height <= 0) return;
  if (clip && (clip->width <= 0 || clip->height <= 0)) return;  // clipped away whole
  // Positions are rewritten below, so the work is done on a copy of the caller's vertices.
  std::vector<QuadVertex> points(vertices);
  float sx = 2.0f / static_cast<float>(width), sy = 2.0f / static_cast<float>(height);
  // Maps pixels to GL's -1 to 1 range. At width 800 the factor is 0.0025, so x = 200 becomes -0.5
  // and x = 800 becomes 1.
  for (QuadVertex& v : points) v.position = {v.position.x * sx - 1.0f, v.position.y * sy - 1.0f};
  flat_->use();
  flat_->set("uAlphaTexture", alphaTexture ? 1 : 0);
  api.Disable(GL_DEPTH_TEST);
  api.Disable(GL_CULL_FACE);
  api.Enable(GL_BLEND);
  api.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  api.ActiveTexture(GL_TEXTURE0);
  api.BindTexture(GL_TEXTURE_2D, texture ? texture : resources_->white());
  api.BindVertexArray(flatVao_);
  api.BindBuffer(GL_ARRAY_BUFFER, flatVbo_);
  api.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(points.size() * sizeof(QuadVertex)), points.data(), GL_STREAM_DRAW);
  if (clip) {
    api.Enable(GL_SCISSOR_TEST);
    // The scissor box is in pixels of the whole framebuffer, not relative to the viewport.
    api.Scissor(clip->x, clip->y, clip->width, clip->height);
  }
  api.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(points.size()));
  // A clipped call ends with the scissor test off, even if it was on before. Without a clip the
  // caller's scissor stays in force, which drawOverlays() relies on.
  if (clip) api.Disable(GL_SCISSOR_TEST);
  api.BindVertexArray(0);
  api.Disable(GL_BLEND);
  ++stats_.drawCalls;
}

// ---------------------------------------------------------------- output

void GlRenderer::present(int windowWidth, int windowHeight) {
  // Copies the last frame into the window's framebuffer; before the first renderFrame() there is
  // no valid screen buffer and nothing happens.
  if (!ready_ || !screen_->valid() || windowWidth < 1 || windowHeight < 1) return;
  api.BindFramebuffer(GL_READ_FRAMEBUFFER, screen_->fbo);
  api.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  api.Disable(GL_SCISSOR_TEST);
  bool same = windowWidth == screen_->width && windowHeight == screen_->height;
  // Equal sizes copy pixel for pixel; otherwise the picture is stretched to the whole window with
  // smoothing, without keeping its proportions.
  api.BlitFramebuffer(0, 0, screen_->width, screen_->height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
  api.BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl::checkErrors("showing the frame");
}

// Returns an empty picture when there is no frame or the driver reports an error. Rows run from
// bottom to top, as glReadPixels starts at the lower left corner.
Picture GlRenderer::readScreen() {
  Picture image;
  if (!ready_ || !screen_->valid()) return image;
  image.width = screen_->width;
  image.height = screen_->height;
  image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
  api.BindFramebuffer(GL_FRAMEBUFFER, screen_->fbo);
  // Rows are written without padding, which the buffer size of width * height * 4 counts on.
  api.PixelStorei(GL_PACK_ALIGNMENT, 1);
  api.ReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  api.BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!gl::checkErrors("reading the frame back")) return {};
  // The screen is opaque: whatever alpha the drawing left, a capture shows what a person sees.
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

// Draws a frame at another size by changing the reported screen size for the length of one
// renderFrame(). The screen buffer and the statistics are those of the picture afterwards, until
// the next renderFrame().
Picture GlRenderer::renderPicture(Runtime& runtime, int width, int height) {
  // Refused here because renderFrame() would quietly clamp the size and the picture would come out
  // smaller than asked.
  if (width < 1 || height < 1 || width > maxSize_ || height > maxSize_) {
    log::warn("A {}x{} picture cannot be drawn here (1 to {} pixels an edge)", width, height, maxSize_);
    return {};
  }
  int oldWidth = Screen::width(), oldHeight = Screen::height();
  bool fullScreen = Screen::fullScreen();
  Screen::report(width, height, fullScreen);
  renderFrame(runtime);
  Picture image = readScreen();
  Screen::report(oldWidth, oldHeight, fullScreen);
  // The layers are told only once the old size is back, so whatever they work out again fits the
  // real screen and not the picture.
  for (FrameLayer* layer : layers_) layer->screenChanged(runtime);
  return image;
}

}  // namespace engine
