#pragma once
// The menu's character and camera-view choice.
//
// `third` shows one of the 27 character models of `pos` on the stand, writes the choice into
// GameState (chchchc, mkmkmkmkm) every frame, and keeps the settings list `tim` in
// "/savedGame999.gd" (a list of ints): [view 1 = first person / 2 = third person, character
// 1..Max, gem-video allowance, coin-video allowance]. The view button click() cycles the view and
// saves; the arrows click2(d) move the character (wrapping at 1 and Max) without saving.
//
// A character not owned greys the start button (`buttonstart` not interactable, `buttonstart2`
// grey) and shows the padlocks; GameState keeps the last character that was usable, so no Play
// button anywhere starts a level with a character the player has not bought.
//
// Day check: 3 s after the menu starts today's day of the month is appended to `days`
// ("/savedGame9999.gd", a list of strings); at 6 s two different days mean a new day: the
// gem-video allowance becomes 2, and both lists are saved 1 s later (the allowance with them, so
// quitting right after the check keeps it); equal days log "sameday".
//
// Other components read the allowances through Allowance(), which reads 0 when the scene has no
// character selection (one is never made on demand).
#include <string>
#include <vector>

#include "core/custom_singleton.h"
#include "core/enums.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace game {

class third : public CustomSingleton<third> {
 public:
  static constexpr bool kPlacedInScene = true;
  static constexpr const char* kSaveFile = "/savedGame999.gd";
  static constexpr const char* kDaysFile = "/savedGame9999.gd";
  static constexpr int kCharacters = 27;

  std::vector<engine::Ref<engine::Object>> pos;
  std::vector<engine::Ref<engine::Object>> pos2;  // [0] shown in third person, [1] in first person
  std::vector<int> tim{1, 2, 2, 2};
  engine::Ref<engine::Object> buttonstart, buttonstart2;
  bool yes = true;
  std::vector<std::string> days;
  engine::Ref<engine::Object> unlock, unlock2;
  int Max = kCharacters;
  engine::Ref<engine::Object> achiv;

  void click();
  void click2(int d);
  void dff();
  void Load();
  void Load2();
  void Save();
  void Save2();

  // The character of selection value v (1..27), and whether the player owns it now.
  static bool CharacterOf(int v, charcter& out);
  bool Owned(int v) const;
  // Entry `index` of the scene's settings list; 0 without a selection or entry.
  static int Allowance(int index);

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;

 private:
  void ApplyView();
  void HideModels();
  void ShowModel(int index);
  engine::Routine ShowChosen();
  engine::Routine AddToday();
  engine::Routine CheckDay();
  engine::Routine SaveDaysLater();
  charcter lastUsable_ = charcter::male;
  bool haveUsable_ = false;
};

}  // namespace game
