/*
 * Works out which material each slot of a renderer shows, builds the world box of what it draws
 * and tests that box against cameras. A material set in a slot wins over the one the drawn thing
 * brings for that part, so reads go through both sources. Code here that may change the answer
 * calls noteMaterialChange(), which lets callers that cache by materialChanges() know when to look
 * again. The enable and disable hooks keep the RenderWorld's list in step, and isVisible() walks
 * the world's cameras.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/data/fields.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/scene/log.h"
#include "engine/scene/object.h"

namespace engine {

// Starts with one empty slot because fields() binds slots_[0] without a check; setMaterials()
// keeps the same rule.
Renderer::Renderer() : slots_(1) {}

// With one stored slot and a mesh of three parts this is 3, so a valid slot number may lie beyond
// slots_ and needs a size check before indexing.
int Renderer::materialCount() const { return std::max(static_cast<int>(slots_.size()), partCount()); }

std::shared_ptr<Material> Renderer::sharedMaterial(int slot) const {
  if (slot < 0 || slot >= materialCount()) return nullptr;
  if (slot < static_cast<int>(slots_.size()) && slots_[static_cast<std::size_t>(slot)].material)
    return slots_[static_cast<std::size_t>(slot)].material;
  return partMaterial(slot);
}

bool Renderer::showsMaterial(const Material* material, int slot) const {
  if (slot < 0 || slot >= materialCount()) return material == nullptr;
  if (slot < static_cast<int>(slots_.size()) && slots_[static_cast<std::size_t>(slot)].material)
    return slots_[static_cast<std::size_t>(slot)].material.get() == material;
  return partMaterial(slot).get() == material;
}

void Renderer::setMaterial(std::shared_ptr<Material> material, int slot) {
  // A slot equal to the count is accepted and appends. With one stored slot and three parts, slot
  // 3 grows slots_ to four; slots 1 and 2 stay empty and go on showing their parts' materials.
  if (slot < 0 || slot > materialCount()) {
    log::warn("Renderer on \"{}\": material slot {} does not exist", object().name(), slot);
    return;
  }
  if (slot >= static_cast<int>(slots_.size())) slots_.resize(static_cast<std::size_t>(slot) + 1);
  Slot& s = slots_[static_cast<std::size_t>(slot)];
  s.material = std::move(material);
  // Forgetting the copy makes the next material() call clone again, even when the material handed
  // in is that earlier copy.
  s.instance.reset();
  noteMaterialChange();
}

std::shared_ptr<Material> Renderer::material(int slot) {
  if (slot < 0 || slot >= materialCount()) {
    log::warn("Renderer on \"{}\": material slot {} does not exist", object().name(), slot);
    return nullptr;
  }
  if (slot >= static_cast<int>(slots_.size())) slots_.resize(static_cast<std::size_t>(slot) + 1);
  Slot& s = slots_[static_cast<std::size_t>(slot)];
  // The copy is ours only while the slot still holds it: a scene or script may have put another
  // material into the slot since, and that one must not be changed behind its owners' backs.
  if (!s.material || s.material != s.instance) {
    // An empty slot copies the part's material, so changing the result leaves the mesh's own
    // material, and other renderers of that mesh, alone.
    std::shared_ptr<Material> from = s.material ? s.material : partMaterial(slot);
    s.instance = from ? from->clone() : Material::makeDefault();
    s.material = s.instance;
    noteMaterialChange();
  }
  return s.instance;
}

std::vector<std::shared_ptr<Material>> Renderer::sharedMaterials() const {
  std::vector<std::shared_ptr<Material>> out;
  for (int slot = 0; slot < materialCount(); ++slot) out.push_back(sharedMaterial(slot));
  return out;
}

void Renderer::setMaterials(std::vector<std::shared_ptr<Material>> materials) {
  slots_.clear();
  for (auto& m : materials) slots_.push_back({std::move(m), nullptr});
  // An empty list leaves one empty slot, which falls back to the part's material.
  if (slots_.empty()) slots_.emplace_back();
  noteMaterialChange();
}

// ---------------------------------------------------------------- visibility

bool Renderer::localBounds(Bounds&) const { return false; }

// Transforms all eight corners, since under rotation any of them may become the extreme one. The
// bits of i pick the sides: i = 5 takes hi.x, lo.y, hi.z.
bool Renderer::worldBounds(Bounds& out) const {
  Bounds local;
  if (!localBounds(local)) return false;
  const Mat4& m = transform().localToWorld();
  Vec3 lo = local.min(), hi = local.max();
  bool first = true;
  for (int i = 0; i < 8; ++i) {
    Vec3 corner{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
    Vec3 p = m.multiplyPoint3x4(corner);
    // The first corner replaces what the caller's box held; encapsulating it instead would keep
    // the old contents inside the result.
    if (first) out = {p, {}};
    else out.encapsulate(p);
    first = false;
  }
  return true;
}

bool boundsInClipVolume(const Mat4& clip, const Bounds& b) {
  // Outside when all eight corners lie beyond one clip plane.
  Vec3 lo = b.min(), hi = b.max();
  // Counted per plane: corners outside different planes do not add up. A box spanning the view
  // with four corners off the left and four off the right counts 4 and 4, and stays visible.
  int outside[6] = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 8; ++i) {
    Vec4 c = clip * Vec4{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1};
    outside[0] += c.x < -c.w;
    outside[1] += c.x > c.w;
    outside[2] += c.y < -c.w;
    outside[3] += c.y > c.w;
    outside[4] += c.z < -c.w;
    outside[5] += c.z > c.w;
  }
  return std::none_of(std::begin(outside), std::end(outside), [](int n) { return n == 8; });
}

bool Renderer::isVisibleFrom(const Camera& camera) const {
  if (!isActiveAndEnabled() || !camera.isActiveAndEnabled()) return false;
  // The layer number is a bit position: layer 3 tests mask bit 8.
  if (!(camera.cullingMask() & (1u << static_cast<unsigned>(object().layer())))) return false;
  Bounds b;
  if (!worldBounds(b)) return false;
  return boundsInClipVolume(camera.projectionMatrix() * camera.worldToCameraMatrix(), b);
}

bool Renderer::isVisible() const {
  if (!isActiveAndEnabled()) return false;
  const auto& cameras = RenderWorld::of(runtime()).cameras();
  return std::any_of(cameras.begin(), cameras.end(), [this](const Camera* c) { return isVisibleFrom(*c); });
}

// ---------------------------------------------------------------- component

void Renderer::fields(Fields& f) {
  noteMaterialChange();  // the fields may be written as well as read
  f("enabled", sceneEnabled_);
  f("material", slots_[0].material);
  f("lightmapIndex", lightmapIndex_);
  f("lightmapScaleOffset", lightmapScaleOffset_);
  f("lightmapFromWorld", lightmapFromWorld_);
}

// Applies an "enabled" value of false read from the scene.
void Renderer::onCreate() {
  if (!sceneEnabled_) setEnabled(false);
}

void Renderer::onEnable() {
  sceneEnabled_ = true;
  RenderWorld::of(runtime()).addRenderer(*this);
}

void Renderer::onDisable() {
  // Takes the component's own flag rather than plain false, so a disable that leaves enabled()
  // true does not turn the scene field off.
  sceneEnabled_ = enabled();
  RenderWorld::of(runtime()).removeRenderer(*this);
}

bool MeshRenderer::localBounds(Bounds& out) const {
  if (!mesh_ || mesh_->positions.empty()) return false;
  out = mesh_->bounds();
  return true;
}

int MeshRenderer::partCount() const { return mesh_ ? static_cast<int>(mesh_->partMaterials.size()) : 0; }

std::shared_ptr<Material> MeshRenderer::partMaterial(int slot) const {
  if (!mesh_ || slot < 0 || slot >= static_cast<int>(mesh_->partMaterials.size())) return nullptr;
  // A part whose asset is not a Material gives null, the same as a part without one.
  return std::dynamic_pointer_cast<Material>(mesh_->partMaterials[static_cast<std::size_t>(slot)]);
}

void MeshRenderer::fields(Fields& f) {
  Renderer::fields(f);
  f("mesh", mesh_);
}

}  // namespace engine
