#pragma once
// Journal entries: the lore the player finds in the levels (notes, objects, his own thoughts, the
// potions he tried, the monsters' voices) and whether each has been found.
//
// Every entry is a JournalData asset named after its id ("GLOBE"), with a picture and two
// localisation terms: the short text (the title, also shown as the feedback line) and the long
// text (the description). The found state is the plain preference "journal_" + the id's name
// ("journal_GLOBE"): 1 is unlocked, anything else (or nothing) locked. Nothing locks an entry again.
//
// A level journal (JournalLevel, named after its level: "Mansion") lists the level's entries, the
// first ten of them the lines the player speaks while collecting bags; a monster journal
// (JournalEnemy, named after its monster: "Krasue") lists the monster's voice lines. Their run
// state lives in the asset and is reset by Init at every level start (journal_sources.h).
//
// The assets are read from content/journal/journal.json:
//   { "entries": { "GLOBE": {"image": "journal/globe", "short": "JournalGlobeShort", "long": "..."}, ... },
//     "levels":  { "Mansion": ["PERSONAL_NOTE_1", ..., "GLOBE"] },
//     "enemies": { "Krasue": ["KRASUE_1", ...] } }
// A scene field `std::shared_ptr<JournalData> journalEntry` names its entry of the file by id
// ("GLOBE"); `std::shared_ptr<JournalLevel>` and `std::shared_ptr<JournalEnemy>` name a level or a
// monster. A prop may also carry its entry as a record field of its own (`JournalData journalEntry`):
//   "journalEntry": {"entryId": "SAFE_CODE", "shortContent": "JournalSafeCodeShort", "longContent": "..."}
// Props that find an entry (furniture, puzzles, ...) call Unlock() on theirs, after IsUnlocked()
// when they must not repeat the sound.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/enums.h"
#include "engine/data/asset.h"
#include "engine/data/fields.h"
#include "engine/ui/ui_assets.h"

namespace engine {
class AssetRegistry;
}

namespace game {

// The 81 entry ids, in their fixed order (0 to 80). The names are part of the stored keys and of
// the JOURNAL_ENTRY_UNLOCKED payload.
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
enum class JournalEntryId : std::int32_t { GAME_JOURNAL_ENTRY_MEMBERS(GAME_ENUM_MEMBER) };
#undef GAME_ENUM_MEMBER

template <>
const engine::EnumNames<JournalEntryId>& enumNames<JournalEntryId>();

// "GLOBE" for GLOBE; empty for a value out of range.
std::string_view journalEntryName(JournalEntryId id);
// The id of a name, or nothing.
std::optional<JournalEntryId> journalEntryFromName(std::string_view name);
const engine::EnumNames<JournalEntryId>& journalEntryNames();  // enumNames<JournalEntryId>()

class JournalData : public engine::Asset {
 public:
  static constexpr const char* kKind = "journal";

  JournalEntryId entryId = JournalEntryId::BASEMENT_KEY;
  std::shared_ptr<engine::Sprite> image;
  std::string shortContent;  // localisation term of the title / feedback line
  std::string longContent;   // localisation term of the description

  // "journal_" + the id's name.
  std::string prefsKey() const;
  // The preference under prefsKey is 1.
  bool IsUnlocked() const;
  // Stores 1 under prefsKey, posts JOURNAL_ENTRY_UNLOCKED with the id's name and plays the "fx"
  // group's "paper" at the player at volume 0.5: all three every time, even when already unlocked.
  void Unlock() const;
  std::string GetShortText() const;  // the current language's text of shortContent
  std::string GetLongText() const;
  const std::shared_ptr<engine::Sprite>& GetImage() const { return image; }
  JournalEntryId GetJournalId() const { return entryId; }

  // The record form: entryId, shortContent, longContent, image.
  void fields(engine::Fields& f);
};

class JournalLevel : public engine::Asset {
 public:
  static constexpr const char* kKind = "journalLevel";
  static constexpr int kBagLines = 10;  // the lines come with bags 2, 4, ..., 20

  Level levelId = Level::Mansion;
  std::vector<std::shared_ptr<JournalData>> items;
  int bagsFound = 0;
  int playerLinesSpoken = 0;

  // Resets the counters and listens for MONEY_BAG_FOUND (journal_sources.cpp).
  void Init();
  const std::vector<std::shared_ptr<JournalData>>& GetJournalDatas() const { return items; }
  Level GetLevel() const { return levelId; }

  void OnMoneyBagFound();
};

class JournalEnemy : public engine::Asset {
 public:
  static constexpr const char* kKind = "journalEnemy";
  static constexpr int kCountedViews = 12;  // views 1, 3, ..., 11 speak

  Enemy enemyId = Enemy::Krasue;
  std::vector<std::shared_ptr<JournalData>> dialogues;  // short: the monster's words; long: the answer
  int numberOfGhostVisionsUsed = 0;
  int lastGhostVisionLines = 0;
  std::shared_ptr<JournalData> currentLines;

  // Resets the counters and listens for GHOST_VISION (journal_sources.cpp).
  void Init();
  const std::vector<std::shared_ptr<JournalData>>& GetJournalDatas() const { return dialogues; }
  Enemy GetEnemy() const { return enemyId; }

  void CheckIfMonsterShouldSpeak(bool isMonsterVisionActive);
  void ShowPlayerLine(bool isActive);
};

// Makes the three kinds loadable by name from `contentDir`/journal/journal.json (read on first
// use). Sprites resolve through `assets`, so register this after the sprites.
void registerJournalAssets(engine::AssetRegistry& assets, std::filesystem::path contentDir);

}  // namespace game
