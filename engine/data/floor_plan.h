#pragma once
// Grey-box geometry written as floor plans: one text grid per floor, expanded when the file is read
// into floor, wall and stair objects under the object that carries the plan.
//
//   { "name": "House", "transform": {"position": [0, 0, 0]},
//     "floorPlan": {
//       "cellSize": 2,          metres per grid cell (default 1)
//       "floorHeight": 3,       metres from one floor to the next (default 3)
//       "wallHeight": 3,        default: floorHeight
//       "slab": 0.2,            thickness of the floor slabs, their top at the floor's level (default 0.2)
//       "material": "Grey",     material of everything made (default "Grey"); "floorMaterial",
//                               "wallMaterial" and "stairMaterial" set one kind
//       "layer": "Default",     layer of everything made (name or number, default 0)
//       "lightmapped": false,   true: everything made on floor k uses lightmap k, mapped top-down
//                               over the floor's whole grid (see the MeshRenderer's
//                               "lightmapFromWorld"): texture u runs with +X from the grid's left
//                               edge, v from its near edge (last row, v = 0) to its far edge (row 0,
//                               v = 1); the carrying object stands unrotated in the world
//       "floors": [             bottom floor first; each floor a list of rows, far side first
//         ["#######",
//          "#..A..#",
//          "#.>>..#",
//          "#######"],
//         ["#######",
//          "#  ...#", ...]],
//       "legend": { "A": "MonsterStart",
//                   "E": {"name": "Exit", "tag": "Exit", "components": [...]} } } }
//
// Cells: '#' a wall the height of the floor; '.' floor; ' ' nothing (an opening, or outside);
// '^' 'v' '<' '>' a stair rising one floor towards the far side (-row, +Z), the near side (-Z),
// -X and +X (consecutive stair cells form one run; the floor goes on under it, a slab of its own
// kept off the navigation mesh); any other character must be in the legend and
// is floor with a marker object on it: a named, empty object at the cell's centre on the floor,
// or a full object description (as in a scene file, without "parent"; its transform is added to
// the cell's place) that can carry components.
//
// Coordinates: the top-left corner of every grid is the carrying object's origin; columns go +X,
// rows go -Z, floor k stands at y = k * floorHeight. Each floor becomes a child "F<k>" holding
// "Floor c,r", "Wall c,r" and "Stair c,r" objects (c, r: the top-left cell of the rectangle it
// covers; neighbouring cells of a kind are merged into rectangles) and the markers. Every made
// object but the floor under a stair is navigation-static; each carries a "BoxCollider" (size 1,
// centre 0: the object's scale is the box) and a "MeshRenderer" (mesh "Cube", the plan's
// material) when those types are registered; a type that is not is left out with one warning per
// plan.
#include <functional>
#include <string>

#include "engine/data/scene_file.h"

namespace engine::detail {

// Reads an object description's own keys (not "parent", "prefab" or "floorPlan") into `out`.
using ObjectKeyReader = std::function<bool(const Json& entry, ObjectDesc& out, std::string& error)>;
// Adds an object to the document under construction (its scope's ids and the parent's children).
using ObjectAdder = std::function<bool(ObjectDesc object, std::string& error)>;

// Expands the plan carried by object `root` (already in `document`). `error` names the place
// within the plan; the caller adds the file and object.
bool expandFloorPlan(const Json& plan, int root, SceneDocument& document, const LoadContext& context,
                     const ObjectKeyReader& readKeys, const ObjectAdder& add, std::string& error);

}  // namespace engine::detail
