#include "app/autoplay_finds.h"

namespace app {

std::uint64_t LevelFinds::reading() {
  const std::uint64_t structure = runtime_.structureVersion(), components = runtime_.componentsVersion();
  if (reading_ == 0 || structure != structure_ || components != components_) {
    structure_ = structure;
    components_ = components;
    ++reading_;
    held_.clear();
  }
  return reading_;
}

const std::vector<engine::Object*>& LevelFinds::tagged(std::string_view tag) {
  const std::uint64_t now = reading();
  Tagged* answer = nullptr;
  for (Tagged& t : tags_)
    if (t.tag == tag) answer = &t;
  if (!answer) answer = &tags_.emplace_back(Tagged{std::string(tag), 0, {}});
  if (answer->readIn != now) {
    answer->items = runtime_.findAllWithTag(tag);
    answer->readIn = now;
  }
  return answer->items;
}

engine::Object* LevelFinds::at(std::string_view path) {
  reading();  // forgets the components held once the level changed
  Named* answer = nullptr;
  for (Named& n : paths_)
    if (n.path == path) answer = &n;
  if (!answer) answer = &paths_.emplace_back(Named{std::string(path), {}});
  return answer->find.byName(runtime_, path);
}

}  // namespace app
