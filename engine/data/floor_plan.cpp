// Floor plans: grids of characters expanded into grey-box floors, walls, stairs and markers.
#include "engine/data/floor_plan.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/scene/layers.h"
#include "engine/scene/quaternion.h"

namespace engine::detail {
namespace {

// The complete set of keys a plan may hold. expandFloorPlan refuses any other key, so a new option
// has to be listed here as well as read below.
constexpr std::string_view kPlanKeys[] = {"cellSize", "floorHeight", "wallHeight", "slab", "material", "floorMaterial",
                                          "wallMaterial", "stairMaterial", "layer", "lightmapped", "floors", "legend"};

// The four stair values must stay next to each other, with StairN first and StairE last, because
// isStair tests them as a range.
enum class Cell { Empty, Floor, Wall, StairN, StairS, StairW, StairE, Marker };

// Any character without a meaning of its own counts as a marker, so a typing slip in a grid is not
// dropped silently: it fails later unless the legend has an entry for it.
Cell classify(char c) {
  switch (c) {
    case ' ': return Cell::Empty;
    case '.': return Cell::Floor;
    case '#': return Cell::Wall;
    case '^': return Cell::StairN;
    case 'v': return Cell::StairS;
    case '<': return Cell::StairW;
    case '>': return Cell::StairE;
    default: return Cell::Marker;
  }
}

struct Rect {
  // The end column and row are exclusive, so c1 - c0 is the width in cells and (c0 + c1) / 2 is
  // the middle in cell units.
  int c0, r0, c1, r1;  // cells [c0, c1) x [r0, r1)
};

// Greedy rectangles over the cells for which `in` holds: grow right, then down.
template <class Pred>
std::vector<Rect> rectangles(int rows, int cols, Pred in) {
  // Cells already covered are marked here, so that no two rectangles overlap and every matching
  // cell lands in exactly one. With rows "..." and "..", the first rectangle is {0, 0, 3, 1}: row
  // 1 is too short to extend it. The second is {0, 1, 2, 2}.
  std::vector<char> used(static_cast<std::size_t>(rows * cols), 0);
  auto free = [&](int c, int r) { return in(c, r) && !used[static_cast<std::size_t>(r * cols + c)]; };
  std::vector<Rect> out;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      if (!free(c, r)) continue;
      int c1 = c + 1;
      while (c1 < cols && free(c1, r)) ++c1;
      int r1 = r + 1;
      for (; r1 < rows; ++r1) {
        bool whole = true;
        // A row joins only if it is free over the full width found on the first row; one missing
        // cell ends the downward growth.
        for (int x = c; x < c1 && whole; ++x) whole = free(x, r1);
        if (!whole) break;
      }
      for (int y = r; y < r1; ++y)
        for (int x = c; x < c1; ++x) used[static_cast<std::size_t>(y * cols + x)] = 1;
      out.push_back({c, r, c1, r1});
    }
  return out;
}

// Reads an optional number. A missing key succeeds and leaves `out` as it was, which is how the
// caller's defaults survive. With `positive` zero is refused too; without it only negative values
// are.
bool number(const Json& plan, std::string_view key, float& out, bool positive, std::string& error) {
  auto it = plan.find(key);
  if (it == plan.end()) return true;
  // The type test comes first, so get<float>() runs only on a value known to be a number.
  if (!it->is_number() || (positive && it->get<float>() <= 0) || it->get<float>() < 0) {
    error = fmt::format("\"{}\" expects a {} number, got {}", key, positive ? "positive" : "non-negative", it->dump());
    return false;
  }
  out = it->get<float>();
  return true;
}

// Works like number() for strings: a missing key keeps the default already in `out`, and a value
// of another type fails with `error` set.
bool text(const Json& plan, std::string_view key, std::string& out, std::string& error) {
  auto it = plan.find(key);
  if (it == plan.end()) return true;
  if (!it->is_string()) return error = fmt::format("\"{}\" expects a string, got {}", key, jsonTypeName(*it)), false;
  out = it->get<std::string>();
  return true;
}

}  // namespace

// Checks the plan's options and legend first, then validates and expands one floor at a time
// through `add`. A mistake in a later floor therefore returns false with the earlier floors and
// any warnings already in `doc`; nothing is rolled back here.
bool expandFloorPlan(const Json& plan, int root, SceneDocument& doc, const LoadContext& context,
                     const ObjectKeyReader& readKeys, const ObjectAdder& add, std::string& error) {
  if (!plan.is_object()) return error = fmt::format("expected an object, got {}", jsonTypeName(plan)), false;
  for (auto& [key, value] : plan.items()) {
    bool ok = false;
    for (std::string_view k : kPlanKeys) ok = ok || k == key;
    if (!ok) return error = fmt::format("unknown key \"{}\"", key), false;
  }
  float cell = 1, floorHeight = 3, slab = 0.2f;
  if (!number(plan, "cellSize", cell, true, error) || !number(plan, "floorHeight", floorHeight, true, error) ||
      !number(plan, "slab", slab, true, error))
    return false;
  // Set only after floorHeight has been read, so that walls reach the next floor's level unless
  // the plan gives its own height.
  float wallHeight = floorHeight;
  if (!number(plan, "wallHeight", wallHeight, true, error)) return false;
  std::string material = "Grey";
  bool defaultMaterial = !plan.contains("material");
  if (!text(plan, "material", material, error)) return false;
  // The three specific materials start from the general one, so this must follow the reading of
  // "material".
  std::string floorMaterial = material, wallMaterial = material, stairMaterial = material;
  if (!text(plan, "floorMaterial", floorMaterial, error) || !text(plan, "wallMaterial", wallMaterial, error) ||
      !text(plan, "stairMaterial", stairMaterial, error))
    return false;
  int layer = 0;
  if (auto it = plan.find("layer"); it != plan.end()) {
    // A layer is given by name or by number. Any other type becomes -1, so that the one range
    // check below refuses it together with numbers outside 0 to 31.
    if (it->is_string()) layer = Layers::nameToLayer(it->get<std::string>());
    else if (it->is_number_integer()) layer = it->get<int>();
    else layer = -1;
    if (layer < 0 || layer > 31) return error = fmt::format("\"layer\": no layer {}", it->dump()), false;
  }

  bool lightmapped = false;
  if (auto it = plan.find("lightmapped"); it != plan.end()) {
    if (!it->is_boolean()) return error = "\"lightmapped\" expects true or false", false;
    lightmapped = it->get<bool>();
  }
  // Copied by value, since doc.objects grows while the plan is expanded. Only the lightmap mapping
  // uses it; object positions are relative to their parents.
  const Vec3 origin = doc.objects[static_cast<std::size_t>(root)].position;

  auto floors = plan.find("floors");
  if (floors == plan.end() || !floors->is_array() || floors->empty())
    return error = "\"floors\" expects a list of floors, each a list of rows", false;
  // Stays null when the plan has no legend, in which case any marker character in a grid is an
  // error.
  const Json* legend = nullptr;
  if (auto it = plan.find("legend"); it != plan.end()) {
    if (!it->is_object()) return error = "\"legend\" expects an object of one-character keys", false;
    for (auto& [key, value] : it->items()) {
      // The size is counted in bytes, as the grid is read byte by byte, so a character that takes
      // several bytes in UTF-8 cannot be a key. The characters with a fixed meaning cannot be
      // redefined either.
      if (key.size() != 1 || classify(key[0]) != Cell::Marker)
        return error = fmt::format("legend key \"{}\" is not one character other than # . space ^ v < >", key), false;
      if (!value.is_string() && !value.is_object())
        return error = fmt::format("legend \"{}\" expects a name or an object, got {}", key, jsonTypeName(value)), false;
    }
    legend = &*it;
  }

  // What the generated objects carry. A type that is not registered is left out, once said.
  const std::string planName = doc.objects[static_cast<std::size_t>(root)].name;
  bool colliders = context.components && context.components->contains("BoxCollider");
  bool renderers = context.components && context.components->contains("MeshRenderer");
  if (!colliders)
    doc.warnings.push_back(fmt::format("Floor plan \"{}\": the component type \"BoxCollider\" is not registered; its colliders are left out", planName));
  if (!renderers)
    doc.warnings.push_back(fmt::format("Floor plan \"{}\": the component type \"MeshRenderer\" is not registered; it is not drawn", planName));
  bool withMaterial = true;
  // Only the default material is looked up here; a name given as "material" is passed on without a
  // check. If the default is missing, the plan still loads, with a warning and no "material" field
  // on its renderers.
  if (renderers && defaultMaterial && context.assets) {
    std::string ignored;
    withMaterial = context.assets->find("material", material, ignored) != nullptr;
    if (!withMaterial)
      doc.warnings.push_back(fmt::format("Floor plan \"{}\": no material named \"{}\"; its geometry has none", planName, material));
  }
  // The lightmap fields of the floor being expanded (lightmapped plans only).
  Json lightmap;
  // Builds one box, without adding it, so that callers can still change it. The collider and the
  // mesh are both left at unit size and `size` goes into the object's scale, which keeps the two
  // in step. It captures `lightmap` by reference and so picks up the values of the current floor.
  auto geometry = [&](std::string name, int parent, Vec3 position, Vec3 rotation, Vec3 size, const std::string& mat) {
    ObjectDesc o;
    o.name = std::move(name);
    o.parent = parent;
    o.layer = layer;
    o.navStatic = true;
    o.position = position;
    o.rotation = rotation;
    o.scale = size;
    o.entry = doc.objects[static_cast<std::size_t>(root)].entry;
    o.madeBy = fmt::format("floor plan \"{}\"", planName);
    o.scope = doc.objects[static_cast<std::size_t>(root)].scope;
    if (colliders) {
      ComponentDesc c;
      c.type = "BoxCollider";
      // The component only points at its fields, so the Json has to live in doc.generated, and its
      // address must not change when later entries are added.
      c.fields = &doc.generated.emplace_back(Json{{"size", {1, 1, 1}}, {"center", {0, 0, 0}}});
      o.components.push_back(std::move(c));
    }
    if (renderers) {
      ComponentDesc c;
      c.type = "MeshRenderer";
      Json f{{"mesh", "Cube"}};
      if (withMaterial) f["material"] = mat;
      if (lightmapped) f.update(lightmap);
      c.fields = &doc.generated.emplace_back(std::move(f));
      o.components.push_back(std::move(c));
    }
    return o;
  };

  for (std::size_t k = 0; k < floors->size(); ++k) {
    const Json& grid = (*floors)[k];
    if (!grid.is_array()) return error = fmt::format("floor {} expects a list of rows (strings)", k), false;
    std::vector<std::string> rows;
    int cols = 0;
    for (std::size_t r = 0; r < grid.size(); ++r) {
      if (!grid[r].is_string()) return error = fmt::format("floor {} row {} expects a string", k, r), false;
      rows.push_back(grid[r].get<std::string>());
      // The widest row sets the grid's width; at() reads the missing end of a shorter row as
      // spaces, so rows need no padding.
      cols = std::max(cols, static_cast<int>(rows.back().size()));
    }
    const int nrows = static_cast<int>(rows.size());
    auto at = [&](int c, int r) -> char {
      const std::string& row = rows[static_cast<std::size_t>(r)];
      return c < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(c)] : ' ';
    };
    for (int r = 0; r < nrows; ++r)
      for (int c = 0; c < cols; ++c)
        if (char ch = at(c, r); classify(ch) == Cell::Marker && !(legend && legend->contains(std::string(1, ch))))
          return error = fmt::format("floor {} row {} column {}: '{}' is neither # . space ^ v < > nor in the legend", k, r, c, ch), false;

    // Floor 0 lies at the plan's own level and each further one a floorHeight higher: with a
    // height of 3, floor 2 is at 6.
    const float y = static_cast<float>(k) * floorHeight;
    if (lightmapped) {
      // One top-down lightmap per floor over the whole grid: its left edge at the plan's origin,
      // its top edge at the far side (row 0), so u = (x - x0) / width and v = 1 + (z - z0) / depth.
      const float w = static_cast<float>(std::max(cols, 1)) * cell, d = static_cast<float>(std::max(nrows, 1)) * cell;
      // The scale and offset are those formulas multiplied out. With w = 10 and origin.x = 5, u =
      // x / 10 - 0.5, so x = 5 gives 0 and x = 15 gives 1. The max with 1 above avoids a division
      // by zero for an empty grid.
      lightmap = Json{{"lightmapIndex", static_cast<int>(k)},
                      {"lightmapFromWorld", true},
                      {"lightmapScaleOffset", {1 / w, 1 / d, -origin.x / w, 1 - origin.z / d}}};
    }
    // The level object groups one floor and keeps its default position; the floor's height is in
    // the y of its children instead.
    ObjectDesc level;
    level.name = fmt::format("F{}", k);
    level.parent = root;
    level.layer = layer;
    level.entry = doc.objects[static_cast<std::size_t>(root)].entry;
    level.madeBy = fmt::format("floor plan \"{}\"", planName);
    level.scope = doc.objects[static_cast<std::size_t>(root)].scope;
    if (!add(std::move(level), error)) return false;
    // Relies on `add` appending the level as the last object. It must be read before anything else
    // is added, because all of this floor's pieces use it as their parent.
    const int levelIndex = static_cast<int>(doc.objects.size()) - 1;

    auto centre = [&](const Rect& q) {
      // Columns run towards +X and rows towards -Z. For {2, 0, 4, 1} and a cell size of 2 the
      // result is x = 6, z = -1. The y is left at 0 for the caller to fill in.
      return Vec3{(static_cast<float>(q.c0 + q.c1) * 0.5f) * cell, 0, -(static_cast<float>(q.r0 + q.r1) * 0.5f) * cell};
    };
    auto width = [&](const Rect& q) { return static_cast<float>(q.c1 - q.c0) * cell; };
    auto depth = [&](const Rect& q) { return static_cast<float>(q.r1 - q.r0) * cell; };

    // A marker cell gets floor as well, so a marker in the middle of a room leaves no hole and
    // does not split the rectangle around it.
    auto isFloor = [&](int c, int r) { Cell t = classify(at(c, r)); return t == Cell::Floor || t == Cell::Marker; };
    auto isStair = [&](int c, int r) { Cell t = classify(at(c, r)); return t >= Cell::StairN && t <= Cell::StairE; };
    for (const Rect& q : rectangles(nrows, cols, isFloor)) {
      Vec3 p = centre(q);
      // Lowers the slab by half its thickness so that its top face is exactly at the floor's
      // level: at y = 3 with a slab of 0.2 it is centred at 2.9.
      p.y = y - slab * 0.5f;
      if (!add(geometry(fmt::format("Floor {},{}", q.c0, q.r0), levelIndex, p, {}, {width(q), slab, depth(q)}, floorMaterial), error))
        return false;
    }
    // The floor goes on under a stair: its sides are open, and a player who walks in beside its
    // high end fits under it. Monsters do not go there, so it stays off the navigation mesh.
    for (const Rect& q : rectangles(nrows, cols, isStair)) {
      Vec3 p = centre(q);
      p.y = y - slab * 0.5f;
      ObjectDesc under = geometry(fmt::format("Floor {},{}", q.c0, q.r0), levelIndex, p, {}, {width(q), slab, depth(q)}, floorMaterial);
      // geometry() sets this flag to true on all it makes, so it has to be cleared afterwards.
      under.navStatic = false;
      if (!add(std::move(under), error)) return false;
    }
    for (const Rect& q : rectangles(nrows, cols, [&](int c, int r) { return classify(at(c, r)) == Cell::Wall; })) {
      Vec3 p = centre(q);
      // Walls stand on the floor's level, so the centre is half the height up: a wall 3 high on
      // floor 0 is centred at 1.5.
      p.y = y + wallHeight * 0.5f;
      if (!add(geometry(fmt::format("Wall {},{}", q.c0, q.r0), levelIndex, p, {}, {width(q), wallHeight, depth(q)}, wallMaterial), error))
        return false;
    }
    // Stairs: a slab tilted so that its top runs from this floor's level at the low edge to the
    // next floor's level at the high edge. Rows run towards -Z, so '^' (up the page) rises to +Z.
    for (Cell dir : {Cell::StairN, Cell::StairS, Cell::StairW, Cell::StairE}) {
      // Each direction gets its own pass, so that neighbouring stairs rising different ways never
      // merge into one slab.
      for (const Rect& q : rectangles(nrows, cols, [&](int c, int r) { return classify(at(c, r)) == dir; })) {
        bool alongZ = dir == Cell::StairN || dir == Cell::StairS;
        float run = alongZ ? depth(q) : width(q);
        float across = alongZ ? width(q) : depth(q);
        // The stair rises one full floorHeight over its run whatever its length in cells. A height
        // of 3 over a run of 4 gives about 36.9 degrees and a slab 5 long.
        float angle = std::atan2(floorHeight, run) * kRadToDeg;
        float length = std::sqrt(run * run + floorHeight * floorHeight);
        // Left-handed: a positive turn about X tips +Z down; a positive turn about Z lifts +X.
        Vec3 euler = dir == Cell::StairN ? Vec3{-angle, 0, 0}
                   : dir == Cell::StairS ? Vec3{angle, 0, 0}
                   : dir == Cell::StairE ? Vec3{0, 0, angle}
                                         : Vec3{0, 0, -angle};
        Vec3 size = alongZ ? Vec3{across, slab, length} : Vec3{length, slab, across};
        Vec3 top = centre(q);
        // This is the middle of the sloping top face, halfway between the two levels, and not yet
        // the centre of the slab.
        top.y = y + floorHeight * 0.5f;
        Vec3 normal = Quat::euler(euler) * Vec3::up();
        // Moving back half a thickness along the tilted normal, rather than straight down, puts
        // the top face on the line between the two levels at any slope.
        if (!add(geometry(fmt::format("Stair {},{}", q.c0, q.r0), levelIndex, top - normal * (slab * 0.5f), euler, size, stairMaterial), error))
          return false;
      }
    }
    // Markers, in reading order.
    for (int r = 0; r < nrows; ++r)
      for (int c = 0; c < cols; ++c) {
        char ch = at(c, r);
        if (classify(ch) != Cell::Marker) continue;
        // The check before this floor was expanded has shown that the legend exists and holds this
        // character; without it, the lookup in a const Json would be undefined for a missing key.
        const Json& entry = (*legend)[std::string(1, ch)];
        ObjectDesc m;
        if (entry.is_string()) {
          m.name = entry.get<std::string>();
        } else {
          // The reader's message goes into a separate string so that it can be prefixed with the
          // legend character it belongs to.
          std::string why;
          if (!readKeys(entry, m, why)) return error = fmt::format("legend \"{}\": {}", ch, why), false;
        }
        // A position read from the legend entry acts as an offset from the cell's centre at floor
        // level. Without one, column 2, row 0 on floor 1, with cells of 1 and a height of 3, gives
        // (2.5, 3, -0.5).
        m.position = m.position + Vec3{(static_cast<float>(c) + 0.5f) * cell, y, -(static_cast<float>(r) + 0.5f) * cell};
        // Set after readKeys, so these values win over whatever it stored in them. The plan's
        // "layer" is not applied to markers.
        m.parent = levelIndex;
        m.entry = doc.objects[static_cast<std::size_t>(root)].entry;
        m.madeBy = fmt::format("floor plan \"{}\"", planName);
        m.scope = doc.objects[static_cast<std::size_t>(root)].scope;
        if (!add(std::move(m), error)) return false;
      }
  }
  return true;
}

}  // namespace engine::detail
