#pragma once
// The menu's game-services section: the player's opt-in to social networks, the sign-in state and
// the buttons that depend on it.
//
// The state travels on the bus: SOCIAL_CONNECTION_STATUS (bool, signed in and usable) and
// SOCIAL_OPT_IN (bool, the player allows social networks). The opt-in is the plain preference
// "SOCIAL_NETWORKS" (a bool, default true), cached in GameState::socialNetworksEnabled.
//
// Social keeps the opt-in: loaded when its scene starts (opted out: not connected), stored and
// cached on every SOCIAL_OPT_IN, and an opt-out logs the player out.
// SocialGUI makes the section follow both messages: the game-services buttons work only while
// connected, the error label asks for game services and a connection otherwise, and one of the
// opt-in / opt-out buttons shows. Its OptIn button posts SOCIAL_OPT_IN. (Both messages go to the
// same handler, so an opt-in also sets the buttons from its own value.)
// SocialIOS is the game-services side (engine::GameServices): it signs in when its scene starts
// (only when opted in; opted out it reports not connected without asking the services), opens the
// services' achievements and best-scores pages, and reports unlocks and scores while signed in.
// SavedGames greys its two buttons and their labels while not connected.
#include <string>
#include <vector>

#include "core/custom_singleton.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class Social : public CustomSingleton<Social> {
 public:
  static constexpr const char* kPreference = "SOCIAL_NETWORKS";

  void Connect() {}
  void Connected(bool status);
  void Logout();
  void ShowAchievements() {}
  void ShowLeaderboards() {}
  void OptIn(bool status);

  void onCreate() override;
  void onStart() override;
};

class SocialGUI : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Button>> socialButtons;
  engine::Ref<engine::Text> errorLabel;
  engine::Ref<engine::Object> optInButton, optOutButton;
  bool isOptIn = true;

  void UpdateGUI(bool isConnected);
  void OptIn(bool status);

  void fields(engine::Fields& f) override;
  void onCreate() override;
  void onStart() override;

 private:
  void showOptButtons();
};

class SocialIOS : public CustomSingleton<SocialIOS> {
 public:
  void Connect();
  bool IsSignedIn() const;
  void ShowLeaderboards();
  void ShowAchievements();
  void UnlockAchievement(const std::string& achievementId);
  void SubmitScoreToLeadboard(const std::string& leaderboardName, long long score);

  void onStart() override;
};

class SavedGames : public engine::Component {
 public:
  engine::Ref<engine::Button> loadSnapshot, saveSnapshot;
  engine::Ref<engine::Text> labelloadSnapshot, labelsaveSnapshot;

  void ConnectionStatus(bool isActive);

  void fields(engine::Fields& f) override;
  void onCreate() override;
};

}  // namespace game
