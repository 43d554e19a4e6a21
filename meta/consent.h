#pragma once
// The game's first scene and the first launch.
//
// GDPRConsent (the scene "Consent", the first scene of every run) asks a new player whether ads
// may be personalised. When its scene starts, in this order:
//   1. answered before ("GDPRfirst" = 1): hide the consent screen and go on to "PostUpdate" (the
//      steps below still run);
//   2. ask once for the storage permission ("LOCATION_PERMISSION_ASKED"; only a phone has one to
//      ask for, so elsewhere it counts as granted and nothing is asked);
//   3. hide the consent screen; GameState::playCounter = "PLAY_COUNTER";
//   4. an answer is stored ("GDPRConsentAds" in the plain store, looked up there: the bool facade
//      cannot tell a missing key): start the ads, a returning player ("Game started", "First
//      time" false), go on to "PostUpdate";
//   5. otherwise a first run: "Game started" with "First time" true, GameState::playingFirstTime
//      and returnToMenu set, the install stamped once with "COHORTDT" (local date "2024-3-7") and
//      "COHORTID" (1..64), and the consent screen shown.
// The answer (GDPRAdsAgreeOrDisagree) stores "GDPRConsentAds" 1/0, starts the ads, reports
// "GDPR - Agree" / "GDPR - Disagree", stores "GDPRfirst" = 1, sets the level to Prison and goes on.
// Going on after a first run sets Onceupdate and the level to Prison. The privacy-policy link is
// the setting "links.privacy" (empty here: nothing opens).
//
// GDPRUrls: the options' "limit ad tracking" switch, on exactly when the stored answer is not
// "agreed"; switching it stores the inverse as the answer.
//
// Restart (the scene "PostUpdate"): on the very first opening of the game ("FIRSTTIMEOPENING",
// default 1) shows `video` (the intro) and `menu`, hides `mainmenu` and stores 0; afterwards shows
// `mainmenu` and hides `menu`. restartttt relaunches the game (Application::relaunch); delele
// would open a phone's uninstall dialog for a package that is not installed: it only logs.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

namespace engine {
class Toggle;
}

namespace game {

class GDPRConsent : public engine::Component {
 public:
  static inline bool Onceupdate = false;  // the consent path was taken in this run
  // The privacy-policy link: the setting "links.privacy".
  static std::string PrivacyPolicy();

  engine::Ref<engine::Object> gdprCanvas;

  void GDPRAdsAgreeOrDisagree(bool agreed);
  void ShowWebPrivacyPolicy();
  void LoadNextScene();
  void askStartupAdPermissions();

  void fields(engine::Fields& f) override;
  void onStart() override;
};

class GDPRUrls : public engine::Component {
 public:
  engine::Ref<engine::Toggle> limitAdTracking;

  void LimitDataTracking(bool isLimited);

  void fields(engine::Fields& f) override;
  void onEnable() override;
};

class Restart : public engine::Component {
 public:
  engine::Ref<engine::Object> menu, video, mainmenu;

  void LoadNextScene();
  void restartttt();
  void delele();

  void fields(engine::Fields& f) override;
  void onStart() override;
};

}  // namespace game
