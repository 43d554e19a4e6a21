#pragma once
// The fixed balance tables of the levels Mansion, Hospital and School: money bags kept active per
// floor, bags to collect, the preference key of the best escape time, and how fast each monster
// patrols and chases. LevelConfig picks one run's entries out of them.
//
// The tables cover only those three levels, the platforms Mobile and PC, and the enemies listed in
// game_config.cpp; any other lookup finds nothing, and callers carry on without the configuration.
#include <array>
#include <map>
#include <optional>
#include <string>

#include "core/enums.h"

namespace game {

struct GameConfig {
  using BagsPerFloor = std::array<int, 3>;  // bags kept active on floor 0, 1, 2
  using Speeds = std::array<float, 2>;      // patrol, chase: navigation units per second

  using BagsToActivateTable = std::map<Level, std::map<Difficulty, BagsPerFloor>>;
  using BestScoreKeyTable = std::map<Level, std::map<Difficulty, std::string>>;
  using BagsToCollectTable = std::map<Difficulty, int>;
  using EnemySpeedTable = std::map<Platform, std::map<Enemy, std::map<Difficulty, Speeds>>>;

  // The tables, built on first use. Callers never change them.
  static const BagsToActivateTable& bagsToActivateConfig();
  static const BestScoreKeyTable& bestScoreKey();
  static const BagsToCollectTable& bagsToCollect();
  static const EnemySpeedTable& enemySpeed();

  // bestScoreKey[l][d], or nothing for a level without keys.
  static std::optional<std::string> GetBestScoreKey(Difficulty d, Level l);
  // enemySpeed[p][e][d] (the table's own array), or null when there is no entry.
  static const Speeds* GetEnemySpeed(Platform p, Enemy e, Difficulty d);
  // bagsToCollect[d], or nothing for a value outside the enum.
  static std::optional<int> GetBagsToCollect(Difficulty d);
};

// One run's entries of the tables. Its arrays are the tables' own; callers must not change them.
class LevelConfig {
 public:
  // Builds the record for (d, l, p, e), or nothing when the tables lack the level (checked first)
  // or the enemy's speeds for the platform. The record's platform is always Mobile, while the speed
  // lookup uses p; every caller in the game passes Mobile.
  static std::optional<LevelConfig> Build(Difficulty d, Level l, Platform p, Enemy e);

  int GetBagsToCollect() const { return bagsToCollect; }
  const std::string& GetBestScoreKey() const { return bestScoreKey; }
  const GameConfig::BagsPerFloor& GetBagsToActivate() const { return *bagsToActivateConfig; }
  const GameConfig::Speeds& GetEnemySpeed() const { return *enemySpeed; }

  Difficulty difficulty = Difficulty::Normal;
  Level level = Level::Mansion;
  Platform platform = Platform::Mobile;

 private:
  LevelConfig() = default;
  const GameConfig::BagsPerFloor* bagsToActivateConfig = nullptr;
  int bagsToCollect = 0;
  std::string bestScoreKey;
  const GameConfig::Speeds* enemySpeed = nullptr;
};

}  // namespace game
