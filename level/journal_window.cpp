/*
 * Runs the journal on screen: it starts the journals that fit the current level and monster,
 * builds one page per entry, and shows the voice label and the Mansion's fullscreen photo and
 * note. An unlock travels by message: JOURNAL_ENTRY_UNLOCKED brings the entry's name to
 * JournalWindow, which looks up the page; the page switches its look and has the window scroll to
 * it. The journal and the story objects pause the game through PauseManager while they are up, so
 * each opening needs its matching close. The pages are built once, in JournalWindow::onStart, from
 * assets chosen by GameState. The functions at the end make the components and their button
 * methods available by name.
 */
#include "level/journal_window.h"

#include <set>

#include "core/game_state.h"
#include "core/message_bus.h"
#include "engine/data/component_registry.h"
#include "engine/data/fields.h"
#include "engine/data/prefab.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_methods.h"
#include "level/journal_sources.h"
#include "level/level_map.h"
#include "level/pause_manager.h"

namespace game {

// ---------------------------------------------------------------- JournalManager

void JournalManager::fields(engine::Fields& f) {
  f("journalLevelMansion", journalLevelMansion);
  f("journalLevelHospital", journalLevelHospital);
  f("journalEnemeyKrasue", journalEnemeyKrasue);
  f("journalEnemeyCharlie", journalEnemeyCharlie);
  f("journalEnemyDog", journalEnemyDog);
}

// Init is what subscribes a journal to its messages, so a journal not chosen here counts nothing
// and speaks no lines. At most one level journal and one monster journal are started.
void JournalManager::onStart() {
  // The Mansion's lines tell the story of its house (the photo, the note): another scene started
  // while the level still reads Mansion (a direct start) tells none of it.
  const bool inTheMansion = runtime().sceneName() == "Mansion";
  if (GameState::currentLevel == Level::Mansion && inTheMansion && journalLevelMansion) journalLevelMansion->Init();
  if (GameState::currentLevel == Level::Hospital && journalLevelHospital) journalLevelHospital->Init();
  switch (GameState::currentEnemy) {
    case Enemy::Krasue: if (journalEnemeyKrasue) journalEnemeyKrasue->Init(); break;
    case Enemy::Charlie: if (journalEnemeyCharlie) journalEnemeyCharlie->Init(); break;
    case Enemy::Dog: if (journalEnemyDog) journalEnemyDog->Init(); break;
    default: break;
  }
}

// Refused while the game is paused: CloseJournal ends with PauseOff, so a journal opened on top of
// another pause would end that pause too when it closes.
void JournalManager::ShowJournal() {
  PauseManager* pause = PauseManager::Instance();
  if (pause && pause->isPaused) return;
  if (JournalWindow* window = JournalWindow::Instance()) window->ShowJournal();
}

void JournalManager::CloseJournal() {
  if (JournalWindow* window = JournalWindow::Instance()) window->CloseJournal();
}

// ---------------------------------------------------------------- JournalEntryGUI

void JournalEntryGUI::fields(engine::Fields& f) {
  f("title", title);
  f("description", description);
  f("icon", icon);
  f("ShowWhenLocked", ShowWhenLocked);
  f("ShowWhenUnlocked", ShowWhenUnlocked);
}

// The texts are fetched once, in the language current at this call, and the page keeps them until
// it is set up again. Null data leaves the page's look as it was.
void JournalEntryGUI::SetupFromJournalData(std::shared_ptr<JournalData> data) {
  journalData = std::move(data);
  if (!journalData) return;
  if (title) title->setText(journalData->GetShortText());
  if (description) description->setText(journalData->GetLongText());
  if (icon) icon->setSprite(journalData->GetImage());
  if (journalData->IsUnlocked()) DisplayAsUnlocked();
  else DisplayAsLocked();
}

void JournalEntryGUI::DisplayAsUnlocked() {
  if (ShowWhenUnlocked) ShowWhenUnlocked->setActive(true);
  if (ShowWhenLocked) ShowWhenLocked->setActive(false);
}

void JournalEntryGUI::DisplayAsLocked() {
  if (ShowWhenUnlocked) ShowWhenUnlocked->setActive(false);
  if (ShowWhenLocked) ShowWhenLocked->setActive(true);
}

// The page does not store its own index, so it finds itself in the window's list and hands that
// position over for scrolling. Without a window just the look changes.
void JournalEntryGUI::UnlockEntry() {
  DisplayAsUnlocked();
  JournalWindow* window = JournalWindow::Instance();
  if (!window) return;
  for (int i = 0; i < window->PageCount(); ++i)
    if (window->Page(i) == this) window->SetLastUnlockedItem(i);
}

// ---------------------------------------------------------------- JournalWindow

void JournalWindow::fields(engine::Fields& f) {
  f("buttonAnimator", buttonAnimator);
  f("scrollSnap", scrollSnap);
  f("journalEntryTemplate", journalEntryTemplate);
  f("journalLevelDatas", journalLevelDatas);
  f("journalEnemyDatas", journalEnemyDatas);
}

void JournalWindow::onStart() {
  canvas = getComponent<engine::Canvas>();
  // Pages follow the order of this list: the level's entries first, then the monster's. Journals
  // of other levels or monsters are left out.
  journalData.clear();
  for (auto& level : journalLevelDatas)
    if (level && level->GetLevel() == GameState::currentLevel)
      journalData.insert(journalData.end(), level->GetJournalDatas().begin(), level->GetJournalDatas().end());
  for (auto& enemy : journalEnemyDatas)
    if (enemy && enemy->GetEnemy() == GameState::currentEnemy)
      journalData.insert(journalData.end(), enemy->GetJournalDatas().begin(), enemy->GetJournalDatas().end());

  if (journalEntryTemplate) {
    engine::Object& original = *journalEntryTemplate;
    // The pages are the active children of the scroller's content: the template leaves at once.
    original.setActive(false);
    // The template's position and width are read before the loop and set the grid for all pages:
    // page n goes to origin.x + n * width. With an origin of 0 and a width of 800, the third page
    // lands at 1600.
    auto* rect = original.getComponent<engine::RectTransform>();
    const engine::Vec2 origin = rect ? rect->anchoredPosition() : engine::Vec2{};
    const float step = rect ? rect->sizeDelta().x : 0.0f;
    for (const std::shared_ptr<JournalData>& entry : journalData) {
      if (!entry) continue;
      const std::string id(journalEntryName(entry->GetJournalId()));
      // journalEntries holds one page per id, and HighlightIcon finds pages through it, so a
      // second page for the same id could never be reached by an unlock.
      if (journalEntries.contains(id)) {
        engine::log::warn("The journal lists {} twice; the second page is left out.", id);
        continue;
      }
      engine::InstantiateOptions beside;  // a sibling of the page it copies, placed as that page is
      beside.parent = original.transform().parent() ? &original.transform().parent()->object() : nullptr;
      beside.worldSpace = false;
      engine::Object* copy = engine::instantiate(original, beside);
      if (!copy) continue;
      copy->setName(id);
      // pages_.size() is the number of pages made so far, not the entry's place in journalData, so
      // a null or repeated entry leaves no gap.
      if (auto* r = copy->getComponent<engine::RectTransform>())
        r->setAnchoredPosition({origin.x + step * static_cast<float>(pages_.size()), origin.y});
      // The template was switched off above, so the copy is switched on explicitly to count as a
      // page.
      copy->setActive(true);
      auto* page = copy->getComponent<JournalEntryGUI>();
      if (!page) continue;
      page->SetupFromJournalData(entry);
      journalEntries[id] = page;
      // The position in pages_ is later passed to goToPage, so it has to match the order of the
      // scroller's pages.
      pages_.emplace_back(page);
    }
    // The template is gone after this; further pages cannot be copied from it.
    engine::Runtime::current().destroy(&original);
  }
  // Subscribed once the pages exist. Entries unlocked before this point already got the right look
  // from SetupFromJournalData.
  MessageBus::AddObserver(Messages::JOURNAL_ENTRY_UNLOCKED, this, &JournalWindow::HighlightIcon);
}

// Any index outside 0 to PageCount() - 1 gives null.
JournalEntryGUI* JournalWindow::Page(int index) const {
  return index >= 0 && index < PageCount() ? pages_[static_cast<std::size_t>(index)].get() : nullptr;
}

void JournalWindow::ShowJournal() {
  if (canvas) canvas->setEnabled(true);
  if (PauseManager* pause = PauseManager::Instance()) pause->PauseOn(false);
  isOpen = true;
}

void JournalWindow::CloseJournal() {
  // Without this test, a close call while the journal is shut would still reach PauseOff and could
  // end a pause that belongs to something else.
  if (!isOpen) return;
  if (canvas) canvas->setEnabled(false);
  if (PauseManager* pause = PauseManager::Instance()) pause->PauseOff();
  isOpen = false;
}

void JournalWindow::SetLastUnlockedItem(int index) {
  lastUnlockedItem = index;
  if (scrollSnap) scrollSnap->goToPage(index);
}

// The button is highlighted for every unlock, even when the entry has no page in this level's
// journal; the page part is then skipped.
void JournalWindow::HighlightIcon(const std::string& entryId) {
  if (buttonAnimator) buttonAnimator->setTrigger("highlight");
  // find is used because operator[] would add an empty page for an unknown name.
  auto it = journalEntries.find(entryId);
  if (it != journalEntries.end() && it->second) it->second->UnlockEntry();
}

void JournalWindow::NextPage() {
  if (scrollSnap) scrollSnap->nextPage();
}

void JournalWindow::PreviousPage() {
  if (scrollSnap) scrollSnap->previousPage();
}

// ---------------------------------------------------------------- MonstersVoiceLabel

void MonstersVoiceLabel::fields(engine::Fields& f) {
  f("textField", textField);
  f("background", background);
}

// A label with no textField set in the scene uses the Text on its own object.
void MonstersVoiceLabel::onCreate() {
  if (!textField) textField = getComponent<engine::Text>();
  // Between lines the label is switched off, not left blank.
  if (textField) textField->setEnabled(false);
  MessageBus::AddObserver(Messages::MONSTERS_VOICE, this, &MonstersVoiceLabel::ShowLabel);
}

// Shows a line until kShowTime has passed or the next GHOST_VISION message arrives, whichever is
// first. A line arriving while another is up replaces the text and restarts the time.
void MonstersVoiceLabel::ShowLabel(const std::string& txt) {
  isActive = true;
  if (textField) {
    textField->setText(txt);
    textField->setEnabled(true);
  }
  startTime = static_cast<float>(engine::Time::time());
  if (background) background->setActive(true);
  MessageBus::AddObserver(Messages::GHOST_VISION, this, &MonstersVoiceLabel::GhostVision);
}

void MonstersVoiceLabel::onUpdate() {
  if (!isActive || engine::Time::time() <= startTime + kShowTime) return;
  isActive = false;
  hide();
}

// The message that ends the view also lets JournalEnemy post the player's answer, so the monster's
// words make way for it. The handler removes itself; ShowLabel adds it again with the next line.
void MonstersVoiceLabel::GhostVision(bool _isActive) {
  isActive = _isActive;
  hide();
  MessageBus::RemoveObserver(Messages::GHOST_VISION, this, &MonstersVoiceLabel::GhostVision);
}

void MonstersVoiceLabel::hide() {
  if (textField) {
    textField->setText("");
    textField->setEnabled(false);
  }
  if (background) background->setActive(false);
}

// ---------------------------------------------------------------- FullscreenStoryObject

void FullscreenStoryObject::fields(engine::Fields& f) {
  f("note", note);
  f("photo", photo);
}

void FullscreenStoryObject::onStart() {
  MessageBus::AddObserver(Messages::MANSION_NOTES_FOUND, this, &FullscreenStoryObject::NoteFound);
  MessageBus::AddObserver(Messages::MANSION_PHOTO_FOUND, this, &FullscreenStoryObject::PhotoFound);
}

// In the Mansion this follows bag 4, and NoteFound follows bag 10. Both handlers leave the bus
// when they run, so each object comes up once per onStart.
void FullscreenStoryObject::PhotoFound() {
  if (PauseManager* pause = PauseManager::Instance()) pause->PauseOn(false);
  MessageBus::RemoveObserver(Messages::MANSION_PHOTO_FOUND, this, &FullscreenStoryObject::PhotoFound);
  if (photo) photo->setActive(true);
}

void FullscreenStoryObject::NoteFound() {
  if (PauseManager* pause = PauseManager::Instance()) pause->PauseOn(false);
  MessageBus::RemoveObserver(Messages::MANSION_NOTES_FOUND, this, &FullscreenStoryObject::NoteFound);
  if (note) note->setActive(true);
}

// Serves the photo and the note alike: it hides both, so the button need not know which one is
// open.
void FullscreenStoryObject::CloseStoryObject() {
  if (PauseManager* pause = PauseManager::Instance()) pause->PauseOff();
  if (note) note->setActive(false);
  if (photo) photo->setActive(false);
}

// ---------------------------------------------------------------- registration

void registerJournalComponents(engine::ComponentRegistry& registry) {
  // The strings are lookup names, separate from the class names; changing one breaks whatever
  // refers to it. Map and MapManager come from level_map.h and are registered here along with the
  // journal.
  registry.add<JournalManager>("JournalManager");
  registry.add<JournalWindow>("JournalWindow");
  registry.add<JournalEntryGUI>("JournalEntryGUI");
  registry.add<MonstersVoiceLabel>("MonstersVoiceLabel");
  registry.add<FullscreenStoryObject>("FullscreenStoryObject");
  registry.add<JournalCollectibles>("JournalCollectibles");
  registry.add<JournalEntry>("JournalEntry");
  registry.add<JournalInteraction>("JournalInteraction");
  registry.add<Globe>("Globe");
  registry.add<Map>("Map");
  registry.add<MapManager>("MapManager");
}

void registerJournalUiMethods() {
  using engine::UiMethods;
  // Buttons reach these methods by the pair of component name and method name, so a renamed method
  // can keep its string.
  UiMethods::add<JournalManager>("JournalManager", "ShowJournal", &JournalManager::ShowJournal);
  UiMethods::add<JournalManager>("JournalManager", "CloseJournal", &JournalManager::CloseJournal);
  UiMethods::add<JournalWindow>("JournalWindow", "NextPage", &JournalWindow::NextPage);
  UiMethods::add<JournalWindow>("JournalWindow", "PreviousPage", &JournalWindow::PreviousPage);
  UiMethods::add<FullscreenStoryObject>("FullscreenStoryObject", "CloseStoryObject", &FullscreenStoryObject::CloseStoryObject);
  UiMethods::add<MapManager>("MapManager", "ShowMap", &MapManager::ShowMap);
  UiMethods::add<MapManager>("MapManager", "CloseMap", &MapManager::CloseMap);
}

}  // namespace game
