#pragma once
// The short text line at the bottom of the screen: any FEEDBACK_LABEL text shows for 3 seconds
// of game time, over its background. A new text within the 3 s replaces the old one and starts
// the 3 s again.
//
// Scene fields: "textField" (the label; the Text on this object when left empty), "background"
// (an object shown while a text shows; optional).
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/text.h"

namespace game {

class FeedbackLabel : public engine::Component {
 public:
  static constexpr float kShowTime = 3.0f;

  engine::Ref<engine::Text> textField;
  engine::Ref<engine::Object> background;
  bool isActive = false;
  float startTime = 0;

  void ShowLabel(const std::string& text);

  void fields(engine::Fields& f) override;
  void onCreate() override;
  void onUpdate() override;
};

}  // namespace game
