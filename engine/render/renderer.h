#pragma once
// Renderers: what draws an object. Renderer holds what every kind shares (material slots, the
// lightmap it uses, visibility); MeshRenderer draws a mesh with them.
//
// Materials: a renderer uses shared materials; material() gives it its own copy (made on the
// first call after a shared material was set, then kept), so changing that copy changes this
// renderer only and never the shared material or other renderers. setMaterial() hands the
// renderer a material to use as it is; the next material() call copies it again.
//
// Parts: a mesh cut into parts draws part i with slot i (engine/data/mesh.h). A slot the renderer
// sets no material for uses the material the mesh gives that part, so a model shows its own
// colours with nothing set; material() then copies the part's material.
//
// Scene fields (defaults): enabled (true), material (none: slot 0; further slots are set in code),
// lightmapIndex (-1: no lightmap), lightmapScaleOffset (1, 1, 0, 0: scale x, y, offset x, y of the
// lightmap coordinates), lightmapFromWorld (false: the lightmap coordinates are the mesh's UVs;
// true: they are the world X and Z of the surface, a top-down lightmap, so boxes of any size share
// one map of their floor); MeshRenderer adds mesh (none; a "mesh" asset, built-ins such as "Cube").
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/data/mesh.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace engine {

class Camera;

// A world box against a view-projection matrix (clip space of Mat4::perspective): false only when
// the whole box lies beyond one clip plane (conservative, like every culling test here).
bool boundsInClipVolume(const Mat4& clip, const Bounds& b);

class Renderer : public Component {
 public:
  Renderer();

  // At least one; as many as the mesh has parts when that is more than the slots set.
  int materialCount() const;
  // The material of a slot, shared or this renderer's copy; null when unset or out of range.
  std::shared_ptr<Material> sharedMaterial(int slot = 0) const;
  // sharedMaterial(slot).get() == material, without handing out (and counting) a reference: for
  // code that checks a renderer's material every frame.
  bool showsMaterial(const Material* material, int slot = 0) const;
  // Counts every change, on any renderer, of what sharedMaterial() may answer: a material set or
  // copied into a slot, a mesh (with its parts' materials) set, scene fields read. While it stands
  // still, every renderer's shared materials are the ones last read. (A mesh's parts are built
  // before the mesh is drawn.)
  static std::uint64_t materialChanges() { return materialChanges_; }
  // Uses `material` itself in `slot` (0 .. materialCount(); one past the end adds a slot).
  void setMaterial(std::shared_ptr<Material> material, int slot = 0);
  // This renderer's own copy of the slot's material. A slot without a material gets a new
  // default (white "Standard") one. Out of range: logged, null.
  std::shared_ptr<Material> material(int slot = 0);
  std::vector<std::shared_ptr<Material>> sharedMaterials() const;
  // Replaces every slot (at least one slot always remains).
  void setMaterials(std::vector<std::shared_ptr<Material>> materials);

  int lightmapIndex() const { return lightmapIndex_; }
  void setLightmapIndex(int index) { lightmapIndex_ = index; }
  Vec4 lightmapScaleOffset() const { return lightmapScaleOffset_; }
  void setLightmapScaleOffset(Vec4 v) { lightmapScaleOffset_ = v; }
  bool lightmapFromWorld() const { return lightmapFromWorld_; }
  void setLightmapFromWorld(bool fromWorld) { lightmapFromWorld_ = fromWorld; }

  // Bounds of what is drawn, in the object's space; false when there is nothing to draw.
  virtual bool localBounds(Bounds& out) const;
  // The world-space box around the local bounds; false when there is nothing to draw.
  bool worldBounds(Bounds& out) const;
  // Drawn by `camera`: live, on a layer in its culling mask, and its bounds touch the camera's
  // view volume (a conservative test: a box near a corner may count as visible).
  bool isVisibleFrom(const Camera& camera) const;
  // Visible from any live camera.
  bool isVisible() const;

  void fields(Fields& f) override;
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

 protected:
  // What is drawn brings its own materials: how many slots it fills and the one of a slot (null
  // where it has none).
  virtual int partCount() const { return 0; }
  virtual std::shared_ptr<Material> partMaterial(int) const { return nullptr; }

 private:
  struct Slot {
    std::shared_ptr<Material> material;
    std::shared_ptr<Material> instance;  // this renderer's copy; owned while material == instance
  };
  std::vector<Slot> slots_;
  int lightmapIndex_ = -1;
  Vec4 lightmapScaleOffset_{1, 1, 0, 0};
  bool lightmapFromWorld_ = false;
  bool sceneEnabled_ = true;

 protected:
  static void noteMaterialChange() { ++materialChanges_; }

 private:
  static inline std::uint64_t materialChanges_ = 0;
};

class MeshRenderer : public Renderer {
 public:
  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  void setMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    noteMaterialChange();
  }

  bool localBounds(Bounds& out) const override;
  void fields(Fields& f) override;

 protected:
  int partCount() const override;
  std::shared_ptr<Material> partMaterial(int slot) const override;

 private:
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
