#pragma once
// Names of the game's main scenes, as the scene manager knows them.
#include <string_view>

namespace game {

struct MyScenes {
  static constexpr std::string_view MENU = "Menu";
  static constexpr std::string_view INTRO = "Intro";
  static constexpr std::string_view LOADING = "Loading";
  static constexpr std::string_view MENU_LOADER = "MenuLoader";
  static constexpr std::string_view OUTRO = "Outro";
  static constexpr std::string_view WIN = "Win";
  static constexpr std::string_view INTERSTITIAL_AD = "PostGameAd";
  static constexpr std::string_view GAME_OVER = "Over";
  static constexpr std::string_view MANSION = "Mansion";
};

}  // namespace game
