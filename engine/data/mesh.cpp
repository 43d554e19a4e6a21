/*
 * Builds triangle meshes from vertex and index lists, joins them into larger ones and measures
 * their boxes. Flat shapes are made of quads, round ones by turning a profile around Y, and pipes
 * by carrying a ring along a path. A model grows by alternating beginPart() and append(): the
 * first opens a run at the end of the index list, the second copies a shape in and lengthens that
 * run. Shapes asked for with too few points or segments come back as empty meshes, not null.
 */
#include "engine/data/mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Bounds::contains(Vec3 p) const {
  Vec3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

// The box grows from what it already holds, and a default Bounds holds the origin, so bounds()
// starts from the first vertex instead. On one axis, centre 0 with extent 0, given 2, becomes
// centre 1 with extent 1.
void Bounds::encapsulate(Vec3 p) {
  Vec3 lo = min(), hi = max();
  lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
  hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  center = (lo + hi) * 0.5f;
  extents = (hi - lo) * 0.5f;
}

Bounds Mesh::bounds() const {
  if (positions.empty()) return {};
  Bounds b{positions[0], {}};
  for (Vec3 p : positions) b.encapsulate(p);
  return b;
}

SubMesh Mesh::subMeshForSlot(int slot) const {
  auto total = static_cast<std::uint32_t>(indices.size());
  if (subMeshes.empty()) return {0, total};
  SubMesh part = subMeshes[static_cast<std::size_t>(std::clamp(slot, 0, static_cast<int>(subMeshes.size()) - 1))];
  // The start is cut first, so that total - firstIndex cannot wrap below zero in unsigned
  // arithmetic. With 12 indices, a part {9, 6} becomes {9, 3} and a part {20, 6} becomes the empty
  // {12, 0}.
  part.firstIndex = std::min(part.firstIndex, total);
  part.indexCount = std::min(part.indexCount, total - part.firstIndex);
  return part;
}

// A mesh of 36 indices without parts turns into {0, 36} and {36, 0}, the old part with a null
// material. On an empty mesh just the new part is made.
void Mesh::beginPart(std::shared_ptr<Asset> material) {
  auto end = static_cast<std::uint32_t>(indices.size());
  if (subMeshes.empty() && end > 0) {  // what came before becomes a part of its own
    subMeshes.push_back({0, end});
    partMaterials.resize(1);
  }
  subMeshes.push_back({end, 0});
  // Entry i belongs to part i, so parts added without a material get null entries before this one
  // goes at the end.
  partMaterials.resize(subMeshes.size() - 1);
  partMaterials.push_back(std::move(material));
}

namespace {

// Room for `more` elements, growing geometrically: a model appends many shapes one after the
// other, and exact reserves would copy the whole list at every shape.
template <class T>
void makeRoom(std::vector<T>& v, std::size_t more) {
  if (v.capacity() < v.size() + more) v.reserve(std::max(v.size() + more, v.capacity() * 2));
}

}  // namespace

void Mesh::append(const Mesh& shape, const Mat4& transform) {
  auto base = static_cast<std::uint32_t>(positions.size());
  // Normals go by the inverse transpose, so a squashed sphere still shades as one.
  Mat4 normalTransform = transform.inverse().transposed();
  const auto& m = transform.m;
  // Determinant of the upper 3x3 part, of which only the sign is used. A scale of (-1, 1, 1) gives
  // -1, a mirror; mirroring on two axes gives +1 and keeps the winding.
  float det = m[0][0] * (m[1][1] * m[2][2] - m[2][1] * m[1][2]) - m[1][0] * (m[0][1] * m[2][2] - m[2][1] * m[0][2]) +
              m[2][0] * (m[0][1] * m[1][2] - m[1][1] * m[0][2]);
  // Normals are kept only while the mesh has one per vertex, which includes the empty mesh (0 ==
  // 0); otherwise the shape's normals are dropped. The sizes must be compared before positions
  // grow.
  bool normalsKept = normals.size() == positions.size();
  bool shapeNormals = shape.normals.size() == shape.positions.size();
  const std::size_t count = shape.positions.size();
  makeRoom(positions, count);
  makeRoom(uvs, count);
  if (normalsKept) makeRoom(normals, count);
  for (std::size_t i = 0; i < count; ++i) positions.push_back(transform.multiplyPoint3x4(shape.positions[i]));
  if (normalsKept) {
    if (shapeNormals)
      for (std::size_t i = 0; i < count; ++i) normals.push_back(normalTransform.multiplyVector(shape.normals[i]).normalized());
    else
      normals.resize(normals.size() + count);
  }
  // Spare UVs are cut and absent ones filled in by the resize: 24 vertices with 10 UVs add those
  // 10 and 14 defaults.
  const std::size_t shapeUvs = std::min(count, shape.uvs.size());
  uvs.insert(uvs.end(), shape.uvs.begin(), shape.uvs.begin() + static_cast<std::ptrdiff_t>(shapeUvs));
  if (uvs.size() != positions.size()) uvs.resize(positions.size());
  std::size_t first = indices.size();
  const std::size_t corners = shape.indices.size() / 3 * 3;
  makeRoom(indices, corners);
  for (std::size_t i = 0; i < corners; i += 3) {
    // A mirroring transform turns the faces inside out; swapping two corners turns them back.
    std::uint32_t a = shape.indices[i], b = shape.indices[i + 1], c = shape.indices[i + 2];
    if (det < 0) std::swap(b, c);
    indices.push_back(base + a);
    indices.push_back(base + b);
    indices.push_back(base + c);
  }
  // The last part is expected to end where the index list ended, so lengthening it takes in the
  // new triangles. Without parts there is nothing to record.
  if (!subMeshes.empty()) subMeshes.back().indexCount += static_cast<std::uint32_t>(indices.size() - first);
}

namespace {

// Appends a quad with corners a, b, c, d (clockwise seen from the front) and a flat normal.
void addQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  auto base = static_cast<std::uint32_t>(m.positions.size());
  // Four vertices per quad keep its flat normal from being shared across an edge. For the cube's
  // front, b - a = (0, 1, 0) and c - a = (1, 1, 0), whose cross product (0, 0, -1) faces -Z.
  Vec3 n = cross(b - a, c - a).normalized();
  for (Vec3 p : {a, b, c, d}) {
    m.positions.push_back(p);
    m.normals.push_back(n);
  }
  m.uvs.insert(m.uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

std::shared_ptr<Mesh> named(std::shared_ptr<Mesh> m, const char* name) {
  m->setName(name);
  return m;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::lathe(const std::vector<Vec2>& profile, int segments) {
  auto m = std::make_shared<Mesh>();
  int rows = static_cast<int>(profile.size());
  if (rows < 2 || segments < 3) return m;
  // Every row turns through the same angles: their cosines and sines are worked out once.
  std::vector<Vec2> turn(static_cast<std::size_t>(segments) + 1);
  // The last column repeats the first in place but has u = 1 instead of 0; sharing one vertex
  // would run the whole texture backwards across the last segment.
  for (int s = 0; s <= segments; ++s) {
    float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    turn[static_cast<std::size_t>(s)] = {std::cos(a), std::sin(a)};
  }
  const std::size_t count = static_cast<std::size_t>(rows) * turn.size();
  m->positions.reserve(count);
  m->normals.reserve(count);
  m->uvs.reserve(count);
  for (int r = 0; r < rows; ++r) {
    // The outward normal of the profile at this row, from its neighbours: (dy, -dr).
    Vec2 t = profile[static_cast<std::size_t>(std::min(r + 1, rows - 1))] - profile[static_cast<std::size_t>(std::max(r - 1, 0))];
    // A wall from (0.5, -1) to (0.5, 1) has t = (0, 2) and n = (1, 0), straight out. Giving a
    // profile point twice makes a hard edge, as each copy then sees the slope of its own side
    // alone.
    Vec2 n = Vec2{t.y, -t.x}.normalized();
    Vec2 p = profile[static_cast<std::size_t>(r)];
    float v = static_cast<float>(r) / static_cast<float>(rows - 1);
    for (int s = 0; s <= segments; ++s) {
      float c = turn[static_cast<std::size_t>(s)].x, sn = turn[static_cast<std::size_t>(s)].y;
      m->positions.push_back({p.x * c, p.y, p.x * sn});
      m->normals.push_back(Vec3{n.x * c, n.y, n.x * sn}.normalized());
      m->uvs.push_back({static_cast<float>(s) / static_cast<float>(segments), v});
    }
  }
  auto row = static_cast<std::uint32_t>(segments + 1);
  m->indices.reserve(static_cast<std::size_t>(rows - 1) * static_cast<std::size_t>(segments) * 6);
  for (int r = 0; r + 1 < rows; ++r)
    for (int s = 0; s < segments; ++s) {
      // With 24 segments a row holds 25 vertices, so row 2, column 3 is vertex 53. The faces point
      // outwards only if the profile runs from bottom to top.
      std::uint32_t i = static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
      // Outward faces, clockwise seen from outside.
      m->indices.insert(m->indices.end(), {i, i + row, i + 1, i + 1, i + row, i + row + 1});
    }
  return m;
}

std::shared_ptr<Mesh> Mesh::tube(const std::vector<Vec3>& points, const std::vector<float>& radii, int segments, bool closed) {
  auto m = std::make_shared<Mesh>();
  std::size_t count = points.size();
  if (count < 2 || segments < 3 || radii.empty()) return m;
  auto radiusAt = [&](std::size_t i) { return radii.size() == count ? radii[i] : radii[0]; };
  auto tangentAt = [&](std::size_t i) {
    Vec3 next = i + 1 < count ? points[i + 1] : (closed ? points[0] : points[i]);
    Vec3 prev = i > 0 ? points[i - 1] : (closed ? points[count - 1] : points[i]);
    return (next - prev).normalized();
  };
  // Ring frames carried along the path (each normal is the last one made square to the new
  // tangent), so the tube does not twist where the path turns.
  std::vector<Vec3> tangents(count), sides(count);
  for (std::size_t i = 0; i < count; ++i) tangents[i] = tangentAt(i);
  // The first normal needs an axis well away from the first tangent, so X stands in for Y on a
  // path that starts steeply.
  Vec3 reference = std::fabs(tangents[0].y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
  for (std::size_t i = 0; i < count; ++i) {
    Vec3 t = tangents[i];
    Vec3 n = reference - t * dot(reference, t);
    // When the path turns onto the carried normal, the projection leaves almost nothing to
    // normalize: normal +Y meeting tangent +Y gives length 0, and cross(+Y, +Z) supplies +X.
    if (n.length() < 1e-4f) n = cross(t, Vec3{0, 0, 1});
    sides[i] = n.normalized();
    reference = sides[i];
  }
  auto row = static_cast<std::uint32_t>(segments + 1);
  std::size_t rings = closed ? count + 1 : count;  // a ring repeats its first point to close
  for (std::size_t k = 0; k < rings; ++k) {
    std::size_t i = k % count;
    Vec3 t = tangents[i], n = sides[i], b = cross(n, t);  // cross(t, b) = n: faces point outwards
    for (int s = 0; s <= segments; ++s) {
      float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      Vec3 dir = n * std::cos(a) + b * std::sin(a);
      m->positions.push_back(points[i] + dir * radiusAt(i));
      m->normals.push_back(dir);
      m->uvs.push_back({static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(k) / static_cast<float>(rings - 1)});
    }
  }
  for (std::size_t k = 0; k + 1 < rings; ++k)
    for (int s = 0; s < segments; ++s) {
      std::uint32_t i = static_cast<std::uint32_t>(k) * row + static_cast<std::uint32_t>(s);
      m->indices.insert(m->indices.end(), {i, i + row, i + 1, i + 1, i + row, i + row + 1});
    }
  if (closed) return m;
  // Flat caps on ends that are open: a fan around the end point, facing away from the tube.
  for (int end = 0; end < 2; ++end) {
    std::size_t i = end == 0 ? 0 : count - 1;
    if (radiusAt(i) <= 0) continue;
    Vec3 facing = end == 0 ? tangents[i] * -1.0f : tangents[i];
    auto centre = static_cast<std::uint32_t>(m->positions.size());
    m->positions.push_back(points[i]);
    m->normals.push_back(facing);
    m->uvs.push_back({0.5f, 0.5f});
    // Rings were stored first and in path order, so ring i starts at i * row. With 5 points and 8
    // segments the last ring starts at 36 and the first cap's centre is vertex 45.
    std::uint32_t ringStart = static_cast<std::uint32_t>(i) * row;
    for (int s = 0; s < segments; ++s) {  // the ring again, with the cap's flat normal
      m->positions.push_back(m->positions[ringStart + static_cast<std::uint32_t>(s)]);
      m->normals.push_back(facing);
      m->uvs.push_back({0, 0});
    }
    auto ringCopy = centre + 1;
    for (int s = 0; s < segments; ++s) {
      std::uint32_t a = ringCopy + static_cast<std::uint32_t>(s);
      // The copied ring leaves out the repeated seam point, so with 8 segments s = 7 joins copies
      // 7 and 0.
      std::uint32_t b = ringCopy + static_cast<std::uint32_t>((s + 1) % segments);
      if (end == 0) m->indices.insert(m->indices.end(), {centre, a, b});
      else m->indices.insert(m->indices.end(), {centre, b, a});
    }
  }
  return m;
}

std::shared_ptr<Mesh> Mesh::cube() {
  auto m = std::make_shared<Mesh>();
  float h = 0.5f;
  addQuad(*m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h});  // front (-Z)
  addQuad(*m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h});      // back (+Z)
  addQuad(*m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h});  // left
  addQuad(*m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h});      // right
  addQuad(*m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h});      // top
  addQuad(*m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h});  // bottom
  return named(m, "Cube");
}

std::shared_ptr<Mesh> Mesh::quad() {
  auto m = std::make_shared<Mesh>();
  addQuad(*m, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0});
  return named(m, "Quad");
}

std::shared_ptr<Mesh> Mesh::plane() {
  auto m = std::make_shared<Mesh>();
  addQuad(*m, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5});
  return named(m, "Plane");
}

std::shared_ptr<Mesh> Mesh::sphere(int segments, int rings) {
  std::vector<Vec2> profile;
  for (int r = 0; r <= rings; ++r) {
    float a = -kPi / 2 + kPi * static_cast<float>(r) / static_cast<float>(rings);
    profile.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
  }
  auto m = Mesh::lathe(profile, segments);
  // On a sphere around the origin the exact normal is the direction of the vertex; lathe() only
  // estimates it from neighbouring rows, and at the poles one neighbour is missing.
  for (std::size_t i = 0; i < m->positions.size(); ++i) m->normals[i] = m->positions[i].normalized();
  return named(m, "Sphere");
}

std::shared_ptr<Mesh> Mesh::cylinder(int segments) {
  auto m = Mesh::lathe({{0.5f, -1.0f}, {0.5f, 1.0f}}, segments);
  return named(m, "Cylinder");
}

std::shared_ptr<Mesh> Mesh::capsule(int segments, int rings) {
  std::vector<Vec2> profile;
  for (int r = 0; r <= rings; ++r) {  // bottom cap
    float a = -kPi / 2 + (kPi / 2) * static_cast<float>(r) / static_cast<float>(rings);
    profile.push_back({0.5f * std::cos(a), -0.5f + 0.5f * std::sin(a)});
  }
  // Both caps include their equator row, at y = -0.5 and y = 0.5, and the strip between them is
  // the straight wall. With 8 rings there are 18 rows, so that wall takes 1/17 of v.
  for (int r = 0; r <= rings; ++r) {  // top cap
    float a = (kPi / 2) * static_cast<float>(r) / static_cast<float>(rings);
    profile.push_back({0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  return named(Mesh::lathe(profile, segments), "Capsule");
}

void registerBuiltinMeshes(AssetRegistry& registry) {
  for (auto m : {Mesh::cube(), Mesh::quad(), Mesh::plane(), Mesh::sphere(), Mesh::cylinder(), Mesh::capsule()})
    registry.add(Mesh::kKind, m);
}

}  // namespace engine
