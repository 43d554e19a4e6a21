#pragma once
// The run's moments for --screenshots, heard on the game's message bus: the first money bag found
// ("first-bag", at the end of that frame), the monster sight ("monster-sight", the first view of a
// scene that is not the level-start flash of its first second), the death ("death", a second
// later, once the monster has struck) and the escape ("escape", at once, before the fade to black).
// Two more are watched as every frame is drawn: the first blackout of the run ("blackout", a
// frame drawn with the level's lights out) and the first showing of the chase warning
// ("chase-warning", a frame where its label is lit). So are the windows of a level, the first
// time each opens in a scene: the pause menu ("pause-menu"), the revive window
// ("revive-window"), the journal ("journal") and the map ("map"); and the first room door the
// player opens ("door-open") and the first cupboard or drawer ("cupboard-open"), each a moment
// later, as it swings. The first potion effect that changes the view ("potion-effect": the cloak,
// the limited vision, the drunk walk or the bag vision) is taken half a second after it starts,
// once its fog and falloff have settled. In the open world: the first ride ("in-car", once the
// player sits in a car or on a bike and the chase camera has taken over) and the big map
// ("big-map", the first time it opens in a scene). In the menu, once a run: the map of the levels
// ("level-map", a page of it shown with no level open) and a level's detail panel ("level-detail",
// a frame after it opened, once it shows the level's padlock state).
// Scene starts, among them the score and game-over screens, the recorder takes by itself.
//
// The bus is cleared whenever a scene ends, so the observers go on again each time a scene is
// built, before its objects wake (and post).
#include "app/screenshots.h"
#include <vector>

#include "engine/scene/handle.h"

namespace engine {
class Runtime;
}
namespace game {
class LightmapBlackoutHandler;
class Blink;
class PauseManager;
class ReviveManager;
class JournalWindow;
class MapManager;
class NewMenu;
class newLevel;
class Door;
class Furniture;
class DriveVehicle;
}  // namespace game
namespace engine {
class DrivingHud;
}

namespace app {

class GameMoments {
 public:
  static constexpr double kFlashSeconds = 1.0;
  static constexpr double kDeathDelay = 1.0;
  static constexpr double kSwingDelay = 0.3;
  static constexpr double kEffectDelay = 0.5;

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
  void OnPotionEffect(bool on);
  void watchFrame();

  engine::Runtime& runtime_;
  ScreenshotRecorder& recorder_;
  int builtHook_ = 0;
  int loadedHook_ = 0;
  int frameHook_ = 0;
  bool bagTaken_ = false;
  bool sightTaken_ = false;
  bool blackoutTaken_ = false;
  bool warningTaken_ = false;
  bool pauseTaken_ = false;
  bool reviveTaken_ = false;
  bool journalTaken_ = false;
  bool mapTaken_ = false;
  bool doorTaken_ = false;
  bool pieceTaken_ = false;
  bool potionTaken_ = false;
  bool rideTaken_ = false;
  bool bigMapTaken_ = false;
  bool levelMapTaken_ = false, levelDetailTaken_ = false;  // once a run
  int levelDetailFrames_ = 0;
  engine::Ref<game::NewMenu> levelMap_;
  engine::Ref<game::newLevel> levelDetail_;
  engine::Ref<game::LightmapBlackoutHandler> lights_;
  engine::Ref<game::Blink> warning_;
  engine::Ref<game::PauseManager> pause_;
  engine::Ref<game::ReviveManager> revive_;
  engine::Ref<game::JournalWindow> journal_;
  engine::Ref<game::MapManager> map_;
  std::vector<engine::Ref<game::Door>> doors_;
  std::vector<engine::Ref<game::Furniture>> pieces_;
  engine::Ref<game::DriveVehicle> rider_;
  engine::Ref<engine::DrivingHud> hud_;
};

}  // namespace app
