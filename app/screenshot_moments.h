#pragma once
// The run's moments for --screenshots, heard on the game's message bus: the first money bag found
// ("first-bag", at the end of that frame), the monster sight ("monster-sight", the first view of a
// scene that is not the level-start flash of its first second), the death ("death", a second
// later, once the monster has struck) and the escape ("escape", at once, before the fade to black);
// and, seen on the level's managers at the end of each frame, the pause menu ("pause-menu") and the
// revive window ("revive-window") the first time each of a scene opens. Scene starts, among them
// the score and game-over screens, the recorder takes by itself.
//
// The bus is cleared whenever a scene ends, so the observers go on again each time a scene is
// built, before its objects wake (and post).
#include "app/screenshots.h"

namespace engine {
class Runtime;
}

namespace app {

class GameMoments {
 public:
  static constexpr double kFlashSeconds = 1.0;
  static constexpr double kDeathDelay = 1.0;

  GameMoments(engine::Runtime& runtime, ScreenshotRecorder& recorder);
  ~GameMoments();
  GameMoments(const GameMoments&) = delete;
  GameMoments& operator=(const GameMoments&) = delete;

 private:
  void observe();
  void forget();
  void OnBag();
  void OnSight(bool on);
  void OnDeath();
  void OnWin();
  void watchWindows();

  engine::Runtime& runtime_;
  ScreenshotRecorder& recorder_;
  int builtHook_ = 0;
  int frameHook_ = 0;
  bool bagTaken_ = false;
  bool sightTaken_ = false;
  bool pauseTaken_ = false;
  bool reviveTaken_ = false;
};

}  // namespace app
