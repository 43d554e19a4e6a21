/*
 * Keeps a gem balance in memory in step with its save file and spends it on flags and unlocks held
 * by a StoreManager. Purchases and grants follow one order: make sure the file has been read,
 * change `myj`, then write the file back. itembuy has no balance of its own; it finds a Store and
 * works on that one's `myj`. The labels are refreshed from `myj` each frame, so a change needs no
 * redraw call.
 */
#include "additions/gem_wallet.h"

#include <limits>
#include <string>

#include "additions/character_select.h"
#include "engine/data/fields.h"
#include "engine/platform/persistence.h"
#include "engine/platform/save_files.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/ui/text.h"
#include "meta/store.h"

namespace game {
namespace {

void show(const engine::Ref<engine::Object>& o, bool visible) {
  if (o) o->setActive(visible);
}

// Gems never wrap round: a grant that would pass the largest int stops there.
int addSaturated(int a, int b) {
  // One operand is widened before the addition, so the sum itself cannot overflow: 2147483000 +
  // 1000 gives 2147484000, which is returned as 2147483647.
  long long sum = static_cast<long long>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

}  // namespace

void Store::fields(engine::Fields& f) {
  f("myj", myj);
  f("pricetext", pricetext);
  f("pricetext2", pricetext2);
  f("pricetext3", pricetext3);
  f("error", error);
  f("cnvas", cnvas);
  f("buttonvideo", buttonvideo);
  f("later", later);
  f("city", city);
  f("buttoncoin", buttoncoin);
  f("trylater2", trylater2);
}

void Store::onStart() { EnsureLoaded(); }

void Store::EnsureLoaded() {
  if (loaded_) return;
  loaded_ = true;
  Load2();
}

void Store::Load2() {
  loaded_ = true;
  // With nothing to load, `myj` keeps the value it already has.
  if (auto saved = engine::saveFiles().load<engine::nrbf::BoxedInt>(kSaveFile)) myj = saved->value;
}

void Store::Save2() {
  if (!engine::saveFiles().save(kSaveFile, engine::nrbf::BoxedInt{myj})) engine::log::error("The gems could not be saved");
  engine::log::info("Savedlist");
}

// Reads the file itself, so it needs no Store in the scene and leaves any live `myj` alone.
int Store::SavedBalance() {
  auto saved = engine::saveFiles().load<engine::nrbf::BoxedInt>(kSaveFile);
  return saved ? saved->value : 0;
}

void Store::onUpdate() {
  const std::string balance = std::to_string(myj);
  for (auto* label : {&pricetext, &pricetext2, &pricetext3})
    if (*label) (*label)->setText(balance);
  if (city) return;
  const bool gemVideo = third::Allowance(2) > 0;
  show(buttonvideo, gemVideo);
  show(later, !gemVideo);
  const bool coinVideo = third::Allowance(3) > 0;
  show(buttoncoin, coinVideo);
  show(trylater2, !coinVideo);
}

void Store::hebuy(int much) {
  EnsureLoaded();
  myj = addSaturated(myj, much);
  Save2();
}

StoreManager* Store::Manager() {
  // A manager on the wallet's own object wins over the shared instance. The result can be null,
  // which both callers check.
  if (StoreManager* same = object().getComponent<StoreManager>()) return same;
  return StoreManager::Instance();
}

void Store::trytobuy(int price, int b) {
  EnsureLoaded();
  // A balance equal to the price is enough: 250 gems buy an item at 250 and leave 0. A refusal
  // returns before anything is changed or saved.
  if (myj < price) {
    ShowNotice();
    return;
  }
  myj -= price;
  if (StoreManager* manager = Manager()) manager->map(b);
  Save2();
}

void Store::Package() {
  StoreManager* manager = Manager();
  if (!manager) return;
  // Each flag is an index into `buy` and is skipped when the list is too short: with 30 entries,
  // 16, 6 and 23 are set and 32 is not.
  for (int flag : {16, 6, 32, 23})
    if (flag < static_cast<int>(manager->buy.size())) manager->buy[static_cast<std::size_t>(flag)] = true;
  manager->Save();
}

void Store::open(bool op) { show(cnvas, op); }

void Store::ShowNotice() { startRoutine(Notice()); }

// Runs as a routine, so the refused purchase returns at once and the part after the wait undoes
// the notice later.
engine::Routine Store::Notice() {
  show(error, true);
  if (pricetext) pricetext->setColor({1, 0, 0, 1});
  co_await engine::wait::seconds(3);
  show(error, false);
  if (pricetext) pricetext->setColor({1, 1, 1, 1});
}

// ---------------------------------------------------------------- itembuy

void itembuy::fields(engine::Fields& f) {
  f("store", store);
  f("price", price);
  f("b", b);
  f("pricetext", pricetext);
  f("old", old);
  f("only0", only0);
}

void itembuy::onStart() {
  if (engine::Transform* child = object().transform().find("Text")) pricetext = child->object().getComponent<engine::Text>();
  if (pricetext) pricetext->setText(std::to_string(price) + " Gems");
}

Store* itembuy::Wallet() {
  if (store)
    if (Store* s = store->getComponent<Store>()) return s;
  return Store::Instance();
}

void itembuy::trytobuy() {
  Store* wallet = Wallet();
  if (!wallet) return;
  wallet->hebuy(0);  // the balance from its file, if the wallet has not started yet
  if (wallet->myj < price) {
    wallet->ShowNotice();
  } else {
    wallet->myj -= price;
    StoreManager* manager = store ? store->getComponent<StoreManager>() : nullptr;
    if (!manager) manager = StoreManager::Instance();
    if (manager) {
      // A `b` of 0 normally means that no flag is sold; `only0` marks the button that really sells
      // flag 0.
      if (b != 0 || only0) manager->map(b);
      // Entry i belongs to `old[i]`, so `old[2]` calls DoSomthingNew3. The loop is bounded by
      // `old` alone, so the two arrays must keep the same length.
      void (StoreManager::*unlocks[7])() = {&StoreManager::DoSomthingNew1, &StoreManager::DoSomthingNew2,
                                            &StoreManager::DoSomthingNew3, &StoreManager::DoSomthingNew4,
                                            &StoreManager::DoSomthingNew5, &StoreManager::DoSomthingNew6,
                                            &StoreManager::DoSomthingNew7};
      for (std::size_t i = 0; i < old.size(); ++i)
        if (old[i]) (manager->*unlocks[i])();
    }
  }
  wallet->Save2();
}

}  // namespace game
