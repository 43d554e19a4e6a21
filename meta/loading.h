#pragma once
// Loading screens and scene switching.
//
// LoadingScene (the scene "Loading"): shows the objective of the coming game ("MoneyBagsToFind"
// and the bags of the difficulty: 6, 12, 20, 30, 30) and the one objective group that fits it
// (sandbox monster, dog, ENDLESS, HALLOWEEN, the Hospital, else standard, first match wins),
// asks for the top banner, and 2 s after it is created shows the interstitial (ShowAd of the
// AdsInitializer on `AdsManager`; nothing while ads are off). It loads the level named by
// GameState::currentLevel in the background with activation held (the bar follows the progress,
// never backwards, and stops at 0.9) and lets it activate on the continue tap, once. A level that
// cannot be loaded hides the continue button and leads back to the menu (BackToMenuAfterFailedLoad). A continue
// tap on FOREST also starts the jump to "Factory" 3 s later, which dies with this screen.
//
// TipsManager: a tip from the previous game's results. LoadMenu (the scene "MenuLoader"): loads
// "Menu" in the background behind a whole-percentage label (a failure shows on the label). LoadScene / LoadQuitScene: a button
// loads a named scene / quits the game.
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace engine {
class Image;
class SceneLoad;
class Text;
}  // namespace engine

namespace game {

class LoadingScene : public engine::Component {
 public:
  engine::Ref<engine::Image> image;
  float lastProgress = 0;
  std::string objective, label;
  bool canBeContinued = false;            // not used
  engine::Ref<engine::Object> loadingPanel;  // not used
  engine::Ref<engine::Text> pleaseWait;
  engine::Ref<engine::Object> continueButton;
  bool isLoading = false;
  engine::Ref<engine::Text> objectivesMoneyBags;
  engine::Ref<engine::Object> objectivesGroupHalloween, objectivesGroupStandard, objectivesGroupEndless,
      objectivesGroupHospital, objectivesPanel, objectivesGroupDog, objectivesGroupSandbox;
  std::shared_ptr<engine::SceneLoad> async;
  engine::Ref<engine::Object> AdsManager;  // carries the AdsInitializer

  void ClickToContinue();
  void DeactivateAll();
  void UpdateLabel(float progress);
  // The bags the objective names for a difficulty (0 outside the five).
  static int ObjectiveBags(int difficulty);

  void fields(engine::Fields& f) override;
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  engine::Routine PreInterstitialAd();
  engine::Routine LoadLevel();
  engine::Routine PlayCube3();
};

class TipsManager : public engine::Component {
 public:
  engine::Ref<engine::Text> tipLabel;
  void fields(engine::Fields& f) override;
  void onStart() override;
};

class LoadMenu : public engine::Component {
 public:
  float lastProgress = 0;
  engine::Ref<engine::Text> label;
  engine::Ref<engine::Image> image;
  std::string sb;

  void UpdateLabel(float progress);

  void fields(engine::Fields& f) override;
  void onStart() override;

 private:
  engine::Routine LoadLevel();
};

class LoadScene : public engine::Component {
 public:
  std::string sceneName;
  void Load();
  void fields(engine::Fields& f) override;
};

class LoadQuitScene : public engine::Component {
 public:
  void Quit();
  void fields(engine::Fields&) override {}  // nothing to set
};

// "{0}%" of a progress 0..1, the fraction dropped.
std::string PercentLabel(float progress);

// What a screen of the loading flow does once its background load has failed (the scene is
// missing, its file is bad, its bundle failed): it logs the failure, shows "LoadFailed" on
// `message`, and kBackToMenuSeconds of real time later loads "Menu" (unless "Menu" itself is what
// failed: then the message stays). Nothing of the player's is touched: coins, progress and the
// choices of the game stay as they were. Started on the screen's component, so it ends with it.
inline constexpr float kBackToMenuSeconds = 3;
engine::Routine BackToMenuAfterFailedLoad(engine::Ref<engine::Text> message, std::string failedScene);

}  // namespace game
