/*
 * Carries values from one database node into the game: version and links into statics, promo code
 * and amount into the panel's members. RemoteLinksReader first fills the statics from the
 * preferences, then lets snapshots overwrite them. PromoCodeReader compares the shared online
 * version with its own each frame, and code() checks the typed text against the last snapshot
 * taken, records it, then pays out. Both classes hold a subscription whose callback captures this,
 * so it must end with the component.
 */
#include "additions/remote_config.h"

#include <charconv>
#include <limits>

#include "additions/gem_wallet.h"
#include "engine/data/fields.h"
#include "engine/platform/nrbf.h"
#include "engine/platform/persistence.h"
#include "engine/platform/save_files.h"
#include "engine/platform/settings.h"
#include "engine/render/application.h"
#include "engine/scene/log.h"
#include "engine/ui/input_field.h"

namespace game {

namespace {

void show(const engine::Ref<engine::Object>& o, bool visible) {
  if (o) o->setActive(visible);
}

// true/false in any case; nothing for anything else.
std::optional<bool> parseBool(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  std::string t;
  // std::tolower is undefined for negative values other than EOF, so the character goes through
  // unsigned char first.
  for (char c : *text) t.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  if (t == "true") return true;
  if (t == "false") return false;
  return std::nullopt;
}

}  // namespace

// ---------------------------------------------------------------- RemoteLinksReader

void RemoteLinksReader::onStart() {
  engine::PreferenceStore& prefs = engine::plainPrefs();
  if (prefs.hasKey("DawnloadURL") && !prefs.getString("DawnloadURL").empty()) LnkforMenu = prefs.getString("DawnloadURL");
  if (prefs.hasKey("DawnloadV") && !prefs.getString("DawnloadV").empty()) onlineversion = prefs.getString("DawnloadV");
  startRoutine(CopyToPreferences());
  // Subscribed after the preferences are read, so a snapshot's values replace the stored ones and
  // not the other way round.
  subscription_ = engine::cloudDatabase().subscribe(kNode, [this](const engine::DatabaseSnapshot& s) { HandleValueChanged(s); });
}

void RemoteLinksReader::onDestroy() { subscription_.reset(); }

engine::Routine RemoteLinksReader::CopyToPreferences() {
  co_await engine::wait::seconds(1);
  engine::PreferenceStore& prefs = engine::plainPrefs();
  // The value written is whatever the static holds after the wait; a snapshot that comes later
  // changes the statics but not the preferences.
  if (once) {
    once = false;
    if (!LnkforMenu.empty()) prefs.setString("DawnloadURL", LnkforMenu);
  }
  if (once2) {
    once2 = false;
    if (!onlineversion.empty()) prefs.setString("DawnloadV", onlineversion);
  }
}

void RemoteLinksReader::HandleValueChanged(const engine::DatabaseSnapshot& s) {
  if (!s.ok()) {
    engine::log::error("{}", s.error);
    return;
  }
  onlineversion = s.child("Version2").value_or("");
  LnkforMenu = s.child("VClown2").value_or("");
  gameLink = s.child("LinkGame").value_or("");
}

// ---------------------------------------------------------------- PromoCodeReader

void PromoCodeReader::fields(engine::Fields& f) {
  f("old", old);
  f("button", button);
  f("GameVersion", GameVersion);
  f("lnk", lnk);
  f("onlinebutton", onlinebutton);
  f("lnkforupdate", lnkforupdate);
  f("lnkforupdate1", lnkforupdate1);
  f("lnkforupdate2", lnkforupdate2);
  f("lnkforupdate3", lnkforupdate3);
  f("lnkforupdate4", lnkforupdate4);
  f("lnkforupdate5", lnkforupdate5);
  f("lnkforupdate6", lnkforupdate6);
  f("lnkforupdate7", lnkforupdate7);
  f("wromg", wromg);
  f("wright", wright);
  f("inp", inp);
  f("STORE", STORE);
  f("textpleasrestaart", textpleasrestaart);
}

void PromoCodeReader::onStart() {
  if (engine::saveFiles().exists(kSaveFile)) Load2();
  // The flag is static, so it can be set before this panel exists; clearing it makes the notice a
  // single request. Once st_ is set, onUpdate decides the same object's visibility.
  if (updatestate) {
    show(textpleasrestaart, true);
    updatestate = false;
  }
  subscription_ = engine::cloudDatabase().subscribe(RemoteLinksReader::kNode,
                                                    [this](const engine::DatabaseSnapshot& s) { HandleValueChanged(s); });
  startRoutine(Ready());
}

void PromoCodeReader::onDestroy() { subscription_.reset(); }

engine::Routine PromoCodeReader::Ready() {
  co_await engine::wait::seconds(0.3);
  st_ = true;
}

void PromoCodeReader::HandleValueChanged(const engine::DatabaseSnapshot& s) {
  if (!s.ok()) {
    engine::log::error("{}", s.error);
    return;
  }
  auto open = parseBool(s.child("openButton"));
  if (!open) {
    engine::log::warn("promo codes: \"openButton\" is not true or false; the update is skipped");
    return;
  }
  button = *open;
  // A missing code becomes "", which makes code() refuse all input until another snapshot brings
  // one.
  secretcode = s.child("codeunlock").value_or("");
  amount = s.child("Amount").value_or("");
}

// Plain text comparison with no ordering: "1.0" and "1.0.0" differ, and so does an online version
// older than the game's.
bool PromoCodeReader::vrcheck() const { return RemoteLinksReader::onlineversion != GameVersion; }

void PromoCodeReader::onUpdate() {
  if (!st_) return;
  show(textpleasrestaart, vrcheck());
  show(onlinebutton, button);
}

int PromoCodeReader::ParseAmount(const std::string& text, int cap) {
  int value = 0;
  const char* end = text.data() + text.size();
  // from_chars takes no leading space or plus sign and reports overflow in ec; ptr must reach the
  // end, so "50x" gives 0. With cap 10000, "500" gives 500 and "10001" gives 0.
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || value < 1 || value > cap) return 0;
  return value;
}

void PromoCodeReader::code() {
  const std::string t = inp ? inp->text() : std::string();
  const bool known = !secretcode.empty();
  const bool used = std::find(old.begin(), old.end(), t) != old.end();
  // The clamp keeps the later cast to int lossless and the cap at least 1: a setting of 0 becomes
  // 1.
  const long long cap = std::clamp<long long>(engine::settings().getInt("promo.maxAmount", 10000), 1, std::numeric_limits<int>::max());
  const int gems = ParseAmount(amount, static_cast<int>(cap));
  if (t.empty() || !known || t != secretcode || used || gems == 0) {
    // With the code right and unused, only a zero amount can have led here, so the log tells a bad
    // amount from a mistyped code.
    if (!t.empty() && known && t == secretcode && !used) engine::log::warn("promo codes: the amount \"{}\" is not one the game grants", amount);
    startRoutine(Notice(wromg, 1));
    return;
  }
  old.push_back(t);
  Save2();
  // The wallet on STORE is preferred; the scene-wide search covers an unset STORE or one without
  // the component.
  Store* wallet = STORE ? STORE->getComponent<Store>() : nullptr;
  if (!wallet) wallet = runtime().findObjectOfType<Store>();
  if (wallet) wallet->hebuy(gems);
  else engine::log::error("promo codes: no gem wallet in the scene");
  startRoutine(Notice(wright, 4));
}

// The handle is passed by value because the coroutine goes on after the caller has returned; a
// reference parameter could dangle.
engine::Routine PromoCodeReader::Notice(engine::Ref<engine::Object> notice, double seconds) {
  show(notice, true);
  co_await engine::wait::seconds(seconds);
  show(notice, false);
}

void PromoCodeReader::open() { engine::Application::openUrl(lnk); }
void PromoCodeReader::updatelnk(int) { engine::Application::openUrl(lnkforupdate); }
void PromoCodeReader::updatelnk1(int) { engine::Application::openUrl(lnkforupdate1); }
void PromoCodeReader::updatelnk2(int) { engine::Application::openUrl(lnkforupdate2); }
void PromoCodeReader::updatelnk3(int) { engine::Application::openUrl(lnkforupdate3); }
void PromoCodeReader::updatelnk4(int) { engine::Application::openUrl(lnkforupdate4); }
void PromoCodeReader::updatelnk5(int) { engine::Application::openUrl(lnkforupdate5); }
void PromoCodeReader::updatelnk6(int) { engine::Application::openUrl(lnkforupdate6); }
void PromoCodeReader::updatelnk7(int) { engine::Application::openUrl(lnkforupdate7); }

void PromoCodeReader::Save2() {
  engine::nrbf::StringList list;
  for (const std::string& s : old) list.items.push_back(s);
  if (!engine::saveFiles().save(kSaveFile, list)) engine::log::error("The promo codes could not be saved");
}

void PromoCodeReader::Load2() {
  auto list = engine::saveFiles().load<engine::nrbf::StringList>(kSaveFile);
  // When nothing can be loaded, old keeps what it held; otherwise the file replaces it entirely
  // and null entries are skipped.
  if (!list) return;
  old.clear();
  for (const auto& s : list->items)
    if (s) old.push_back(*s);
}

void PromoCodeReader::Save3() {
  if (!engine::saveFiles().save(kVersionFile, engine::nrbf::RootString{GameVersion})) engine::log::error("The version could not be saved");
}

void PromoCodeReader::Load3() {
  // GameVersion changes only when the load gives a value; vrcheck() then compares against the
  // loaded one.
  if (auto v = engine::saveFiles().load<engine::nrbf::RootString>(kVersionFile)) GameVersion = v->value;
}

}  // namespace game
