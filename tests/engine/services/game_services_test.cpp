// The local game services: what they keep in the data folder and how they read it back.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/platform/files.h"
#include "engine/scene/clock.h"
#include "engine/services/game_services.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class GameServicesTest : public ::testing::Test {
 protected:
  GameServicesTest() {
    folder = fs::temp_directory_path() / ("game-services-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    clock.setFixed(std::chrono::sys_days{std::chrono::year{2026} / 6 / 15} + std::chrono::hours{12});
  }
  ~GameServicesTest() override { fs::remove_all(folder); }

  fs::path folder;
  Clock clock;
};

TEST_F(GameServicesTest, UnlocksProgressAndBestScoresSurviveARestart) {
  {
    LocalGameServices s(folder, clock);
    EXPECT_TRUE(s.isSignedIn());
    s.reportProgress("explorer", 40);
    s.reportProgress("explorer", 20);  // never lowered
    s.unlockAchievement("fast");
    clock.advance(std::chrono::hours{1});
    s.unlockAchievement("fast");  // the first unlock's time stays
    s.submitScore("best_time", 90000, true);
    s.submitScore("best_time", 95000, true);  // slower: not kept
    s.submitScore("best_time", 80000, true);
    s.submitScore("endless", 7, false);
    s.submitScore("endless", 5, false);
  }
  LocalGameServices again(folder, clock);
  auto a = again.achievements();
  EXPECT_EQ(a["explorer"].progress, 40);
  EXPECT_FALSE(a["explorer"].unlocked());
  EXPECT_EQ(a["fast"].unlockedAt, "2026-06-15T12:00:00Z");
  EXPECT_EQ(again.bestScores(), (std::map<std::string, long long>{{"best_time", 80000}, {"endless", 7}}));
}

TEST_F(GameServicesTest, ABrokenFileIsKeptAsideAndAFreshOneStarted) {
  { std::ofstream(folder / LocalGameServices::kFile) << "{\"achievements\": [1, 2"; }
  LocalGameServices s(folder, clock);
  EXPECT_TRUE(s.achievements().empty());
  EXPECT_TRUE(fs::exists(folder / "game-services.json.bad"));
  s.unlockAchievement("good_boy");
  LocalGameServices again(folder, clock);
  EXPECT_TRUE(again.achievements()["good_boy"].unlocked());
}

// Through the data folder's background writer: a services object made while the write may still be
// queued reads the newest state, and once the writer has finished the file on disk holds it.
TEST_F(GameServicesTest, QueuedWritesAreSeenAtOnceAndReachTheFile) {
  FileWriter writer;
  {
    LocalGameServices s(folder, clock, &writer);
    s.unlockAchievement("fast");
    s.submitScore("endless", 7, false);
    LocalGameServices meanwhile(folder, clock, &writer);
    EXPECT_TRUE(meanwhile.achievements()["fast"].unlocked());
    EXPECT_EQ(meanwhile.bestScores()["endless"], 7);
    s.submitScore("endless", 9, false);
  }
  EXPECT_TRUE(writer.flush());
  LocalGameServices again(folder, clock);
  EXPECT_EQ(again.achievements()["fast"].unlockedAt, "2026-06-15T12:00:00Z");
  EXPECT_EQ(again.bestScores()["endless"], 9);
}

}  // namespace
}  // namespace engine
