/*
 * Turns a tap on a map pin into a chosen level and starts it. MapClick writes the level name and
 * picture number into the newLevel panel, which works out from them, frame by frame, whether the
 * level is owned and copies an owned one into GameState. Play() repeats that check before it loads
 * a scene or hands over to the custom window. NewMenu switches the pages around the panel, and
 * Play() uses its back() to leave the map.
 */
#include "additions/level_map.h"

#include "core/game_state.h"
#include "engine/anim/animator.h"
#include "engine/data/fields.h"
#include "engine/platform/persistence.h"
#include "engine/platform/preferences.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "meta/menu_windows.h"
#include "meta/store.h"

namespace game {
namespace {

// Entry names and their map numbers, the after-game scene's numbering.
struct MapEntry {
  const char* name;
  int map;
};
// Names are matched exactly, including case and spelling, so "HOSPITALv2" is 2 and "HOSPITAL" is
// 6. Number 0 must stay unused here, because the panel reads it as "no level to play".
constexpr MapEntry kMaps[] = {
    {"MANSION", 1},          {"HOSPITALv2", 2},    {"FOREST", 3},        {"Factory", 4},      {"Schoolv2", 5},
    {"HOSPITAL", 6},         {"garge", 7},         {"MonsterHospital", 8}, {"DesertedForest", 9}, {"MonsterCastle", 10},
    {"OldVillage", 11},      {"oldcity", 12},      {"MilitaryDistrict", 13}, {"TheNewHospital", 14}, {"SkullsVillage", 15},
    {"Map1", 16},            {"Map2", 17},         {"Map3", 18},         {"Map4", 19},        {"Map5", 20},
    {"Map6", 21},            {"Map7", 22},         {"Map8", 23},         {"Map9", 24},        {"Map10", 25},
};

constexpr float kPrizeDelay = 0.1f;  // real seconds after the panel starts

// The menu's selection manager, without making one where none is (the panel may close as its
// scene goes).
ChooseLevelManager* selection() {
  if (ChooseLevelManager::HasInstance()) return ChooseLevelManager::Instance();
  // There may be no current runtime at all, in which case the answer is null.
  auto* runtime = engine::Runtime::currentOrNull();
  return runtime ? runtime->findObjectOfType<ChooseLevelManager>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- the detail panel

void newLevel::fields(engine::Fields& f) {
  f("playButton", playButton);
  f("map", map);
  f("mapss", mapss);
  f("locked", locked);
  f("allDonePrize", allDonePrize);
  f("Prizeeee", Prizeeee);
  f("nameee", nameee);
  f("noid", noid);
  f("pauseeee", pauseeee);
  f("Mapid", Mapid);
  f("store", store);
  f("animator", animator);
  f("playButtonBackground", playButtonBackground);
  f("notice", notice);
}

int newLevel::MapNumber(const std::string& name) {
  for (const MapEntry& e : kMaps)
    if (name == e.name) return e.map;
  return 0;
}

// Null when `store` is unset or carries no manager; the ownership check is then handed that null.
StoreManager* newLevel::Store() const { return store ? store->getComponent<StoreManager>() : nullptr; }

void newLevel::onStart() {
  engine::PreferenceStore& prefs = engine::plainPrefs();
  // A stored preference overrides the field's value; without the key the field stands.
  if (prefs.hasKey("allDonePrize")) allDonePrize = prefs.getInt("allDonePrize");
  startRoutine(revealPrizes());
}

engine::Routine newLevel::revealPrizes() {
  co_await engine::wait::realSeconds(kPrizeDelay);
  // Checked after the wait, so the value that counts is the one `allDonePrize` has at that moment.
  if (allDonePrize != 1) co_return;
  for (auto& prize : Prizeeee)
    if (prize) prize->setActive(true);
}

void newLevel::onUpdate() {
  // The scale is set to 0 again on each update while held, so another component's change to it
  // does not last. Values of `pauseeee` other than 0 and 1 leave the clock as it is.
  if (pauseeee == 0) {
    engine::Time::setTimeScale(0);
    holdsClock_ = true;
  } else if (pauseeee == 1) {
    releaseClock();
  }
  uimap();
  // Must come before SetPlayButton(), which relies on the `Mapid` worked out here.
  IsLevelUnlocked(nameee);
  SetPlayButton();
}

void newLevel::onDisable() {
  // A panel closed while it holds the clock would otherwise leave the time scale at 0, with no
  // further update to restore it.
  releaseClock();
  // Closed: the selection window's Play follows its lists again.
  if (ChooseLevelManager* menu = selection())
    if (menu->newlevel.get() == &object()) menu->onepicture = false;
}

void newLevel::releaseClock() {
  // Without this check, each update with `pauseeee` at 1 would force the scale to 1 and end a
  // pause set elsewhere.
  if (!holdsClock_) return;
  engine::Time::setTimeScale(1);
  holdsClock_ = false;
}

void newLevel::uimap() {
  // `noid` counts from 1, so 3 shows `mapss[2]`. A number outside the list, or an empty slot,
  // keeps the picture already shown.
  if (map && noid >= 1 && noid <= static_cast<int>(mapss.size()) && mapss[static_cast<std::size_t>(noid - 1)])
    map->setSprite(mapss[static_cast<std::size_t>(noid - 1)]);
  if (locked) locked->setActive(Mapid == 0);
}

void newLevel::IsLevelUnlocked(const std::string& name) {
  const bool owned = ChooseLevelManager::LevelOwned(name, Store());
  // Ownership alone is not enough: an owned name that the table does not list also gives 0 and
  // counts as locked.
  Mapid = owned ? MapNumber(name) : 0;
  if (notice) {
    auto level = ChooseLevelManager::LevelOfEntry(name);
    // A name that matches no level hides the notice; it is kept for known levels whose scene is
    // not built.
    notice->setActive(level && !ChooseLevelManager::LevelBuilt(*level));
  }
}

void newLevel::SetPlayButton() {
  // With no owned level chosen, GameState keeps the level written before.
  if (Mapid != 0 && !nameee.empty()) SetLevel();
}

void newLevel::SetLevel() {
  // Both GameState fields come from the same lookup, so they always name the same level; an
  // unknown name changes neither.
  if (auto level = ChooseLevelManager::LevelOfEntry(nameee)) {
    GameState::currentLevel = *level;
    GameState::chosenLevel = toLevel2(*level);
  }
}

void newLevel::PlayAvailable() {
  if (playButton) playButton->setInteractable(true);
  if (playButtonBackground) playButtonBackground->setColor({1, 1, 1, 1});
  if (animator) animator->setEnabled(true);
}

// The counterpart of PlayAvailable(): button, background and animator must change together, or a
// greyed button could still react or animate.
void newLevel::PlayUnavailable() {
  if (playButton) playButton->setInteractable(false);
  if (animator) animator->setEnabled(false);
  if (playButtonBackground) playButtonBackground->setColor({0.5f, 0.5f, 0.5f, 1});
}

void newLevel::Play() {
  // The panel's own state decides, not a frame-old one: an unowned or missing level never starts.
  IsLevelUnlocked(nameee);
  if (Mapid == 0 || nameee.empty()) return;
  SetLevel();
  GameState::returnToMenu = false;
  // The after-game scene and the loading screen wait in game time: the clock must run there.
  holdsClock_ = true;
  releaseClock();
  // Any enemy but the custom one needs no further choice, so the level starts straight away.
  if (GameState::currentEnemy != Enemy::Custom) {
    if (auto* scenes = engine::SceneManager::currentOrNull()) scenes->loadScene("content/scenes/PostGameAd.json");
    return;
  }
  // The custom Krasue window belongs to the main page: the map gives way to it first.
  if (auto* pages = runtime().findObjectOfType<NewMenu>()) pages->back();
  if (auto* windows = MenuContentWindow::Instance()) {
    windows->CloseAllWindows();
    windows->ShowCustomKrasue();
  }
}

// Clearing the name is what lasts: `Mapid` is worked out again from `nameee` on the next update.
// GameState is not touched.
void newLevel::nullme() {
  nameee = "";
  Mapid = 0;
}

// ---------------------------------------------------------------- pins

void MapClick::fields(engine::Fields& f) {
  f("NEW", NEW);
  f("Levelname", Levelname);
  f("menu", menu);
  f("ALLmenu", ALLmenu);
  f("ddd", ddd);
  f("buttons", buttons);
  f("noid", noid);
  f("only", only);
  f("menustore", menustore);
}

void MapClick::Tap() {
  // A missing manager only skips the `onepicture` switch; the windows still open.
  ChooseLevelManager* manager = menustore ? menustore->getComponent<ChooseLevelManager>() : nullptr;
  auto show = [](engine::Ref<engine::Object>& o, bool on) {
    if (o) o->setActive(on);
  };
  if (!only) {
    if (manager) manager->onepicture = true;
    show(ddd, true);
    // Only the name and picture number are handed over. The panel finds out for itself whether the
    // level is owned, so a pin needs no knowledge of purchases.
    if (newLevel* panel = NEW ? NEW->getComponent<newLevel>() : nullptr) {
      panel->nameee = Levelname;
      panel->noid = noid;
    }
    show(menu, true);
    show(buttons, true);
    show(ALLmenu, false);
  } else {
    if (manager) manager->onepicture = false;
    show(menu, true);
    show(ALLmenu, true);
    show(ddd, false);
    show(buttons, true);
  }
}

// ---------------------------------------------------------------- pages

void NewMenu::fields(engine::Fields& f) {
  f("Menu", Menu);
  f("Main", Main);
  f("bac", bac);
}

void NewMenu::change(int t) {
  // Adds page `t` without hiding others, so a page opened earlier stays up until back().
  if (t >= 0 && t < static_cast<int>(Menu.size()) && Menu[static_cast<std::size_t>(t)]) Menu[static_cast<std::size_t>(t)]->setActive(true);
  if (Main) Main->setActive(false);
  if (bac) bac->setActive(true);
}

void NewMenu::back() {
  // Hides the whole list instead of tracking which page is open, so it also works when none is;
  // newLevel::Play() calls it without checking.
  for (auto& page : Menu)
    if (page) page->setActive(false);
  if (Main) Main->setActive(true);
  if (bac) bac->setActive(false);
}

}  // namespace game
