/*
 * Keeps the coin balance in step between memory, the preference store and the message bus, and
 * sells items from a fixed price table. Rewards and purchases re-read the stored number, write the
 * new one back, report it and then post it; a snapshot skips the re-read and the report. A
 * purchase by key runs through BuyIfPossible, which finds the row, checks the balance, hands a
 * flag to the store manager and ends in BuyProduct.
 */
#include "meta/coins.h"

#include <map>

#include "core/custom_events.h"
#include "core/message_bus.h"
#include "engine/data/fields.h"
#include "engine/platform/persistence.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "meta/store.h"

namespace game {
namespace {

constexpr std::string_view kCoinsKey = "COINS";

// Product key -> price and store flag. "Enemy_K7" and "Enemy_C6" set the radar flags 79 and 80:
// the flags are the save file's layout and stay as they always were.
const std::map<std::string, CoinsManager::Price, std::less<>>& priceTable() {
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid. std::less<> lets find take a string_view without building a string first.
  static const auto table = [] {
    // Empty braces mean the item has no store flag. That differs from flag 0, which is a real flag
    // and belongs to "forest".
    std::map<std::string, CoinsManager::Price, std::less<>> t = {
        {"charlie", {300, {}}},        {"varnels.hospital", {300, {}}}, {"dog", {300, {}}},
        {"endless", {100, {}}},        {"trickortreat", {100, {}}},     {"doubleenemy", {100, {}}},
        {"forest", {300, 0}},          {"snow", {500, 1}},              {"v2", {300, 2}},
        {"Witch", {300, 3}},           {"sceleton", {300, 4}},          {"Sorcerer", {300, 5}},
        {"Demon", {400, 6}},           {"Rat", {400, 7}},               {"Freak", {500, 8}},
        {"Varnel", {500, 9}},          {"GhostW", {300, 10}},           {"Scarecrow", {300, 11}},
        {"Scorpion", {300, 12}},       {"School", {500, 14}},           {"MonsterHospital", {500, 17}},
        {"MonsterCastle", {500, 18}},  {"DesertedForest", {500, 19}},   {"OldVillage", {500, 20}},
        {"SkullsVillage", {500, 21}},  {"TheNewHospital", {500, 22}},   {"MilitaryDistrict", {500, 23}},
        {"oldcity", {500, 26}},        {"garge", {500, 27}},            {"BusinessMan", {300, 28}},
        {"Girl2", {300, 29}},          {"Prisoner", {300, 30}},         {"Rebel", {400, 31}},
        {"Soldier_Gas", {400, 32}},    {"Knight", {400, 33}},           {"Warrior", {600, 34}},
        {"CatGirl", {400, 35}},        {"Witchcraft", {750, 36}},       {"sandbox", {600, 37}},
        {"Detective", {300, 38}},      {"Santa", {600, 39}},            {"Lady", {500, 40}},
        {"koarean", {300, 41}},        {"Doctor", {500, 42}},           {"Radar", {1000, 79}},
        {"BagRadar", {1000, 80}},
    };
    // Characters get flags 45 to 54 and maps 55 to 64: at i = 3, "Character3" costs 300 with flag
    // 47 and "Map3" costs 500 with flag 57.
    for (int i = 1; i <= 10; ++i) {
      t["Character" + std::to_string(i)] = {300, 44 + i};
      t["Map" + std::to_string(i)] = {500, 54 + i};
    }
    // A name's position decides its flag, from 65 for the first to 84 for the last, so inserting
    // or swapping names would make flags in existing saves stand for other monsters.
    const char* monsters[] = {"Enemy_K1", "Enemy_K2", "Enemy_C1", "Enemy_D1", "Enemy_K3", "Enemy_C2", "Enemy_K4",
                              "Enemy_C3", "Enemy_D2", "Enemy_K5", "Enemy_C4", "Enemy_K6", "Enemy_D3", "Enemy_C5",
                              "Enemy_K7", "Enemy_C6", "Enemy_K8", "Enemy_K9", "Enemy_D4", "Enemy_C7"};
    for (int i = 0; i < 20; ++i) t[monsters[i]] = {300, 65 + i};
    return t;
  }();
  return table;
}

}  // namespace

std::optional<CoinsManager::Price> CoinsManager::PriceOf(std::string_view productKey) {
  auto& t = priceTable();
  auto it = t.find(productKey);
  if (it == t.end()) return std::nullopt;
  return it->second;
}

void CoinsManager::fields(engine::Fields& f) {
  f("STORE", STORE);
  f("dailyStreakReward", dailyStreakReward);
  f("sassss", sassss);
  f("weeklyStreakReward", weeklyStreakReward);
}

void CoinsManager::onCreate() { coins = engine::obscuredPrefs().getInt(kCoinsKey, 0); }

void CoinsManager::onStart() { STORE = runtime().find("StoreManager"); }

// Writes the balance in memory over the stored one without reading it first. That suits a restored
// snapshot; a reward sent this way could erase coins another screen had added.
void CoinsManager::Store() {
  engine::obscuredPrefs().setInt(kCoinsKey, coins);
  MessageBus::Post(Messages::COINS, coins);
}

// With 100 in memory but 120 stored, earning 50 gives 170, not 150. The write comes before the
// post, so a listener that reads the store finds the new balance.
void CoinsManager::Earn(int amount) {
  coins = engine::obscuredPrefs().getInt(kCoinsKey, 0) + amount;
  engine::obscuredPrefs().setInt(kCoinsKey, coins);
  CustomEvents::SendEvent("Coins", "Earned", amount);
  MessageBus::Post(Messages::COINS, coins);
}

void CoinsManager::AddCoinsForDailyStreak() { Earn(dailyStreakReward); }
void CoinsManager::AddCoinsForWeeklyStreak() { Earn(weeklyStreakReward); }
void CoinsManager::AddCoinsForDailyStreak2() { Earn(sassss); }
void CoinsManager::AddCoinsForRewardedAd() { Earn(50); }

// Makes no check against the balance: a price above it would leave a negative number, so the
// caller compares first.
void CoinsManager::BuyProduct(int price) {
  coins = engine::obscuredPrefs().getInt(kCoinsKey, 0) - price;
  engine::obscuredPrefs().setInt(kCoinsKey, coins);
  CustomEvents::SendEvent("Coins", "Spent", price);
  MessageBus::Post(Messages::COINS, coins);
}

void CoinsManager::SetCoinsFromSnapshot(int balance) {
  coins = balance;
  Store();
}

bool CoinsManager::BuyIfPossible(const char* productKey) {
  if (!productKey) return false;
  auto row = PriceOf(productKey);
  if (!row) return false;
  coins = engine::obscuredPrefs().getInt(kCoinsKey, 0);
  if (coins < row->price) return false;
  // Tests whether a flag is present, not its value, so flag 0 still reaches the store manager.
  // Items without a flag need no manager and go straight to payment.
  if (row->flag) {
    // The store's list must hold the flag before the coins go, or a purchase could be paid and lost.
    StoreManager* store = STORE ? STORE->getComponent<StoreManager>() : nullptr;
    // The reference from onStart can be empty or lack the component, so the manager is looked up
    // by name once more and remembered for later purchases.
    if (!store) {
      if (engine::Object* o = runtime().find("StoreManager")) {
        STORE = o;
        store = o->getComponent<StoreManager>();
      }
    }
    if (!store) {
      engine::log::warn("No StoreManager in the scene: \"{}\" is not bought", productKey);
      return false;
    }
    store->map(*row->flag);
  }
  // Reached only with enough coins: 450 stored buys "v2" at 300 and leaves 150, while "snow" at
  // 500 was refused above. A balance equal to the price is enough and leaves 0.
  BuyProduct(row->price);
  return true;
}

}  // namespace game
