#pragma once
// Props that make the levels feel lived in: a music box, a telephone, a piano, a printer and a
// wardrobe. All but the telephone are tapped (and answer a press on their collider too); each
// releases the tap latch at the moment said below, so no other prop can be tapped until then.
//
// MusicBox: a tap opens the lid (clip `openBox`), 1 s later the tune "musicBox" plays with the
// clip `playMusic` and the latch is released; 28 s later, or at the next tap, the tune stops and
// the lid closes (`closeBox`). Its first tap gives it `materialAfterInteraction`.
// Phone: a trigger zone. The player walking in (first time only, against the Krasue, in the
// STANDARD mode) makes it ring 3 s later ("telephonering") and enables the handset's collider
// `phoneCollider`; leaving cancels a ring to come and disables the handset. The handset is a Call
// (level_interactables.h): its first tap answers (Call: "prankcall", and the phone never rings
// again), later taps hang up (FinishCall: "phonePutDown", handset off).
// Piano: a tap plays a random note of the sound group "Piano" on the piano's own source and holds
// the latch for 5 s; taps closer than 0.5 s apart are ignored.
// Printer: a tap (once: its collider `coll` goes off) plays "printer"; 5.5 s later the page
// (`page`) shows and plays its animation `pageAnimation`.
// Wardrobe: a tap turns its door by `angle` degrees (-90) about the vertical over 1 s and plays the
// group "fx", variation "cupboardOpen"; then it leaves the layer "Interactable". It turns once: a
// press on its collider after that does nothing.
//
// Named sounds play on the prop's own source (core/new_sound_manger.h), all waits in game time.
//
// Scene fields: MusicBox "openBox", "playMusic", "closeBox" (animation clips), "meshRenderer",
// "materialAfterInteraction"; Phone "phoneCollider"; Printer "coll", "page", "pageAnimation";
// Wardrobe "angle".
#include <memory>

#include "engine/anim/animation_clip.h"
#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/handle.h"
#include "engine/scene/routine.h"
#include "level/interaction.h"

namespace game {

class MusicBox : public Interactable {
 public:
  static constexpr double kOpenSeconds = 1;
  static constexpr double kTuneSeconds = 28;

  std::shared_ptr<engine::AnimationClip> openBox, playMusic, closeBox;
  bool isPlaying = false;
  engine::Ref<engine::ClipPlayer> anim;
  engine::RoutineHandle playing;
  engine::Ref<engine::Renderer> meshRenderer;
  std::shared_ptr<engine::Material> materialAfterInteraction;
  bool firstTime = true;

  void Clicked() override;
  void StopMusic();

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onPointerDown() override { Press(); }

 private:
  engine::Routine Play();
  void playClip(const std::shared_ptr<engine::AnimationClip>& clip);
  engine::Ref<engine::AudioSource> source_;
};

class Phone : public engine::Component {
 public:
  static constexpr double kRingDelay = 3;

  engine::RoutineHandle callRoutine;
  engine::Ref<engine::Collider> phoneCollider;
  bool firstTime = true;

  // The handset answered, and put down.
  void Call();
  void FinishCall();

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

 private:
  engine::Routine Ring();
  engine::Ref<engine::AudioSource> source_;
};

class Piano : public Interactable {
 public:
  static constexpr double kGuard = 0.5;
  static constexpr double kHold = 5;

  bool can = true;

  void Clicked() override;
  void onPointerDown() override { Press(); }

 private:
  engine::Routine Sound();
  engine::Routine Rearm();
};

class Printer : public Interactable {
 public:
  static constexpr double kPrintSeconds = 5.5;

  engine::Ref<engine::Collider> coll;
  engine::Ref<engine::Object> page;
  engine::Ref<engine::ClipPlayer> pageAnimation;

  void Clicked() override;

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onPointerDown() override { Press(); }

 private:
  engine::Routine Print();
  engine::Ref<engine::AudioSource> source_;
};

class Wardrobe : public Interactable {
 public:
  int angle = -90;

  void Clicked() override;

  void fields(engine::Fields& f) override;
  void onPointerDown() override { Press(); }

 private:
  bool turned_ = false;
};

}  // namespace game
