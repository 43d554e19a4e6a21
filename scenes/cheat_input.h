#pragma once
// Cheat codes typed by touching four arrow pads.
//
// The pads are colliders tagged "CheatUp", "CheatDown", "CheatR" and "CheatL"; each time the
// cheat reader's own collider starts touching one, the digit "1", "2", "3" or "4" is added to
// `code` and 2 s to the input window `tim`. Each frame the window runs down; once it is out the
// code starts again empty, and it never holds more than 2 s, so the touches of a code must come
// less than 2 s apart. A code equal to ListOfCODE[i] applies the action word check[i] (the first
// such entry only) and empties `code`; the word then flips, so the next entry does the opposite:
//   "snow"/"dust"/"RainDust"/"Rain": hide all of `allweather`, then show ListOfOPEN[i] (the
//     word becomes "nosnow", "nodust", ...); "nosnow" etc.: hide them all, ListOfOPEN[i] too;
//   "speed": the walker `playerr` moves 4 times as fast ("nospeed": normal speed again);
//   "jump": jump power 28 ("nojump": 7);
//   "" (empty): ListOfOPEN[i] is brought to `Playerpos` and shown, once (the word becomes "done",
//     which does nothing more).
// The words last as long as the scene.
//
// Scene fields: "tim" (5), "ListOfCODE", "check", "ListOfOPEN", "allweather", "playerr",
// "Playerpos".
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

namespace game {

class cheatinput : public engine::Component {
 public:
  static constexpr float kTouchWindow = 2;  // seconds allowed between two touches of a code
  std::string code;
  float tim = 5;
  std::vector<std::string> ListOfCODE;
  std::vector<std::string> check;
  std::vector<engine::Ref<engine::Object>> ListOfOPEN;
  std::vector<engine::Ref<engine::Object>> allweather;
  engine::Ref<engine::Object> playerr;
  engine::Ref<engine::Object> Playerpos;

  void fields(engine::Fields& f) override;
  void onUpdate() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  void Apply(std::size_t i);
  void Weather(std::size_t i, bool on);
};

}  // namespace game
