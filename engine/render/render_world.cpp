#include "engine/render/render_world.h"

#include <algorithm>
#include <cstring>

#include "engine/data/field_json.h"

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"

namespace engine {

namespace {

// Inserts keeping scene order (object creation order); components of one object keep the order
// they were enabled in.
template <class T>
void insertInSceneOrder(std::vector<T*>& list, T& item) {
  if (std::find(list.begin(), list.end(), &item) != list.end()) return;
  auto sequence = item.object().sequence();
  auto at = std::find_if(list.begin(), list.end(), [sequence](const T* other) { return other->object().sequence() > sequence; });
  list.insert(at, &item);
}

// Each item is in its list once (insertInSceneOrder): the search stops at it. Items leave in
// scene order when a scene is torn down, so it is found near the front.
template <class T>
void eraseItem(std::vector<T*>& list, T& item) {
  if (auto it = std::find(list.begin(), list.end(), &item); it != list.end()) list.erase(it);
}

}  // namespace

RenderWorld::RenderWorld(Runtime& runtime) : runtime_(runtime) {
  unloadHook_ = runtime.addSceneHook(SceneEvent::Unloading, [this] { resetSceneState(); });
  renderHook_ = runtime.addPhaseHook(Phase::Render, [this] { publishMainLight(); });
}

RenderWorld::~RenderWorld() {
  runtime_.removeSceneHook(unloadHook_);
  runtime_.removePhaseHook(renderHook_);
}

RenderWorld& RenderWorld::of(Runtime& runtime) { return runtime.attachment<RenderWorld>(); }

RenderWorld& RenderWorld::current() { return of(Runtime::current()); }

std::vector<Camera*> RenderWorld::camerasInDrawOrder() const {
  std::vector<Camera*> out = cameras_;
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
  return out;
}

Camera* RenderWorld::mainCamera() const {
  for (Camera* c : cameras_)
    if (c->object().compareTag("MainCamera")) return c;
  return nullptr;
}

Light* RenderWorld::mainLight() const {
  const MainLightChoice now{true, lightsVersion_, Light::choiceChanges(), fieldWriteCount(), nullptr};
  if (choice_.valid && choice_.lights == now.lights && choice_.changes == now.changes && choice_.fields == now.fields) return choice_.light;
  Light* best = nullptr;
  for (Light* l : lights_)
    if (l->type() == LightType::Directional && (!best || l->intensity() > best->intensity())) best = l;
  choice_ = now;
  choice_.light = best;
  return best;
}

void RenderWorld::setLightmaps(LightmapList maps) { lightmaps_ = std::move(maps); }

void RenderWorld::addCamera(Camera& camera) { insertInSceneOrder(cameras_, camera); }
void RenderWorld::removeCamera(Camera& camera) { eraseItem(cameras_, camera); }
void RenderWorld::addLight(Light& light) {
  insertInSceneOrder(lights_, light);
  ++lightsVersion_;
}
void RenderWorld::removeLight(Light& light) {
  eraseItem(lights_, light);
  ++lightsVersion_;
}
void RenderWorld::addRenderer(Renderer& renderer) { insertInSceneOrder(renderers_, renderer); }
void RenderWorld::removeRenderer(Renderer& renderer) { eraseItem(renderers_, renderer); }

void RenderWorld::publishMainLight() {
  Light* light = mainLight();
  if (!light) {
    // Unset globals read as zero, which is what "no main light" means to the shaders.
    for (const char* name : {kMainLightColor, kMainLightPosition, kMainLightMatrix, kMainLightTexture}) globals_.remove(name);
    published_ = {};
    return;
  }
  // What the globals were written from last time: while all of it stands (to the bit) and nobody
  // wrote such globals since, writing them again would leave each as it is.
  Published now{true, lightsVersion_, 0, light, light->color(), light->intensity(), light->transform().poseVersion(), light->cookie().get()};
  const Published& was = published_;
  if (was.valid && was.globals == globals_.nonFloatWrites() && was.lights == now.lights && was.light == now.light && was.pose == now.pose &&
      was.cookie == now.cookie && std::memcmp(&was.color, &now.color, sizeof now.color) == 0 &&
      std::memcmp(&was.intensity, &now.intensity, sizeof now.intensity) == 0)
    return;
  Color c = now.color;
  float i = now.intensity;
  globals_.setVector(kMainLightColor, {c.r * i, c.g * i, c.b * i, c.a});
  Vec3 towards = -light->transform().forward();
  globals_.setVector(kMainLightPosition, {towards.x, towards.y, towards.z, 0});
  const Transform& t = light->transform();
  globals_.setMatrix(kMainLightMatrix, Mat4::rotation(t.rotation().inverse()) * Mat4::translation(-t.position()));
  globals_.setTexture(kMainLightTexture, light->cookie());
  now.globals = globals_.nonFloatWrites();
  published_ = now;
}

void RenderWorld::resetSceneState() {
  settings_ = RenderSettings{};
  lightmaps_.reset();
  lightProbes_.reset();
}

}  // namespace engine
