/*
 * Keeps what the player owns in the store and shows it. Products with a key are recorded through
 * EncryptedValuesManager, while the numbered flags live in the list `buy`, which is saved to a
 * file. A coin purchase posts PRODUCT_UNLOCKED, which comes back to SetProductAsPurchased; map()
 * sets a flag and saves at once. Each frame onUpdate shows the rows of owned flags, spreads
 * bundles to the flags they contain and applies the isseton switches. The coin buttons work apart
 * from this and follow the wallet's balance.
 */
#include "meta/store.h"

#include "core/ad_static_state.h"
#include "core/custom_events.h"
#include "core/encrypted_values_manager.h"
#include "core/game_state.h"
#include "core/message_bus.h"
#include "core/utils.h"
#include "engine/data/fields.h"
#include "engine/platform/nrbf.h"
#include "engine/platform/persistence.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/page_scroller.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "meta/coins.h"

// Owned flags (product key of the coin purchase, where there is one):
//   0 level FOREST "forest"        1 level Factory "snow"        2 level HOSPITALv2 "v2"
//   3 Witch "Witch"                4 skeleton "sceleton"          5 Sorcerer "Sorcerer"
//   6 Demon "Demon"                7 Rat "Rat"                    8 Freak "Freak"
//   9 Varnel "Varnel"             10 GhostW "GhostW"             11 Scarecrow "Scarecrow"
//  12 Scorpion "Scorpion"         13 everything bundle           14 level Schoolv2 "School"
//  15 Dog (gems, bundles)         16 ads removed                 17..23 the levels MonsterHospital
//  .. MilitaryDistrict            24 levels bundle               25 monsters bundle
//  26 oldcity  27 garge           28..36 characters BusinessMan .. Witchcraft   37 sandbox
//  38, 39 Detective, Santa        40 lady "Lady"  41 koarean  42 Doctor  43, 44 skull characters
//  45..54 Character1..10          55..64 Map1..Map10          65..78 Enemy_K1 .. Enemy_C5
//  79 radar (and Enemy_K7)        80 bag radar (and Enemy_C6)  81..84 Enemy_K8 .. Enemy_C7
//  85 no writer

namespace game {
namespace {

// The position is the index in productRows. productRowOf(), the Pending table and the branch for
// flag 15 use the same numbers, so a new order here would bind the fields to the wrong rows.
const char* const kProductPrefixes[6] = {"charlie", "hospital", "endless", "trickOrTreat", "doubleEnemy", "dog"};
// The position is the flag number, 0 to 14, because onUpdate indexes flagRows with the flag
// itself. Case matters: "f" is flag 0 and "F" is flag 8.
const char* const kFlagPrefixes[15] = {"f", "s", "h", "witch", "scel", "Sorcerer", "Demoncel", "Ratl",
                                       "F", "VARNEL", "w", "s1", "s2", "all2", "school"};

// Field names "<prefix>Padlock", ... built once: the field list keeps views into them.
struct RowNames {
  std::string padlock, buttonBuy, buttonBuyWithCoins, unlockedLabel;
};
const std::vector<RowNames>& rowNames() {
  static const std::vector<RowNames> names = [] {
    std::vector<RowNames> n;
    // Products come first and flags after them, as fields() expects: it looks for flag row i at
    // productRows.size() + i, so with six product rows flag 0 is entry 6.
    for (const char* p : kProductPrefixes)
      n.push_back({std::string(p) + "Padlock", std::string(p) + "ButtonBuy", std::string(p) + "ButtonBuyWithCoins",
                   std::string(p) + "UnlockedLabel"});
    for (const char* p : kFlagPrefixes)
      n.push_back({std::string(p) + "Padlock", std::string(p) + "ButtonBuy", std::string(p) + "ButtonBuyWithCoins",
                   std::string(p) + "UnlockedLabel"});
    return n;
  }();
  return names;
}

void hide(const engine::Ref<engine::Object>& o) {
  if (o) o->setActive(false);
}

// The row of the older products that a product key shows, or -1.
int productRowOf(const std::string& key) {
  // Keys are compared exactly and are not the field prefixes: "trickortreat" here, "trickOrTreat"
  // there. A key without a row here, such as "varnels.noads", gives -1 and the caller handles it
  // apart.
  if (key == "charlie") return 0;
  if (key == "varnels.hospital") return 1;
  if (key == "endless") return 2;
  if (key == "trickortreat") return 3;
  if (key == "doubleenemy") return 4;
  if (key == "dog") return 5;
  return -1;
}

}  // namespace

// Repeating this on an owned row changes nothing, which is why onUpdate can call it every frame.
void StoreRow::ShowOwned() const {
  hide(padlock);
  hide(buttonBuy);
  hide(buttonBuyWithCoins);
  if (unlockedLabel) unlockedLabel->setActive(true);
}

void StoreManager::fields(engine::Fields& f) {
  f("storeWindow", storeWindow);
  const auto& names = rowNames();
  for (std::size_t i = 0; i < productRows.size(); ++i) {
    f(names[i].padlock, productRows[i].padlock);
    f(names[i].buttonBuy, productRows[i].buttonBuy);
    f(names[i].buttonBuyWithCoins, productRows[i].buttonBuyWithCoins);
    f(names[i].unlockedLabel, productRows[i].unlockedLabel);
  }
  f("adsPadlock", adsRow.padlock);
  f("adsButtonBuy", adsRow.buttonBuy);
  f("adsUnlockedLabel", adsRow.unlockedLabel);
  f("howToGetCoinsWindow", howToGetCoinsWindow);
  f("trickOrTreatButton", trickOrTreatButton);
  f("removeAdsRow", removeAdsRow);
  f("storeScroll", storeScroll);
  for (std::size_t i = 0; i < flagRows.size(); ++i) {
    const RowNames& n = names[productRows.size() + i];
    f(n.padlock, flagRows[i].padlock);
    f(n.buttonBuy, flagRows[i].buttonBuy);
    f(n.buttonBuyWithCoins, flagRows[i].buttonBuyWithCoins);
    f(n.unlockedLabel, flagRows[i].unlockedLabel);
  }
  f("Map1Padlock", Map1Padlock);
  // These keys, uneven spelling included, are the names the fields are bound by, so they cannot be
  // tidied without changing the data that uses them.
  f("Map1lButtonBuy", Map1lButtonBuy);
  f("Map1ButtonBuyWithCoins", Map1ButtonBuyWithCoins);
  f("Map1lUnlockedLabel", Map1lUnlockedLabel);
  f("isseton", isseton);
  f("isseton2", isseton2);
  f("isseton3", isseton3);
  f("isseton4", isseton4);
  f("isseton5", isseton5);
  f("isseton6", isseton6);
  f("isseton7", isseton7);
  f("isseton8", isseton8);
  f("buy", buy);
  f("dd", dd);
  f("checklistenemy", checklistenemy);
  f("checklistMap", checklistMap);
  f("checklistch", checklistch);
  f("achive", achive);
}

// Load() has to come before checkbuys(), which counts owned flags from the list. ALLWIN and radar
// keep the values read here, and onUpdate compares against them.
void StoreManager::onStart() {
  engine::PreferenceStore& prefs = engine::plainPrefs();
  if (prefs.hasKey("ALLWIN")) ALLWIN = prefs.getInt("ALLWIN");
  if (prefs.hasKey("Radar")) radar = prefs.getInt("Radar");
  MessageBus::AddObserver(Messages::PRODUCT_UNLOCKED, this, &StoreManager::SetProductAsPurchased);
  UpdatePurchases();
  Load();
  checkbuys();
}

// ---------------------------------------------------------------- opening

void StoreManager::OpenStore() {
  UpdatePurchases();
  if (storeWindow) storeWindow->setEnabled(true);
}

void StoreManager::OpenStore(int page) {
  // The page is set before the window is enabled, so the store opens on it; CloseStore() sets it
  // back to 0 for an opening without a page.
  if (storeScroll) storeScroll->setStartingPage(page);
  OpenStore();
}

void StoreManager::OpenStoreIfLocked(const std::optional<bool>& unlocked, int page) {
  // An empty optional means the state is not known, and the store stays shut; only a known "not
  // unlocked" opens it.
  if (unlocked && !*unlocked) OpenStore(page);
}

void StoreManager::OpenStoreDog() { OpenStoreIfLocked(GameState::dogUnlocked, 0); }
void StoreManager::OpenStoreCharlie() { OpenStoreIfLocked(GameState::charlieUnlocked, 1); }
void StoreManager::OpenStoreHospital() { OpenStoreIfLocked(GameState::hospitalUnlocked, 2); }
void StoreManager::OpenStoreEndless() { OpenStoreIfLocked(GameState::endlessUnlocked, 3); }
void StoreManager::OpenStoreTrickOrTreat() { OpenStoreIfLocked(GameState::trickOrTreatUnlocked, 4); }
void StoreManager::OpenStoreDoubleEnemy() { OpenStoreIfLocked(GameState::doubleEnemyUnlocked, 5); }

void StoreManager::CloseStore() {
  if (storeWindow) storeWindow->setEnabled(false);
  if (storeScroll) storeScroll->setStartingPage(0);
}

// ---------------------------------------------------------------- buying

void StoreManager::BuyWithCoins(const std::string& productKey) {
  CoinsManager* wallet = CoinsManager::Instance();
  // The message goes out only after the wallet has accepted the purchase. The unlocking itself
  // happens in the observer, so without a wallet or with a refusal nothing changes here.
  if (wallet && wallet->BuyIfPossible(productKey)) MessageBus::Post(Messages::PRODUCT_UNLOCKED, productKey);
}

// Marks one flag, valid from 0 to kFlags - 1, as owned and writes the whole list at once. It
// touches no row: the next onUpdate finds the flag and shows it.
void StoreManager::map(int flag) {
  if (flag < 0 || flag >= kFlags) {
    engine::log::warn("Store flag {} is outside the list", flag);
    return;
  }
  if (static_cast<int>(buy.size()) < kFlags) buy.resize(kFlags, false);
  buy[static_cast<std::size_t>(flag)] = true;
  Save();
}

// Called for a new purchase and again by UpdatePurchases at the start and at every opening of the
// store, so it has to bear the same key many times.
void StoreManager::SetProductAsPurchased(const std::string& productKey) {
  if (EncryptedValuesManager* values = EncryptedValuesManager::Instance()) values->UnlockProduct(productKey);
  int row = productRowOf(productKey);
  if (row >= 0) productRows[static_cast<std::size_t>(row)].ShowOwned();
  if (productKey == "varnels.noads") {
    hide(adsRow.padlock);
    hide(adsRow.buttonBuy);
    if (adsRow.unlockedLabel) adsRow.unlockedLabel->setActive(true);
    AdStaticState::adsEnabled = false;
  }
}

void StoreManager::UpdatePurchases() {
  const std::pair<const std::optional<bool>*, const char*> flags[] = {
      {&GameState::charlieUnlocked, "charlie"},           {&GameState::hospitalUnlocked, "varnels.hospital"},
      {&GameState::noAds, "varnels.noads"},               {&GameState::endlessUnlocked, "endless"},
      {&GameState::trickOrTreatUnlocked, "trickortreat"}, {&GameState::doubleEnemyUnlocked, "doubleenemy"},
      {&GameState::dogUnlocked, "dog"}};
  // *flag asks whether the state is known and **flag reads it, so an unknown product is treated as
  // not bought.
  for (auto& [flag, key] : flags)
    if (*flag && **flag) SetProductAsPurchased(key);
}

// ---------------------------------------------------------------- the saved list

void StoreManager::Load() {
  engine::SaveFiles& files = engine::saveFiles();
  if (!files.exists(kSaveFile)) return;
  auto list = files.load<engine::nrbf::BoolList>(kSaveFile);
  if (!list) return;  // unreadable: moved aside by the save files; the scene's list stays
  // Replaces the list completely, so a flag that was set only in the scene's own list does not
  // survive a successful load.
  buy.assign(list->items.begin(), list->items.end());
  // The frame pass reads every flag up to 85; an older, shorter list owns none of the new ones.
  if (static_cast<int>(buy.size()) < kFlags) buy.resize(kFlags, false);
}

// Writes the list as it is in memory, including flags that a bundle has granted since the last
// save. The stored capacity is kept equal to the number of items.
void StoreManager::Save() {
  engine::nrbf::BoolList list;
  list.items.assign(buy.begin(), buy.end());
  list.capacity = static_cast<std::int32_t>(list.items.size());
  if (!engine::saveFiles().save(kSaveFile, list)) engine::log::error("The store's list could not be saved");
  engine::log::info("Savedlist");
}

// ---------------------------------------------------------------- tasks

void StoreManager::checkbuys() {
  // Started before the counts are made, which works because the routine waits 0.3 seconds before
  // it reads them and they are set further down in this same call.
  startRoutine(CheckTasks());
  auto owned = [this](const std::vector<int>& list) {
    int n = 0;
    for (int flag : list) n += Owned(flag);
    return n;
  };
  // With isseton set, isseton2 not set and nine owned flags from the checklist this is 1 + 0 + 9 =
  // 10, just enough for Task9.
  howmanyMOnstar = (isseton ? 1 : 0) + (isseton2 ? 1 : 0) + owned(checklistenemy);
  howmanymap = (isseton3 ? 1 : 0) + owned(checklistMap);
  howmanych = owned(checklistch);
}

engine::Routine StoreManager::CheckTasks() {
  co_await Diderivud::Utils::GetDelay(0.3f);
  // The tasks panel keeps its own copy of these flags; it reads the preferences when it opens.
  engine::PreferenceStore& prefs = engine::plainPrefs();
  // A task is only ever set here; a count below ten leaves a 1 stored earlier in place.
  if (howmanyMOnstar >= 10) prefs.setInt("Task9", 1);
  if (howmanymap >= 10) prefs.setInt("Task10", 1);
  if (howmanych >= 10) prefs.setInt("Task11", 1);
}

// ---------------------------------------------------------------- small actions

void StoreManager::error() {
  if (dd) dd->setActive(true);
  startRoutine(HideNotice());
}

engine::Routine StoreManager::HideNotice() {
  co_await Diderivud::Utils::GetDelay(3);
  if (dd) dd->setActive(false);
}

void StoreManager::loadtest() {
  GameState::currentLevel = Level::Prison;
  if (auto* scenes = engine::SceneManager::currentOrNull()) scenes->loadScene("PostGameAd");
}

void StoreManager::buyid(const std::string& idlevel) {
  // Other ids send nothing. The value sent is the state of flag 2 at the time of the call.
  if (idlevel == "v2") CustomEvents::SendEvent("Buy", "ProductId", Owned(2), "Coins", true);
}

// ---------------------------------------------------------------- every frame

void StoreManager::ShowRowOwned(int row) const {
  // The index is checked against each list separately, since the four lists can differ in length;
  // an empty slot is skipped.
  auto show = [row](const std::vector<engine::Ref<engine::Object>>& list, bool visible) {
    if (row >= 0 && row < static_cast<int>(list.size()) && list[static_cast<std::size_t>(row)])
      list[static_cast<std::size_t>(row)]->setActive(visible);
  };
  show(Map1Padlock, false);
  show(Map1lButtonBuy, false);
  show(Map1ButtonBuyWithCoins, false);
  show(Map1lUnlockedLabel, true);
}

// Changes the list in memory only, and a flag outside it is ignored. A grant need not be saved on
// its own, because the bundle's flag brings it back on the next frame.
void StoreManager::Grant(int flag) {
  if (flag >= 0 && flag < static_cast<int>(buy.size())) buy[static_cast<std::size_t>(flag)] = true;
}

void StoreManager::onUpdate() {
  if (static_cast<int>(buy.size()) < kFlags) buy.resize(kFlags, false);
  engine::PreferenceStore& prefs = engine::plainPrefs();
  EncryptedValuesManager* values = EncryptedValuesManager::Instance();

  // Runs downwards so that a bundle takes full effect in the same frame: 24 grants 17 to 23, which
  // are still ahead in this loop, and 25 and 24 grant flags below 16, which the next loop visits.
  // Counting upwards would show the rows above 16 a frame late.
  for (int flag = kFlags - 1; flag >= 17; --flag) {
    if (!Owned(flag)) continue;
    // Flag 17 gives row 0 and 77 gives row 60, but 78 gives row 62. The skipped row 61 also
    // belongs to flag 78 and is shown by the line below.
    ShowRowOwned(flag <= 77 ? flag - 17 : flag - 16);
    if (flag == 78) ShowRowOwned(61);
    // ALLWIN and radar hold what onStart read, so a preference that was already 1 is not written
    // again.
    if (flag == 80 && ALLWIN != 1) prefs.setInt("ALLWIN", 1);
    if (flag == 79 && radar != 1) prefs.setInt("Radar", 1);
    if (flag == 25) {
      for (int f : {3, 4, 5, 6, 7, 8, 9, 15}) Grant(f);
      isseton = isseton2 = true;
    }
    if (flag == 24)
      for (int f : {0, 1, 2, 14, 17, 18, 19, 20, 21, 22, 23}) Grant(f);
  }

  for (int flag = 15; flag >= 0; --flag) {
    if (flag == 16 || !Owned(flag)) continue;
    // flagRows has prefixes only for flags 0 to 14. Flag 15 is shown in product row 5, the row of
    // the key "dog", so it must not be used as an index there.
    if (flag == 15) {
      productRows[5].ShowOwned();
      if (values) values->DoSomthingNewg1("");
    } else {
      flagRows[static_cast<std::size_t>(flag)].ShowOwned();
    }
    if (flag == 0 && values) values->forest("");
    // Raises the switches instead of granting flags; the first six are picked up by the Pending
    // table below in this same frame.
    if (flag == 13) isseton = isseton2 = isseton3 = isseton4 = isseton5 = isseton6 = isseton7 = isseton8 = true;
  }

  // Pending unlocks of the gem shop: each applied once, then cleared.
  struct Pending {
    bool* flag;
    int row;
    void (EncryptedValuesManager::*record)(const std::string&);
  };
  // Ties each switch to its product row and to the function that records it. The rows do not
  // follow the order of the switches: isseton is row 5 ("dog") and isseton2 is row 0 ("charlie").
  const Pending pending[] = {{&isseton, 5, &EncryptedValuesManager::DoSomthingNewg1},
                             {&isseton2, 0, &EncryptedValuesManager::DoSomthingNewg2},
                             {&isseton3, 1, &EncryptedValuesManager::DoSomthingNewg3},
                             {&isseton4, 2, &EncryptedValuesManager::DoSomthingNewg4},
                             {&isseton5, 3, &EncryptedValuesManager::DoSomthingNewg5},
                             {&isseton6, 4, &EncryptedValuesManager::DoSomthingNewg6}};
  for (const Pending& p : pending) {
    if (!*p.flag) continue;
    productRows[static_cast<std::size_t>(p.row)].ShowOwned();
    if (values) (values->*p.record)("");
    *p.flag = false;
  }

  if (Owned(16)) {
    AdStaticState::adsEnabled = false;
    prefs.setInt("IsAd", 2);
    isseton7 = false;
    if (values) values->DoSomthingNewg7("");
  } else {
    AdStaticState::adsEnabled = true;
  }
}

// ---------------------------------------------------------------- coin buttons

void StoreButtonBuyWithCoins::fields(engine::Fields& f) {
  f("price", price);
  f("button", button);
  f("coinLabel", coinLabel);
  f("coinImage", coinImage);
  f("yellow", yellow);
}

void StoreButtonBuyWithCoins::onCreate() {
  // Set on creation, so a colour bound to the field before that does not last.
  yellow = {1, 0.862f, 0.44f, 1};
  MessageBus::AddObserver(Messages::COINS, this, &StoreButtonBuyWithCoins::UpdateButton);
}

void StoreButtonBuyWithCoins::onEnable() {
  // Brings the button up to date as it is enabled, without waiting for a COINS message.
  if (CoinsManager* wallet = CoinsManager::Instance()) UpdateButton(wallet->GetCoinsAvailable());
}

void StoreButtonBuyWithCoins::onUpdate() {
  if (CoinsManager* wallet = CoinsManager::Instance()) UpdateButton(wallet->GetCoinsAvailable());
}

void StoreButtonBuyWithCoins::UpdateButton(int coins) {
  coinsAvailable = coins;
  // The exact price is enough: at a price of 100, 100 coins enable the button and 99 grey it out.
  const bool affordable = coins >= price;
  const engine::Color grey{0.5f, 0.5f, 0.5f, 1};
  if (button) {
    button->setInteractable(affordable);
    // The picture goes back to white, which leaves its own colours untinted, while the label and
    // the coin go back to yellow. A button without an Image only changes its interactable state.
    if (auto* image = button->object().getComponent<engine::Image>()) image->setColor(affordable ? engine::Color::white() : grey);
  }
  if (coinLabel) coinLabel->setColor(affordable ? yellow : grey);
  if (coinImage) coinImage->setColor(affordable ? yellow : grey);
}

void StoreEntryPrice::fields(engine::Fields& f) {
  f("storeItem", storeItem, enumNames<StoreItems>());
  f("text", text);
}

}  // namespace game
