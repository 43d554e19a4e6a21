#pragma once
// Newscore, in the win scene: the best escape time of every map and difficulty, 25 maps x 5
// slots, in "/savedGameT.gd" (a list of 125 floats, seconds; 90000 = no record). Record index =
// (map - 1) x 5 + (slot - 1); slots Casual 1, Easy 2, Hard 3, Nightmare 4, Normal 5 (the file's
// layout).
//
// When the scene starts: "Mapcar"+map = 1, "firstTime" = 0 when absent, the skull taken in the
// level goes to its collection (skulls.h), this run's time is taken from the level timer, the
// list is read, and 1 s later a faster time replaces the record and the list is saved; a slower
// one leaves the file untouched. Leaving the screen within that second records at once. "time : mm:ss" and "Best time : mm:ss" show every frame, with the
// background of the map.
//
// The map is the one the after-game scene sent the player to (PostGameAd::lvl2), so maps that
// share a level configuration keep records of their own. Nothing is recorded for a run the level
// timer did not time, or for an endless game (which never escapes).
#include <optional>
#include <string>
#include <vector>

#include "core/enums.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace engine {
class Text;
}

namespace game {

class Newscore : public engine::Component {
 public:
  static constexpr const char* kSaveFile = "/savedGameT.gd";
  static constexpr float kNoRecord = 90000;
  static constexpr int kMaps = 25;

  // The skull taken in the level, handed on when this scene starts.
  static inline bool yescharly = false, yeskr = false;
  static inline int id = 0;

  std::vector<float> days = std::vector<float>(kMaps * 5, kNoRecord);
  int lvl = 0;
  std::string time;
  float realtime = 0;
  int final = -1;
  engine::Ref<engine::Text> best, exist;
  std::vector<engine::Ref<engine::Object>> back;

  // Slot 1..5 of a difficulty.
  static int Slot(Difficulty d);
  // Index of map 1..25 and slot 1..5, -1 outside.
  static int Index(int map, int slot);
  // The stored record of a map and difficulty (nothing when there is none).
  static std::optional<float> Record(int map, Difficulty d);

  void test();
  void enemt();
  void Load2();
  void Save2();
  void choseback();
  void allldone();
  void first();

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  engine::Routine ExampleRoutine();
  void RecordIfFaster();
  bool record_ = false;  // this run may set a record
};

}  // namespace game
