#pragma once
// The remote configuration and the promo codes, both read from the cloud database's node "Main".
//
// RemoteLinksReader keeps, for the whole run, the online version ("Version2"), the menu bundle's
// link ("VClown2") and the game's link ("LinkGame") in statics. At start it takes the copies kept
// in the preferences "DawnloadV" / "DawnloadURL" (so the menu download knows them offline), and
// 1 s after start it writes the values of that moment back, once per component life. An empty
// text counts as not known: it is neither taken from nor written to the preferences, so an
// unanswered first run cannot displace the scene's own menu link.
//
// PromoCodeReader is the promo panel. It takes "openButton" (true/false in any case; any other
// value, or none, stops that update before "codeunlock" and "Amount" are taken), the valid code
// and its gem amount. code() redeems the typed text into gems (Store::hebuy) once per device and
// code text; the redeemed texts are kept in "/savedGame99997120.gd". Wrong (the `wromg` notice for
// 1 s, nothing granted): an empty input, no code known yet or an empty one, a text that differs
// (exactly: case and spaces count), one redeemed before, or an amount that is not a whole number
// from 1 to "promo.maxAmount" (10000). Right: the code is recorded and saved first, then the gems
// are granted and `wright` shows for 4 s, so a crash between the two cannot grant twice. Each
// frame from 0.3 s on, `textpleasrestaart` shows exactly while the online version differs from
// `GameVersion` (also while it is unknown) and `onlinebutton` while "openButton" is true.
//
// Both unsubscribe when destroyed; database errors are logged and change nothing.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/services/cloud_database.h"

namespace engine {
class InputField;
}

namespace game {

class RemoteLinksReader : public engine::Component {
 public:
  static constexpr const char* kNode = "Main";
  static inline std::string onlineversion, LnkforMenu, gameLink;  // "" = not known
  bool once = true, once2 = true;  // the preference copies are still to be written

  void HandleValueChanged(const engine::DatabaseSnapshot& snapshot);

  void fields(engine::Fields&) override {}
  void onStart() override;
  void onDestroy() override;

 private:
  engine::Routine CopyToPreferences();
  engine::DatabaseSubscription subscription_;
};

class PromoCodeReader : public engine::Component {
 public:
  static constexpr const char* kSaveFile = "/savedGame99997120.gd";
  static constexpr const char* kVersionFile = "/savedGame999971202.gd";
  static inline bool updatestate = false;

  std::vector<std::string> old;  // codes redeemed on this device
  bool button = false;
  std::string GameVersion;
  std::string lnk;
  engine::Ref<engine::Object> onlinebutton;
  std::string lnkforupdate, lnkforupdate1, lnkforupdate2, lnkforupdate3, lnkforupdate4, lnkforupdate5, lnkforupdate6,
      lnkforupdate7;
  std::string secretcode, amount;
  engine::Ref<engine::Object> wromg, wright;
  engine::Ref<engine::InputField> inp;
  engine::Ref<engine::Object> STORE;
  engine::Ref<engine::Object> textpleasrestaart;

  void HandleValueChanged(const engine::DatabaseSnapshot& snapshot);
  void code();
  void open();
  void updatelnk(int);
  void updatelnk1(int);
  void updatelnk2(int);
  void updatelnk3(int);
  void updatelnk4(int);
  void updatelnk5(int);
  void updatelnk6(int);
  void updatelnk7(int);
  bool vrcheck() const;
  void Save2();
  void Load2();
  void Save3();
  void Load3();

  // The gems a promo amount grants, or 0 when it is not a whole number from 1 to `cap`.
  static int ParseAmount(const std::string& text, int cap);

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  engine::Routine Ready();
  engine::Routine Notice(engine::Ref<engine::Object> notice, double seconds);
  bool st_ = false;
  engine::DatabaseSubscription subscription_;
};

}  // namespace game
