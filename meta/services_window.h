#pragma once
// The game services' own window in the menu: the achievements page (every achievement of the game,
// unlocked ones with the date, the others with their progress) and the best-times page (each board
// the player has a time on), read from engine::GameServices when a page opens.
//
// While it lives it is the services' view (GameServices::setView), so the social section's
// achievements and leaderboards buttons open it on their page. It closes with its Close button and
// with the window it was opened from (`openedFrom`, the social canvas): the back key that closes
// the menu's windows closes it too.
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/services/game_services.h"

namespace engine {
class Canvas;
class Text;
}  // namespace engine

namespace game {

class GameServicesWindow : public engine::Component {
 public:
  engine::Ref<engine::Object> window;
  engine::Ref<engine::Canvas> openedFrom;
  engine::Ref<engine::Text> title, leftColumn, rightColumn;
  engine::GameServices::Page page = engine::GameServices::Page::Achievements;

  void ShowAchievements();
  void ShowLeaderboards();
  void Close();
  bool isOpen() const;

  // The lines of a page, as the window shows them (split over the two columns).
  static std::vector<std::string> AchievementLines(const engine::GameServices& services);
  static std::vector<std::string> LeaderboardLines(const engine::GameServices& services);
  // "achievement_10_potions" -> "10 potions", "ACHIEVEMENT_HARD_HOSPITAL" -> "Hospital on hard",
  // "LEADERBOARD_BEST_TIME_HARD_HOSPITAL" -> "Hospital on hard",
  // "LEADERBOARD_DOUBLE_ENEMY_MANSION_EASY" -> "Double enemy: Mansion on easy".
  static std::string DisplayName(std::string_view id);
  // Milliseconds as "m:ss.mmm".
  static std::string FormatTime(long long ms);

  void fields(engine::Fields& f) override;
  void onCreate() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  void open(engine::GameServices::Page p);
};

}  // namespace game
