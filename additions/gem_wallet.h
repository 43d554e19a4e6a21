#pragma once
// Gems, the second currency beside the coins.
//
// Store holds the balance `myj`, kept in "/savedGame99949.gd" (one boxed int) and shown on up to
// three labels. hebuy(much) adds and saves; trytobuy(price, b) spends and marks the store
// manager's owned flag b, or shows the "not enough gems" notice (`error` enabled and `pricetext`
// red for 3 s). Every frame, unless `city` (a copy that only shows the balance), the gems-video
// button shows while the character selection's gem-video allowance (its list entry 2) is above 0,
// `later` otherwise; the coins-video button and `trylater2` likewise by entry 3. Without a
// character selection in the scene both allowances read as 0.
//
// The balance is read from its file before the first change even when the wallet has not started
// yet, so a grant from another component's start cannot overwrite a saved balance with 0.
//
// itembuy is one gem price button: its label (the child "Text") reads "250 Gems"; trytobuy()
// spends `price`, marks flag `b` (when b != 0 or `only0`), records the pending unlocks `old`
// (DoSomthingNew 1..7) and saves the balance whatever happened.
#include <array>

#include "core/custom_singleton.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace engine {
class Text;
}

namespace game {

class StoreManager;

class Store : public CustomSingleton<Store> {
 public:
  static constexpr const char* kSaveFile = "/savedGame99949.gd";

  int myj = 0;
  engine::Ref<engine::Text> pricetext, pricetext2, pricetext3;
  engine::Ref<engine::Object> error;  // the notice
  engine::Ref<engine::Object> cnvas;  // the gem store's panel
  engine::Ref<engine::Object> buttonvideo, later, buttoncoin, trylater2;
  bool city = false;

  void hebuy(int much);
  void trytobuy(int price, int b);
  // Grants the bundle: ads removed, Demon, Soldier_Gas, MilitaryDistrict (flags 16, 6, 32, 23).
  void Package();
  void open(bool op);
  void Load2();
  void Save2();
  void ShowNotice();

  // The balance as stored (0 when there is no file); for reports outside the menu.
  static int SavedBalance();

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;

 private:
  void EnsureLoaded();
  StoreManager* Manager();
  engine::Routine Notice();
  bool loaded_ = false;
};

class itembuy : public engine::Component {
 public:
  engine::Ref<engine::Object> store;
  int price = 0;
  int b = 0;
  engine::Ref<engine::Text> pricetext;
  std::array<bool, 7> old{};
  bool only0 = false;

  void trytobuy();

  void fields(engine::Fields& f) override;
  void onStart() override;

 private:
  Store* Wallet();
};

}  // namespace game
