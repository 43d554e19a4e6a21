#pragma once
// CoinsManager: the coin wallet. The balance lives in the obscured preference store under
// "COINS" (int, default 0); every change is written through at once, sent to analytics as "Coins"
// ("Earned" or "Spent" = the amount) and posted on the bus as COINS with the new balance.
//
// Earnings (daily streak 50, weekly streak 200, a watched video ad 10, the rewarded coins video
// 50) start from the stored value, so coins another screen added meanwhile are kept. Spending
// does too: the end screens add their coins straight to "COINS" while a wallet of the menu may
// hold an older balance, and a purchase made from that older figure would write the added coins
// away. So BuyProduct and BuyIfPossible re-read the store first; when memory and store agree this
// changes nothing.
//
// BuyIfPossible buys one store item by its product key (exact spelling, see coins.cpp for the
// price table): affordable when the balance is at least the price; a flagged item has its store
// flag set and saved (through the StoreManager on the object named "StoreManager") before the
// coins are spent. The store's BuyWithCoins then posts PRODUCT_UNLOCKED with the key.
//
// A scene singleton (CustomSingleton<CoinsManager>); main thread only.
#include <optional>
#include <string>
#include <string_view>

#include "core/custom_singleton.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

namespace game {

class CoinsManager : public CustomSingleton<CoinsManager> {
 public:
  engine::Ref<engine::Object> STORE;  // the store manager's object, found by name at start
  int coins = 0;                      // balance in memory
  int dailyStreakReward = 50;
  int sassss = 10;                    // one watched video ad
  int weeklyStreakReward = 200;

  // One row of the price table: the item's price and the store flag its purchase sets.
  struct Price {
    int price = 0;
    std::optional<int> flag;
  };
  // The row of an exact product key, or nothing.
  static std::optional<Price> PriceOf(std::string_view productKey);

  int GetCoinsAvailable() const { return coins; }
  int GetStreakDailyReward() const { return dailyStreakReward; }
  int GetStreakWeeklyReward() const { return weeklyStreakReward; }

  void AddCoinsForDailyStreak();
  void AddCoinsForWeeklyStreak();
  void AddCoinsForDailyStreak2();
  void AddCoinsForRewardedAd();
  void AddCoinsForGDPR() {}  // the consent screen's reward is nothing

  // Spends `price` coins from the stored balance.
  void BuyProduct(int price);
  // Replaces the balance (a restored snapshot); no analytics event.
  void SetCoinsFromSnapshot(int balance);
  // False for a null or unknown key or a balance below the price; nothing changes then.
  bool BuyIfPossible(const char* productKey);
  bool BuyIfPossible(const std::string& productKey) { return BuyIfPossible(productKey.c_str()); }

  void fields(engine::Fields& f) override;
  void onCreate() override;
  void onStart() override;

 private:
  void Earn(int amount);
  void Store();
};

}  // namespace game
