/*
 * Lets the player step through characters and views, and decides each frame which character a
 * level would start with. Start-up loads the settings and the day list, then three routines show
 * the saved choice, append today and compare the days; the last two depend on their delays, 3 s
 * and 6 s, to run in that order. The arrows only hide the models and change tim; the next update
 * shows the new model, sets the shared GameState fields and adjusts the start button.
 */
#include "additions/character_select.h"

#include "additions/tasks_panel.h"
#include "core/game_state.h"
#include "engine/data/fields.h"
#include "engine/platform/dates.h"
#include "engine/platform/persistence.h"
#include "engine/platform/save_files.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "meta/store.h"

namespace game {
namespace {

// Selection value v uses row v - 1. The model number is not always v - 1: value 1 is female with
// model 1, and value 2 is male with model 0. Reordering the rows would change what a saved
// selection means.
struct Row {
  charcter who;
  int model;  // index into pos
  int item;   // store item that owns it; 0 = always owned, -1 = the tasks' grand prize
};

// Selection value 1..27.
const Row kRows[third::kCharacters] = {
    {charcter::female, 1, 0},       {charcter::male, 0, 0},         {charcter::BusinessMan, 2, 28},
    {charcter::Girl2, 3, 29},       {charcter::Prisoner, 4, 30},    {charcter::Rebel, 5, 31},
    {charcter::Soldier_Gas, 6, 32}, {charcter::Knight, 7, 33},      {charcter::Warrior, 8, 34},
    {charcter::catgirl, 9, 35},     {charcter::Witchcraft, 10, 36}, {charcter::newgirl, 11, 38},
    {charcter::santa, 12, 39},      {charcter::korean, 13, 41},     {charcter::kr, 14, 43},
    {charcter::ch, 15, 44},         {charcter::Character11, 16, -1}, {charcter::Character1, 17, 45},
    {charcter::Character2, 18, 46}, {charcter::Character3, 19, 47}, {charcter::Character4, 20, 48},
    {charcter::Character5, 21, 49}, {charcter::Character6, 22, 50}, {charcter::Character7, 23, 51},
    {charcter::Character8, 24, 52}, {charcter::Character9, 25, 53}, {charcter::Character10, 26, 54},
};

void show(const engine::Ref<engine::Object>& o, bool visible) {
  if (o) o->setActive(visible);
}

void showAt(const std::vector<engine::Ref<engine::Object>>& list, std::size_t i, bool visible) {
  if (i < list.size()) show(list[i], visible);
}

}  // namespace

void third::fields(engine::Fields& f) {
  f("pos", pos);
  f("pos2", pos2);
  f("tim", tim);
  f("buttonstart", buttonstart);
  f("buttonstart2", buttonstart2);
  f("yes", yes);
  f("unlock", unlock);
  f("unlock2", unlock2);
  f("Max", Max);
  f("achiv", achiv);
}

bool third::CharacterOf(int v, charcter& out) {
  if (v < 1 || v > kCharacters) return false;
  out = kRows[v - 1].who;
  return true;
}

// Whatever cannot be confirmed reads as not owned: a value outside the table, no tasks panel
// behind achiv, or no store in the scene.
bool third::Owned(int v) const {
  if (v < 1 || v > kCharacters) return false;
  const Row& row = kRows[v - 1];
  if (row.item == 0) return true;
  if (row.item < 0) {
    Achievements2023* tasks = achiv ? achiv->getComponent<Achievements2023>() : nullptr;
    return tasks && tasks->allDonePrize != 0;
  }
  StoreManager* store = runtime().findObjectOfType<StoreManager>();
  return store && store->Owned(row.item);
}

int third::Allowance(int index) {
  third* selection = engine::Runtime::current().findObjectOfType<third>();
  if (!selection || index < 0 || index >= static_cast<int>(selection->tim.size())) return 0;
  return selection->tim[static_cast<std::size_t>(index)];
}

void third::onStart() {
  Load();
  Load2();
  HideModels();
  startRoutine(ShowChosen());
  startRoutine(AddToday());
  startRoutine(CheckDay());
}

void third::Load() {
  if (auto saved = engine::saveFiles().load<engine::nrbf::IntList>(kSaveFile)) tim = saved->items;
}

// A null string becomes an empty one, so the entry count stays as saved; with no file, days is
// untouched.
void third::Load2() {
  auto saved = engine::saveFiles().load<engine::nrbf::StringList>(kDaysFile);
  if (!saved) return;
  days.clear();
  for (auto& d : saved->items) days.push_back(d.value_or(""));
}

void third::Save() {
  engine::nrbf::IntList list{tim, static_cast<std::int32_t>(tim.size()), 0};
  if (!engine::saveFiles().save(kSaveFile, list)) engine::log::error("The character choice could not be saved");
  engine::log::info("Savedlist");
}

void third::Save2() {
  engine::nrbf::StringList list;
  for (auto& d : days) list.items.emplace_back(d);
  list.capacity = static_cast<std::int32_t>(list.items.size());
  if (!engine::saveFiles().save(kDaysFile, list)) engine::log::error("The day of the last launch could not be saved");
  engine::log::info("Savedlist");
}

void third::HideModels() {
  for (auto& model : pos) show(model, false);
}

void third::ShowModel(int index) { showAt(pos, static_cast<std::size_t>(index), true); }

engine::Routine third::ShowChosen() {
  co_await engine::wait::seconds(0.3);
  ApplyView();
  dff();
  if (tim.size() > 1 && tim[1] == 3) {
    showAt(pos, 0, false);
    showAt(pos, 1, false);
  }
}

void third::ApplyView() {
  if (tim.empty()) return;
  if (tim[0] == 1) {
    GameState::mkmkmkmkm = cam::fps;
    showAt(pos2, 0, false);
    showAt(pos2, 1, true);
  } else if (tim[0] == 2) {
    GameState::mkmkmkmkm = cam::third;
    showAt(pos2, 1, false);
    showAt(pos2, 0, true);
  }
}

// Apart from values 1 and 2 this only switches a model on, so whoever changes the selection must
// hide the old one first, as click2 does.
void third::dff() {
  if (tim.size() < 2) return;
  const int v = tim[1];
  charcter who;
  if (!CharacterOf(v, who)) return;
  GameState::chchchc = who;
  ShowModel(kRows[v - 1].model);
  if (v == 1) {
    showAt(pos, 0, false);
    showAt(pos, 2, false);
  } else if (v == 2) {
    showAt(pos, 1, false);
    showAt(pos, 2, false);
  }
}

void third::onUpdate() {
  if (tim.empty()) return;
  // Runs first to put the character on show into GameState again, since the end of the previous
  // update may have replaced it with the last usable one.
  dff();
  ApplyView();
  if (!yes) return;
  const int v = tim.size() > 1 ? tim[1] : 0;
  const bool usable = GameState::chchchc != charcter::soon && Owned(v);
  if (engine::Selectable* button = buttonstart ? buttonstart->getComponent<engine::Selectable>() : nullptr)
    button->setInteractable(usable);
  if (engine::Graphic* picture = buttonstart2 ? buttonstart2->getComponent<engine::Graphic>() : nullptr)
    picture->setColor(usable ? engine::Color{1, 1, 1, 1} : engine::Color{0.5f, 0.5f, 0.5f, 1});
  show(unlock, !usable);
  show(unlock2, !usable);
  // The level plays the last character the player may use, never a locked one on show.
  if (usable) {
    lastUsable_ = GameState::chchchc;
    haveUsable_ = true;
  } else {
    // Before anything usable was shown this is male, whose row has item 0 and is owned without a
    // store.
    GameState::chchchc = haveUsable_ ? lastUsable_ : charcter::male;
  }
}

// View 2 becomes 3 and wraps to 1. Save writes the whole list, so a character reached with the
// arrows is stored too.
void third::click() {
  if (tim.empty()) return;
  tim[0] += 1;
  if (tim[0] > 2) tim[0] = 1;
  ApplyView();
  Save();
}

void third::click2(int d) {
  HideModels();
  if (tim.size() < 2) return;
  tim[1] += d;
  // With Max 27, a step of 1 from 27 gives 28 and wraps to 1; a step of -1 from 1 gives 0 and
  // wraps to 27.
  if (tim[1] > Max) tim[1] = 1;
  if (tim[1] <= 0) tim[1] = Max;
}

engine::Routine third::AddToday() {
  co_await engine::wait::seconds(3);
  days.push_back(std::to_string(engine::localNow(runtime().clock()).day));
}

engine::Routine third::CheckDay() {
  co_await engine::wait::seconds(6);
  // One entry means no earlier day was stored, so there is nothing to compare.
  if (days.size() == 1) {
    startRoutine(SaveDaysLater());
  } else if (days.size() == 2) {
    if (days[0] == days[1]) {
      engine::log::info("sameday");
      // Saved 14 and today 14: the copy goes, and one entry remains for the next launch.
      days.pop_back();
    } else {
      // Saved 14 and today 15: entry 14 is removed, leaving 15 to compare against next time.
      if (tim.size() > 2) tim[2] = 2;
      days.erase(days.begin());
      // The new allowance is kept with the day that granted it: a quit before any other save
      // must not leave the day marked as seen with the old allowance.
      Save();
    }
    startRoutine(SaveDaysLater());
  }
}

engine::Routine third::SaveDaysLater() {
  co_await engine::wait::seconds(1);
  Save2();
}

}  // namespace game
