/*
 * Drives routines, coroutines owned by a component, by stepping a Runtime frame by frame and
 * checking when each one resumes. Starting a routine runs its body at once up to the first
 * co_await, and later steps of the runtime resume it when its wait is over. Results come back
 * through a log on the component or through pointers the test passes in, so those targets must
 * outlive the routine. Times start at -1, which stands for a wait that has not ended.
 */
#include <gtest/gtest.h>

#include <limits>

#include <cmath>

#include "engine/scene/scene.h"

using namespace engine;

namespace {

class Host : public Component {
 public:
  std::vector<std::string> log;

  // Waits count times: steps(2) logs "step 0" at the start, "step 1" in the next frame and "done"
  // in the one after.
  Routine steps(int count) {
    for (int i = 0; i < count; ++i) {
      log.push_back("step " + std::to_string(i));
      co_await wait::nextFrame();
    }
    log.push_back("done");
  }
  // Writes the clock that matches the kind of wait, since only game time follows the time scale.
  Routine sleep(double seconds, bool real, double* endedAt) {
    co_await (real ? wait::realSeconds(seconds) : wait::seconds(seconds));
    *endedAt = real ? runtime().time().unscaledTime() : runtime().time().time();
  }
  // The child's handle is stored before the wait, so the caller can use it while this routine is
  // still suspended.
  Routine parent(RoutineHandle* child, bool* parentResumed) {
    *child = startRoutine(steps(5));
    co_await *child;
    *parentResumed = true;
  }
};

struct Fixture {
  // Must stay the first member: the initialisers below use it, and members are initialised in the
  // order they are declared.
  Runtime rt;
  Object* object = rt.createObject("Host");
  Host* host = object->addComponent<Host>();
};

}  // namespace

TEST(Routines, BodyRunsAtOnceUpToItsFirstWaitThenOncePerFrame) {
  Fixture f;
  RoutineHandle h = f.host->startRoutine(f.host->steps(2));
  EXPECT_EQ(f.host->log, (std::vector<std::string>{"step 0"}));
  EXPECT_TRUE(h.isRunning());
  f.rt.step();
  EXPECT_EQ(f.host->log.size(), 2u);
  f.rt.step();
  EXPECT_EQ(f.host->log.back(), "done");
  EXPECT_FALSE(h.isRunning());
  f.host->stopRoutine(h);  // a finished handle is fine
}

TEST(Routines, StopRulesForDeactivateDisableAndDestroy) {
  struct Case {
    const char* what;
    // Takes the fixture as a parameter because each case builds a new one; a lambda without
    // captures converts to this plain function pointer.
    void (*act)(Fixture&);
    bool keepsRunning;
  };
  const Case cases[] = {
      {"disabling the component", [](Fixture& f) { f.host->setEnabled(false); }, true},
      {"deactivating the object", [](Fixture& f) { f.object->setActive(false); }, false},
      {"deactivating a parent", [](Fixture& f) { f.rt.createObject("Parent")->setActive(true), f.object->transform().setParent(&f.rt.find("Parent")->transform()), f.rt.find("Parent")->setActive(false); }, false},
      {"destroying the object", [](Fixture& f) { f.rt.destroy(f.object); }, false},
      {"stopping all of the component", [](Fixture& f) { f.host->stopAllRoutines(); }, false},
  };
  for (const Case& c : cases) {
    Fixture f;
    // Far more waits than the three frames stepped here, so a routine that has ended was stopped
    // by the action and did not run out.
    RoutineHandle h = f.host->startRoutine(f.host->steps(100));
    f.rt.step();
    c.act(f);
    f.rt.stepFrames(2);
    EXPECT_EQ(h.isRunning(), c.keepsRunning) << c.what;
  }
}

TEST(Routines, StoppingAParentLeavesItsChildRunningAndAParentResumesWhenItsChildEnds) {
  Fixture f;
  RoutineHandle child;
  bool resumed = false;
  // By the time this returns, the parent has run up to its wait on the child, so both handles are
  // set.
  RoutineHandle parent = f.host->startRoutine(f.host->parent(&child, &resumed));
  EXPECT_TRUE(parent.isRunning());
  f.host->stopRoutine(parent);
  EXPECT_FALSE(parent.isRunning());
  EXPECT_TRUE(child.isRunning());
  f.rt.stepFrames(10);
  EXPECT_EQ(f.host->log.back(), "done");
  EXPECT_FALSE(resumed);

  // The same parent, not stopped this time; resumed is still false from the first half, so only
  // this run can set it.
  Fixture g;
  g.host->startRoutine(g.host->parent(&child, &resumed));
  g.rt.stepFrames(10);
  EXPECT_TRUE(resumed);
}

TEST(Routines, StartingOnAnInactiveObjectIsRefused) {
  Fixture f;
  f.object->setActive(false);
  // In place before the start, so that it catches the message logged by the refusal.
  log::Capture capture;
  RoutineHandle h = f.host->startRoutine(f.host->steps(1));
  EXPECT_FALSE(h.isRunning());
  EXPECT_TRUE(f.host->log.empty());
  EXPECT_TRUE(capture.contains("inactive"));
}

TEST(Routines, TimeScaleZeroFreezesGameWaitsButNotRealWaits) {
  Fixture f;
  double gameEnd = -1, realEnd = -1;
  f.host->startRoutine(f.host->sleep(0.5, false, &gameEnd));
  f.host->startRoutine(f.host->sleep(0.5, true, &realEnd));
  // Set after both waits have begun, so the freeze has to reach waits already under way.
  f.rt.time().setTimeScale(0);
  f.rt.stepFrames(60);
  EXPECT_GT(realEnd, 0);
  EXPECT_LT(gameEnd, 0);
  f.rt.time().setTimeScale(1);
  f.rt.stepFrames(31);
  EXPECT_GT(gameEnd, 0);
}

TEST(Routines, TheTimeScaleIsBoundedSoAFrameStaysShort) {
  GameTime time;
  // Not-a-number gets its own case because it compares false with every bound, so a clamp could
  // let it through; here it gives 0, as negative values do.
  const std::pair<double, float> cases[] = {{0.5, 0.5f}, {100, 100}, {1e7, 100}, {1e300, 100}, {-2, 0},
                                            {std::numeric_limits<double>::quiet_NaN(), 0},
                                            {std::numeric_limits<double>::infinity(), 100}};
  for (auto [asked, got] : cases) {
    time.setTimeScale(asked);
    EXPECT_EQ(time.timeScale(), got) << asked;
  }
}

TEST(Routines, TimeWaitsEndOnTheFirstFrameTheirTimeHasPassed) {
  struct Case {
    double frameDelta, wait, timeScale;
  };
  const Case cases[] = {{1.0 / 60, 1.0, 1}, {1.0 / 60, 0.25, 1}, {1.0 / 30, 0.1, 1}, {0.05, 1.0, 0.5}, {1.0 / 60, 0.0, 1}};
  for (const Case& c : cases) {
    Runtime rt({.frameDelta = c.frameDelta});
    Host* host = rt.createObject("Host")->addComponent<Host>();
    rt.time().setTimeScale(c.timeScale);
    // Moves the clock off zero, so the checks below have to measure from the start of the wait.
    rt.step();
    double start = rt.time().time(), end = -1;
    host->startRoutine(host->sleep(c.wait, false, &end));
    // The cap turns a wait that never ends into a failure: end stays -1 and the first check below
    // does not hold.
    for (int i = 0; i < 10000 && end < 0; ++i) rt.step();
    // Game time per frame: 0.05 at scale 0.5 is 0.025, so a wait of 1.0 takes about 40 frames.
    double step = c.frameDelta * c.timeScale;
    EXPECT_GE(end - start, c.wait - 1e-6) << "wait " << c.wait << " ended early";
    EXPECT_LE(end - start, std::max(c.wait, 0.0) + step + 1e-6) << "wait " << c.wait << " overran by more than a frame";
    // This is the check that matters for the wait of 0, which must still give up the current
    // frame.
    EXPECT_GE(end - start, step - 1e-6) << "every wait lasts at least until the next frame";
  }
}

TEST(Routines, EndOfFrameFixedStepAndPredicateWaits) {
  Runtime rt;
  struct Waits : Component {
    std::vector<std::string> log;
    bool flag = false;
    Routine eof() {
      co_await wait::endOfFrame();
      log.push_back("eof " + std::to_string(runtime().time().frameCount()));
    }
    Routine fixed() {
      co_await wait::fixedStep();
      log.push_back("fixed");
    }
    Routine until() {
      co_await wait::until([this] { return flag; });
      log.push_back("until");
    }
  };
  auto* w = rt.createObject("W")->addComponent<Waits>();
  rt.step();
  w->startRoutine(w->eof());
  w->startRoutine(w->fixed());
  w->startRoutine(w->until());
  rt.stepFrames(3);
  // The first step was frame 1, so the waits begin between frames 1 and 2. The fixed step comes
  // before the frame's end, hence the order, and "until" is absent while its flag is false.
  EXPECT_EQ(w->log, (std::vector<std::string>{"fixed", "eof 2"}))
      << "an end-of-frame wait started between frames ends at the next frame's end";
  w->flag = true;
  rt.step();
  EXPECT_EQ(w->log.back(), "until");
}

TEST(Routines, TimeWaitsDueTogetherResumeInTheOrderTheyBeganAndEachOnItsOwnFrame) {
  // Frames of 0.25 s: every wait below ends on a whole frame, several on the same one.
  Runtime rt({.frameDelta = 0.25});
  struct Sleepers : Component {
    std::vector<std::string> log;
    Routine sleeper(std::string name, double seconds, int rounds) {
      for (int i = 0; i < rounds; ++i) {
        co_await wait::seconds(seconds);
        log.push_back(name + "@" + std::to_string(runtime().time().frameCount()));
      }
    }
  };
  auto* s = rt.createObject("S")->addComponent<Sleepers>();
  rt.step();  // frame 1, time 0.25
  s->startRoutine(s->sleeper("long", 1.0, 1));      // due at time 1.25: frame 5
  s->startRoutine(s->sleeper("loop", 0.5, 3));      // frames 3, 5, 7
  RoutineHandle stopped = s->startRoutine(s->sleeper("stopped", 0.25, 1));
  s->startRoutine(s->sleeper("b", 0.5, 1));         // frame 3, after loop
  s->stopRoutine(stopped);
  // Its slot is taken again at once; the old wait (due at frame 2) must not wake the new routine.
  s->startRoutine(s->sleeper("reused", 1.5, 1));    // frame 7
  rt.step();                                         // frame 2
  s->startRoutine(s->sleeper("late", 0.25, 1));     // time 0.75: frame 3, after b
  rt.stepFrames(6);                                  // to frame 8
  // Routines due in the same frame appear in the order they were started, whatever their current
  // wait: at frame 7 loop precedes reused, though loop's third wait began in frame 5 and reused's
  // in frame 1. No "stopped" entry may appear, and no "reused" at frame 2.
  EXPECT_EQ(s->log, (std::vector<std::string>{"loop@3", "b@3", "late@3", "long@5", "loop@5", "loop@7", "reused@7"}));
}
