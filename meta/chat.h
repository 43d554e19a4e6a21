#pragma once
// The chat cutscenes: a pre-written chat typed out with a typing sound, then a tap to go on.
//
// Chat (before a level): shows the Hospital's chat on the Hospital and the Mansion's otherwise,
// plays "Intro"/"typing" at its object, shows tapToContinue after 1 s; the tap (Loading) stops it
// and loads "Loading".
// ChatOutro (after a win, the scene "Outro"): the chat of the monster (Krasue, Charlie, any other
// the good boy's), "Chat"/"typing", tapToContinue after 1 s, and 13 s later the monster's closing
// sound ("mmm" for Krasue, "mmmCharlie" for Charlie). The tap (LoadMenu) goes on to "Win" for the
// levels played from the level list other than the Mansion (GameState::currentLevel = that
// level), else to "PostGameAd". Going straight to "Win" skips the after-game scene's way back,
// which is where a finished run is cleared; the outro clears levelFinished and quitFromPause
// itself, so the next Mansion game is not taken for a finished one.
// Both stop their typing sound when the typewriter posts TYPEWRITER_FINISHED, keep the screen
// awake and apply the music volume.
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace engine {
class Text;
}

namespace game {

class Chat : public engine::Component {
 public:
  engine::Ref<engine::Text> chatText;
  engine::Ref<engine::Object> tapToContinue;
  engine::RoutineHandle chat;
  engine::Ref<engine::Object> mansion, hospital;
  bool isLoading = false;
  bool canBeSkipped = false;

  void Loading();
  void MuteSound();

  void fields(engine::Fields& f) override;
  void onStart() override;

 private:
  engine::Routine ChatSequence();
};

class ChatOutro : public engine::Component {
 public:
  engine::Ref<engine::Text> chatText;
  engine::Ref<engine::Object> krasue, charlie, goodBoy;
  engine::Ref<engine::Object> tapToContinue;

  void LoadMenu();
  void MuteSound();

  void fields(engine::Fields& f) override;
  void onStart() override;

 private:
  engine::Routine OutroSequence();
};

}  // namespace game
