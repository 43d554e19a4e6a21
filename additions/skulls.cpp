/*
 * Keeps the ids of taken skulls and turns them into menu counts, a finished task and a store
 * unlock. In a level, Randomskull puts out one pair of skulls, and a tap on a Takeskull leaves a
 * pending pick-up in Newscore without touching a collection. The menu panels read the two static
 * collections every frame through collection(), so an added id shows on the next update. Changes
 * live in memory until Save() is called.
 */
#include "additions/skulls.h"

#include <algorithm>

#include "additions/tasks_panel.h"
#include "additions/best_times.h"
#include "core/game_state.h"
#include "engine/audio/audio_source.h"
#include "engine/data/fields.h"
#include "engine/platform/persistence.h"
#include "engine/platform/preferences.h"
#include "engine/platform/save_files.h"
#include "engine/scene/log.h"
#include "engine/scene/random.h"
#include "engine/scene/runtime.h"
#include "engine/ui/text.h"
#include "level/pause_manager.h"
#include "meta/store.h"

namespace game {
namespace {

void show(const engine::Ref<engine::Object>& o, bool visible) {
  if (o) o->setActive(visible);
}
bool shown(const engine::Ref<engine::Object>& o) { return o && o->activeSelf(); }

std::string outOfTen(int count) { return count > 9 ? "10/10" : std::to_string(count) + "/10"; }

}  // namespace

// The ids end up in the save files, so changing a number here would change which level a saved
// entry stands for.
int SkullId(Level level) {
  switch (level) {
    case Level::Mansion: return 1;
    case Level::Hospital: return 2;
    case Level::HOSPITALv2: return 3;
    case Level::FOREST: return 4;
    case Level::Factory: return 5;
    case Level::Schoolv2: return 6;
    case Level::garge: return 7;
    case Level::MonsterHospital: return 8;
    case Level::MonsterCastle: return 9;
    case Level::DesertedForest: return 10;
    case Level::OldVillage: return 11;
    case Level::SkullsVillage: return 12;
    case Level::TheNewHospital: return 13;
    case Level::MilitaryDistrict: return 14;
    case Level::oldcity: return 15;
    default: break;
  }
  const int v = static_cast<int>(level);
  const int map1 = static_cast<int>(Level::Map1), map10 = static_cast<int>(Level::Map10);
  // Needs Map1 to Map10 to have consecutive enum values: Map1 gives 16, Map3 gives 18 and Map10
  // gives 25.
  if (v >= map1 && v <= map10) return 16 + (v - map1);
  return 0;
}

// ---------------------------------------------------------------- collections

void SkullCollection::Load() {
  // Set even when there is no file, so Add() does not try to read it again; the ids in memory then
  // stay as they are.
  loaded = true;
  if (auto saved = engine::saveFiles().load<engine::nrbf::IntList>(file)) ids = saved->items;
}

// Writes the list as it stands in memory, so saving before Load() would replace the stored ids
// with an incomplete list. A failure is logged and the ids stay in memory.
void SkullCollection::Save() const {
  engine::nrbf::IntList list{ids, static_cast<std::int32_t>(ids.size()), static_cast<std::int32_t>(ids.size())};
  if (!engine::saveFiles().save(file, list)) engine::log::error("The skulls could not be saved");
}

void SkullCollection::Add(int id) {
  if (!loaded) Load();
  ids.push_back(id);
}

bool SkullCollection::Contains(int id) const { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The ids have to be cleared along with the flag, because Load() keeps the old list when there is
// no file. The files themselves are left alone.
void ResetSkullsToProcessStart() {
  newSkull::skulls2.ids.clear();
  newSkull::skulls2.loaded = false;
  Newskull2::skulls.ids.clear();
  Newskull2::skulls.loaded = false;
}

// ---------------------------------------------------------------- in the level

void Randomskull::fields(engine::Fields& f) {
  f("ch", ch);
  f("ch2", ch2);
  f("kr", kr);
  f("kr2", kr2);
  f("charly", charly);
  f("krs", krs);
  f("ran", ran);
  f("effect", effect);
}

void Randomskull::onStart() {
  if (!ran) rand();
}

void Randomskull::rand() {
  // The upper bound is left out, so the draw is 1 or 2. One draw places both skulls, and the other
  // pair is not hidden here: it has to be inactive in the scene already.
  const bool second = runtime().random().range(1, 3) == 2;
  show(second ? ch2 : ch, true);
  show(second ? kr2 : kr, true);
}

void Randomskull::onUpdate() {
  if (krs) krs->setText(shown(kr) || shown(kr2) ? "0/1" : "1/1");
  if (charly) charly->setText(shown(ch) || shown(ch2) ? "0/1" : "1/1");
}

void Randomskull::playsound() {
  if (effect) effect->play();
}

void Takeskull::fields(engine::Fields& f) {
  f("ischarly", ischarly);
  f("id", id);
  f("Main", Main);
}

void Takeskull::onStart() {
  Newscore::yeskr = false;
  Newscore::yescharly = false;
}

void Takeskull::onUpdate() {
  SkullCollection& mine = ischarly ? newSkull::skulls2 : Newskull2::skulls;
  if (mine.Contains(id)) object().setActive(false);
}

void Takeskull::Clicked() {
  PauseManager* pause = runtime().findObjectOfType<PauseManager>();
  if (pause && pause->isPaused) {
    InteractionEnd();
    return;
  }
  if (Main)
    if (Randomskull* skulls = Main->getComponent<Randomskull>()) skulls->playsound();
  if (ischarly) Newscore::yescharly = true;
  else Newscore::yeskr = true;
  Newscore::id = id;
  object().setActive(false);
  InteractionEnd();
}

// ---------------------------------------------------------------- the menu panels

void SkullPanel::fields(engine::Fields& f) {
  f("U", U);
  f("u2", u2);
  f("mynum", mynum);
  f("buybutton", buybutton);
  f("acheiv", acheiv);
}

void SkullPanel::onUpdate() {
  SkullCollection& list = collection();
  if (U) U->setText(outOfTen(list.Count()));
  const int here = SkullId(GameState::currentLevel);
  if (u2) u2->setText(here != 0 && list.Contains(here) ? "1/1" : "0/1");
  VVV();
}

void SkullPanel::VVV() {
  const int count = collection().Count();
  if (mynum) mynum->setText(outOfTen(count));
  if (count <= 9 || !acheiv) return;
  Achievements2023* tasks = acheiv->getComponent<Achievements2023>();
  if (!tasks || taskIndex() >= static_cast<int>(tasks->Tasks.size())) return;
  int& entry = tasks->Tasks[static_cast<std::size_t>(taskIndex())];
  // onUpdate comes through here every frame; an entry that is no longer 0 keeps the preference
  // from being written again.
  if (entry != 0) return;
  engine::plainPrefs().setInt(taskKey(), 1);
  entry = 1;
}

void SkullPanel::buywithskull() {
  // The skulls are not spent: the list stays as it is after the unlock.
  if (collection().Count() <= 9) return;
  StoreManager* store = runtime().findObjectOfType<StoreManager>();
  if (store) store->map(storeItem());
}

void newSkull::onStart() {
  engine::PreferenceStore& prefs = engine::plainPrefs();
  // The key's presence decides, not its value 0. The first run skips the load, and Add() still
  // reads the file before its first change.
  if (prefs.hasKey("firstTime")) {
    Load2();
    engine::log::info("It is not the first time in the game.");
  } else {
    prefs.setInt("firstTime", 0);
  }
  VVV();
}

void Newskull2::fields(engine::Fields& f) {
  SkullPanel::fields(f);
  f("all", all);
}

void Newskull2::onStart() { Load2(); }

void Newskull2::alllevel() { GameState::currentLevel = Level::oldcity; }

}  // namespace game
