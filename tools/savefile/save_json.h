#pragma once
// A save value as JSON and back, for the savefile tool:
//   {"type": "List<float>", "capacity": 125, "version": 0, "items": [90000, 12.5, "NaN"]}
//   {"type": "List<string>", "capacity": 4, "version": 2, "items": ["a", null, {"hex": "fffe"}]}
//   {"type": "int[]", "items": [0, 1]}      {"type": "bool[]", "items": [true]}
//   {"type": "int", "value": 250}           {"type": "float", "value": 0.3}     {"type": "string", "value": "2.5"}
// Floats print in their shortest exact form; non-finite ones as "NaN", "Infinity", "-Infinity"
// ("NaN(0x...)" for a NaN with other bits). Strings that are not UTF-8 print as {"hex": "..."}.
// "capacity" and "version" may be left out when writing (capacity = item count, version 0).
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/nrbf.h"

namespace savefile {

nlohmann::json toJson(const engine::nrbf::Value& value);
// Nothing, with `error` set, when the JSON does not describe a save value.
std::optional<engine::nrbf::Value> fromJson(const nlohmann::json& json, std::string& error);

}  // namespace savefile
