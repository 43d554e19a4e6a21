// The gem wallet and its price buttons: spending, the notice, what a purchase marks, and the
// balance kept across restarts.
#include "additions/gem_wallet.h"
#include "additions_fixture.h"
#include "engine/ui/text.h"
#include "meta/store.h"

namespace game::test {
namespace {

// The wallet, the store manager and the price button work on one shop object: the button reaches
// both through its store pointer, the wallet takes the gems, and the manager keeps the bought
// flags.
class GemWalletTest : public AdditionsTest {
 protected:
  // The store manager with the wallet on its object, the notice and a price button "Item".
  void openShop(int savedBalance = -1, int sceneBalance = 0, int price = 0) {
    // A negative balance writes no file, and the wallet then keeps the scene's amount. Any other
    // value is saved first and wins over the scene's.
    if (savedBalance >= 0) engine::saveFiles().save(Store::kSaveFile, engine::nrbf::BoxedInt{savedBalance});
    build("Shop", [sceneBalance, price](engine::Runtime& rt) {
      engine::Object* o = rt.createObject("Shop");
      o->addComponent<StoreManager>();
      Store* wallet = o->addComponent<Store>();
      wallet->myj = sceneBalance;
      engine::Object* notice = rt.createObject("Notice");
      notice->setActive(false);
      wallet->error = notice;
      wallet->pricetext = rt.createObject("Balance")->addComponent<engine::Text>();
      engine::Object* item = rt.createObject("Item");
      // The label is not assigned to the button: itembuy has to find this child by itself when it
      // starts.
      rt.createObject("Text", item)->addComponent<engine::Text>();
      itembuy* button = item->addComponent<itembuy>();
      button->store = o;
      button->price = price;
    });
    runtime.step();
  }
  Store& wallet() { return *find<Store>(); }
  StoreManager& manager() { return *find<StoreManager>(); }
  itembuy& item() { return *find<itembuy>(); }
  int saved() { return Store::SavedBalance(); }
};

// A balance equal to the price is enough: 300 leaves 0, while 299 is refused and stays 299. A
// refusal shows the notice and turns the balance red.
TEST_F(GemWalletTest, BuyingNeedsEnoughGemsAndMarksTheFlag) {
  struct Case {
    int balance;
    bool bought;
  };
  for (const Case c : {Case{300, true}, Case{299, false}, Case{5000, true}}) {
    SCOPED_TRACE(c.balance);
    // Flags live in a file that outlasts the scene, so flag 40 bought in one case would still be
    // set in the next without this reset.
    engine::saveFiles().save(StoreManager::kSaveFile, engine::nrbf::BoolList{});
    openShop(c.balance);
    wallet().trytobuy(300, 40);
    runtime.step();
    EXPECT_EQ(wallet().myj, c.bought ? c.balance - 300 : c.balance);
    EXPECT_EQ(saved(), wallet().myj);
    EXPECT_EQ(manager().Owned(40), c.bought);
    EXPECT_EQ(shown("Notice"), !c.bought);
    EXPECT_EQ(wallet().pricetext->color(), (c.bought ? engine::Color::white() : engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(wallet().pricetext->text(), std::to_string(wallet().myj));
  }
  runtime.stepSeconds(3.1);
  EXPECT_FALSE(shown("Notice"));
  EXPECT_EQ(wallet().pricetext->color(), engine::Color::white());
}

// Flag 0 doubles as "no flag", so a button with b at 0 marks nothing unless only0 says that it
// means item 0. The gems are taken in every case: 1000 - 250 = 750.
TEST_F(GemWalletTest, APriceButtonMarksItsFlagOnlyWhenItHasOne) {
  struct Case {
    int flag;
    bool only0;
    bool marksZero;
  };
  for (const Case c : {Case{0, false, false}, Case{0, true, true}, Case{45, false, false}}) {
    SCOPED_TRACE(c.flag);
    engine::saveFiles().save(StoreManager::kSaveFile, engine::nrbf::BoolList{});
    openShop(1000);
    item().price = 250;
    item().b = c.flag;
    item().only0 = c.only0;
    // This entry makes the purchase raise isseton2 and leave isseton alone.
    item().old[1] = true;  // Charlie
    item().trytobuy();
    EXPECT_EQ(saved(), 750);
    EXPECT_EQ(manager().Owned(0), c.marksZero);
    EXPECT_EQ(manager().Owned(45), c.flag == 45);
    EXPECT_TRUE(manager().isseton2);
    EXPECT_FALSE(manager().isseton);
  }
}

TEST_F(GemWalletTest, ThePriceLabelAndAFailedPurchaseStillSaveTheBalance) {
  openShop(-1, 40, 250);  // no file: the scene's balance
  EXPECT_EQ(wallet().myj, 40);
  // Starting the wallet writes nothing. The file first appears with the purchase attempt below,
  // even though 40 gems cannot pay 250 and the balance does not change.
  EXPECT_FALSE(engine::saveFiles().exists(Store::kSaveFile));
  EXPECT_EQ(item().pricetext->text(), "250 Gems");
  item().trytobuy();
  runtime.step();
  EXPECT_TRUE(shown("Notice"));
  EXPECT_EQ(saved(), 40);
}

TEST_F(GemWalletTest, TheBalanceOutlivesARestartAndAGrantBeforeTheWalletStarts) {
  openShop(0);
  wallet().hebuy(120);
  EXPECT_EQ(saved(), 120);
  // A restart: a new scene whose wallet gets a grant before its own start.
  build("Grant", [](engine::Runtime& rt) { rt.createObject("Shop")->addComponent<Store>(); });
  // No frame has run, so the wallet has not started and its own balance is still the scene's. The
  // grant must add to the saved 120, and the start that follows must neither undo it nor add it
  // twice.
  find<Store>()->hebuy(5);
  EXPECT_EQ(saved(), 125);
  runtime.step();
  EXPECT_EQ(find<Store>()->myj, 125);
}

}  // namespace
}  // namespace game::test
