#pragma once
// The autoplay bot: `horror --headless --autoplay --scene Mansion --difficulty D --seed S` plays a
// level from its start to the escape through the same input a player uses.
//
// Each frame, before the frame runs, the bot looks at the level, picks its goal (the nearest
// active money bag by walking distance, or the exit once it is open), plans a path to it on the
// navigation mesh and steers along it: one finger holds the on-screen joystick and pushes it
// towards the next point of the path, another drags on the look pad to turn the view towards it.
// Close to a bag it stops, looks at the bag and taps it on the screen once the bag is in view and
// within the tap's reach; at the exit it taps the door. A tap is a third finger. Fingers go down
// only where the ray under them meets nothing tappable, so no press reaches a prop by accident.
//
// The run ends with the escape (the next scene loads, or 6 game seconds pass after WIN), a death
// (the revive window opens), or when the game-time limit passes. The bot then reports one line:
//   autoplay: escaped, bags 20/20, game 151.2 s, wall 0.48 s, 315.0 game s per wall s
// Runs are repeatable: the engine's random source and the game's shuffles take the seed.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/math.h"

namespace engine {
class Input;
class Object;
class Runtime;
class SceneManager;
}  // namespace engine

namespace game {
class MoneyBagsManager;
}

namespace app {

struct AutoplayOptions {
  std::string scene = "Mansion";
  std::string difficulty = "Normal";  // a Difficulty member name
  std::uint64_t seed = 0x5eed;
  double gameSecondsLimit = 1200;     // the run is given up after this much game time
};

struct AutoplayResult {
  std::string outcome = "timeout";  // "escaped", "died", "timeout", or "no level"
  int bags = 0;                     // collected
  int bagsToCollect = 0;
  double gameSeconds = 0;
  double wallSeconds = 0;
  bool escaped() const { return outcome == "escaped"; }
  // Game seconds per wall second (0 when no wall time was measured).
  double speed() const { return wallSeconds > 0 ? gameSeconds / wallSeconds : 0; }
  // The report line (without a line break).
  std::string line() const;
};

// Sets the run up (GameState, the seeds), loads the level, plays it and returns the outcome.
// `input` is the runtime's input (Input::of(runtime) when null).
AutoplayResult runAutoplay(engine::Runtime& runtime, engine::SceneManager& scenes, engine::Input* input,
                           const AutoplayOptions& options);

// The player's side of the run, one frame at a time (runAutoplay drives it; tests may too).
class AutoplayBot {
 public:
  AutoplayBot(engine::Runtime& runtime, engine::Input& input);

  // Reads the level and injects this frame's touches. Call once before each frame.
  void beforeFrame();
  // Metres walked since the start, and the goal of the moment (for diagnostics).
  float walked() const { return walked_; }
  std::string goal() const;

 private:
  enum class Finger { Up, Down };
  struct Pad {
    int id = 0;
    Finger state = Finger::Up;
    engine::Vec2 position{};
  };

  bool findLevel();
  void chooseGoal();
  bool plan(engine::Vec3 target);
  void steer();
  void look(float yawError, float pitchError);
  void holdJoystick(engine::Vec2 value);
  void releaseJoystick();
  bool tapAt(engine::Vec3 world);
  bool safeScreenPoint(engine::Vec2 point) const;
  engine::Vec2 safePadPoint() const;
  void skipGoal(float seconds);

  engine::Runtime& runtime_;
  engine::Input& input_;
  engine::Ref<engine::Object> player_, camera_;
  engine::Ref<game::MoneyBagsManager> bags_;
  engine::Ref<engine::Object> goalObject_;
  bool goalIsExit_ = false;
  engine::Vec3 goalPoint_{};
  std::vector<engine::Vec3> path_;
  double plannedAt_ = -1e9;
  double lastTap_ = -1e9;
  int tapsOnGoal_ = 0;
  std::vector<std::pair<engine::Ref<engine::Object>, double>> skipped_;  // goal, until (game time)

  Pad stick_{1}, look_{2};
  int tapFinger_ = 3;

  engine::Vec3 lastPosition_{};
  double progressCheckAt_ = 0;
  engine::Vec3 progressFrom_{};
  int stuck_ = 0;
  double unstickUntil_ = -1;
  float unstickDirection_ = 1;
  float walked_ = 0;
};

}  // namespace app
