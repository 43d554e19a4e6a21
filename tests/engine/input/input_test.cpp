// Touches, keys and mouse through the injector, frame by frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/runtime.h"

namespace engine {
namespace {

// The switch has no default, so a compiler can warn when a phase is added but not named here; the
// last return is for values outside the enum.
std::string phaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Stationary: return "stationary";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Canceled: return "canceled";
  }
  return "?";
}

// What finger 0 looks like on each frame: its phase, or "-" when it is not on the screen.
struct PhaseCase {
  const char* name;
  std::function<void(Input&, int frame)> inject;  // called before each frame
  // Its length also sets how many frames the case runs.
  std::vector<std::string> expected;
};

// Each case feeds events before a frame and reads finger 0 after it. A phase must be visible for a
// whole frame, so events that arrive together may be spread over later frames.
TEST(InputTouches, PhasesProgressFrameByFrame) {
  const Vec2 a{100, 100}, b{130, 90};
  const std::vector<PhaseCase> cases = {
      {"a tap is seen down then up", [&](Input& in, int f) { if (f == 0) in.injectTap(0, a); },
       {"began", "ended", "-"}},
      {"a held finger is stationary until it moves",
       [&](Input& in, int f) {
         // Nothing is injected at frame 1, and a finger that is down with no news reads as
         // stationary.
         if (f == 0) in.injectTouch(0, TouchPhase::Began, a);
         if (f == 2) in.injectTouch(0, TouchPhase::Moved, b);
         if (f == 3) in.injectTouch(0, TouchPhase::Ended, b);
       },
       {"began", "stationary", "moved", "ended", "-"}},
      {"down, move and up in one batch skip no phase",
       [&](Input& in, int f) {
         if (f == 0) {
           in.injectTouch(0, TouchPhase::Began, a);
           // The move gets no frame of its own: the finger is seen to begin, and to end one frame
           // later.
           in.injectTouch(0, TouchPhase::Moved, b);
           in.injectTouch(0, TouchPhase::Ended, b);
         }
       },
       {"began", "ended", "-"}},
      {"the same finger down again right after lifting comes back a frame later",
       [&](Input& in, int f) {
         // The tap takes up frames 0 and 1, so the second press has to wait for frame 2. It is
         // never lifted, which leaves it stationary at frame 3.
         if (f == 0) {
           in.injectTap(0, a);
           in.injectTouch(0, TouchPhase::Began, b);
         }
       },
       {"began", "ended", "began", "stationary"}},
      {"moving or lifting a finger that is not down does nothing",
       [&](Input& in, int f) {
         if (f == 0) in.injectTouch(0, TouchPhase::Moved, a);
         if (f == 1) in.injectTouch(0, TouchPhase::Ended, a);
       },
       {"-", "-"}},
      {"releasing everything cancels a held finger",
       [&](Input& in, int f) {
         if (f == 0) in.injectTouch(0, TouchPhase::Began, a);
         // Canceled rather than ended, so that code can tell a finger taken away from one that was
         // lifted.
         if (f == 1) in.releaseAll();
       },
       {"began", "canceled", "-"}},
  };
  for (const PhaseCase& c : cases) {
    // A new runtime for each case, so that no finger or waiting event is carried over from the one
    // before.
    Runtime rt;
    Input& input = Input::of(rt);
    input.setMouseEmulatesTouches(false);
    std::vector<std::string> seen;
    for (int f = 0; f < static_cast<int>(c.expected.size()); ++f) {
      // Injected events are taken up by the step, so they have to come before it.
      c.inject(input, f);
      rt.step();
      const Touch* t = input.findTouch(0);
      seen.push_back(t ? phaseName(t->phase) : "-");
    }
    EXPECT_EQ(seen, c.expected) << c.name;
  }
}

TEST(InputTouches, MovesCarryTheirDeltaAndKeepFingerOrder) {
  Runtime rt;
  Input& input = Input::of(rt);
  // Finger 3 goes down before finger 1, so a list sorted by id would fail the order checks below.
  input.injectTouch(3, TouchPhase::Began, {10, 10});
  input.injectTouch(1, TouchPhase::Began, {50, 50});
  rt.step();
  input.injectTouch(3, TouchPhase::Moved, {15, 12});
  input.injectTouch(3, TouchPhase::Moved, {25, 20});  // two moves in a frame add up
  rt.step();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.touch(0).fingerId, 3);  // in the order the fingers went down
  EXPECT_EQ(input.touch(1).fingerId, 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
  // From (10, 10) to (25, 20) over both moves: (15, 10). The last move alone would give (10, 8).
  EXPECT_EQ(input.touch(0).deltaPosition, Vec2(15, 10));
  EXPECT_EQ(input.touch(1).phase, TouchPhase::Stationary);
  EXPECT_EQ(input.touch(1).deltaPosition, Vec2(0, 0));
  EXPECT_EQ(input.touch(5).fingerId, 0);  // out of range: a default touch, not a crash
}

TEST(InputTouches, QuickTapsAtOneSpotCountUp) {
  Runtime rt;
  Input& input = Input::of(rt);
  input.injectTap(0, {200, 200});
  // Two frames, one for the press and one for the lift, so that the second tap is a new touch.
  rt.stepFrames(2);
  // 5 px across and 2 px down from the first tap still counts as the same spot.
  input.injectTap(0, {205, 198});
  rt.step();
  EXPECT_EQ(input.touch(0).tapCount, 2);
  rt.stepFrames(60);  // a second later the count starts over
  input.injectTap(0, {205, 198});
  rt.step();
  EXPECT_EQ(input.touch(0).tapCount, 1);
}

TEST(InputKeys, DownHeldUpAndNames) {
  Runtime rt;
  Input& input = Input::of(rt);
  input.injectKey(KeyCode::LeftShift, true);
  // The release is held back for one frame. Otherwise a short press would be gone before any code
  // had seen the key down.
  input.injectKey(KeyCode::LeftShift, false);  // pressed and released between two frames
  rt.step();
  EXPECT_TRUE(input.keyDown("left shift"));
  EXPECT_TRUE(input.key(KeyCode::LeftShift));
  EXPECT_FALSE(input.keyUp(KeyCode::LeftShift));
  rt.step();
  EXPECT_TRUE(input.keyUp("left shift"));
  EXPECT_FALSE(input.key(KeyCode::LeftShift));
  // An unknown name reads as a key that isn't pressed; it is not an error.
  EXPECT_FALSE(input.key("no such key"));

  input.injectKey(KeyCode::D, true);
  input.injectKey(KeyCode::UpArrow, true);
  rt.step();
  EXPECT_EQ(input.axis("Horizontal"), 1);
  EXPECT_EQ(input.axis("Vertical"), 1);
  // A value set by hand replaces what the held key gives, here 1, until clearAxis hands the axis
  // back to the keys.
  input.setAxis("Vertical", -0.5f);
  EXPECT_EQ(input.axis("Vertical"), -0.5f);
  input.clearAxis("Vertical");
  EXPECT_EQ(input.axis("Vertical"), 1);
}

TEST(InputKeys, NumbersAndNamesAreStable) {
  // Space and Escape have their ASCII codes, and F has that of the lower-case letter, 102.
  EXPECT_EQ(static_cast<int>(KeyCode::Space), 32);
  EXPECT_EQ(static_cast<int>(KeyCode::Escape), 27);
  EXPECT_EQ(static_cast<int>(KeyCode::F), 102);
  EXPECT_EQ(static_cast<int>(KeyCode::Mouse0), 323);
  EXPECT_EQ(static_cast<int>(KeyCode::Mouse1), 324);
  EXPECT_EQ(keyName(KeyCode::F), "F");
  EXPECT_EQ(keyName(keyFromNumber(200)), "200");  // no member: the number
  // Numbers below zero all count as no key in the one case tried here, -4, whereas an unused
  // positive number keeps its digits.
  EXPECT_EQ(keyName(keyFromNumber(-4)), "None");
  EXPECT_EQ(keyFromName("1"), KeyCode::Digit1);
  EXPECT_EQ(keyFromName("space"), KeyCode::Space);
  EXPECT_EQ(keyFromName("Q"), std::nullopt);  // game names are lower case
  // Member names and game names are looked up apart: the same key is "LeftShift" here and "left
  // shift" in keyDown.
  EXPECT_EQ(keyFromMemberName("LeftShift"), KeyCode::LeftShift);
}

TEST(InputMouse, EmulationBothWays) {
  Runtime rt;
  Input& input = Input::of(rt);
  // The mouse's left button makes a touch...
  input.injectMouseMove({300, 400});
  input.injectMouseButton(0, true);
  rt.step();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).fingerId, kMouseFingerId);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
  // The touch comes from the mouse here, not the other way round, so the flag stays off.
  EXPECT_FALSE(input.mouseFollowsTouch());
  input.injectMouseMove({310, 400});
  rt.step();
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.touch(0).deltaPosition, Vec2(10, 0));
  input.injectMouseButton(0, false);
  rt.step();
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
  // The ended touch is listed for one frame and is gone on the next.
  rt.step();
  EXPECT_EQ(input.touchCount(), 0);

  // ...and a finger drives the mouse, flagged so nobody counts it twice.
  input.injectTouch(0, TouchPhase::Began, {20, 30});
  rt.step();
  EXPECT_TRUE(input.mouseButtonDown(0));
  EXPECT_EQ(input.mousePosition(), Vec2(20, 30));
  // Code that handles both touches and the mouse can use this flag to skip the copy.
  EXPECT_TRUE(input.mouseFollowsTouch());
  input.injectTouch(0, TouchPhase::Ended, {20, 30});
  rt.step();
  EXPECT_TRUE(input.mouseButtonUp(0));
}

TEST(InputText, MalformedBytesAreDropped) {
  Runtime rt;
  Input& input = Input::of(rt);
  // The literal is split after \xff because the letter c is a hex digit and would be read as part
  // of the escape. The byte ff never occurs in UTF-8, while c3 a9 is a valid two-byte character
  // and must be kept.
  input.injectText("ab\xff" "c\xc3\xa9");
  rt.step();
  EXPECT_EQ(input.typedText(), "abc\xc3\xa9");
  // Typed text lasts for one frame only; a reader that skips a frame misses it.
  rt.step();
  EXPECT_EQ(input.typedText(), "");
}

}  // namespace
}  // namespace engine
