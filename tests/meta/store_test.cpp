// The wallet and the store of the menu scene: buying, what a purchase unlocks and keeps, and the
// balance that other screens change behind the menu's back.
#include "core/ad_static_state.h"
#include "core/game_state.h"
#include "core/message_bus.h"
#include "meta/choose_level.h"
#include "engine/ui/selectable.h"
#include "meta/coins.h"
#include "meta_fixture.h"

namespace game::test {
namespace {

struct Heard {
  std::vector<int> coins;
  std::vector<std::string> unlocked;
  void OnCoins(int c) { coins.push_back(c); }
  void OnUnlocked(const std::string& key) { unlocked.push_back(key); }
  void listen() {
    MessageBus::AddObserver(Messages::COINS, this, &Heard::OnCoins);
    MessageBus::AddObserver(Messages::PRODUCT_UNLOCKED, this, &Heard::OnUnlocked);
  }
  ~Heard() {
    MessageBus::RemoveObserver(Messages::COINS, this, &Heard::OnCoins);
    MessageBus::RemoveObserver(Messages::PRODUCT_UNLOCKED, this, &Heard::OnUnlocked);
  }
};

class StoreTest : public MetaTest {
 protected:
  void openMenu(int balance) {
    engine::obscuredPrefs().setInt("COINS", balance);
    load("Menu");
    heard.listen();
  }
  StoreManager& store() { return *find<StoreManager>(); }
  CoinsManager& wallet() { return *find<CoinsManager>(); }
  Heard heard;
};

TEST_F(StoreTest, BuyingNeedsTheWholePriceAndTheExactKey) {
  struct Case {
    const char* key;
    int balance;
    bool bought;
    int flag;  // -1: none
  };
  const Case cases[] = {
      {"Witch", 300, true, 3},   {"Witch", 299, false, 3},  {"witch", 1000, false, -1}, {"nothing", 1000, false, -1},
      {"charlie", 300, true, -1}, {"Map3", 500, true, 57},   {"Enemy_K7", 300, true, 79}, {"Radar", 999, false, 79},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    engine::saveFiles().save(StoreManager::kSaveFile, engine::nrbf::BoolList{});
    openMenu(c.balance);
    int events = analytics->count("Coins");
    store().BuyWithCoins(c.key);
    EXPECT_EQ(coins(), c.bought ? c.balance - CoinsManager::PriceOf(c.key)->price : c.balance);
    EXPECT_EQ(heard.unlocked, c.bought ? std::vector<std::string>{c.key} : std::vector<std::string>{});
    EXPECT_EQ(heard.coins.size(), c.bought ? 1u : 0u);
    EXPECT_EQ(analytics->count("Coins"), events + (c.bought ? 1 : 0));
    if (c.flag >= 0) {
      EXPECT_EQ(store().Owned(c.flag), c.bought);
    }
    heard = {};
  }
  EXPECT_FALSE(wallet().BuyIfPossible(static_cast<const char*>(nullptr)));
}

TEST_F(StoreTest, APurchaseUnlocksAtOnceAndIsStillOwnedAfterARestart) {
  openMenu(500);
  store().BuyWithCoins("Map3");
  runtime.step();
  EXPECT_TRUE(store().Owned(57));
  const auto* spent = analytics->last("Coins");
  ASSERT_TRUE(spent);
  EXPECT_EQ(std::get<int>(*spent->get("Spent")), 500);

  // The game starts again: the list comes back from its file, the level can be chosen.
  GameState::ResetToProcessStart();
  load("Menu");
  EXPECT_TRUE(store().Owned(57));
  EXPECT_EQ(coins(), 0);
  auto* menu = find<ChooseLevelManager>();
  menu->SetLevel(17);  // Map3: owned, but this build has no such scene
  EXPECT_EQ(GameState::currentLevel, Level::Mansion);
  scenes.registerScene("Map3", [](engine::Runtime&) {});  // a build that has it
  menu->SetLevel(17);
  EXPECT_EQ(GameState::currentLevel, Level::Map3);
  EXPECT_FALSE(menu->IsLevelUnlocked("Map4"));
}

TEST_F(StoreTest, TheCharlieUnlockIsKeptAndItsRowShowsOwned) {
  openMenu(300);
  store().BuyWithCoins("charlie");
  EXPECT_EQ(GameState::charlieUnlocked, true);
  EXPECT_EQ(engine::obscuredPrefs().getInt("ENEMY_CHARLIE"), 1);
  EXPECT_FALSE(shown("Store Window/Charlie Row/Buy"));
  EXPECT_TRUE(shown("Store Window/Charlie Row/Unlocked"));
}

TEST_F(StoreTest, TooFewCoinsChangeNothing) {
  openMenu(299);
  store().BuyWithCoins("Witch");
  runtime.step();
  EXPECT_EQ(coins(), 299);
  EXPECT_FALSE(store().Owned(3));
  EXPECT_TRUE(heard.unlocked.empty());
  EXPECT_TRUE(heard.coins.empty());
  // The coin button is greyed out and cannot be pressed.
  store().OpenStore();
  runtime.step();
  auto* button = runtime.find("Store Window/Witch Row/Buy")->getComponent<engine::Button>();
  EXPECT_FALSE(button->interactable());
  wallet().AddCoinsForDailyStreak2();  // +10: now 309
  runtime.step();
  EXPECT_TRUE(button->interactable());
}

TEST_F(StoreTest, CoinsAddedByAnotherScreenAreNotLostToAPurchase) {
  openMenu(300);
  ASSERT_EQ(wallet().GetCoinsAvailable(), 300);
  // An end screen adds its coins straight to the stored balance while this wallet still holds 300.
  engine::obscuredPrefs().setInt("COINS", 340);
  store().BuyWithCoins("Witch");
  EXPECT_EQ(coins(), 40);
  EXPECT_EQ(heard.coins, std::vector<int>{40});
  // Earnings start from the stored balance too.
  engine::obscuredPrefs().setInt("COINS", 90);
  wallet().AddCoinsForDailyStreak();
  EXPECT_EQ(coins(), 140);
  // A balance just below the price is checked against the stored value, not the older one in memory.
  wallet().coins = 500;
  EXPECT_FALSE(wallet().BuyIfPossible("sceleton"));
  EXPECT_EQ(coins(), 140);
}

TEST_F(StoreTest, WalletOperationsWithoutASpend) {
  openMenu(100);
  int events = analytics->count("Coins");
  wallet().AddCoinsForGDPR();
  EXPECT_TRUE(heard.coins.empty());
  wallet().SetCoinsFromSnapshot(0);
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(heard.coins, std::vector<int>{0});
  EXPECT_EQ(analytics->count("Coins"), events);
  wallet().AddCoinsForWeeklyStreak();
  wallet().AddCoinsForRewardedAd();
  EXPECT_EQ(coins(), 250);
}

TEST_F(StoreTest, OwnedFlagsApplyTheirItemsEveryFrame) {
  // A list saved by an older game: 60 flags, the levels bundle and the ad-free item owned.
  engine::nrbf::BoolList saved;
  saved.items.assign(60, false);
  saved.items[24] = true;
  saved.items[16] = true;
  saved.capacity = 60;
  engine::saveFiles().save(StoreManager::kSaveFile, saved);
  openMenu(0);
  runtime.step();
  StoreManager& s = store();
  EXPECT_EQ(s.buy.size(), 86u);
  for (int flag : {0, 1, 2, 14, 17, 18, 19, 20, 21, 22, 23}) EXPECT_TRUE(s.Owned(flag)) << flag;
  EXPECT_FALSE(s.Owned(3));
  EXPECT_FALSE(AdStaticState::adsEnabled);
  EXPECT_EQ(engine::plainPrefs().getInt("IsAd"), 2);
  // Without the ad-free item, ads are on again at the next frame whatever switched them off.
  s.buy[16] = false;
  s.SetProductAsPurchased("varnels.noads");
  EXPECT_FALSE(AdStaticState::adsEnabled);
  runtime.step();
  EXPECT_TRUE(AdStaticState::adsEnabled);
}

TEST_F(StoreTest, TheTaskCheckCountsOwnedMonstersAfterAMoment) {
  engine::nrbf::BoolList saved;
  saved.items.assign(86, false);
  for (int flag : {3, 4, 5, 6, 7, 8, 9, 10}) saved.items[static_cast<std::size_t>(flag)] = true;
  engine::saveFiles().save(StoreManager::kSaveFile, saved);
  openMenu(0);
  runtime.stepSeconds(0.5);
  EXPECT_EQ(store().howmanyMOnstar, 8);
  EXPECT_FALSE(engine::plainPrefs().hasKey("Task9"));

  store().DoSomthingNew1();  // pending Dog and Charlie count one each
  store().DoSomthingNew2();
  store().checkbuys();
  runtime.stepSeconds(0.5);
  EXPECT_EQ(store().howmanyMOnstar, 10);
  EXPECT_EQ(engine::plainPrefs().getInt("Task9"), 1);
}

}  // namespace
}  // namespace game::test
