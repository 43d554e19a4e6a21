/*
 * Simulates a sheet of particles and turns it into a mesh. onStart lays the particles out at rest
 * and builds the first mesh; after that onLateUpdate calls simulate and then rebuildMesh, which
 * reads the positions simulate has just left. Both reach positions_ through columns and rows, so
 * these two must keep the values layOut sized the array with.
 */
#include "engine/render/cloth.h"

#include <algorithm>

#include "engine/data/fields.h"
#include "engine/data/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace engine {

void Cloth::fields(Fields& f) {
  f("columns", columns);
  f("rows", rows);
  f("width", width);
  f("height", height);
  f("useGravity", useGravity);
  f("damping", damping);
  f("iterations", iterations);
}

Vec3 Cloth::restLocal(int column, int row) const {
  // Both divisions need at least 2 columns and rows, which layOut's clamps provide. With width 1
  // and 8 columns, column 0 lies at x = -0.5 and column 7 at 0.5; with height 1.5 and 10 rows, row
  // 3 lies at y = -0.5.
  const float x = -width / 2 + width * static_cast<float>(column) / static_cast<float>(columns - 1);
  const float y = -height * static_cast<float>(row) / static_cast<float>(rows - 1);
  return {x, y, 0};
}

void Cloth::layOut() {
  columns = std::clamp(columns, 2, 64);
  rows = std::clamp(rows, 2, 64);
  width = std::max(width, 0.01f);
  height = std::max(height, 0.01f);
  damping = std::clamp(damping, 0.0f, 1.0f);
  iterations = std::clamp(iterations, 1, 32);
  positions_.assign(static_cast<std::size_t>(columns * rows), Vec3{});
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) positions_[index(c, r)] = transform().transformPoint(restLocal(c, r));
  previous_ = positions_;  // at rest: no velocity to carry
}

void Cloth::onStart() {
  layOut();
  rebuildMesh();
}

void Cloth::onLateUpdate() {
  simulate(Time::deltaTime());
  rebuildMesh();
}

void Cloth::satisfy(int a, int b, float rest) {
  Vec3& pa = positions_[static_cast<std::size_t>(a)];
  Vec3& pb = positions_[static_cast<std::size_t>(b)];
  const Vec3 d = pb - pa;
  const float length = d.length();
  // Coinciding particles give no direction to push along, and the division below needs a length
  // above zero.
  if (length <= kEpsilon) return;
  // For rest 1 and length 1.2, fix is 0.2 long and points from a to b, so a free pair moves 0.1
  // each.
  const Vec3 fix = d * ((length - rest) / length);
  // The pinned top row does not give; a free pair shares the correction.
  const bool aPinned = a < columns, bPinned = b < columns;
  if (aPinned && bPinned) return;
  if (aPinned) pb = pb - fix;
  else if (bPinned) pa = pa + fix;
  else {
    pa = pa + fix * 0.5f;
    pb = pb - fix * 0.5f;
  }
}

void Cloth::simulate(float dt) {
  if (positions_.empty()) layOut();
  if (dt <= 0) return;
  const Vec3 pull = useGravity ? Vec3{0, -kGravity * dt * dt, 0} : Vec3{};
  for (int c = 0; c < columns; ++c) {  // the top row goes where the object is
    previous_[index(c, 0)] = positions_[index(c, 0)];
    positions_[index(c, 0)] = transform().transformPoint(restLocal(c, 0));
  }
  // Starts at the first index of row 1, so pinned particles get neither carried motion nor
  // gravity.
  for (std::size_t i = static_cast<std::size_t>(columns); i < positions_.size(); ++i) {
    const Vec3 carried = (positions_[i] - previous_[i]) * (1 - damping);
    // Saved before the move, so the next step's difference includes this move and the constraint
    // corrections below.
    previous_[i] = positions_[i];
    positions_[i] = positions_[i] + carried + pull;
  }
  const float across = width / static_cast<float>(columns - 1);
  const float down = height / static_cast<float>(rows - 1);
  for (int pass = 0; pass < iterations; ++pass)
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        const int i = static_cast<int>(index(c, r));
        // Each particle links only to its right and lower neighbours, so a link is handled once a
        // pass: 8 x 10 particles give 70 links across and 72 down. Later links see earlier
        // corrections, which is why repeated passes bring the sheet closer to its rest lengths.
        if (c + 1 < columns) satisfy(i, i + 1, across);
        if (r + 1 < rows) satisfy(i, i + columns, down);
      }
}

void Cloth::rebuildMesh() {
  if (positions_.empty()) return;
  // A fresh mesh each frame: the renderer uploads a mesh it has not seen, so the sheet is redrawn
  // where it now hangs.
  auto mesh = std::make_shared<Mesh>();
  const std::size_t n = positions_.size();
  // Front vertices fill 0..n-1 and back ones n..2n-1, because the two sides share positions but
  // need opposite normals.
  mesh->positions.resize(2 * n);
  mesh->normals.resize(2 * n);
  mesh->uvs.resize(2 * n);
  // Clamping makes an edge particle stand in for the neighbour it lacks.
  auto at = [&](int c, int r) { return positions_[index(std::clamp(c, 0, columns - 1), std::clamp(r, 0, rows - 1))]; };
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const std::size_t i = index(c, r);
      const Vec3 local = transform().inverseTransformPoint(positions_[i]);
      // Across times down the sheet: the front faces -Z at rest, like a quad.
      const Vec3 worldNormal = cross(at(c + 1, r) - at(c - 1, r), at(c, r + 1) - at(c, r - 1));
      const Vec3 normal = transform().inverseTransformDirection(worldNormal).normalized();
      const Vec2 uv{static_cast<float>(c) / static_cast<float>(columns - 1), 1 - static_cast<float>(r) / static_cast<float>(rows - 1)};
      mesh->positions[i] = mesh->positions[n + i] = local;
      mesh->normals[i] = normal;
      mesh->normals[n + i] = normal * -1.0f;
      mesh->uvs[i] = mesh->uvs[n + i] = uv;
    }
  for (int r = 0; r + 1 < rows; ++r)
    for (int c = 0; c + 1 < columns; ++c) {
      const auto a = static_cast<std::uint32_t>(index(c, r)), b = static_cast<std::uint32_t>(index(c + 1, r));
      const auto d = static_cast<std::uint32_t>(index(c, r + 1)), e = static_cast<std::uint32_t>(index(c + 1, r + 1));
      const auto back = static_cast<std::uint32_t>(n);
      mesh->indices.insert(mesh->indices.end(), {a, b, e, a, e, d});
      mesh->indices.insert(mesh->indices.end(), {back + a, back + e, back + b, back + a, back + d, back + e});
    }
  mesh_ = std::move(mesh);
  auto* renderer = object().getComponent<MeshRenderer>();
  if (!renderer) renderer = object().addComponent<MeshRenderer>();
  renderer->setMesh(mesh_);
}

}  // namespace engine
