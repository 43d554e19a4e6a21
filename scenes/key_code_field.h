#pragma once
// Key codes as scene fields: written by member name ("W", "Space", "Mouse0").
#include "engine/data/fields.h"
#include "engine/input/key_code.h"

namespace game {

// Every member of the key-code enumeration with its name, in ascending number order.
const engine::EnumNames<engine::KeyCode>& keyCodeNames();

}  // namespace game
