#pragma once
// The render module's registration, called once by the app (and by tests that need it).
//
// Components: "Camera", "Light", "MeshRenderer", "RenderSettings" (RenderSettingsComponent),
// "LightmapSettings", "ParticleSystem".
//
// Assets, all under the content folder and named without extension (letters, digits, space,
// '_', '-', '.', and '/' between sub-folder names; nothing that leaves the folder):
//   "shader"      the built-in shaders (shader.h); no files
//   "material"    materials/NAME.json:
//                   {"shader": "Standard",                 (default "Standard")
//                    "color": [r, g, b] or [r, g, b, a],   (default white)
//                    "floats": {"_Glossiness": 0.5},
//                    "vectors": {"_Wind": [x, y, z, w]},   (2 to 4 numbers; the rest 0)
//                    "colors": {"_EmissionColor": [r, g, b, a]},
//                    "textures": {"_MainTex": "wood"} or
//                                {"_MainTex": {"texture": "wood", "offset": [0, 0], "scale": [1, 1]}}}
//                 The default "Grey" material is content/materials/Grey.json.
//   "texture"     textures/NAME.json: {"width": 256, "height": 256, "filter": "Point" | "Bilinear"
//                 | "Trilinear", "wrap": "Repeat" | "Clamp", "renderTexture": false, "depth": 24};
//                 width and height are required; with "renderTexture" true it is a RenderTexture
//                 with that depth buffer.
//   "mesh"        models/NAME.json: models made of parts and shapes (model_file.h); the built-in
//                 shapes of engine/data/mesh.h come first
//   "lightprobes" lightprobes/NAME.json: {"probes": [{"position": [x, y, z], "sh": [[r, g, b] x 9]}]}
// Files may hold `//` comments and are at most 1 MiB. A file is checked whole: a missing file, bad JSON, an unknown key, a value of the wrong type
// or range, or a texture or shader it names that does not exist refuses the asset, with the file
// and the key in the message; nothing is half-loaded.
#include <filesystem>
#include <string_view>

#include "engine/data/asset.h"
#include "engine/data/asset_files.h"
#include "engine/data/component_registry.h"

namespace engine {

void registerRenderComponents(ComponentRegistry& registry);
// Adds the built-in shaders and the loaders above, reading from `contentDir`.
void registerRenderAssets(AssetRegistry& registry, const std::filesystem::path& contentDir);

// isSafeAssetName (engine/data/asset_files.h) tells whether a name is safe to turn into a file
// path under a content folder (see above).

}  // namespace engine
