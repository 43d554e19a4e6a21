#pragma once
// The School's lessons and breaks.
//
// LessonBreakManager (the scene's singleton) runs the cycle in the scene "School" only; in any other
// scene it does nothing. Half a second after the scene starts the first phase begins (a lesson when
// `startWithLesson`, else a break) and is announced with LESSON_STARTED or BREAK_STARTED; then once a
// second the seconds left (`TimeLeft`) count down, and when they reach 0 the other phase begins and
// is announced. Each phase lasts its full length: `LessonTime` and `BreakTime` seconds (90 each;
// a length below 1 counts as 1). The doors close at a lesson and stand open at a break (doors.h).
//
// LessonBreakTimer shows the phase on a sign in the level: "Lesson: 42" or "Break: 42", updated once
// a second from the manager. Its `label` is the sign's WorldText (its own one when not set); the
// sign stays empty until the first phase starts.
//
// Scene fields: LessonBreakManager "LessonTime", "BreakTime" (seconds), "startWithLesson";
// LessonBreakTimer "label".
#include "core/custom_singleton.h"
#include "engine/scene/handle.h"
#include "engine/scene/routine.h"
#include "engine/ui/text.h"

namespace game {

class LessonBreakManager : public CustomSingleton<LessonBreakManager> {
 public:
  int LessonTime = 90;
  int BreakTime = 90;
  bool startWithLesson = true;

  bool LessonInProgress() const { return _lessonInProgress; }
  int TimeLeft() const { return _timeLeft; }

  void fields(engine::Fields& f) override;
  void onStart() override;

 private:
  engine::Routine Run();
  // Begins the phase `_lessonInProgress` names, at its full length, and announces it.
  void BeginPhase();

  bool _lessonInProgress = false;
  int _timeLeft = 0;
};

class LessonBreakTimer : public engine::Component {
 public:
  engine::Ref<engine::WorldText> label;

  void fields(engine::Fields& f) override;
  void onStart() override;

 private:
  void Restart();
  engine::Routine Show();

  engine::RoutineHandle timerCo;
};

}  // namespace game
