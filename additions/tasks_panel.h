#pragma once
// The tasks panel of the menu: 30 tasks, each completed somewhere in the game by its preference
// "Task1".."Task30" = 1, paid once in gems ("Done0".."Done29" mark a collected reward), announced
// once in a popup (the markers `TasksDone`, kept in "/savedGame99zx.gd" as an int array), and a
// grand prize of 300 gems when all 30 are done ("allDonePrize").
//
// Achievements2023:
// - start: time scale 1; the task flags, "allDonePrize" and "BagsCollected" are read; 0.2 s later
//   the lifetime bag tasks (12 at 300 bags, 13 at 1000) and the announcement of every task whose
//   marker differs (all in one frame, so the popup shows the last; hidden after 9 s).
// - refresh(): a collected task's button is black with "Done!", a completed one gold "Collect",
//   the others white "Wait"; the bag texts read "N/ 300 Bags" and "N/ 1000 Bags".
// - collectted(t), t = 1..30: pays prices[t-1] once for a completed task.
// - the grand-prize button reads "wait!" until `iii` (completed tasks counted by open()) is 30,
//   then "Collect!" while `alldone` offers it, "Done!" once collected by pressWin().
// - man(i) announces task index i for the store, at most once every 600 s.
// Entries missing from short scene arrays are skipped.
//
// PlaceOld: a zone whose trigger the player enters completes the tasks of its set switches
// (14 old Mansion, 15 old Hospital, 16 Dr Blood, 17 plane escape, 21 a car).
// Takeit: a found item (tapped) completes task 19, 20 or 18 by its switches and hides itself
// whenever its own task is complete, then and on every later visit.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "level/interaction.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class Store;

class Achievements2023 : public engine::Component {
 public:
  static constexpr const char* kSaveFile = "/savedGame99zx.gd";
  static constexpr int kTasks = 30;

  std::vector<int> Tasks = std::vector<int>(kTasks, 0);
  std::vector<int> TasksDone = std::vector<int>(kTasks, 0);
  int BagsCollected = 0;
  std::vector<engine::Ref<engine::Button>> BUTTONS;
  std::vector<engine::Ref<engine::Text>> ALLTEXT;
  std::vector<int> DONE = std::vector<int>(kTasks, 0);
  std::vector<int> prices = std::vector<int>(kTasks, 0);
  std::vector<engine::Ref<engine::Text>> ALLprice;
  engine::Ref<engine::Text> money1, money2;
  std::vector<std::string> m;
  engine::Ref<engine::Text> PASSED;
  engine::Ref<engine::Object> DONEE;
  std::vector<engine::Ref<engine::Image>> ICON;
  engine::Ref<engine::Image> ICOn;
  bool alldone = false;
  bool gg = true;
  int allDonePrize = 0;
  engine::Ref<engine::Object> Main;
  engine::Ref<engine::Button> clickbutton;
  engine::Ref<engine::Text> clickwin;
  engine::Ref<engine::Object> OPENN;
  int iii = 0;

  void open();
  void CLOSE();
  void collectted(int t);
  void pressWin();
  void money() { BagsCollected += 40; }
  void man(int i);
  void nowes();
  void Load();
  void Save();
  void vm();
  void refresh();
  void vmobey();
  void lll();

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;

 private:
  Store* Wallet();
  void Announce(int i);
  void SetTask(int index);
  engine::Routine BagCheck();
  engine::Routine Announcement();
  engine::Routine HidePopup();
  engine::Routine FreeAgain();
};

class PlaceOld : public engine::Component {
 public:
  bool GototheoldMansion = false, GototheoldHospital = false, FindaDrBloodinMansion = false,
       EscapebyPlanefromtheSpaceBase = false, FindaCar = false;
  void fields(engine::Fields& f) override;
  void onTriggerEnter(engine::Collider& other) override;
};

class Takeit : public Interactable {
 public:
  bool FindtheBabyDollinParking = false, FindtheBabyDollinDesertedForest = false, FindtheSkullinSkullsVillage = false;
  std::vector<int> Tasks = std::vector<int>(3, 0);  // tasks 19, 20, 18

  void Clicked() override;
  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;
};

}  // namespace game
