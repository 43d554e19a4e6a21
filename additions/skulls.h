#pragma once
// Skulls hidden in the levels: a Krasue skull and a Charlie skull per level, each at one of two
// spots. Ids are per level, 1..25 (SkullId). A taken skull counts once the win scene records it
// (best_times.h): it is added to its collection, a process-wide list of ids kept in its own file
// ("/savedGame9999712.gd" Charlie, "/savedGame999971.gd" Krasue, lists of ints). Duplicates count.
//
// A collection is read from its file once per process before its first change, so a win before
// any menu panel loaded it adds to the saved list instead of replacing it.
//
// Randomskull (per level): unless `ran`, shows one spot pair at random (ch/kr or ch2/kr2); every
// frame `krs`/`charly` read "0/1" while a skull of the kind is still on show, "1/1" once taken.
// Takeskull (on a skull, tapped): hides itself once its id is in its collection; a tap while the
// game is not paused plays `Main`'s pick-up sound, sets the pending pick-up and hides the skull.
//
// newSkull (Charlie) and Newskull2 (Krasue) are the two menu panels: `U`/`mynum` show the count
// out of 10 ("10/10" from ten on), `u2` "1/1" when the level chosen in the menu is in the list;
// at ten the tasks panel's task 7 / 8 completes once, and buywithskull() then unlocks store item
// 44 / 43.
#include <string>
#include <vector>

#include "core/enums.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "level/interaction.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

namespace game {

// The skull id of a level, 0 for a level without skulls.
int SkullId(Level level);

// One collection and its file.
struct SkullCollection {
  const char* file;
  std::vector<int> ids;
  bool loaded = false;

  // Replaces the list by the file's content when the file exists.
  void Load();
  void Save() const;
  void Add(int id);  // loads first when this process has not read the file yet
  bool Contains(int id) const;
  int Count() const { return static_cast<int>(ids.size()); }
};

class Randomskull : public engine::Component {
 public:
  engine::Ref<engine::Object> ch, ch2, kr, kr2;
  engine::Ref<engine::Text> charly, krs;
  bool ran = false;
  engine::Ref<engine::AudioSource> effect;

  void rand();
  void playsound();

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;
};

class Takeskull : public Interactable {
 public:
  bool ischarly = false;
  int id = 0;
  engine::Ref<engine::Object> Main;

  void Clicked() override;

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;
};

// What the two panels share; the collection, key, task entry and store item differ.
class SkullPanel : public engine::Component {
 public:
  engine::Ref<engine::Text> U, u2, mynum;
  engine::Ref<engine::Object> buybutton, acheiv;

  void VVV();
  void buywithskull();
  void Load2() { collection().Load(); }
  void Save2() { collection().Save(); }

  void onUpdate() override;
  void fields(engine::Fields& f) override;

 protected:
  virtual SkullCollection& collection() = 0;
  virtual const char* taskKey() const = 0;
  virtual int taskIndex() const = 0;
  virtual int storeItem() const = 0;
};

class newSkull : public SkullPanel {
 public:
  static inline SkullCollection skulls2{"/savedGame9999712.gd", {}, false};
  static void teste(int id) { skulls2.Add(id); }

  void onStart() override;

 protected:
  SkullCollection& collection() override { return skulls2; }
  const char* taskKey() const override { return "Task7"; }
  int taskIndex() const override { return 6; }
  int storeItem() const override { return 44; }
};

class Newskull2 : public SkullPanel {
 public:
  static inline SkullCollection skulls{"/savedGame999971.gd", {}, false};
  engine::Ref<engine::Text> all;
  static void tester(int id) { skulls.Add(id); }
  void justtest() { Save2(); }
  void alllevel();

  void fields(engine::Fields& f) override;
  void onStart() override;

 protected:
  SkullCollection& collection() override { return skulls; }
  const char* taskKey() const override { return "Task8"; }
  int taskIndex() const override { return 7; }
  int storeItem() const override { return 43; }
};

// Both collections as at process start (for a restart of the game in tests).
void ResetSkullsToProcessStart();

}  // namespace game
