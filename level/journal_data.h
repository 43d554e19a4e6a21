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
// A scene field `std::shared_ptr<JournalData> journalEntry` names its entry by id ("GLOBE");
// `std::shared_ptr<JournalLevel>` and `std::shared_ptr<JournalEnemy>` name a level or a monster.
// Props that find an entry (furniture, puzzles, ...) call Unlock() on theirs, after IsUnlocked()
// when they must not repeat the sound.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/enums.h"
#include "engine/data/asset.h"
#include "engine/ui/ui_assets.h"

namespace engine {
class AssetRegistry;
}

namespace game {

// The 81 entry ids, in their fixed order (0 to 80). The names are part of the stored keys and of
// the JOURNAL_ENTRY_UNLOCKED payload.
#define GAME_JOURNAL_ENTRY_IDS(X)                                                                               \
  X(BASEMENT_KEY) X(PILLS) X(PILLS2) X(DOCUMENTS) X(GLOBE) X(SUITCASE) X(PODIUM) X(POTION) X(BOOK)               \
  X(MANSION_PICTURE) X(SAFE_CODE) X(PERSONAL_NOTE_1) X(PERSONAL_NOTE_2) X(PERSONAL_NOTE_3) X(PERSONAL_NOTE_4)     \
  X(PERSONAL_NOTE_5) X(PERSONAL_NOTE_6) X(PERSONAL_NOTE_7) X(PERSONAL_NOTE_8) X(PERSONAL_NOTE_9)                 \
  X(PERSONAL_NOTE_10) X(KRASUE_1) X(KRASUE_2) X(KRASUE_3) X(KRASUE_4) X(KRASUE_5) X(KRASUE_6) X(SPIRITS)         \
  X(PARCEL) X(SKETCH) X(PORTRAIT_FATHER) X(PORTRAIT_YOUNGER) X(PORTRAIT_OLDER) X(PORTRAIT_MOTHER) X(SECRET_ROOM) \
  X(CHARLIE_1) X(CHARLIE_2) X(CHARLIE_3) X(CHARLIE_4) X(CHARLIE_5) X(CHARLIE_6) X(HOSPITAL_BODIES)               \
  X(HOSPITAL_RTG) X(HOSPITAL_RECORD_PLAYER) X(HOSPITAL_BATHROOM) X(HOSPITAL_SURGERY_TOOLS) X(HOSPITAL_FRIDGE)     \
  X(HOSPITAL_RAT) X(HOSPITAL_SHOWERS) X(HOSPITAL_BAG_1) X(HOSPITAL_BAG_2) X(HOSPITAL_BAG_3) X(HOSPITAL_BAG_4)     \
  X(HOSPITAL_BAG_5) X(HOSPITAL_BAG_6) X(HOSPITAL_BAG_7) X(HOSPITAL_BAG_8) X(HOSPITAL_BAG_9) X(HOSPITAL_BAG_10)    \
  X(POTION_BLIND) X(POTION_DRUNK) X(POTION_INVISIBLE) X(POTION_TRANSPARENCY) X(POTION_SPEED)                    \
  X(POTION_MORE_VARNELS) X(SCHOOL_BAG_1) X(SCHOOL_BAG_2) X(SCHOOL_BAG_3) X(SCHOOL_BAG_4) X(SCHOOL_BAG_5)          \
  X(SCHOOL_BAG_6) X(SCHOOL_BAG_7) X(SCHOOL_BAG_8) X(SCHOOL_BAG_9) X(SCHOOL_BAG_10) X(GOOD_BOY_1) X(GOOD_BOY_2)    \
  X(GOOD_BOY_3) X(GOOD_BOY_4) X(GOOD_BOY_5) X(GOOD_BOY_6)

#define GAME_JOURNAL_ID_MEMBER(name) name,
enum class JournalEntryId : int { GAME_JOURNAL_ENTRY_IDS(GAME_JOURNAL_ID_MEMBER) };
#undef GAME_JOURNAL_ID_MEMBER

// "GLOBE" for GLOBE; empty for a value out of range.
std::string_view journalEntryName(JournalEntryId id);
// The id of a name, or nothing.
std::optional<JournalEntryId> journalEntryFromName(std::string_view name);
const engine::EnumNames<JournalEntryId>& journalEntryNames();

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
  void Unlock();
  std::string GetShortText() const;  // the current language's text of shortContent
  std::string GetLongText() const;
  const std::shared_ptr<engine::Sprite>& GetImage() const { return image; }
  JournalEntryId GetJournalId() const { return entryId; }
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
