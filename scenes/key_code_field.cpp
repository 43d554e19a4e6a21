/*
 * Builds one table on the first call, pairing each key code with its name, and returns that same
 * table from then on.
 */
#include "scenes/key_code_field.h"

#include <deque>
#include <string>

namespace game {

const engine::EnumNames<engine::KeyCode>& keyCodeNames() {
  static const std::deque<std::string> storage = [] {
    std::deque<std::string> names;
    for (engine::KeyCode k : engine::keyMembers()) names.push_back(engine::keyName(k));
    return names;
  }();
  // Comes after storage, because entry i takes its name from storage[i].
  static const engine::EnumNames<engine::KeyCode> names = [] {
    engine::EnumNames<engine::KeyCode> list;
    const auto& keys = engine::keyMembers();
    for (std::size_t i = 0; i < keys.size(); ++i) list.emplace_back(storage[i], keys[i]);
    return list;
  }();
  return names;
}

}  // namespace game
