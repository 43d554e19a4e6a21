/*
 * Holds the balance numbers as function-local static maps and looks up single entries in them. The
 * GameConfig getters report a missing entry as nothing or null instead of inventing a default.
 * LevelConfig::Build chains these lookups for one run and gives up at the first gap. Its result
 * points into the static maps, so those must stay unchanged once built.
 */
#include "core/game_config.h"

namespace game {
namespace {

using D = Difficulty;

// The same per-floor counts on every difficulty.
std::map<Difficulty, GameConfig::BagsPerFloor> allDifficulties(GameConfig::BagsPerFloor bags) {
  return {{D::Casual, bags}, {D::Easy, bags}, {D::Normal, bags}, {D::Hard, bags}, {D::Nightmare, bags}};
}

// The five best-time keys of a prefix ("MANSION" -> "MANSION_CASUAL_TIME", ...).
std::map<Difficulty, std::string> timeKeys(const std::string& prefix) {
  return {{D::Casual, prefix + "_CASUAL_TIME"},
          {D::Easy, prefix + "_EASY_TIME"},
          {D::Normal, prefix + "_NORMAL_TIME"},
          {D::Hard, prefix + "_HARD_TIME"},
          {D::Nightmare, prefix + "_NIGHTMARE_TIME"}};
}

using SpeedRow = std::map<Difficulty, GameConfig::Speeds>;

// Arguments go by position from Casual to Nightmare, each a {patrol, chase} pair. Swapping two of
// them compiles without complaint.
SpeedRow speeds(GameConfig::Speeds casual, GameConfig::Speeds easy, GameConfig::Speeds normal,
                GameConfig::Speeds hard, GameConfig::Speeds nightmare) {
  return {{D::Casual, casual}, {D::Easy, easy}, {D::Normal, normal}, {D::Hard, hard}, {D::Nightmare, nightmare}};
}

}  // namespace

// Each triple is floor 0, 1, 2, so Hospital on Normal keeps 10, 6 and 9 bags active. Only Hospital
// varies with difficulty.
const GameConfig::BagsToActivateTable& GameConfig::bagsToActivateConfig() {
  static const BagsToActivateTable table{
      {Level::Mansion, allDifficulties({12, 6, 12})},
      {Level::Hospital,
       {{D::Casual, {8, 6, 8}}, {D::Easy, {7, 5, 7}}, {D::Normal, {10, 6, 9}}, {D::Hard, {12, 6, 12}}, {D::Nightmare, {12, 6, 12}}}},
      {Level::School, allDifficulties({12, 6, 12})},
  };
  return table;
}

// Sharing the prefix means School on Hard yields "MANSION_HARD_TIME", the same preference key as
// the Mansion on Hard.
const GameConfig::BestScoreKeyTable& GameConfig::bestScoreKey() {
  // The School shares the Mansion's keys.
  static const BestScoreKeyTable table{
      {Level::Mansion, timeKeys("MANSION")},
      {Level::Hospital, timeKeys("HOSPITAL")},
      {Level::School, timeKeys("MANSION")},
  };
  return table;
}

const GameConfig::BagsToCollectTable& GameConfig::bagsToCollect() {
  // The target stops growing at Hard: Nightmare also asks for 30.
  static const BagsToCollectTable table{{D::Casual, 6}, {D::Easy, 12}, {D::Normal, 20}, {D::Hard, 30}, {D::Nightmare, 30}};
  return table;
}

const GameConfig::EnemySpeedTable& GameConfig::enemySpeed() {
  // Each enemy gets its own rows, even where the numbers are the same. Switch has no entry.
  static const EnemySpeedTable table = [] {
    // The lambda lets the table be filled step by step and still end up const. It runs once, on
    // the first call.
    const SpeedRow mobileCommon = speeds({0.5f, 1}, {1, 1.7f}, {1.5f, 2.5f}, {3, 4.5f}, {3.5f, 5.5f});
    EnemySpeedTable t;
    auto& mobile = t[Platform::Mobile];
    // Assignment copies the row, so a later change to one enemy's speeds leaves the other four
    // alone.
    for (Enemy e : {Enemy::Krasue, Enemy::Dog, Enemy::Custom, Enemy::Sandbox, Enemy::Double}) mobile[e] = mobileCommon;
    // Charlie is a little faster than the common row: on Normal 1.7 and 2.7 against 1.5 and 2.5.
    mobile[Enemy::Charlie] = speeds({0.6f, 1.1f}, {1.2f, 1.9f}, {1.7f, 2.7f}, {3.2f, 4.7f}, {4.2f, 6.2f});
    // PC lists just these three enemies, so Custom, Sandbox and Double have speeds on Mobile but
    // get null here.
    auto& pc = t[Platform::PC];
    pc[Enemy::Krasue] = speeds({0.5f, 2.5f}, {2.5f, 4.5f}, {3.5f, 5.5f}, {5, 7}, {6, 8});
    pc[Enemy::Charlie] = speeds({0.6f, 1}, {1.2f, 1.7f}, {1.7f, 2.5f}, {3.2f, 4.5f}, {4.2f, 5.5f});
    pc[Enemy::Dog] = speeds({0.5f, 1}, {1, 1.7f}, {1.5f, 2.5f}, {3, 4.5f}, {3.5f, 5.5f});
    return t;
  }();
  return table;
}

// Uses find() because the tables are const and a missing level has to read as nothing. The key is
// returned as a copy.
std::optional<std::string> GameConfig::GetBestScoreKey(Difficulty d, Level l) {
  auto level = bestScoreKey().find(l);
  if (level == bestScoreKey().end()) return std::nullopt;
  auto key = level->second.find(d);
  if (key == level->second.end()) return std::nullopt;
  return key->second;
}

// Walks platform, enemy, difficulty: PC, Krasue, Hard gives {5, 7}, while Mobile with Witch stops
// at the enemy step and gives null. The pointer refers to the static table, so it stays valid and
// must not be freed.
const GameConfig::Speeds* GameConfig::GetEnemySpeed(Platform p, Enemy e, Difficulty d) {
  auto platform = enemySpeed().find(p);
  if (platform == enemySpeed().end()) return nullptr;
  auto enemy = platform->second.find(e);
  if (enemy == platform->second.end()) return nullptr;
  auto row = enemy->second.find(d);
  return row == enemy->second.end() ? nullptr : &row->second;
}

std::optional<int> GameConfig::GetBagsToCollect(Difficulty d) {
  auto it = bagsToCollect().find(d);
  if (it == bagsToCollect().end()) return std::nullopt;
  return it->second;
}

// Hospital, Normal, Mobile and Charlie give bags {10, 6, 9}, 20 to collect, "HOSPITAL_NORMAL_TIME"
// and speeds {1.7, 2.7}.
std::optional<LevelConfig> LevelConfig::Build(Difficulty d, Level l, Platform p, Enemy e) {
  LevelConfig c;
  c.difficulty = d;
  c.level = l;
  auto level = GameConfig::bagsToActivateConfig().find(l);
  if (level == GameConfig::bagsToActivateConfig().end()) return std::nullopt;
  auto bags = level->second.find(d);
  if (bags == level->second.end()) return std::nullopt;
  // Stores the address of the table's own array, which outlives the record because the table is
  // static.
  c.bagsToActivateConfig = &bags->second;
  auto toCollect = GameConfig::GetBagsToCollect(d);
  if (!toCollect) return std::nullopt;
  c.bagsToCollect = *toCollect;
  auto key = GameConfig::GetBestScoreKey(d, l);
  if (!key) return std::nullopt;
  c.bestScoreKey = *key;
  c.platform = Platform::Mobile;
  c.enemySpeed = GameConfig::GetEnemySpeed(p, e, d);
  // The getters dereference both pointers unchecked. The constructor is private, so returning
  // nothing here and above is what keeps a record with a null pointer from reaching a caller.
  if (!c.enemySpeed) return std::nullopt;
  return c;
}

}  // namespace game
