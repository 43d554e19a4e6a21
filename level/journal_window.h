#pragma once
// The journal window, the monster's voice label and the Mansion's story pictures.
//
// JournalManager (scene singleton) starts the level's and the monster's journal when the level
// starts (the Mansion, in its own scene only, or the Hospital; Krasue, Charlie or Dog) and opens
// the window from the HUD's journal button, unless the game is paused; its close button closes it.
//
// JournalWindow (scene singleton) builds one page per entry when the scene starts: the items of
// the current level's journal, then the current monster's voice lines, each a copy of the page
// template laid out in a row to its right (the template itself is destroyed). It opens over the
// paused game and closes back to it. When any entry is unlocked during play the HUD journal
// button's animator gets the trigger "highlight", and when the window lists that entry its page
// shows unlocked and becomes the page the window opens on. A second page of one id is left out.
//
// JournalEntryGUI is one page: title, description and picture of its entry, with the
// ShowWhenUnlocked or the ShowWhenLocked object on (the locked look covers the texts).
//
// MonstersVoiceLabel shows a MONSTERS_VOICE line for 5 s of game time or until the monster-sight
// view ends, whichever comes first.
//
// FullscreenStoryObject (scene singleton) shows the photo (MANSION_PHOTO_FOUND) and the note
// (MANSION_NOTES_FOUND) full screen over the paused game, each at most once per scene; its close
// button resumes the game and hides both.
//
// Scene fields: JournalManager "journalLevelMansion", "journalLevelHospital", "journalEnemeyKrasue",
// "journalEnemeyCharlie", "journalEnemyDog" (journal asset names); JournalWindow "buttonAnimator",
// "scrollSnap", "journalEntryTemplate", "journalLevelDatas", "journalEnemyDatas"; JournalEntryGUI
// "title", "description", "icon", "ShowWhenLocked", "ShowWhenUnlocked"; MonstersVoiceLabel
// "textField", "background"; FullscreenStoryObject "note", "photo". Buttons call "JournalManager"
// "ShowJournal" / "CloseJournal", "JournalWindow" "NextPage" / "PreviousPage" and
// "FullscreenStoryObject" "CloseStoryObject".
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/custom_singleton.h"
#include "engine/anim/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/page_scroller.h"
#include "engine/ui/text.h"
#include "level/journal_data.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class JournalManager : public CustomSingleton<JournalManager> {
 public:
  std::shared_ptr<JournalLevel> journalLevelMansion, journalLevelHospital;
  std::shared_ptr<JournalEnemy> journalEnemeyKrasue, journalEnemeyCharlie, journalEnemyDog;

  void ShowJournal();
  void CloseJournal();

  void fields(engine::Fields& f) override;
  void onStart() override;
};

class JournalEntryGUI : public engine::Component {
 public:
  engine::Ref<engine::Text> title, description;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Object> ShowWhenLocked, ShowWhenUnlocked;
  std::shared_ptr<JournalData> journalData;

  void SetupFromJournalData(std::shared_ptr<JournalData> data);
  void DisplayAsUnlocked();
  void DisplayAsLocked();
  // Shows the page unlocked and turns the window to it.
  void UnlockEntry();

  void fields(engine::Fields& f) override;
};

class JournalWindow : public CustomSingleton<JournalWindow> {
 public:
  static constexpr bool kPlacedInScene = true;

  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::Animator> buttonAnimator;
  engine::Ref<engine::PageScroller> scrollSnap;
  bool isOpen = false;
  int lastUnlockedItem = 0;
  std::vector<std::shared_ptr<JournalData>> journalData;
  engine::Ref<engine::Object> journalEntryTemplate;
  std::vector<std::shared_ptr<JournalLevel>> journalLevelDatas;
  std::vector<std::shared_ptr<JournalEnemy>> journalEnemyDatas;
  std::map<std::string, engine::Ref<JournalEntryGUI>> journalEntries;

  void ShowJournal();
  void CloseJournal();
  bool IsOpen() const { return isOpen; }
  void SetLastUnlockedItem(int index);
  void HighlightIcon(const std::string& entryId);
  // The window's arrows: the page after or before the one shown.
  void NextPage();
  void PreviousPage();
  // The pages in order (for the window's own use and for checks).
  int PageCount() const { return static_cast<int>(pages_.size()); }
  JournalEntryGUI* Page(int index) const;

  void fields(engine::Fields& f) override;
  void onStart() override;

 private:
  std::vector<engine::Ref<JournalEntryGUI>> pages_;
};

class MonstersVoiceLabel : public engine::Component {
 public:
  static constexpr float kShowTime = 5.0f;

  engine::Ref<engine::Text> textField;
  engine::Ref<engine::Object> background;
  bool isActive = false;
  float startTime = 0;

  void ShowLabel(const std::string& txt);
  void GhostVision(bool _isActive);

  void fields(engine::Fields& f) override;
  void onCreate() override;
  void onUpdate() override;

 private:
  void hide();
};

class FullscreenStoryObject : public CustomSingleton<FullscreenStoryObject> {
 public:
  engine::Ref<engine::Object> note, photo;

  void NoteFound();
  void PhotoFound();
  void CloseStoryObject();

  void fields(engine::Fields& f) override;
  void onStart() override;
};

// Registers the journal, voice-label, story and map components and their button operations.
void registerJournalComponents(engine::ComponentRegistry& registry);
void registerJournalUiMethods();

}  // namespace game
