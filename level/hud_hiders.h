#pragma once
// HUD hiders: the in-level HUD keeps out of the way while the game is paused and while the
// monster's view is shown.
//
// HideWhenGamePaused hides one HUD button - its `panel`, its `images` (and with them the objects of
// `all`; without `images` those are never touched), its `text` - on PAUSE(true) and
// GHOST_VISION(true), and shows them on false: the last message wins, so resuming from a pause
// during the monster's view shows the button again. A button shown while not interactable is
// switched on and off again so it draws its disabled look.
//
// The HUD action buttons derive from it and decide when they exist and when they first show:
//   VarnelButton   always; in the tutorial run hidden until the first Varnel is found
//   JournalButton  always; in the tutorial run hidden until a journal entry is unlocked 3 s or
//                  more after the level start
//   MapButton      only on the Mansion (elsewhere its object is switched off); in the tutorial run
//                  hidden until a map fragment is found
//   MeatButton     only against the Dog, the monster played once the level is created
// After its reveal a button follows PAUSE and GHOST_VISION; every later reveal message shows it
// again whatever the pause or view state. The tutorial run is a Mansion run before the tutorial
// was ever finished.
//
// HideWhenEnemyVision hides `imagesToHide` and `textToHide` and makes the button on its object not
// interactable while the monster's view is on (GHOST_VISION), and only then.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace game {

// Whether this level run plays the tutorial: not finished yet, and on the Mansion.
bool tutorialRun();

class HideWhenGamePaused : public engine::Component {
 public:
  engine::Ref<engine::Object> panel;
  std::vector<engine::Ref<engine::Image>> images;
  engine::Ref<engine::Text> text;
  bool buttonStatus = true;
  engine::Ref<engine::Button> button;
  std::vector<engine::Ref<engine::Object>> all;

  void Hide(bool isPaused);

  void fields(engine::Fields& f) override;
  void onCreate() override { SetUp(); }

 protected:
  // The creation-time set-up; subclasses replace it and call the base's when their gate allows.
  virtual void SetUp();
  void BaseSetUp();
};

class VarnelButton : public HideWhenGamePaused {
 public:
  void ShowButton();

 protected:
  void SetUp() override;
};

class JournalButton : public HideWhenGamePaused {
 public:
  void ShowButton(const std::string& entryId);

 protected:
  void SetUp() override;

 private:
  engine::Routine ListenLater();
};

class MapButton : public HideWhenGamePaused {
 public:
  void MapFragment();

 protected:
  void SetUp() override;
};

class MeatButton : public HideWhenGamePaused {
 public:
  // Decides at the start, once every creation of the level is done: the level's monster manager
  // may switch the monster played when it is created (the Prison always plays the Krasue).
  void onCreate() override {}
  void onStart() override { SetUp(); }

 protected:
  void SetUp() override;
};

class HideWhenEnemyVision : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Image>> imagesToHide;
  engine::Ref<engine::Button> buttonToDisable;
  engine::Ref<engine::Text> textToHide;

  virtual void HideOrShow(bool isEnemyVisionActive);

  void fields(engine::Fields& f) override;
  void onStart() override;
};

}  // namespace game
