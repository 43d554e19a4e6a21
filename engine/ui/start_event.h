#pragma once
// StartEvent: runs its scene calls once, when its scene starts (its start hook), for scenes that
// begin something themselves (a tip shown at a level's start).
#include "engine/scene/component.h"
#include "engine/ui/ui_methods.h"

namespace engine {

class StartEvent : public Component {
 public:
  UiEvent onSceneStart;

  // Scene field: onStart (calls).
  void fields(Fields& f) override;
  void onStart() override { onSceneStart.invoke(); }
};

}  // namespace engine
