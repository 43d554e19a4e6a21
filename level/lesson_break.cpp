/*
 * Alternates two timed phases in one endless routine and posts a message at each change. The sign
 * hears those messages and restarts its own text loop, so its updates stay in step with the phase.
 * It keeps no count itself: phase and seconds are read from the manager each time.
 */
#include "level/lesson_break.h"

#include <algorithm>
#include <string>

#include "core/message_bus.h"
#include "core/utils.h"
#include "engine/data/fields.h"
#include "engine/scene/runtime.h"

namespace game {

void LessonBreakManager::fields(engine::Fields& f) {
  f("LessonTime", LessonTime);
  f("BreakTime", BreakTime);
  f("startWithLesson", startWithLesson);
}

void LessonBreakManager::onStart() {
  // Only the School keeps lessons; the doors of any other level stay ordinary doors.
  if (runtime().sceneName() != "School") return;
  startRoutine(Run());
}

void LessonBreakManager::BeginPhase() {
  _timeLeft = std::max(1, _lessonInProgress ? LessonTime : BreakTime);
  MessageBus::Post(_lessonInProgress ? Messages::LESSON_STARTED : Messages::BREAK_STARTED);
}

engine::Routine LessonBreakManager::Run() {
  co_await Diderivud::Utils::GetDelay(0.5f);
  _lessonInProgress = startWithLesson;
  BeginPhase();
  while (true) {
    // Tested before the countdown, so 0 also lasts its full second: a length of 2 goes to 1,
    // waits, goes to 0, waits, then flips.
    if (_timeLeft <= 0) {
      _lessonInProgress = !_lessonInProgress;
      BeginPhase();
    }
    --_timeLeft;
    co_await Diderivud::Utils::GetDelay(1);
  }
}

void LessonBreakTimer::fields(engine::Fields& f) { f("label", label); }

void LessonBreakTimer::onStart() {
  if (!label) label = getComponent<engine::WorldText>();
  MessageBus::AddObserver(Messages::LESSON_STARTED, this, &LessonBreakTimer::Restart);
  MessageBus::AddObserver(Messages::BREAK_STARTED, this, &LessonBreakTimer::Restart);
}

void LessonBreakTimer::Restart() {
  // Show never ends by itself, so without this stop each phase change would leave one more loop
  // writing the label.
  stopRoutine(timerCo);
  timerCo = startRoutine(Show());
}

engine::Routine LessonBreakTimer::Show() {
  while (true) {
    if (LessonBreakManager* m = LessonBreakManager::Instance(); m && label)
      label->setText((m->LessonInProgress() ? "Lesson: " : "Break: ") + std::to_string(m->TimeLeft()));
    co_await Diderivud::Utils::GetDelay(1);
  }
}

}  // namespace game
