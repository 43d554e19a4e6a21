#pragma once
// Game services: achievements and leaderboards of the signed-in player.
//
// LocalGameServices is the offline implementation: the player counts as signed in, and unlocks
// (with the UTC time, ISO 8601), progress (percent) and best scores (per board, the lowest for a
// time board or the highest otherwise, as the board says) are kept in "game-services.json" in
// the data folder, rewritten atomically after each change. A file that does not read is moved
// aside ("game-services.json.bad") and a fresh one started, so nothing else is lost with it.
// The game's instance hands its writes to the data folder's background writer (an unlock would
// otherwise hold its frame for the disk's sync, a millisecond or more); that writer's owner
// finishes them when the app pauses or quits.
//
// The services' own pages (the achievements list and the best scores) are drawn by a view the game
// puts up while a scene shows one (setView); showPage opens it on a page, or logs that this scene
// has none.
//
// One service is current for the process (install/current); main thread only.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Clock;
class FileWriter;

class GameServices {
 public:
  virtual ~GameServices() = default;

  virtual bool isSignedIn() const = 0;
  // Signs the local player in; `done` gets whether that worked (on the desktop at once).
  virtual void authenticate(std::function<void(bool signedIn)> done) = 0;
  // Unlocks an achievement (progress 100); unlocking it again changes nothing.
  virtual void unlockAchievement(std::string_view id) = 0;
  // Progress of an achievement in percent (0..100); 100 unlocks it. Lower values never lower it.
  virtual void reportProgress(std::string_view id, double percent) = 0;
  // A score on a board; `lowerIsBetter` for times. Only a better score is kept.
  virtual void submitScore(std::string_view board, long long score, bool lowerIsBetter) = 0;

  struct Achievement {
    double progress = 0;
    std::string unlockedAt;  // ISO 8601 UTC, "" while locked
    bool unlocked() const { return !unlockedAt.empty(); }
  };
  virtual std::map<std::string, Achievement> achievements() const = 0;
  virtual std::map<std::string, long long> bestScores() const = 0;

  enum class Page { Achievements, Leaderboards };
  // Opens the view on `page`. False (logged) when no view is up.
  static bool showPage(Page page);
  // Puts up the view (an empty function takes it down).
  static void setView(std::function<void(Page)> view);

  static GameServices& current();
  static void install(std::shared_ptr<GameServices> services);
};

class LocalGameServices : public GameServices {
 public:
  static constexpr std::string_view kFile = "game-services.json";

  // Keeps its file in `folder` (empty: in memory only); `clock` dates the unlocks. With `writer`
  // (which must outlive this) the file is queued there, else written at once.
  LocalGameServices(std::filesystem::path folder, const Clock& clock, FileWriter* writer = nullptr);

  bool isSignedIn() const override { return true; }
  void authenticate(std::function<void(bool)> done) override {
    if (done) done(true);
  }
  void unlockAchievement(std::string_view id) override;
  void reportProgress(std::string_view id, double percent) override;
  void submitScore(std::string_view board, long long score, bool lowerIsBetter) override;
  std::map<std::string, Achievement> achievements() const override { return achievements_; }
  std::map<std::string, long long> bestScores() const override { return scores_; }

 private:
  void load();
  void save() const;

  std::filesystem::path file_;
  const Clock& clock_;
  FileWriter* writer_;
  std::map<std::string, Achievement> achievements_;
  std::map<std::string, long long> scores_;
};

// Makes a LocalGameServices on `folder` (the data folder), dated by the system clock and written by
// the data folder's writer (persistence().writer()), the current one.
void installLocalGameServices(const std::filesystem::path& folder);

}  // namespace engine
