/*
 * Keeps the player's unlocks in two places at once: GameState flags for the running game and the
 * obscured store for later runs. onStart copies stored values into the flags that are still empty
 * and then listens for unlocked products. Every unlock, whether it comes as a bus message or a
 * direct call, ends in record().
 */
#include "core/encrypted_values_manager.h"

#include <optional>
#include <string_view>

#include "core/game_state.h"
#include "core/message_bus.h"
#include "engine/platform/persistence.h"

namespace game {
namespace {

// Writes memory and store together so the two agree. Repeating the call leaves the same result,
// which matters because the store screen repeats its calls every frame.
void record(std::optional<bool>& flag, std::string_view key) {
  flag = true;
  engine::obscuredPrefs().setInt(key, 1);
}

// An empty optional means "not loaded yet", which differs from a loaded false. Once a flag holds
// either value, later scene starts skip the store. Only a stored 1 reads as true; a missing key
// reads as 0 and gives false.
void loadIfEmpty(std::optional<bool>& flag, std::string_view key) {
  if (!flag) flag = engine::obscuredPrefs().getInt(key, 0) == 1;
}

}  // namespace

void EncryptedValuesManager::onStart() {
  engine::ObscuredStore& store = engine::obscuredPrefs();
  // The date is a plain string, so emptiness stands for "not loaded", and a date already in memory
  // wins over the stored one.
  if (GameState::nextVideoDate.empty()) GameState::nextVideoDate = store.getString("NEXT_VIDEO", "");
  loadIfEmpty(GameState::charlieUnlocked, "ENEMY_CHARLIE");
  loadIfEmpty(GameState::hospitalUnlocked, "HOSPITAL_LEVEL");
  loadIfEmpty(GameState::noAds, "NOADS");
  loadIfEmpty(GameState::endlessUnlocked, "MODE_ENDLESS");
  loadIfEmpty(GameState::doubleEnemyUnlocked, "MODE_DOUBLE_ENEMY");
  loadIfEmpty(GameState::trickOrTreatUnlocked, "MODE_TRICK_OR_TREAT");
  loadIfEmpty(GameState::dogUnlocked, "DOG");
  // Unlike the flags above, this is read again at each start. With no stored key the default 1
  // makes it true.
  GameState::playingFirstTime = store.getInt("PLAYING_FIRST_TIME", 1) == 1;
  MessageBus::AddObserver(Messages::PRODUCT_UNLOCKED, this, &EncryptedValuesManager::UnlockProduct);
}

// Keys are matched by exact spelling, and product keys differ from store keys: "varnels.noads"
// sets GameState::noAds and writes 1 under "NOADS".
void EncryptedValuesManager::UnlockProduct(const std::string& productKey) {
  if (productKey == "charlie") record(GameState::charlieUnlocked, "ENEMY_CHARLIE");
  else if (productKey == "varnels.hospital") record(GameState::hospitalUnlocked, "HOSPITAL_LEVEL");
  else if (productKey == "varnels.noads") record(GameState::noAds, "NOADS");
  else if (productKey == "endless") record(GameState::endlessUnlocked, "MODE_ENDLESS");
  else if (productKey == "trickortreat") record(GameState::trickOrTreatUnlocked, "MODE_TRICK_OR_TREAT");
  else if (productKey == "doubleenemy") record(GameState::doubleEnemyUnlocked, "MODE_DOUBLE_ENEMY");
  else if (productKey == "dog") record(GameState::dogUnlocked, "DOG");
}

// These direct entries skip the product key lookup and reach the same flags and store keys as
// UnlockProduct.
void EncryptedValuesManager::DoSomthingNewg1(const std::string&) { record(GameState::dogUnlocked, "DOG"); }
void EncryptedValuesManager::DoSomthingNewg2(const std::string&) { record(GameState::charlieUnlocked, "ENEMY_CHARLIE"); }
void EncryptedValuesManager::DoSomthingNewg3(const std::string&) { record(GameState::hospitalUnlocked, "HOSPITAL_LEVEL"); }
void EncryptedValuesManager::DoSomthingNewg4(const std::string&) { record(GameState::endlessUnlocked, "MODE_ENDLESS"); }
void EncryptedValuesManager::DoSomthingNewg5(const std::string&) {
  record(GameState::trickOrTreatUnlocked, "MODE_TRICK_OR_TREAT");
}
void EncryptedValuesManager::DoSomthingNewg6(const std::string&) {
  record(GameState::doubleEnemyUnlocked, "MODE_DOUBLE_ENEMY");
}
void EncryptedValuesManager::DoSomthingNewg7(const std::string&) { record(GameState::noAds, "NOADS"); }
void EncryptedValuesManager::forest(const std::string&) { record(GameState::fffffffff, "Forest"); }

// Touches only the store. onStart reads the value back when GameState::nextVideoDate is empty.
void EncryptedValuesManager::SetNextVideoDate(const std::string& date) {
  engine::obscuredPrefs().setString("NEXT_VIDEO", date);
}

}  // namespace game
