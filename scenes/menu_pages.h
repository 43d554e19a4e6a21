#pragma once
// MenuPages: the pages of a menu screen (main, controls, sound, graphics), one shown at a time.
// Its buttons call ShowPage(index); an index outside the list hides none and shows none (logged).
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

namespace game {

class MenuPages : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Object>> pages;
  void ShowPage(int index);
  void fields(engine::Fields& f) override;
};

}  // namespace game
