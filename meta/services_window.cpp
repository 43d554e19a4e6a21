/*
 * Builds the text of the game-services window: opening a page turns the achievements or best
 * scores of the services into display lines, splits them over two columns and switches the window
 * object on. The services reach it through a callback registered on creation, the buttons through
 * the two Show methods, and both paths end in open(). Lines are made only at that moment, so a
 * page left open does not follow later changes.
 */
#include "meta/services_window.h"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>

#include "core/script_localization.h"
#include "engine/data/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "meta/achievements.h"

namespace game {

using Page = engine::GameServices::Page;

void GameServicesWindow::fields(engine::Fields& f) {
  f("window", window);
  f("openedFrom", openedFrom);
  f("title", title);
  f("leftColumn", leftColumn);
  f("rightColumn", rightColumn);
}

void GameServicesWindow::onCreate() {
  // The services keep the callback, so it holds a Ref that is tested before use instead of a bare
  // this.
  engine::Ref<GameServicesWindow> self(this);
  engine::GameServices::setView([self](Page p) {
    if (self) self->open(p);
  });
}

void GameServicesWindow::onDestroy() { engine::GameServices::setView({}); }

void GameServicesWindow::onUpdate() {
  // The menu closed the window it was opened from (its back key, a close button): this goes too.
  if (isOpen() && openedFrom && !openedFrom->enabled()) Close();
}

void GameServicesWindow::ShowAchievements() { open(Page::Achievements); }
void GameServicesWindow::ShowLeaderboards() { open(Page::Leaderboards); }

void GameServicesWindow::Close() {
  if (window) window->setActive(false);
}

bool GameServicesWindow::isOpen() const { return window && window->activeSelf(); }

void GameServicesWindow::open(Page p) {
  page = p;
  const engine::GameServices& services = engine::GameServices::current();
  std::vector<std::string> lines = p == Page::Achievements ? AchievementLines(services) : LeaderboardLines(services);
  if (title) title->setTerm(p == Page::Achievements ? "MenuAchievements" : "MenuBestTimes");
  // The first half of the lines fills the left column, the rest the right one.
  const std::size_t half = (lines.size() + 1) / 2;
  std::string left, right;
  // half is rounded up, so an odd line goes left: 5 lines give half = 3, three on the left and two
  // on the right. With a single line the right column is set to an empty text, which clears what
  // an earlier page left there.
  for (std::size_t i = 0; i < lines.size(); ++i) (i < half ? left : right) += lines[i] + "\n";
  if (leftColumn) leftColumn->setText(left);
  if (rightColumn) rightColumn->setText(right);
  if (window) window->setActive(true);
}

// The steps depend on their order: the prefixes are compared in lower case, the id prefixes still
// with underscores, the later ones with spaces. "ACHIEVEMENT_EASY" becomes "achievement_easy",
// then "easy", then "Mansion on easy".
std::string GameServicesWindow::DisplayName(std::string_view id) {
  std::string name(id);
  // tolower is defined only for unsigned char values (and EOF), hence the parameter type; a
  // negative char would be out of range.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (std::string_view prefix : {"achievement_", "leaderboard_"})
    if (name.starts_with(prefix)) name.erase(0, prefix.size());
  std::replace(name.begin(), name.end(), '_', ' ');
  // A difficulty's achievement or board names the level it was earned in: "newbie" alone is the
  // Mansion's; the double-enemy boards name their level before the difficulty.
  std::string lead;
  for (std::string_view prefix : {"best time ", "double enemy "})
    if (name.starts_with(prefix)) {
      lead = prefix == "double enemy " ? "Double enemy: " : "";
      name.erase(0, prefix.size());
    }
  for (std::string word : {"newbie", "easy", "normal", "hard", "nightmare"}) {
    if (name == word || name == "mansion " + word) name = lead + "Mansion on " + word;
    else if (name == word + " hospital" || name == "hospital " + word) name = lead + "Hospital on " + word;
  }
  // An id that is nothing but a prefix is empty by now and has no first letter to raise.
  if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

// 83045 ms gives 1 minute, 83 % 60 = 23 seconds and 45 ms: "1:23.045". Minutes do not roll over
// into hours, and a negative time counts as 0.
std::string GameServicesWindow::FormatTime(long long ms) {
  if (ms < 0) ms = 0;
  return fmt::format("{}:{:02}.{:03}", ms / 60000, ms / 1000 % 60, ms % 1000);
}

std::vector<std::string> GameServicesWindow::AchievementLines(const engine::GameServices& services) {
  const auto known = services.achievements();
  std::vector<std::string> ids = AchievementIds();
  // Achievements the services hold that this build does not list (an older or newer game's).
  for (const auto& [id, a] : known)
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  std::vector<std::string> lines;
  for (const std::string& id : ids) {
    auto it = known.find(id);
    std::string state = "locked";
    // Taking a substring from position 0 cannot throw; a stamp shorter than ten characters is
    // shown whole.
    if (it != known.end() && it->second.unlocked()) state = it->second.unlockedAt.substr(0, 10);  // the date
    else if (it != known.end() && it->second.progress > 0) state = fmt::format("{:.0f} %", it->second.progress);
    lines.push_back(fmt::format("{}{}  {}", it != known.end() && it->second.unlocked() ? "+ " : "- ", DisplayName(id), state));
  }
  return lines;
}

std::vector<std::string> GameServicesWindow::LeaderboardLines(const engine::GameServices& services) {
  std::vector<std::string> lines;
  for (const auto& [board, ms] : services.bestScores()) lines.push_back(fmt::format("{}  {}", DisplayName(board), FormatTime(ms)));
  // Keeps the page from being blank; as the only line it lands in the left column.
  if (lines.empty()) lines.push_back(ScriptLocalization::MenuNoBestTimesYet());
  return lines;
}

}  // namespace game
