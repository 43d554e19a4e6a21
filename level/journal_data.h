#pragma once
// Journal entries: the lore the player finds in the levels, one record per entry.
//
// An entry is locked or unlocked; the unlocked state is the plain preference "journal_" + the
// entry id's name (journal_GLOBE), 1 meaning unlocked, so it survives runs and restarts and nothing
// locks an entry again. The entry's texts are localisation terms: `shortContent` is its title and
// the line shown on the feedback label when it is found, `longContent` its description.
//
// Scene data writes a JournalData as a record field of the prop that unlocks it:
//   "journalEntry": {"entryId": "SAFE_CODE", "shortContent": "journal_safe", "longContent": "journal_safe_long"}
#include <cstdint>
#include <string>

#include "core/enums.h"
#include "engine/data/fields.h"

namespace game {

#define GAME_JOURNAL_ENTRY_MEMBERS(X)                                                                               \
  X(BASEMENT_KEY, 0) X(PILLS, 1) X(PILLS2, 2) X(DOCUMENTS, 3) X(GLOBE, 4) X(SUITCASE, 5) X(PODIUM, 6) X(POTION, 7)  \
  X(BOOK, 8) X(MANSION_PICTURE, 9) X(SAFE_CODE, 10) X(PERSONAL_NOTE_1, 11) X(PERSONAL_NOTE_2, 12)                  \
  X(PERSONAL_NOTE_3, 13) X(PERSONAL_NOTE_4, 14) X(PERSONAL_NOTE_5, 15) X(PERSONAL_NOTE_6, 16)                      \
  X(PERSONAL_NOTE_7, 17) X(PERSONAL_NOTE_8, 18) X(PERSONAL_NOTE_9, 19) X(PERSONAL_NOTE_10, 20) X(KRASUE_1, 21)     \
  X(KRASUE_2, 22) X(KRASUE_3, 23) X(KRASUE_4, 24) X(KRASUE_5, 25) X(KRASUE_6, 26) X(SPIRITS, 27) X(PARCEL, 28)     \
  X(SKETCH, 29) X(PORTRAIT_FATHER, 30) X(PORTRAIT_YOUNGER, 31) X(PORTRAIT_OLDER, 32) X(PORTRAIT_MOTHER, 33)        \
  X(SECRET_ROOM, 34) X(CHARLIE_1, 35) X(CHARLIE_2, 36) X(CHARLIE_3, 37) X(CHARLIE_4, 38) X(CHARLIE_5, 39)          \
  X(CHARLIE_6, 40) X(HOSPITAL_BODIES, 41) X(HOSPITAL_RTG, 42) X(HOSPITAL_RECORD_PLAYER, 43)                        \
  X(HOSPITAL_BATHROOM, 44) X(HOSPITAL_SURGERY_TOOLS, 45) X(HOSPITAL_FRIDGE, 46) X(HOSPITAL_RAT, 47)                \
  X(HOSPITAL_SHOWERS, 48) X(HOSPITAL_BAG_1, 49) X(HOSPITAL_BAG_2, 50) X(HOSPITAL_BAG_3, 51) X(HOSPITAL_BAG_4, 52)  \
  X(HOSPITAL_BAG_5, 53) X(HOSPITAL_BAG_6, 54) X(HOSPITAL_BAG_7, 55) X(HOSPITAL_BAG_8, 56) X(HOSPITAL_BAG_9, 57)    \
  X(HOSPITAL_BAG_10, 58) X(POTION_BLIND, 59) X(POTION_DRUNK, 60) X(POTION_INVISIBLE, 61)                           \
  X(POTION_TRANSPARENCY, 62) X(POTION_SPEED, 63) X(POTION_MORE_VARNELS, 64) X(SCHOOL_BAG_1, 65)                    \
  X(SCHOOL_BAG_2, 66) X(SCHOOL_BAG_3, 67) X(SCHOOL_BAG_4, 68) X(SCHOOL_BAG_5, 69) X(SCHOOL_BAG_6, 70)              \
  X(SCHOOL_BAG_7, 71) X(SCHOOL_BAG_8, 72) X(SCHOOL_BAG_9, 73) X(SCHOOL_BAG_10, 74) X(GOOD_BOY_1, 75)               \
  X(GOOD_BOY_2, 76) X(GOOD_BOY_3, 77) X(GOOD_BOY_4, 78) X(GOOD_BOY_5, 79) X(GOOD_BOY_6, 80)

#define GAME_ENUM_MEMBER(name, value) name = value,
// The entry ids; their names are part of the stored keys and of JOURNAL_ENTRY_UNLOCKED.
enum class JournalEntryId : std::int32_t { GAME_JOURNAL_ENTRY_MEMBERS(GAME_ENUM_MEMBER) };
#undef GAME_ENUM_MEMBER

template <>
const engine::EnumNames<JournalEntryId>& enumNames<JournalEntryId>();

struct JournalData {
  JournalEntryId entryId = JournalEntryId::BASEMENT_KEY;
  std::string shortContent;  // term of the title, also the feedback line
  std::string longContent;   // term of the description

  // "journal_" + the id's name.
  std::string prefsKey() const;
  bool IsUnlocked() const;
  // Stores the unlock, posts JOURNAL_ENTRY_UNLOCKED with the id's name and plays "fx"/"paper" at the
  // player at volume 0.5, every time, also for an entry already unlocked (callers test first).
  void Unlock() const;
  std::string GetShortText() const;
  std::string GetLongText() const;
  JournalEntryId GetJournalId() const { return entryId; }

  void fields(engine::Fields& f);
};

}  // namespace game
