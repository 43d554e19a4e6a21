#pragma once
// A hanging sheet of cloth (a curtain, a shroud): a grid of `columns` x `rows` particles moved by
// Verlet steps on game time, held together by distance constraints between neighbours, its top
// row pinned to the object so it follows wherever the object goes. Nothing collides with it.
//
// At rest the sheet lies in the object's local XY plane, `width` metres wide centred on X and
// `height` metres long hanging from the top row at y = 0 down to y = -height. The particles live
// in world space, so gravity (9.81 m/s², world down, while `useGravity`) pulls the sheet straight
// down whatever the object's turn. Each step keeps (1 - `damping`) of the velocity a particle
// carried over from the last step: with gravity off a moving sheet slows to rest and a still one
// stays exactly where it is.
//
// The step runs in onLateUpdate, after every component's onUpdate, so a flag set in a frame's
// update counts for that frame. After each step the MeshRenderer on the object (added when
// missing) is handed a new mesh of the sheet in local space, both sides facing out, so it is drawn.
//
// Scene fields (defaults): "columns" (8, 2..64), "rows" (10, 2..64), "width" (1), "height" (1.5),
// "useGravity" (true), "damping" (0.02, 0..1), "iterations" (6: constraint passes a step).
#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace engine {

class Mesh;

class Cloth : public Component {
 public:
  static constexpr float kGravity = 9.81f;  // m/s²

  int columns = 8, rows = 10;
  float width = 1, height = 1.5f;
  bool useGravity = true;
  float damping = 0.02f;
  int iterations = 6;

  // Particle of column c, row r (row 0 is the pinned top), in world space; empty before start.
  const std::vector<Vec3>& particles() const { return positions_; }
  Vec3 particle(int column, int row) const { return positions_[index(column, row)]; }
  // Where each particle was before the last step: the Verlet step carries on by the difference.
  const std::vector<Vec3>& previous() const { return previous_; }
  // Runs one step of `dt` seconds (what each frame does with the frame time).
  void simulate(float dt);

  void fields(Fields& f) override;
  void onStart() override;
  void onLateUpdate() override;

 private:
  std::size_t index(int column, int row) const { return static_cast<std::size_t>(row * columns + column); }
  Vec3 restLocal(int column, int row) const;
  void layOut();
  void satisfy(int a, int b, float rest);
  void rebuildMesh();

  std::vector<Vec3> positions_, previous_;
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
