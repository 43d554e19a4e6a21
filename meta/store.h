#pragma once
// The coin store of the menu.
//
// StoreManager owns `buy`, one owned flag per store item (86 flags, 0..85; the table in store.cpp
// says which item each is), saved whole to "/savedGame99.gd" in the data folder as a list of
// bools. Flags only grow. Every frame it shows each owned item's row as owned (padlock and both
// buy buttons hidden, the "unlocked" label shown) and applies what owning it means: the level and
// monster bundles grant their items, the radar items switch the preferences "Radar" and "ALLWIN"
// on, the pending unlocks of the gem shop are recorded, and the ad-free item (flag 16) keeps the
// ads switch off ("IsAd" = 2) while it is owned and on while it is not.
//
// A saved list shorter than 86 is padded with unowned flags; a file that cannot be read is moved
// aside by the save files (it is never overwritten) and the scene's list is used.
//
// Purchases with coins: BuyWithCoins(key) asks the wallet (CoinsManager::BuyIfPossible) and, when
// it paid, posts PRODUCT_UNLOCKED with the key; SetProductAsPurchased, observing that message,
// records the unlock (EncryptedValuesManager) and shows the row of the seven older products.
//
// Scene fields (all optional; rows with missing objects are skipped):
//   storeWindow (canvas), storeScroll (page scroller), the rows of the older products
//   (charlie, hospital, endless, trickOrTreat, doubleEnemy, dog: <p>Padlock, <p>ButtonBuy,
//   <p>ButtonBuyWithCoins, <p>UnlockedLabel; ads: adsPadlock, adsButtonBuy, adsUnlockedLabel),
//   the rows of flags 0..14 (prefixes f, s, h, Sorcerer, witch, scel, Demoncel, Ratl, F, VARNEL,
//   w, s1, s2, all2, school), the four row arrays of the newest items (Map1Padlock,
//   Map1lButtonBuy, Map1ButtonBuyWithCoins, Map1lUnlockedLabel; row r of flag f is f - 17 for
//   flags 17..77 and f - 16 for 78..85, flag 78 also showing row 61), buy, dd (notice),
//   checklistenemy / checklistMap / checklistch (flag indices counted for the tasks), achive.
//
// StoreButtonBuyWithCoins greys out a coin button the player cannot afford; StoreEntryPrice is a
// passive holder of an item and its price text.
#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/custom_singleton.h"
#include "core/enums.h"
#include "engine/scene/handle.h"
#include "engine/scene/math.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace engine {
class Button;
class Canvas;
class Image;
class PageScroller;
class Text;
}  // namespace engine

namespace game {

// The four objects of one store row.
struct StoreRow {
  engine::Ref<engine::Object> padlock, buttonBuy, buttonBuyWithCoins, unlockedLabel;
  // Padlock and both buy buttons hidden, the label shown (missing objects are skipped).
  void ShowOwned() const;
};

class StoreManager : public CustomSingleton<StoreManager> {
 public:
  static constexpr int kFlags = 86;
  static constexpr int kRows = 70;
  static constexpr const char* kSaveFile = "/savedGame99.gd";

  engine::Ref<engine::Canvas> storeWindow;
  // charlie, hospital, endless, trickOrTreat, doubleEnemy, dog (in this order).
  std::array<StoreRow, 6> productRows;
  StoreRow adsRow;  // no "buy with coins" button
  engine::Ref<engine::Object> howToGetCoinsWindow, trickOrTreatButton, removeAdsRow;  // not used
  engine::Ref<engine::PageScroller> storeScroll;
  // The rows of flags 0..14 (f, s, h, witch, scel, Sorcerer, Demoncel, Ratl, F, VARNEL, w, s1, s2,
  // all2, school in flag order).
  std::array<StoreRow, 15> flagRows;
  std::vector<engine::Ref<engine::Object>> Map1Padlock, Map1lButtonBuy, Map1ButtonBuyWithCoins, Map1lUnlockedLabel;
  bool isseton = false, isseton2 = false, isseton3 = false, isseton4 = false, isseton5 = false, isseton6 = false,
       isseton7 = false, isseton8 = false;
  std::deque<bool> buy = std::deque<bool>(kFlags, false);
  engine::Ref<engine::Object> dd;
  int radar = 0, ALLWIN = 0;
  std::vector<int> checklistenemy, checklistMap, checklistch;
  int howmanyMOnstar = 0, howmanymap = 0, howmanych = 0;
  engine::Ref<engine::Object> achive;

  void OpenStore();
  void OpenStore(int page);
  // Each opens the store on its page (0 .. 5) only when its unlock flag is loaded and unset.
  void OpenStoreDog();
  void OpenStoreCharlie();
  void OpenStoreHospital();
  void OpenStoreEndless();
  void OpenStoreTrickOrTreat();
  void OpenStoreDoubleEnemy();
  void CloseStore();

  void BuyWithCoins(const std::string& productKey);
  // buy[flag] = true, then Save. The named setters do the same for their flag.
  void map(int flag);
  void forest() { map(0); }
  void snow() { map(1); }
  void hv2() { map(2); }
  void enemywitch() { map(3); }
  void enemyscelton() { map(4); }
  void enemyscor() { map(5); }
  void demon() { map(6); }
  void rat() { map(7); }
  void freak() { map(8); }
  void varnel() { map(9); }
  void ghost() { map(10); }
  void s1() { map(11); }
  void s2() { map(12); }
  void school() { map(14); }
  void noads() { map(16); }
  // Pending unlocks from the gem shop.
  void DoSomthingNew1() { isseton = true; }
  void DoSomthingNew2() { isseton2 = true; }
  void DoSomthingNew3() { isseton3 = true; }
  void DoSomthingNew4() { isseton4 = true; }
  void DoSomthingNew5() { isseton5 = true; }
  void DoSomthingNew6() { isseton6 = true; }
  void DoSomthingNew7() { isseton7 = true; }

  // Observer of PRODUCT_UNLOCKED.
  void SetProductAsPurchased(const std::string& productKey);
  // Marks the loaded, set unlock flags of GameState as purchased.
  void UpdatePurchases();
  void Load();
  void Save();
  // Counts the owned monsters, maps and characters for the tasks, and 0.3 s later completes
  // "Task9", "Task10" and "Task11" for counts of 10 or more.
  void checkbuys();
  // The notice `dd` for 3 s.
  void error();
  void loadtest();
  void buyid(const std::string& idlevel);

  bool Owned(int flag) const { return flag >= 0 && flag < static_cast<int>(buy.size()) && buy[static_cast<std::size_t>(flag)]; }

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;

 private:
  void OpenStoreIfLocked(const std::optional<bool>& unlocked, int page);
  void ShowRowOwned(int row) const;
  void Grant(int flag);
  engine::Routine CheckTasks();
  engine::Routine HideNotice();
};

class StoreButtonBuyWithCoins : public engine::Component {
 public:
  int price = 0;
  int coinsAvailable = 0;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Text> coinLabel;
  engine::Ref<engine::Image> coinImage;
  engine::Color yellow{1, 0.862f, 0.44f, 1};

  void UpdateButton(int coins);

  void fields(engine::Fields& f) override;
  void onCreate() override;
  void onEnable() override;
  void onUpdate() override;
};

class StoreEntryPrice : public engine::Component {
 public:
  StoreItems storeItem = StoreItems::CHARLIE;
  engine::Ref<engine::Text> text;
  void fields(engine::Fields& f) override;
};

}  // namespace game
