#pragma once
// The objects of a running game written in the scene-file format (engine/data/scene_file.h):
// the debug dump of `horror --dump-scene NAME`, and the other half of the load/dump round trip.
//
// Objects come in scene order, a parent before its children. Values at their defaults are left
// out of the object keys (tag "Untagged", layer 0, active, not navigation-static, identity
// transform); every field of every component is written. References are written as paths where
// the path names one object, and as "#id" (with an "id" added to the target) where it does not.
// Components without a registered type name cannot be read back and are left out (logged).
#include <string>
#include <vector>

#include "engine/data/field_json.h"

namespace engine {

class Runtime;
class Object;

// Every live object of `runtime`, with "name" set to the active scene's name.
Json dumpScene(const Runtime& runtime);
// The given objects (and only those: references to others are written as null).
Json dumpObjects(const std::vector<Object*>& objects);
// Scene JSON as text for people: indented, with arrays of plain values ([1, 2, 3]) on one line.
std::string formatSceneJson(const Json& json);

}  // namespace engine
