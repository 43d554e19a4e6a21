#pragma once
// The after-game scene "PostGameAd": every passage between the menu and a level goes through it.
//
// Where it leads is decided when it starts, from GameState alone:
//   - on the way in (GameState::returnToMenu false) to a level other than the Mansion, Prison and
//     the open world: returnToMenu becomes true and the level's routine runs;
//   - the Prison and the open world always run their routine (the objective text is hidden and
//     returnToMenu becomes false);
//   - on the way in to the Mansion (and the Mansion not just finished): the Mansion's routine;
//   - otherwise it is the way back: "MenuLoader" after a quit from the pause menu (reported to
//     analytics), "Win" after an escape or in ENDLESS, else "Over"; levelFinished and
//     quitFromPause are cleared.
// A level's routine shows the level's card the first time the level is entered since the game
// started, and on later entries loads the level directly (which wins over the background load).
// In every case `sceneToLoad` (the scene value, e.g. "Loading", or the way back's choice) loads in
// the background behind a percentage. The scene also shows the level's pictures, the objective
// line ("Find N Gifts to win"), a scripted progress bar and, while ads are on, a one-second
// countdown before asking the second ad network for an interstitial (it never has one). When the
// scene to load cannot be loaded, the screen says so and leads back to the menu.
//
// lvl2, the map number of the coming level, and the once-per-run card flags are kept for the
// whole run of the game.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/enums.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class PostGameAd : public engine::Component {
 public:
  static constexpr int kLevels = 28;

  std::string sceneToLoad;
  engine::Ref<engine::Image> image, image2;
  engine::Ref<engine::Text> TEC;
  engine::Ref<engine::Object> an, sa, endless, hospital, sandbox, hospital1, hospital2, mansion, forest, snow, school, garg;
  float lastProgress = 0;
  std::string label;
  bool canBeContinued = false;  // not read
  std::string zoneId;           // not read
  engine::Ref<engine::Object> houseAds, loadingPanel;
  engine::Ref<engine::Text> pleaseWait;
  engine::Ref<engine::Object> continueButton;
  bool isLoading = false;
  bool houseAdsAlreadyShown = false;
  std::vector<engine::Ref<engine::Object>> newlevels;  // 20: MonsterHospital .. oldcity, Prison, Map1 .. Map10, OpenW
  std::vector<engine::Ref<engine::Object>> alllevels;  // 27: one card per level, in the order of map1 .. map27

  // The map number of the coming level (best-time records read it).
  static inline int lvl2 = 0;
  // map1 .. map27, then the School's: the level's card was shown since the game started.
  static inline std::array<bool, kLevels> map{};

  // The order of map1 .. map27 for a level (-1 for a level without a card).
  static int LevelIndex(Level level);
  // The objective line of a difficulty.
  static std::string ObjectiveLine(Difficulty d);

  void CloseHouseAd();
  void ShowHouseAds();
  void AdClosedContinue();
  void DD();
  void SendQuitEvent();
  void UpdateLabel(float progress);

  void fields(engine::Fields& f) override;
  void onCreate() override;
  void onStart() override;

 private:
  engine::Routine ShowAd();
  engine::Routine LoadLevelbar();
  engine::Routine LoadLevel();
  engine::Routine LevelRoutine(int index);
  void ShowPictures();
  engine::Object* NewLevelPicture(int index) const;

  engine::RoutineHandle levelbar_;  // the scripted bar; stopped when the load fails
};

}  // namespace game
