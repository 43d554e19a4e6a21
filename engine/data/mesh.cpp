#include "engine/data/mesh.h"

#include <algorithm>

namespace engine {

bool Bounds::contains(Vec3 p) const {
  Vec3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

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

namespace {

// Appends a quad with corners a, b, c, d (clockwise seen from the front) and a flat normal.
void addQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  auto base = static_cast<std::uint32_t>(m.positions.size());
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

// A surface of revolution around Y: `profile` gives (radius, y) from bottom to top.
std::shared_ptr<Mesh> lathe(const std::vector<Vec2>& profile, int segments) {
  auto m = std::make_shared<Mesh>();
  int rows = static_cast<int>(profile.size());
  for (int r = 0; r < rows; ++r)
    for (int s = 0; s <= segments; ++s) {
      float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      Vec3 p{profile[r].x * std::cos(a), profile[r].y, profile[r].x * std::sin(a)};
      m->positions.push_back(p);
      m->normals.push_back(Vec3{p.x, 0, p.z}.normalized());
      m->uvs.push_back({static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(r) / static_cast<float>(rows - 1)});
    }
  auto row = static_cast<std::uint32_t>(segments + 1);
  for (int r = 0; r + 1 < rows; ++r)
    for (int s = 0; s < segments; ++s) {
      std::uint32_t i = static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
      // Outward faces, clockwise seen from outside.
      m->indices.insert(m->indices.end(), {i, i + row, i + 1, i + 1, i + row, i + row + 1});
    }
  return m;
}

}  // namespace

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
  auto m = lathe(profile, segments);
  for (std::size_t i = 0; i < m->positions.size(); ++i) m->normals[i] = m->positions[i].normalized();
  return named(m, "Sphere");
}

std::shared_ptr<Mesh> Mesh::cylinder(int segments) {
  auto m = lathe({{0.5f, -1.0f}, {0.5f, 1.0f}}, segments);
  return named(m, "Cylinder");
}

std::shared_ptr<Mesh> Mesh::capsule(int segments, int rings) {
  std::vector<Vec2> profile;
  for (int r = 0; r <= rings; ++r) {  // bottom cap
    float a = -kPi / 2 + (kPi / 2) * static_cast<float>(r) / static_cast<float>(rings);
    profile.push_back({0.5f * std::cos(a), -0.5f + 0.5f * std::sin(a)});
  }
  for (int r = 0; r <= rings; ++r) {  // top cap
    float a = (kPi / 2) * static_cast<float>(r) / static_cast<float>(rings);
    profile.push_back({0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  return named(lathe(profile, segments), "Capsule");
}

void registerBuiltinMeshes(AssetRegistry& registry) {
  for (auto m : {Mesh::cube(), Mesh::quad(), Mesh::plane(), Mesh::sphere(), Mesh::cylinder(), Mesh::capsule()})
    registry.add(Mesh::kKind, m);
}

}  // namespace engine
