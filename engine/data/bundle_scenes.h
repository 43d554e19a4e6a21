#pragma once
// What the game takes out of a checked content bundle (engine/platform/content_bundle.h): its scenes
// for the scene manager, and objects to place in the running scene. Both are the scene-file format
// and are checked the same way as the game's own files before anything is made.
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/scene_file.h"
#include "engine/platform/content_bundle.h"

namespace engine {

class Object;
class Runtime;
class SceneManager;

// The scene name of a bundle scene path: its file name without extension ("scenes/Map1.json" ->
// "Map1").
std::string bundleSceneName(std::string_view path);

// Parses every scene of `bundle` and registers each with `scenes` under bundleSceneName() and the
// path "bundle:<bundle name>/<path>"; a name registered before is replaced. The scenes keep the
// bundle's data, so they stay loadable after every other holder has released the bundle. When any
// scene is malformed nothing is registered and `error` names the file, object and field.
bool registerBundleScenes(SceneManager& scenes, const std::shared_ptr<const ContentBundle>& bundle, std::string& error,
                          const LoadContext& context = {});

// Places a copy of the bundle's object `asset` (a file in the prefab format: one root object) in
// `runtime`, as a child of `parent` when given (its pose then local to the parent). Null with
// `error` set when there is no such asset or it is malformed.
Object* placeBundleObject(Runtime& runtime, const ContentBundle& bundle, std::string_view asset, std::string& error,
                          Object* parent = nullptr, const LoadContext& context = {});

}  // namespace engine
