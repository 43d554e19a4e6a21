#pragma once
// What unlocks journal entries during play.
//
// Bag lines (JournalLevel, journal_data.h): from Init on, every second money bag (2, 4, ..., 20)
// takes the level's next line: a line not found before shows as feedback and unlocks; on the
// Mansion the 2nd line also brings up the photo (MANSION_PHOTO_FOUND) and the 5th the note
// (MANSION_NOTES_FOUND). A line found in an earlier run is skipped silently but uses its turn.
// After the 20th bag nothing more is counted.
//
// Voice lines (JournalEnemy): from Init on, in the STANDARD mode, every odd monster-sight view
// (1, 3, ..., 11) takes the monster's next line: a line not heard before is spoken
// (MONSTERS_VOICE) and, when the view ends, the player's answer shows as feedback and the line
// unlocks. After the 12th view nothing more is counted. The 0.01 s flash monster sight shows when
// the level starts is not a view the player made: it is not counted.
//
// JournalCollectibles: on the Hospital the first potion of each kind unlocks its entry (the
// effect's message, whatever it carries); on the Mansion the basement key unlocks its entry.
//
// Tappable props:
//   JournalEntry       a tap unlocks its entry and switches its collider off; an unlock of the same
//                      id from anywhere else switches it off too
//   JournalInteraction a tap shows the title as feedback, unlocks, and moves the prop to the
//                      layer "Default" (taps no longer find it) with its after-look material; one
//                      found in an earlier run starts that way. A press on its collider still
//                      repeats the tap.
//   Globe              every tap spins it; the first tap of an unfound entry unlocks it, shows the
//                      title, rustles paper on the globe's own source and gives it the after-look.
//
// Scene fields: JournalCollectibles "cloak", "speed", "drunk", "moreVarnels", "blind",
// "transparency", "basementKey"; JournalEntry "entryId", "jorunalEntry"; JournalInteraction
// "journalEntry", "materialAfterInteraction"; Globe "anim", "journalEntry",
// "materialAfterInteraction".
#include <memory>
#include <string>

#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/render/material.h"
#include "level/interaction.h"
#include "level/journal_data.h"

namespace game {

class JournalCollectibles : public engine::Component {
 public:
  std::shared_ptr<JournalData> cloak, speed, drunk, moreVarnels, blind, transparency, basementKey;

  void fields(engine::Fields& f) override;
  void onStart() override;

  void OnCloak(bool);
  void OnSpeed(bool);
  void OnDrunk(bool);
  void OnMoreVarnels();
  void OnBlind(bool);
  void OnTransparency(bool);
  void OnBasementKey();
};

class JournalEntry : public Interactable {
 public:
  JournalEntryId entryId = JournalEntryId::BASEMENT_KEY;
  std::shared_ptr<JournalData> jorunalEntry;

  void Clicked() override;
  void OnEntryUnlocked(const std::string& name);

  void fields(engine::Fields& f) override;
  void onCreate() override;

 private:
  void switchOffCollider();
};

class JournalInteraction : public Interactable {
 public:
  std::shared_ptr<JournalData> journalEntry;
  std::shared_ptr<engine::Material> materialAfterInteraction;

  void Clicked() override;
  void MakeNotInteractable();

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onPointerDown() override { Clicked(); }
};

class Globe : public Interactable {
 public:
  engine::Ref<engine::ClipPlayer> anim;
  std::shared_ptr<JournalData> journalEntry;
  std::shared_ptr<engine::Material> materialAfterInteraction;

  void Clicked() override;

  void fields(engine::Fields& f) override;
  void onStart() override;

 private:
  engine::Ref<engine::AudioSource> source_;
};

}  // namespace game
