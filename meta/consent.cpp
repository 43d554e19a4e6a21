/*
 * Leads a run from the consent question to the next scene and decides what that scene shows first.
 * Stored preferences tell a returning player from a new one, and GameState carries the result
 * onward. The static Onceupdate outlives the scene change, so Restart can read and clear what
 * GDPRConsent set. The options switch edits the same stored answer that the start-up check looks
 * for.
 */
#include "meta/consent.h"

#include <fmt/format.h>

#include "core/custom_events.h"
#include "core/game_state.h"
#include "core/player_prefz.h"
#include "engine/data/fields.h"
#include "engine/platform/dates.h"
#include "engine/platform/persistence.h"
#include "engine/platform/settings.h"
#include "engine/render/application.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/selectable.h"
#include "meta/ads.h"
#include "meta/coins.h"

namespace game {
namespace {

constexpr const char* kNextScene = "PostUpdate";

void show(const engine::Ref<engine::Object>& o, bool on) {
  if (o) o->setActive(on);
}

void loadScene(const char* name) {
  if (auto* scenes = engine::SceneManager::currentOrNull()) scenes->loadScene(name);
}

// Takes no account of the answer: ads start after a refusal too, and without an AdsManager nothing
// happens.
void startAds() {
  if (AdsManager* ads = AdsManager::Instance()) ads->Init();
}

}  // namespace

std::string GDPRConsent::PrivacyPolicy() { return engine::settings().getString("links.privacy"); }

void GDPRConsent::fields(engine::Fields& f) { f("gdprCanvas", gdprCanvas); }

void GDPRConsent::onStart() {
  auto& prefs = engine::plainPrefs();
  // There is deliberately no return to rely on here: the lines below still load playCounter and
  // start the ads, and both would be skipped if the method ended in this branch.
  if (prefs.getInt("GDPRfirst", 0) == 1) {
    show(gdprCanvas, false);
    LoadNextScene();
  }
  askStartupAdPermissions();
  show(gdprCanvas, false);
  GameState::playCounter = prefs.getInt("PLAY_COUNTER", 0);
  // Tests for the key, not its value, so a stored refusal (0) counts as an answer and the question
  // is not asked again.
  if (prefs.hasKey("GDPRConsentAds")) {
    startAds();
    GameState::playingFirstTime = false;
    CustomEvents::SendEvent("Game started", "First time", false);
    LoadNextScene();
    return;
  }
  CustomEvents::SendEvent("Game started", "First time", true);
  GameState::playingFirstTime = true;
  GameState::returnToMenu = true;
  // Guards the stamp: a player who quits without answering runs this path again but keeps the
  // first date and cohort number. The date has no zero padding, so such strings do not sort by
  // time.
  if (prefs.getString("COHORTDT").empty()) {
    const engine::CivilTime today = engine::localNow(runtime().clock());
    prefs.setString("COHORTDT", fmt::format("{}-{}-{}", today.year, today.month, today.day));
    prefs.setInt("COHORTID", runtime().random().range(1, 65));
  }
  show(gdprCanvas, true);
}

// Only records that the question was put and logs it; the flag keeps later runs on a phone from
// repeating it.
void GDPRConsent::askStartupAdPermissions() {
  // Only a phone asks for storage; everywhere else the game may already write its files.
  const bool granted = engine::Application::platform() != engine::DevicePlatform::Android;
  if (granted || PlayerPrefz::GetBool("LOCATION_PERMISSION_ASKED", false)) return;
  PlayerPrefz::SetBool("LOCATION_PERMISSION_ASKED", true);
  engine::log::info("Asking for the permission android.permission.WRITE_EXTERNAL_STORAGE");
}

// Reads playingFirstTime as it stands at the call, so onStart clears it before calling this for a
// returning player.
void GDPRConsent::LoadNextScene() {
  if (GameState::playingFirstTime) {
    Onceupdate = true;
    GameState::currentLevel = Level::Prison;
  }
  loadScene(kNextScene);
}

// The answer is stored before the ads start, so start-up code that reads the preference finds the
// new choice.
void GDPRConsent::GDPRAdsAgreeOrDisagree(bool agreed) {
  engine::plainPrefs().setInt("GDPRConsentAds", agreed ? 1 : 0);
  if (agreed) CoinsManager::Instance()->AddCoinsForGDPR();
  startAds();
  CustomEvents::SendEvent(agreed ? "GDPR - Agree" : "GDPR - Disagree");
  engine::plainPrefs().setInt("GDPRfirst", 1);
  GameState::currentLevel = Level::Prison;
  loadScene(kNextScene);
}

void GDPRConsent::ShowWebPrivacyPolicy() {
  const std::string link = PrivacyPolicy();
  if (!link.empty()) engine::Application::openUrl(link);
}

// ---------------------------------------------------------------- the options' switch

void GDPRUrls::fields(engine::Fields& f) { f("limitAdTracking", limitAdTracking); }

void GDPRUrls::onEnable() {
  // Set without notifying, so showing the stored state does not fire the switch's own handler.
  // With no answer stored the default is false and the switch shows on.
  if (limitAdTracking) limitAdTracking->setIsOnWithoutNotify(!PlayerPrefz::GetBool("GDPRConsentAds", false));
}

void GDPRUrls::LimitDataTracking(bool isLimited) { PlayerPrefz::SetBool("GDPRConsentAds", !isLimited); }

// ---------------------------------------------------------------- first opening and relaunch

void Restart::fields(engine::Fields& f) {
  f("menu", menu);
  f("video", video);
  f("mainmenu", mainmenu);
}

void Restart::onStart() {
  auto& prefs = engine::plainPrefs();
  // A missing key reads as 1, so a fresh install takes the first branch; the 0 stored there sends
  // later starts to the other one, which leaves `video` as the scene has it.
  if (prefs.getInt("FIRSTTIMEOPENING", 1) == 1) {
    engine::log::info("First Time Opening");
    show(video, true);
    show(mainmenu, false);
    show(menu, true);
    prefs.setInt("FIRSTTIMEOPENING", 0);
  } else {
    engine::log::info("NOT First Time Opening");
    show(mainmenu, true);
    show(menu, false);
  }
}

// Loads no scene: it shows or hides `menu`. The flag is used up by the first call, so a second
// call in the same run hides `menu` again unless the flag was set anew.
void Restart::LoadNextScene() {
  if (GDPRConsent::Onceupdate) {
    show(menu, true);
    GDPRConsent::Onceupdate = false;
  } else {
    show(menu, false);
  }
}

void Restart::restartttt() { engine::Application::relaunch(); }

void Restart::delele() {
  engine::log::info("The uninstall dialog names a package that is not installed; nothing happens");
}

}  // namespace game
