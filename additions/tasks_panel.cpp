/*
 * Keeps the task list on the "TaskN" flags in the preferences: PlaceOld and Takeit write them
 * where the player completes something, and Achievements2023 reads them at its start, so a flag
 * written later shows at its next start. The bag tasks differ, since onUpdate() completes them
 * from BagsCollected while the panel runs. Three arrays share one zero-based index: Tasks says
 * completed, DONE says paid, TasksDone says announced. refresh() and collectted() work from the
 * first two, Announcement() from the first and the last.
 */
#include "additions/tasks_panel.h"

#include <algorithm>

#include "additions/gem_wallet.h"
#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/platform/persistence.h"
#include "engine/platform/preferences.h"
#include "engine/platform/save_files.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "meta/store.h"

namespace game {
namespace {

template <class T>
T* at(std::vector<engine::Ref<T>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get() : nullptr;
}
int& entry(std::vector<int>& list, int i) {
  // An index out of range lands here: zeroed on each call, it reads as 0, and a value written to
  // it is gone at the next call. Use the returned reference at once, do not keep it.
  static int spare;
  spare = 0;
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : spare;
}
void setText(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (t) t->setText(s);
}
std::string taskKey(int number) { return "Task" + std::to_string(number); }

}  // namespace

void Achievements2023::fields(engine::Fields& f) {
  f("Tasks", Tasks);
  f("TasksDone", TasksDone);
  f("BagsCollected", BagsCollected);
  f("BUTTONS", BUTTONS);
  f("ALLTEXT", ALLTEXT);
  f("DONE", DONE);
  f("prices", prices);
  f("ALLprice", ALLprice);
  f("money1", money1);
  f("money2", money2);
  f("m", m);
  f("PASSED", PASSED);
  f("DONEE", DONEE);
  f("ICON", ICON);
  f("ICOn", ICOn);
  f("alldone", alldone);
  f("allDonePrize", allDonePrize);
  f("Main", Main);
  f("clickbutton", clickbutton);
  f("clickwin", clickwin);
  f("OPENN", OPENN);
}

void Achievements2023::onStart() {
  engine::Time::setTimeScale(1);
  // BagCheck() waits 0.2 s before it looks at BagsCollected, so it may start ahead of the lines
  // that read the stored count.
  startRoutine(BagCheck());
  engine::PreferenceStore& prefs = engine::plainPrefs();
  if (prefs.hasKey("allDonePrize")) allDonePrize = prefs.getInt("allDonePrize");
  if (prefs.hasKey("BagsCollected")) BagsCollected = prefs.getInt("BagsCollected");
  for (int i = 0; i < kTasks; ++i)
    if (prefs.hasKey(taskKey(i + 1))) entry(Tasks, i) = prefs.getInt(taskKey(i + 1));
  vm();
  startRoutine(Announcement());
}

void Achievements2023::SetTask(int index) {
  engine::PreferenceStore& prefs = engine::plainPrefs();
  // vmobey() comes here in each frame once a bag goal is met, so the preference is written only
  // when it changes. The key counts from 1: index 11 is stored as "Task12".
  if (prefs.getInt(taskKey(index + 1)) != 1) prefs.setInt(taskKey(index + 1), 1);
  entry(Tasks, index) = 1;
}

engine::Routine Achievements2023::BagCheck() {
  co_await engine::wait::seconds(0.2);
  if (BagsCollected >= 300 && entry(Tasks, 11) != 1) SetTask(11);
  if (BagsCollected >= 1000 && entry(Tasks, 12) != 1) SetTask(12);
  refresh();
}

void Achievements2023::nowes() { startRoutine(BagCheck()); }

void Achievements2023::vm() {
  engine::PreferenceStore& prefs = engine::plainPrefs();
  for (int i = 0; i < kTasks; ++i) {
    // These keys count from 0, unlike the task keys: the twelfth task is "Task12", its payment
    // "Done11".
    const std::string key = "Done" + std::to_string(i);
    if (prefs.hasKey(key)) entry(DONE, i) = prefs.getInt(key);
    if (engine::Text* price = at(ALLprice, i)) price->setText(std::to_string(entry(prices, i)));
  }
}

void Achievements2023::Load() {
  auto saved = engine::saveFiles().load<engine::nrbf::IntArray>(kSaveFile);
  if (!saved) return;
  TasksDone = saved->items;
  if (static_cast<int>(TasksDone.size()) < kTasks) TasksDone.resize(kTasks, 0);  // an older, shorter file
}

void Achievements2023::Save() {
  if (!engine::saveFiles().save(kSaveFile, engine::nrbf::IntArray{TasksDone})) engine::log::error("The task markers could not be saved");
  engine::log::info("Savedlist");
}

void Achievements2023::Announce(int i) {
  if (i >= 0 && i < static_cast<int>(m.size())) setText(PASSED, m[static_cast<std::size_t>(i)]);
  if (engine::Image* picture = at(ICON, i))
    if (ICOn) ICOn->setSprite(picture->sprite());
  // Announcement() compares this marker with the task flag, so a completed task, once saved here,
  // is not announced again at the next start.
  entry(TasksDone, i) = 1;
  if (DONEE) DONEE->setActive(true);
  Save();
}

engine::Routine Achievements2023::Announcement() {
  // The saved markers have to be in place before the comparison, or tasks announced in an earlier
  // session would pop up again.
  Load();
  co_await engine::wait::seconds(0.2);
  for (int i = 0; i < kTasks; ++i)
    if (entry(Tasks, i) != entry(TasksDone, i)) Announce(i);
  startRoutine(HidePopup());
}

engine::Routine Achievements2023::HidePopup() {
  co_await engine::wait::seconds(9);
  if (DONEE) DONEE->setActive(false);
  co_await engine::wait::seconds(2);
  if (DONEE) DONEE->setActive(false);
}

engine::Routine Achievements2023::FreeAgain() {
  co_await engine::wait::seconds(600);
  gg = true;
}

void Achievements2023::man(int i) {
  // gg is the gate: closed below, opened by FreeAgain() after 600 s. A call in between is dropped,
  // not queued.
  if (!gg) return;
  startRoutine(HidePopup());
  startRoutine(FreeAgain());
  Announce(i);
  gg = false;
}

void Achievements2023::onUpdate() {
  // refresh() writes the true count and these lines cap it: with 340 bags "340/ 300 Bags" becomes
  // "300/ 300 Bags" at the next update. At exactly 300 both texts agree, so a strict comparison is
  // enough.
  if (BagsCollected > 1000) setText(money2, "1000/ 1000 Bags");
  if (BagsCollected > 300) setText(money1, "300/ 300 Bags");
  vmobey();
  lll();
}

// money() adds 40 at a time, so the count can step over a goal, as from 280 to 320; hence the test
// for at least, not for equal.
void Achievements2023::vmobey() {
  if (BagsCollected >= 300) SetTask(11);
  if (BagsCollected >= 1000) SetTask(12);
}

void Achievements2023::refresh() {
  for (int i = 0; i < kTasks; ++i) {
    engine::Color colour{1, 1, 1, 1};
    std::string text = "Wait";
    // A paid task still has its Tasks flag at 1, so this case has to be tested before the merely
    // completed one.
    if (entry(Tasks, i) == 1 && entry(DONE, i) == 1) {
      colour = {0, 0, 0, 1};
      text = "Done!";
    } else if (entry(Tasks, i) == 1) {
      colour = {1, 1, 0, 1};  // (243, 174, 0, 255) on the 0..1 scale saturates to yellow
      text = "Collect";
    }
    if (engine::Button* button = at(BUTTONS, i))
      if (engine::Graphic* picture = button->object().getComponent<engine::Graphic>()) picture->setColor(colour);
    if (engine::Text* label = at(ALLTEXT, i)) label->setText(text);
  }
  setText(money1, std::to_string(BagsCollected) + "/ 300 Bags");
  setText(money2, std::to_string(BagsCollected) + "/ 1000 Bags");
}

Store* Achievements2023::Wallet() {
  if (Main)
    if (Store* s = Main->getComponent<Store>()) return s;
  return Store::Instance();
}

void Achievements2023::collectted(int t) {
  // t counts from 1: 12 gives i = 11, which pays prices[11] and stores "Done11". DONE is set ahead
  // of the payment, so a second press ends at the check below.
  const int i = t - 1;
  if (i < 0 || i >= kTasks || entry(Tasks, i) != 1 || entry(DONE, i) == 1) return;
  entry(DONE, i) = 1;
  refresh();
  if (Store* wallet = Wallet()) wallet->hebuy(entry(prices, i));
  engine::plainPrefs().setInt("Done" + std::to_string(i), 1);
}

void Achievements2023::open() {
  if (OPENN) OPENN->setActive(true);
  refresh();
  if (StoreManager* store = runtime().findObjectOfType<StoreManager>()) store->checkbuys();
  // iii is a count taken at this moment; a task completed while the panel is open enters it at the
  // next open().
  iii = static_cast<int>(std::count(Tasks.begin(), Tasks.end(), 1));
}

void Achievements2023::CLOSE() {
  if (OPENN) OPENN->setActive(false);
  refresh();
  if (StoreManager* store = runtime().findObjectOfType<StoreManager>()) store->checkbuys();
}

void Achievements2023::lll() {
  if (iii != kTasks) {
    if (clickbutton) clickbutton->setInteractable(false);
    setText(clickwin, "wait!");
  }
  // Tested apart from the case above, so that a prize already collected wins: after a restart iii
  // is 0 and "wait!" is written first, then replaced by "Done!" in the same call.
  if (iii == kTasks && alldone && allDonePrize == 0) {
    if (clickbutton) clickbutton->setInteractable(true);
    setText(clickwin, "Collect!");
  } else if (allDonePrize == 1) {
    if (clickbutton) clickbutton->setInteractable(false);
    setText(clickwin, "Done!");
  }
}

void Achievements2023::pressWin() {
  // This is the condition under which lll() offers the prize. Setting allDonePrize to 1 makes it
  // false, so further presses pay nothing.
  if (!(iii == kTasks && alldone && allDonePrize == 0)) return;
  allDonePrize = 1;
  engine::plainPrefs().setInt("allDonePrize", 1);
  alldone = false;
  if (Store* wallet = Wallet()) wallet->hebuy(300);
}

// ---------------------------------------------------------------- places and found items

void PlaceOld::fields(engine::Fields& f) {
  f("GototheoldMansion", GototheoldMansion);
  f("GototheoldHospital", GototheoldHospital);
  f("FindaDrBloodinMansion", FindaDrBloodinMansion);
  f("EscapebyPlanefromtheSpaceBase", EscapebyPlanefromtheSpaceBase);
  f("FindaCar", FindaCar);
}

void PlaceOld::onTriggerEnter(engine::Collider& other) {
  if (other.object().tag() != "Player") return;
  engine::PreferenceStore& prefs = engine::plainPrefs();
  if (GototheoldMansion) prefs.setInt("Task14", 1);
  if (GototheoldHospital) prefs.setInt("Task15", 1);
  if (FindaDrBloodinMansion) prefs.setInt("Task16", 1);
  if (EscapebyPlanefromtheSpaceBase) prefs.setInt("Task17", 1);
  if (FindaCar) prefs.setInt("Task21", 1);
}

void Takeit::fields(engine::Fields& f) {
  f("FindtheBabyDollinParking", FindtheBabyDollinParking);
  f("FindtheBabyDollinDesertedForest", FindtheBabyDollinDesertedForest);
  f("FindtheSkullinSkullsVillage", FindtheSkullinSkullsVillage);
  f("Tasks", Tasks);
}

void Takeit::onStart() {
  engine::PreferenceStore& prefs = engine::plainPrefs();
  // Slots 0, 1 and 2 stand for tasks 19, 20 and 18. Clicked() and onUpdate() rely on the same
  // order, so change them together.
  const char* keys[3] = {"Task19", "Task20", "Task18"};
  for (int i = 0; i < 3; ++i)
    if (prefs.hasKey(keys[i])) entry(Tasks, i) = prefs.getInt(keys[i]);
}

void Takeit::Clicked() {
  engine::PreferenceStore& prefs = engine::plainPrefs();
  if (FindtheBabyDollinParking) {
    prefs.setInt("Task19", 1);
    entry(Tasks, 0) = 1;
  }
  if (FindtheBabyDollinDesertedForest) {
    prefs.setInt("Task20", 1);
    entry(Tasks, 1) = 1;
  }
  if (FindtheSkullinSkullsVillage) {
    prefs.setInt("Task18", 1);
    entry(Tasks, 2) = 1;
  }
  InteractionEnd();
}

void Takeit::onUpdate() {
  // Clicked() only sets the flag and leaves the hiding to this check, which also covers flags read
  // in onStart(). A slot counts only with its own switch: task 20 being complete does not hide the
  // doll of task 19.
  const bool found = (FindtheBabyDollinParking && entry(Tasks, 0) == 1) ||
                     (FindtheBabyDollinDesertedForest && entry(Tasks, 1) == 1) ||
                     (FindtheSkullinSkullsVillage && entry(Tasks, 2) == 1);
  if (found) object().setActive(false);
}

}  // namespace game
