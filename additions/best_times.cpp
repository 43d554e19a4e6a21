/*
 * Takes over the finished run when the win scene starts, then compares its time with the stored
 * record of the same map and difficulty. The run arrives through static fields of AllLevel,
 * PostGameAd, GameState and Newscore itself, and start-up clears the flags it has used so that a
 * run counts once. The whole list is loaded, one entry is changed and the whole list is written
 * back. The per-frame update shows the entry in memory, so a new best appears as soon as it is
 * set.
 */
#include "additions/best_times.h"

#include <cmath>

#include "additions/level_music.h"
#include "additions/skulls.h"
#include "core/game_state.h"
#include "engine/data/fields.h"
#include "engine/platform/persistence.h"
#include "engine/platform/preferences.h"
#include "engine/platform/save_files.h"
#include "engine/scene/log.h"
#include "engine/ui/text.h"
#include "meta/post_game_ad.h"

namespace game {

int Newscore::Slot(Difficulty d) {
  switch (d) {
    case Difficulty::Casual: return 1;
    case Difficulty::Easy: return 2;
    case Difficulty::Hard: return 3;
    case Difficulty::Nightmare: return 4;
    case Difficulty::Normal: return 5;
  }
  return 0;
}

// Map 3 on Hard gives (3 - 1) x 5 + (3 - 1) = 12, and map 25 on Normal gives 124, the last entry.
// Slot's 0 for an unknown difficulty ends up here as -1.
int Newscore::Index(int map, int slot) {
  if (map < 1 || map > kMaps || slot < 1 || slot > 5) return -1;
  return (map - 1) * 5 + (slot - 1);
}

std::optional<float> Newscore::Record(int map, Difficulty d) {
  const int index = Index(map, Slot(d));
  auto saved = engine::saveFiles().load<engine::nrbf::FloatList>(kSaveFile);
  // The file may hold fewer entries than the layout, so its own length is checked too.
  if (index < 0 || !saved || index >= static_cast<int>(saved->items.size())) return std::nullopt;
  const float seconds = saved->items[static_cast<std::size_t>(index)];
  if (seconds >= kNoRecord) return std::nullopt;
  return seconds;
}

void Newscore::fields(engine::Fields& f) {
  f("days", days);
  f("lvl", lvl);
  f("final", final);
  f("best", best);
  f("exist", exist);
  f("back", back);
}

void Newscore::onStart() {
  allldone();
  first();
  if (yescharly) {
    newSkull::teste(id);
    newSkull::skulls2.Save();
  }
  if (yeskr) {
    Newskull2::tester(id);
    Newskull2::skulls.Save();
  }
  yescharly = yeskr = false;  // handed on: a later win scene must not add it again
  time = AllLevel::time1 + ":" + AllLevel::time2;
  realtime = AllLevel::timer;
  // Sets lvl, which test() needs to find the entry.
  enemt();
  // A record needs a run the level timer timed, and an escape: an endless game only ends by dying.
  record_ = AllLevel::timedThisRun && GameState::currentMode != Mode::ENDLESS;
  // Cleared only after record_ has read it.
  AllLevel::timedThisRun = false;
  Load2();
  test();
  startRoutine(ExampleRoutine());
}

void Newscore::allldone() {
  const int k = PostGameAd::lvl2;
  if (k >= 1 && k <= kMaps) engine::plainPrefs().setInt("Mapcar" + std::to_string(k), 1);
}

void Newscore::first() {
  engine::PreferenceStore& prefs = engine::plainPrefs();
  if (prefs.hasKey("firstTime")) engine::log::info("It is not the first time in the game.");
  else prefs.setInt("firstTime", 0);
}

void Newscore::enemt() { lvl = Slot(GameState::currentDifficulty); }

void Newscore::test() {
  // The map the player was sent to: several maps share one level configuration, and each keeps its
  // own records.
  const int index = Index(PostGameAd::lvl2, lvl);
  if (index >= 0) final = index;
}

void Newscore::Load2() {
  // When nothing loads, days stays as it was.
  if (auto saved = engine::saveFiles().load<engine::nrbf::FloatList>(kSaveFile)) days = saved->items;
}

void Newscore::Save2() {
  engine::nrbf::FloatList list{days, static_cast<std::int32_t>(days.size()), 0};
  if (!engine::saveFiles().save(kSaveFile, list)) engine::log::error("The best times could not be saved");
  engine::log::info("Savedlist");
}

engine::Routine Newscore::ExampleRoutine() {
  co_await engine::wait::seconds(1);
  RecordIfFaster();
}

void Newscore::RecordIfFaster() {
  if (!record_) return;
  // Cleared before the comparison, so the delayed routine and onDestroy cannot both handle the
  // same run.
  record_ = false;
  if (final < 0 || final >= static_cast<int>(days.size())) return;
  float& record = days[static_cast<std::size_t>(final)];
  // An unset entry is 90000, so a first escape of 312.5 s beats it; an equal time writes nothing.
  if (record > realtime) {
    record = realtime;
    Save2();
  }
}

// A player who leaves the screen within its first second still keeps the record.
void Newscore::onDestroy() { RecordIfFaster(); }

void Newscore::choseback() {
  // Maps count from 1 and the backgrounds from 0.
  const int k = PostGameAd::lvl2 - 1;
  if (k >= 0 && k < static_cast<int>(back.size()) && back[static_cast<std::size_t>(k)])
    back[static_cast<std::size_t>(k)]->setActive(true);
}

void Newscore::onUpdate() {
  test();
  if (exist) exist->setText("time : " + time);
  if (final >= 0 && final < static_cast<int>(days.size())) {
    const float seconds = days[static_cast<std::size_t>(final)];
    if (seconds != kNoRecord && best) best->setText("Best time : " + AllLevel::Minutes(seconds) + ":" + AllLevel::Seconds(seconds));
  }
  choseback();
}

}  // namespace game
