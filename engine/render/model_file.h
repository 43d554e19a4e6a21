#pragma once
// Models: "mesh" assets built from content/models/NAME.json, the one way the game adds models of
// its own. A scene uses one by name like a built-in shape:
//   {"type": "MeshRenderer", "fields": {"mesh": "MoneyBag"}}
// and the renderer draws each part with the part's material unless the scene or code sets one for
// that slot (so "material" in the scene replaces the first part's colour only).
//
// The file ("//" comments allowed):
//   {"parts": [                                   1 to 16 parts, one material each
//     {"material": "MoneyBag",                    a "material" asset (materials/NAME.json)
//      "shapes": [                                1 to 128 shapes, all in the model's metres
//        {"shape": "lathe", "profile": [[radius, y], ...], "segments": 20},
//        {"shape": "tube", "points": [[x, y, z], ...], "radius": 0.02 | "radii": [...],
//         "segments": 6, "closed": false},
//        {"shape": "sphere" | "cube" | "cylinder" | "capsule"},   the built-in shapes (mesh.h)
//        ...each with "position" [0, 0, 0], "rotation" (Euler degrees) [0, 0, 0], "scale"
//        [1, 1, 1] (above zero), and "repeat": N copies (1 to 64), each turned a further "turn"
//        (Euler degrees) about the model's origin: a ring of hair strands is one shape.
//      ]}]}
// Profiles take 2 to 128 rows, tubes 2 to 128 points, segments 3 to 64 (lathe default 16, tube
// default 6); a model holds at most 100000 vertices. Checked whole like every render asset: the
// first fault refuses the model with the file and the key in the message.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/asset.h"
#include "engine/data/mesh.h"

namespace engine {

// Builds the model `name` from dir/NAME.json, its materials from `registry`; null with `error`.
std::shared_ptr<Asset> loadModel(AssetRegistry& registry, const std::filesystem::path& dir, std::string_view name, std::string& error);

}  // namespace engine
