/*
 * Reads a model's JSON description and merges its shapes into one Mesh. loadModel works in two
 * passes: readShape and makeShape first check the parts and collect Placed records while adding up
 * vertices and indices, then the second pass reserves that much and appends everything. The
 * helpers report a problem through Reader::fail and return false or null, which stops the reading;
 * loadModel then copies the message to `error` and returns null without a partial model.
 */
#include "engine/render/model_file.h"

#include <vector>

#include "engine/render/asset_reader.h"
#include "engine/render/material.h"
#include "engine/scene/matrix.h"

namespace engine {

using asset_reader::Json;
using asset_reader::Reader;

namespace {

constexpr int kMaxParts = 16;
constexpr int kMaxShapes = 128;
constexpr int kMaxRepeat = 64;
constexpr int kMaxRows = 128;
// The other limits alone would allow 16 * 128 * 64 = 131072 placed shapes, so the vertex total is
// bounded separately.
constexpr std::size_t kMaxVertices = 100000;

// A list of 2 to kMaxRows points of `N` numbers each.
template <class V, int N>
bool points(Reader& r, const Json& v, std::string_view key, std::vector<V>& out) {
  if (!v.is_array() || v.size() < 2 || v.size() > static_cast<std::size_t>(kMaxRows))
    return r.fail(key, "expected 2 to " + std::to_string(kMaxRows) + " points");
  for (const Json& p : v) {
    float c[N] = {};
    if (!r.numbers(p, key, N, N, c)) return false;
    if constexpr (N == 2) out.push_back({c[0], c[1]});
    else out.push_back({c[0], c[1], c[2]});
  }
  return true;
}

bool segments(Reader& r, const Json& s, int fallback, int& out) {
  // Set first, so a shape without the key succeeds with its fallback: 16 for a lathe, 6 for a
  // tube.
  out = fallback;
  return !s.contains("segments") || r.integer(s["segments"], "segments", 3, 64, out);
}

// One shape of a part, made in its own space.
std::shared_ptr<const Mesh> makeShape(Reader& r, const Json& s) {
  std::string kind;
  if (!s.contains("shape")) {
      r.fail("shape", "missing");
      return nullptr;
    }
  if (!r.string(s["shape"], "shape", kind)) return nullptr;
  // The built-in shapes are made once per process: models only copy them.
  if (kind == "cube") {
    // A function-local static is initialised on first use only, even when threads race for it;
    // later calls hand out the same pointer.
    static const std::shared_ptr<const Mesh> cube = Mesh::cube();
    return cube;
  }
  if (kind == "sphere") {
    static const std::shared_ptr<const Mesh> sphere = Mesh::sphere();
    return sphere;
  }
  if (kind == "cylinder") {
    static const std::shared_ptr<const Mesh> cylinder = Mesh::cylinder();
    return cylinder;
  }
  if (kind == "capsule") {
    static const std::shared_ptr<const Mesh> capsule = Mesh::capsule();
    return capsule;
  }
  if (kind == "lathe") {
    std::vector<Vec2> profile;
    int n = 0;
    if (!s.contains("profile")) {
      r.fail("profile", "missing");
      return nullptr;
    }
    if (!points<Vec2, 2>(r, s["profile"], "profile", profile) || !segments(r, s, 16, n)) return nullptr;
    // x is the radius here; zero is allowed, so a profile may touch the axis.
    for (Vec2 p : profile)
      if (p.x < 0) {
      r.fail("profile", "a radius below zero");
      return nullptr;
    }
    return Mesh::lathe(profile, n);
  }
  if (kind == "tube") {
    std::vector<Vec3> path;
    std::vector<float> radii;
    int n = 0;
    bool closed = false;
    if (!s.contains("points")) {
      r.fail("points", "missing");
      return nullptr;
    }
    if (!points<Vec3, 3>(r, s["points"], "points", path) || !segments(r, s, 6, n)) return nullptr;
    // True when both keys are present or both are missing, so exactly one must be given.
    if (s.contains("radius") == s.contains("radii")) {
      r.fail("radius", "give either \"radius\" or \"radii\"");
      return nullptr;
    }
    if (s.contains("radius")) {
      float radius = 0;
      if (!r.number(s["radius"], "radius", radius)) return nullptr;
      // A single entry stands for the whole path, whereas "radii" must hold one per point: 5
      // points need 5 radii.
      radii.push_back(radius);
    } else {
      const Json& list = s["radii"];
      if (!list.is_array() || list.size() != path.size()) {
      r.fail("radii", "expected one radius for each point");
      return nullptr;
    }
      for (const Json& v : list) {
        float radius = 0;
        if (!r.number(v, "radii", radius)) return nullptr;
        radii.push_back(radius);
      }
    }
    for (float radius : radii)
      if (radius < 0) {
      r.fail(s.contains("radius") ? "radius" : "radii", "a radius below zero");
      return nullptr;
    }
    if (s.contains("closed")) {
      if (!s["closed"].is_boolean()) {
      r.fail("closed", "expected true or false");
      return nullptr;
    }
      closed = s["closed"].get<bool>();
    }
    return Mesh::tube(path, radii, n, closed);
  }
  {
      r.fail("shape", "unknown shape \"" + kind + "\" (cube, sphere, cylinder, capsule, lathe, tube)");
      return nullptr;
    }
}

// A shape as the model places it: made once, copied once for each of its transforms.
struct Placed {
  std::shared_ptr<const Mesh> shape;
  Mat4 transform;
};

// A part as read: its material and its shapes in order.
struct Part {
  std::shared_ptr<Material> material;
  std::vector<Placed> shapes;
};

// Reads one shape (with its copies) into `part`; `vertices` and `indices` count the model's so far.
bool readShape(Reader& r, const Json& s, Part& part, std::size_t& vertices, std::size_t& indices) {
  // Keys of all shape kinds are accepted together here; makeShape looks only at those its kind
  // uses.
  if (!r.object(s, "shapes") || !r.onlyKeys(s, {"shape", "profile", "points", "radius", "radii", "segments", "closed", "position",
                                                "rotation", "scale", "repeat", "turn"}))
    return false;
  std::shared_ptr<const Mesh> shape = makeShape(r, s);
  if (!shape) return false;
  Vec3 position{}, rotation{}, scale{1, 1, 1}, turn{};
  int repeat = 1;
  if (s.contains("position") && !r.vec3(s["position"], "position", position)) return false;
  if (s.contains("rotation") && !r.vec3(s["rotation"], "rotation", rotation)) return false;
  if (s.contains("scale") && !r.vec3(s["scale"], "scale", scale)) return false;
  // Zero would flatten the shape, and a negative size on one axis would mirror it and reverse its
  // triangles' winding.
  if (scale.x <= 0 || scale.y <= 0 || scale.z <= 0) return r.fail("scale", "expected sizes above zero");
  if (s.contains("repeat") && !r.integer(s["repeat"], "repeat", 1, kMaxRepeat, repeat)) return false;
  if (s.contains("turn") && !r.vec3(s["turn"], "turn", turn)) return false;
  // Checked before adding, with all repeats counted: a 500-vertex shape repeated 64 times needs
  // 32000. A total of exactly kMaxVertices passes.
  if (vertices + shape->positions.size() * static_cast<std::size_t>(repeat) > kMaxVertices)
    return r.fail("shapes", "the model has more than " + std::to_string(kMaxVertices) + " vertices");
  vertices += shape->positions.size() * static_cast<std::size_t>(repeat);
  // Counts whole triangles only: 10 indices count as 9.
  indices += shape->indices.size() / 3 * 3 * static_cast<std::size_t>(repeat);
  Mat4 own = Mat4::trs(position, Quat::euler(rotation), scale);
  for (int i = 0; i < repeat; ++i) {
    float k = static_cast<float>(i);
    // Copy i gets i times the turn, worked out afresh from the angles each time, so copy 0 keeps
    // the plain placement. A turn of (0, 90, 0) with repeat 4 gives 0, 90, 180 and 270 degrees
    // about Y. The copies share one mesh.
    part.shapes.push_back({shape, Mat4::rotation(Quat::euler(turn.x * k, turn.y * k, turn.z * k)) * own});
  }
  return true;
}

}  // namespace

std::shared_ptr<Asset> loadModel(AssetRegistry& registry, const std::filesystem::path& dir, std::string_view name, std::string& error) {
  // The name has to pass before it is made into a file path.
  if (!asset_reader::checkName("model", name, error)) return nullptr;
  Reader r(asset_reader::assetFile(dir, name));
  auto json = r.parse(error);
  if (!json) return nullptr;
  const Json& j = *json;
  // Everything is read and checked first, so the model's lists are sized once and filled once.
  std::vector<Part> parts;
  std::size_t vertices = 0, indices = 0;
  bool ok = r.onlyKeys(j, {"parts"});
  if (ok && !(j.contains("parts") && j["parts"].is_array() && !j["parts"].empty() && j["parts"].size() <= kMaxParts))
    ok = r.fail("parts", "expected 1 to " + std::to_string(kMaxParts) + " parts");
  if (ok)
    for (const Json& part : j["parts"]) {
      // This reference is good only for this round: the next emplace_back may move the vector's
      // elements.
      Part& read = parts.emplace_back();
      ok = r.object(part, "parts") && r.onlyKeys(part, {"material", "shapes"});
      if (ok) ok = part.contains("material") ? r.asset(registry, part["material"], "material", read.material) : r.fail("material", "missing");
      if (ok && !(part.contains("shapes") && part["shapes"].is_array() && !part["shapes"].empty() && part["shapes"].size() <= kMaxShapes))
        ok = r.fail("shapes", "expected 1 to " + std::to_string(kMaxShapes) + " shapes");
      // Leaves before part["shapes"] is walked, since after a failed check it may be missing or
      // not an array.
      if (!ok) break;
      for (const Json& shape : part["shapes"])
        if (!(ok = readShape(r, shape, read, vertices, indices))) break;
      if (!ok) break;
    }
  if (!ok) {
    error = r.error();
    return nullptr;
  }
  auto model = std::make_shared<Mesh>();
  model->positions.reserve(vertices);
  model->normals.reserve(vertices);
  model->uvs.reserve(vertices);
  model->indices.reserve(indices);
  for (const Part& part : parts) {
    // Opens the part first, so the shapes appended next fall under its material.
    model->beginPart(part.material);
    for (const Placed& placed : part.shapes) model->append(*placed.shape, placed.transform);
  }
  return model;
}

}  // namespace engine
