#pragma once
// Small tappable props that give a level its character. Every tap releases the tap latch, whatever
// the prop does; those marked "press" also answer a press on their collider.
//
// BasementDoor (press): a tap says "YouNeedToFindAKey". KeyFound hides it and `dd`.
// BasementKey (press): its box collider is enabled 1 s after the scene starts (a key authored with
// it off cannot be tapped before). A tap posts BASEMENT_KEY_FOUND, says "KeyFound", opens the
// level's basement door and hides the key.
// Bathroom (press): the lamp. A tap (once: `coll` goes off) flickers every blackout handler of the
// level off and on (0.15, 0.2, 0.35, 0.1, 0.2, 0.23, 0.5 s) with "bulb", then the bulb bursts
// ("bulb_break"), the lights come back with `sparks` for 1 s, and the lamp is gone, 3.73 s in all.
// Call (press): the telephone's handset; its first tap answers the Phone (interactive_props.h),
// later ones hang up.
// Candle: a tap blows it out ("candleBreath", `fire` stopped) for 3.5 s; it answers again 4 s after
// the tap. Its sound source is added at its first tap.
// JackO: a tap plays the group "JackO" at the pumpkin; taps in the 5 s after do nothing.
// Gramofon (press): a tap switches it on (the record player's arm swings onto the record and the
// record spins up; "frenchSong" plays 1 s later) or off (the song stops, the record runs down);
// each switch locks it for 1 s. In the Hospital its first tap also unlocks its journal entry.
// RecordPlayer: the gramophone's arm (child "arm") and record (child "teller"), moved every frame
// by its mode while `recordPlayerActive`: stopped (0), starting (1: the arm swings to 30 degrees at
// 30 degrees/s while the record speeds up by 80 degrees/s each second), playing (2), stopping (3).
//
// Named sounds play on the prop's own source (core/new_sound_manger.h); waits are game time.
//
// Scene fields: BasementDoor "dd"; Bathroom "sparks", "coll"; Call "phone"; Candle "fire" (a
// ParticleSystem); Gramofon "journalEntryGramofon" (a journal record); RecordPlayer
// "recordPlayerActive".
#include "core/kept_turn.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/scene/handle.h"
#include "engine/scene/routine.h"
#include "level/interaction.h"
#include "level/interactive_props.h"
#include "level/journal_data.h"

namespace game {

class BasementDoor : public Interactable {
 public:
  engine::Ref<engine::Object> dd;

  void Clicked() override;
  void KeyFound();

  void fields(engine::Fields& f) override;
  void onPointerDown() override { Press(); }
};

class BasementKey : public Interactable {
 public:
  static constexpr double kReadySeconds = 1;

  void Clicked() override;
  void onStart() override;
  void onPointerDown() override { Press(); }

 private:
  engine::Routine EnableCollider();
};

class Bathroom : public Interactable {
 public:
  engine::Ref<engine::Object> sparks;
  engine::Ref<engine::Collider> coll;

  void Clicked() override;

  void fields(engine::Fields& f) override;
  void onStart() override { Prepare(); }
  void onPointerDown() override { Press(); }

 protected:
  // The scene-start set-up.
  virtual void Prepare();

 private:
  engine::Routine Flicker();
  engine::Ref<engine::AudioSource> source_;
};

class Call : public Interactable {
 public:
  engine::Ref<Phone> phone;
  bool firstTime = true;

  void Clicked() override;

  void fields(engine::Fields& f) override;
  void onPointerDown() override { Press(); }
};

class Candle : public Interactable {
 public:
  engine::Ref<engine::ParticleSystem> fire;
  bool isBlown = false;

  void Clicked() override;
  void fields(engine::Fields& f) override;

 private:
  engine::Routine BlowOut();
  engine::Ref<engine::AudioSource> source_;
};

class JackO : public Interactable {
 public:
  bool isPlaying = false;

  void Clicked() override;

 private:
  engine::Routine Laugh();
};

class RecordPlayer : public engine::Component {
 public:
  static constexpr float kArmSpeed = 30;        // degrees per second
  static constexpr float kArmOnRecord = 30;     // degrees
  static constexpr float kSpinAcceleration = 80;  // degrees per second, each second

  bool recordPlayerActive = false;
  engine::Ref<engine::Object> disc, arm;
  int mode = 0;
  float armAngle = 0, discAngle = 0;
  float discSpeed = 0;

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;

 private:
  KeptTurn armTurn_, discTurn_;
};

class Gramofon : public Interactable {
 public:
  static constexpr double kLockSeconds = 1;

  bool turnOn = false;
  engine::Ref<RecordPlayer> gramofon;
  bool isLocked = false;
  JournalData journalEntryGramofon;

  void Clicked() override;

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onPointerDown() override { Press(); }

 private:
  engine::Routine SwitchOff();
  engine::Routine SwitchOn();
  engine::Ref<engine::AudioSource> source_;
};

}  // namespace game
