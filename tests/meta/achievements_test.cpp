// When the player earns achievements: the level's rules heard on the bus and the score screen's.
#include <memory>
#include <set>

#include "core/game_state.h"
#include "core/message_bus.h"
#include "engine/services/game_services.h"
#include "meta/achievements.h"
#include "meta_fixture.h"

namespace game::test {
namespace {

// Each test gets its own game services, installed globally for as long as the fixture lives and
// taken out again at the end, so that later tests do not record into them.
class AchievementsTest : public MetaTest {
 protected:
  AchievementsTest() { engine::GameServices::install(services); }
  ~AchievementsTest() override { engine::GameServices::install(nullptr); }

  // A level's rules afresh: the last level's go with its scene.
  void startLevel() {
    // The old rules must be gone before new ones are added: two sets listening at once would count
    // one message twice.
    if (level) runtime.destroy(level);
    MessageBus::ClearAll();
    level = runtime.createObject("Achievements");
    level->addComponent<AchievementsInGame>();
    // One frame lets the new component start before a test posts to it.
    runtime.step();
  }
  std::set<std::string> unlocked() const {
    std::set<std::string> ids;
    for (auto& [id, a] : services->achievements())
      if (a.unlocked()) ids.insert(id);
    return ids;
  }
  bool has(const std::string& id) const { return unlocked().count(id) > 0; }

  engine::Object* level = nullptr;
  // This initializer runs before the constructor's body, so the services exist when they are
  // installed there. The runtime whose clock they use belongs to the base class and is built
  // earlier still.
  std::shared_ptr<engine::LocalGameServices> services =
      std::make_shared<engine::LocalGameServices>(std::filesystem::path{}, runtime.clock());
};

TEST_F(AchievementsTest, PotionsFragmentsAndTheDogUnlockTheirsInALevel) {
  startLevel();
  MessageBus::Post(Messages::SPRINT_EFFECT, true);
  // The effect's flag is false here and the achievement must come all the same.
  MessageBus::Post(Messages::CLOAK_EFFECT, false);
  EXPECT_TRUE(has(AchievementsInGame::ACHIEVEMENT_SPRINT_EFFECT));
  EXPECT_TRUE(has(AchievementsInGame::ACHIEVEMENT_CLOAK_EFFECT));
  struct Step {
    // This is a running total to reach, not a number of potions to post.
    int potionsTo;
    const std::string* unlocks;
  } steps[] = {{9, nullptr}, {10, &AchievementsInGame::ACHIEVEMENT_10_POTIONS}, {29, nullptr},
               {30, &AchievementsInGame::ACHIEVEMENT_30_POTIONS}, {49, nullptr}, {50, &AchievementsInGame::ACHIEVEMENT_50_POTIONS}};
  // The sprint and cloak effects above already count as two potions. The first step therefore
  // posts seven, for totals 2 to 8, and the next single one is the tenth.
  int potions = 2;
  for (const Step& s : steps) {
    const std::size_t before = unlocked().size();
    for (; potions < s.potionsTo; ++potions) {
      // The two kinds alternate to show that they add to one shared total.
      if (potions % 2) {
        MessageBus::Post(Messages::EXTRA_VARNELS_EFFECT);
      } else {
        MessageBus::Post(Messages::BAGS_VISION_EFFECT, true);
      }
    }
    if (s.unlocks) {
      EXPECT_TRUE(has(*s.unlocks)) << s.potionsTo;
    } else if (s.potionsTo > 10) {
      // Between thresholds nothing new may unlock, for example from the 11th potion to the 29th.
      // The step to 9 is not checked, since it posts the first message of each kind and an unlock
      // of their own would change the size.
      EXPECT_EQ(unlocked().size(), before) << s.potionsTo;
    }
  }

  for (int fragment = 1; fragment <= 24; ++fragment) {
    MessageBus::Post(Messages::MAP_FRAGMENT_DISCOVERED);
    // The 23rd fragment unlocks it, and the 24th checks that it stays unlocked.
    EXPECT_EQ(has(AchievementsInGame::ACHIEVEMENT_EXPLORER), fragment >= 23) << fragment;
  }
  MessageBus::Post(Messages::MEAT_CONSUMED);
  // The end of a chase after the meat was eaten earns the dog's achievement. It also sets
  // wasChased, although no start of a chase was posted.
  MessageBus::Post(Messages::CHASE, false);
  EXPECT_TRUE(has(AchievementsInGame::ACHIEVEMENT_GOOD_BOY));
  EXPECT_TRUE(GameState::wasChased);
}

TEST_F(AchievementsTest, TheTenthDeathOverAnyLevelsIsPersistentAndSandboxCountsNothing) {
  for (int death = 1; death <= 11; ++death) {
    // New levels begin at deaths 1, 5 and 9, so the tenth death is only the second in its level.
    // The count must therefore outlive the level's rules.
    if (death % 4 == 1) startLevel();  // a new level now and then
    MessageBus::Post(Messages::DEATH);
    // Each death adds 10, up to 100: the third gives 30, and the eleventh stays at 100 instead of
    // reaching 110.
    EXPECT_EQ(engine::plainPrefs().getInt("Persistent", 0), std::min(death * 10, 100)) << death;
    EXPECT_EQ(has(AchievementsInGame::ACHIEVEMENT_PERSISTENT), death >= 10) << death;
    EXPECT_DOUBLE_EQ(services->achievements()[AchievementsInGame::ACHIEVEMENT_PERSISTENT].progress, std::min(death * 10, 100)) << death;
  }
  // The stored count stands at 100 by now. Clearing it makes the zero below show that the sandbox
  // death added nothing.
  engine::plainPrefs().deleteAll();
  GameState::currentEnemy = Enemy::Sandbox;
  startLevel();
  MessageBus::Post(Messages::DEATH);
  MessageBus::Post(Messages::PORTRAITS_MINIGAME_SOLVED);
  EXPECT_EQ(engine::plainPrefs().getInt("Persistent", 0), 0);
  // The services still hold what the earlier deaths unlocked, so this looks for one id and does
  // not expect an empty set.
  EXPECT_FALSE(has(AchievementsInGame::ACHIEVEMENT_SECRET_ROOM));
}

TEST_F(AchievementsTest, TheScoreScreenUnlocksByModeTimeAndMultiplier) {
  struct Case {
    const char* what;
    Mode mode;
    Enemy enemy;
    Level level;
    float seconds;
    bool varnelsUsed;
    int multiplier;
    // The whole set is compared, so an achievement too many fails the case just as a missing one
    // does.
    std::set<std::string> expected;
    const char* board;  // "" when no time is filed
  } cases[] = {
      {"a fast standard escape", Mode::STANDARD, Enemy::Krasue, Level::Mansion, 120, false, 1,
       {"ACHIEVEMENT_HARD", "achievement_fast", "achievement_without_varnels"}, "LEADERBOARD_BEST_TIME_HARD"},
      {"ten minutes is not fast", Mode::PIXEL, Enemy::Krasue, Level::Hospital, 600, true, 1, {"ACHIEVEMENT_HARD_HOSPITAL"},
       "LEADERBOARD_BEST_TIME_HARD_HOSPITAL"},
      {"under ten seconds files nothing", Mode::STANDARD, Enemy::Krasue, Level::Mansion, 9.5f, true, 1, {"ACHIEVEMENT_HARD"}, ""},
      {"double enemy", Mode::STANDARD, Enemy::Double, Level::Mansion, 30, true, 1,
       {"ACHIEVEMENT_HARD", "achievement_double_enemy", "achievement_fast"}, "LEADERBOARD_DOUBLE_ENEMY_MANSION_HARD"},  // and the best time
      {"halloween x5", Mode::HALLOWEEN, Enemy::Krasue, Level::Mansion, 700, true, 5,
       {"ACHIEVEMENT_HARD", "halloween_multipliers_1", "halloween_multipliers_5"}, "LEADERBOARD_BEST_TIME_HARD"},
      {"endless: nothing", Mode::ENDLESS, Enemy::Krasue, Level::Mansion, 120, false, 1, {}, ""},
      {"sandbox: nothing", Mode::STANDARD, Enemy::Sandbox, Level::Mansion, 120, false, 1, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // New services for each case keep the unlocks and best times of the case before out of its
    // results. They have to be installed again, as the constructor installed the first ones.
    services = std::make_shared<engine::LocalGameServices>(std::filesystem::path{}, runtime.clock());
    engine::GameServices::install(services);
    GameState::currentDifficulty = Difficulty::Hard;
    GameState::currentMode = c.mode;
    GameState::currentEnemy = c.enemy;
    GameState::currentLevel = c.level;
    GameState::levelTime = c.seconds;
    GameState::varnelsUsed = c.varnelsUsed;
    GameState::halloweenMultiplier = c.multiplier;
    ++GameState::playCounter;
    // The score screen works from GameState, so the whole result is set up before its scene loads.
    load("Win");
    runtime.step();
    EXPECT_EQ(unlocked(), c.expected);
    auto scores = services->bestScores();
    if (*c.board) {
      // Times are filed in whole milliseconds: 120 seconds become 120000.
      EXPECT_EQ(scores[c.board], static_cast<long long>(c.seconds * 1000));
    } else {
      EXPECT_TRUE(scores.empty());
    }
  }
}

}  // namespace
}  // namespace game::test
