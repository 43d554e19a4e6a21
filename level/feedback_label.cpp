/*
 * Shows a text received over the message bus and takes it away again after a fixed time. The
 * observer added at creation starts the display, and the per-frame update ends it from the
 * recorded start time.
 */
#include "level/feedback_label.h"

#include "core/message_bus.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"

namespace game {

void FeedbackLabel::fields(engine::Fields& f) {
  f("textField", textField);
  f("background", background);
}

void FeedbackLabel::onCreate() {
  if (!textField) textField = getComponent<engine::Text>();
  // Between texts the line is switched off, not left blank.
  if (textField) textField->setEnabled(false);
  MessageBus::AddObserver(Messages::FEEDBACK_LABEL, this, &FeedbackLabel::ShowLabel);
}

void FeedbackLabel::ShowLabel(const std::string& text) {
  if (textField) {
    textField->setText(text);
    textField->setEnabled(true);
  }
  if (background) background->setActive(true);
  isActive = true;
  startTime = static_cast<float>(engine::Time::time());
}

void FeedbackLabel::onUpdate() {
  // The limit is strict: a text shown at 10 s is still up at 13 s and goes on the first later
  // frame.
  if (!isActive || engine::Time::time() <= startTime + kShowTime) return;
  if (textField) {
    textField->setText("");
    textField->setEnabled(false);
  }
  if (background) background->setActive(false);
  isActive = false;
}

}  // namespace game
