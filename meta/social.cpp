/*
 * Passes the opt-in and the connection state between the menu's components over MessageBus, so
 * none of them needs a reference to another. A choice made in SocialGUI is posted, Social stores
 * it and answers an opt-out with a disconnected status, and SocialGUI and SavedGames adjust their
 * buttons to that status. SocialIOS signs in and posts the outcome; its page, unlock and score
 * calls do nothing while signed out.
 */
#include "meta/social.h"

#include "core/game_state.h"
#include "core/message_bus.h"
#include "core/player_prefz.h"
#include "core/script_localization.h"
#include "engine/data/fields.h"
#include "engine/services/game_services.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace game {
namespace {

void show(const engine::Ref<engine::Object>& o, bool visible) {
  if (o) o->setActive(visible);
}

}  // namespace

// ---- Social ----

void Social::onCreate() { MessageBus::AddObserver(Messages::SOCIAL_OPT_IN, this, &Social::OptIn); }

void Social::onStart() {
  // The preference is read only while the cache is empty, so a choice already cached in this run
  // is kept. After this line the optional has a value, which the dereference below needs.
  if (!GameState::socialNetworksEnabled) GameState::socialNetworksEnabled = PlayerPrefz::GetBool(kPreference, true);
  if (!*GameState::socialNetworksEnabled) MessageBus::Post(Messages::SOCIAL_CONNECTION_STATUS, false);
}

void Social::Connected(bool status) { MessageBus::Post(Messages::SOCIAL_CONNECTION_STATUS, status); }

void Social::Logout() { MessageBus::Post(Messages::SOCIAL_CONNECTION_STATUS, false); }

// Only an opt-out changes the connection here; an opt-in is just stored and cached.
void Social::OptIn(bool status) {
  PlayerPrefz::SetBool(kPreference, status);
  GameState::socialNetworksEnabled = status;
  if (!status) Logout();
}

// ---- SocialGUI ----

void SocialGUI::fields(engine::Fields& f) {
  f("socialButtons", socialButtons);
  f("errorLabel", errorLabel);
  f("optInButton", optInButton);
  f("optOutButton", optOutButton);
}

void SocialGUI::onCreate() {
  MessageBus::AddObserver(Messages::SOCIAL_CONNECTION_STATUS, this, &SocialGUI::UpdateGUI);
  MessageBus::AddObserver(Messages::SOCIAL_OPT_IN, this, &SocialGUI::UpdateGUI);
}

void SocialGUI::onStart() {
  // Read from the preference and not from the GameState cache, so the result does not depend on
  // Social::onStart having run first.
  isOptIn = PlayerPrefz::GetBool(Social::kPreference, true);
  showOptButtons();
}

void SocialGUI::showOptButtons() {
  show(optInButton, !isOptIn);
  show(optOutButton, isOptIn);
}

void SocialGUI::UpdateGUI(bool isConnected) {
  for (auto& button : socialButtons)
    if (button) button->setInteractable(isConnected);
  if (errorLabel) errorLabel->setText(isConnected ? "" : ScriptLocalization::GameServicesAndInternetRequired());
  showOptButtons();
}

void SocialGUI::OptIn(bool status) {
  // Set before the post, because UpdateGUI receives the same message and picks the visible button
  // from isOptIn.
  isOptIn = status;
  MessageBus::Post(Messages::SOCIAL_OPT_IN, status);
}

// ---- SocialIOS ----

void SocialIOS::onStart() { Connect(); }

void SocialIOS::Connect() {
  // An opt-in that has not been loaded yet counts as no, so a sign-in needs the cache filled
  // before this runs.
  if (!GameState::socialNetworksEnabled.value_or(false)) {
    MessageBus::Post(Messages::SOCIAL_CONNECTION_STATUS, false);
    return;
  }
  engine::Ref<SocialIOS> self(this);
  engine::GameServices::current().authenticate([self](bool signedIn) {
    // The answer may come after the menu is gone; then nobody is left to tell.
    if (self) MessageBus::Post(Messages::SOCIAL_CONNECTION_STATUS, signedIn);
  });
}

bool SocialIOS::IsSignedIn() const { return engine::GameServices::current().isSignedIn(); }

void SocialIOS::ShowLeaderboards() {
  if (IsSignedIn()) engine::GameServices::showPage(engine::GameServices::Page::Leaderboards);
}

void SocialIOS::ShowAchievements() {
  if (IsSignedIn()) engine::GameServices::showPage(engine::GameServices::Page::Achievements);
}

// Nothing is queued: an unlock reported while signed out is dropped, and so is a score below.
void SocialIOS::UnlockAchievement(const std::string& achievementId) {
  if (IsSignedIn()) engine::GameServices::current().unlockAchievement(achievementId);
}

void SocialIOS::SubmitScoreToLeadboard(const std::string& leaderboardName, long long score) {
  // Every board of the game is a time: the shorter escape is the better score.
  if (IsSignedIn()) engine::GameServices::current().submitScore(leaderboardName, score, true);
}

// ---- SavedGames ----

void SavedGames::fields(engine::Fields& f) {
  f("loadSnapshot", loadSnapshot);
  f("saveSnapshot", saveSnapshot);
  f("labelloadSnapshot", labelloadSnapshot);
  f("labelsaveSnapshot", labelsaveSnapshot);
}

void SavedGames::onCreate() { MessageBus::AddObserver(Messages::SOCIAL_CONNECTION_STATUS, this, &SavedGames::ConnectionStatus); }

void SavedGames::ConnectionStatus(bool isActive) {
  // Loops over pointers to the members, so the Refs are not copied and an unset one is skipped.
  for (auto* button : {&loadSnapshot, &saveSnapshot})
    if (*button) (*button)->setInteractable(isActive);
  const engine::Color colour = isActive ? engine::Color{1, 1, 1, 1} : engine::Color{0.5f, 0.5f, 0.5f, 1};
  for (auto* label : {&labelloadSnapshot, &labelsaveSnapshot})
    if (*label) (*label)->setColor(colour);
}

}  // namespace game
