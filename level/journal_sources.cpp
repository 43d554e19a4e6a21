/*
 * Turns play events into unlocked journal entries. The journal assets and props subscribe to
 * MessageBus messages or take taps, pick an entry and call Unlock() on it, which stores the find
 * and posts JOURNAL_ENTRY_UNLOCKED for listeners such as JournalEntry. Whether an entry is new is
 * read from its stored state, so that test has to come before Unlock(). One-shot handlers take
 * themselves off the bus with the same message, object and method they were added with. The bag
 * and view counters start again with Init, while the found state lasts across runs.
 */
#include "level/journal_sources.h"

#include "core/game_state.h"
#include "core/message_bus.h"
#include "core/new_sound_manger.h"
#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "level/monster_sight.h"
#include "level/sound_slider.h"

namespace game {

// ---------------------------------------------------------------- bag lines

void JournalLevel::Init() {
  bagsFound = 0;
  playerLinesSpoken = 0;
  MessageBus::AddObserver(Messages::MONEY_BAG_FOUND, this, &JournalLevel::OnMoneyBagFound);
}

void JournalLevel::OnMoneyBagFound() {
  ++bagsFound;
  if (bagsFound % 2 == 0) {
    // The index moves on before the entry is looked at, so a missing line also uses its turn and
    // the later lines keep their bags.
    const int line = playerLinesSpoken++;
    if (line < static_cast<int>(items.size()) && items[static_cast<std::size_t>(line)]) {
      JournalData& entry = *items[static_cast<std::size_t>(line)];
      // The photo and note messages sit inside this test with the feedback, so a line stored as
      // found in an earlier run brings neither of them up again.
      if (!entry.IsUnlocked()) {
        MessageBus::Post(Messages::FEEDBACK_LABEL, entry.GetShortText());
        if (levelId == Level::Mansion && line == 1) MessageBus::Post(Messages::MANSION_PHOTO_FOUND);
        if (levelId == Level::Mansion && line == 4) MessageBus::Post(Messages::MANSION_NOTES_FOUND);
        entry.Unlock();
      }
    } else {
      engine::log::warnOnce("journal.level.short", "A level journal holds fewer than ten bag lines; the missing ones are skipped.");
    }
  }
  // Tested after the line is handled, so bag 20 still gets its line before the observer goes.
  if (bagsFound >= 2 * kBagLines) MessageBus::RemoveObserver(Messages::MONEY_BAG_FOUND, this, &JournalLevel::OnMoneyBagFound);
}

// ---------------------------------------------------------------- voice lines

void JournalEnemy::Init() {
  numberOfGhostVisionsUsed = 0;
  lastGhostVisionLines = 0;
  currentLines = nullptr;
  MessageBus::AddObserver(Messages::GHOST_VISION, this, &JournalEnemy::CheckIfMonsterShouldSpeak);
}

void JournalEnemy::CheckIfMonsterShouldSpeak(bool isMonsterVisionActive) {
  if (!isMonsterVisionActive || GameState::currentMode != Mode::STANDARD) return;
  // The level start's flash is monster sight waking up, not a look the player took.
  if (auto* vision = engine::Runtime::current().findObjectOfType<Vision>(); vision && vision->isStartFlash) return;
  ++numberOfGhostVisionsUsed;
  if (numberOfGhostVisionsUsed % 2 == 1) {
    const int line = lastGhostVisionLines++;
    if (line < static_cast<int>(dialogues.size()) && dialogues[static_cast<std::size_t>(line)]) {
      currentLines = dialogues[static_cast<std::size_t>(line)];
      if (!currentLines->IsUnlocked()) {
        MessageBus::Post(Messages::MONSTERS_VOICE, currentLines->GetShortText());
        // The wait for the view's end is set up only for a new line. One unlocked earlier gets
        // neither the voice nor the answer.
        MessageBus::AddObserver(Messages::GHOST_VISION, this, &JournalEnemy::ShowPlayerLine);
      }
    } else {
      currentLines = nullptr;
      engine::log::warnOnce("journal.enemy.short", "A monster journal holds fewer than six voice lines; the missing ones are skipped.");
    }
  }
  // View 12 takes no line but ends the count. ShowPlayerLine is registered separately and is not
  // affected by this removal.
  if (numberOfGhostVisionsUsed >= kCountedViews)
    MessageBus::RemoveObserver(Messages::GHOST_VISION, this, &JournalEnemy::CheckIfMonsterShouldSpeak);
}

// Second half of a spoken line. The entry unlocks here and not when the monster speaks, so a line
// whose view never ended stays locked and can be spoken in a later run.
void JournalEnemy::ShowPlayerLine(bool isActive) {
  if (!isActive && currentLines) {
    MessageBus::Post(Messages::FEEDBACK_LABEL, currentLines->GetLongText());
    currentLines->Unlock();
  }
  MessageBus::RemoveObserver(Messages::GHOST_VISION, this, &JournalEnemy::ShowPlayerLine);
}

// ---------------------------------------------------------------- potions and the basement key

void JournalCollectibles::fields(engine::Fields& f) {
  f("cloak", cloak);
  f("speed", speed);
  f("drunk", drunk);
  f("moreVarnels", moreVarnels);
  f("blind", blind);
  f("transparency", transparency);
  f("basementKey", basementKey);
}

namespace {
// A missing entry counts as not locked, so no observer is added for it. The On... handlers below
// depend on that: they use their entry without a null check.
bool locked(const std::shared_ptr<JournalData>& entry) { return entry && !entry->IsUnlocked(); }
}  // namespace

void JournalCollectibles::onStart() {
  if (GameState::currentLevel == Level::Hospital) {
    if (locked(cloak)) MessageBus::AddObserver(Messages::CLOAK_EFFECT, this, &JournalCollectibles::OnCloak);
    if (locked(speed)) MessageBus::AddObserver(Messages::SPRINT_EFFECT, this, &JournalCollectibles::OnSpeed);
    if (locked(moreVarnels)) MessageBus::AddObserver(Messages::EXTRA_VARNELS_EFFECT, this, &JournalCollectibles::OnMoreVarnels);
    // Field and message names differ here: transparency follows BAGS_VISION_EFFECT, and blind
    // follows LIMITED_VISION_EFFECT.
    if (locked(transparency)) MessageBus::AddObserver(Messages::BAGS_VISION_EFFECT, this, &JournalCollectibles::OnTransparency);
    if (locked(drunk)) MessageBus::AddObserver(Messages::DRUNK_EFFECT, this, &JournalCollectibles::OnDrunk);
    if (locked(blind)) MessageBus::AddObserver(Messages::LIMITED_VISION_EFFECT, this, &JournalCollectibles::OnBlind);
  } else if (GameState::currentLevel == Level::Mansion) {
    if (locked(basementKey)) MessageBus::AddObserver(Messages::BASEMENT_KEY_FOUND, this, &JournalCollectibles::OnBasementKey);
  }
}

// Like the handlers after it, this one leaves the bus after its first message, because Unlock()
// would repeat its sound and message with every further potion.
void JournalCollectibles::OnCloak(bool) {
  cloak->Unlock();
  MessageBus::RemoveObserver(Messages::CLOAK_EFFECT, this, &JournalCollectibles::OnCloak);
}
void JournalCollectibles::OnSpeed(bool) {
  speed->Unlock();
  MessageBus::RemoveObserver(Messages::SPRINT_EFFECT, this, &JournalCollectibles::OnSpeed);
}
void JournalCollectibles::OnDrunk(bool) {
  drunk->Unlock();
  MessageBus::RemoveObserver(Messages::DRUNK_EFFECT, this, &JournalCollectibles::OnDrunk);
}
void JournalCollectibles::OnMoreVarnels() {
  moreVarnels->Unlock();
  MessageBus::RemoveObserver(Messages::EXTRA_VARNELS_EFFECT, this, &JournalCollectibles::OnMoreVarnels);
}
void JournalCollectibles::OnBlind(bool) {
  blind->Unlock();
  MessageBus::RemoveObserver(Messages::LIMITED_VISION_EFFECT, this, &JournalCollectibles::OnBlind);
}
void JournalCollectibles::OnTransparency(bool) {
  transparency->Unlock();
  MessageBus::RemoveObserver(Messages::BAGS_VISION_EFFECT, this, &JournalCollectibles::OnTransparency);
}
void JournalCollectibles::OnBasementKey() {
  basementKey->Unlock();
  MessageBus::RemoveObserver(Messages::BASEMENT_KEY_FOUND, this, &JournalCollectibles::OnBasementKey);
}

// ---------------------------------------------------------------- JournalEntry

void JournalEntry::fields(engine::Fields& f) {
  f("entryId", entryId, journalEntryNames());
  f("jorunalEntry", jorunalEntry);
}

void JournalEntry::onCreate() { MessageBus::AddObserver(Messages::JOURNAL_ENTRY_UNLOCKED, this, &JournalEntry::OnEntryUnlocked); }

// Unlock() posts the message that OnEntryUnlocked listens for, but the collider is also switched
// off directly, which covers a prop with no entry or with a different entryId.
void JournalEntry::Clicked() {
  if (jorunalEntry) jorunalEntry->Unlock();
  switchOffCollider();
  InteractionEnd();
}

// The match is on this prop's entryId, not on the id inside jorunalEntry; the scene sets the two
// separately.
void JournalEntry::OnEntryUnlocked(const std::string& name) {
  if (name == journalEntryName(entryId)) switchOffCollider();
}

void JournalEntry::switchOffCollider() {
  if (auto* collider = getComponent<engine::Collider>()) collider->setEnabled(false);
}

// ---------------------------------------------------------------- JournalInteraction

void JournalInteraction::fields(engine::Fields& f) {
  f("journalEntry", journalEntry);
  f("materialAfterInteraction", materialAfterInteraction);
}

void JournalInteraction::onStart() {
  if (journalEntry && journalEntry->IsUnlocked()) MakeNotInteractable();
}

void JournalInteraction::Clicked() {
  if (journalEntry) {
    MessageBus::Post(Messages::FEEDBACK_LABEL, journalEntry->GetShortText());
    journalEntry->Unlock();
  }
  MakeNotInteractable();
  InteractionEnd();
}

// Shared by the tap and by onStart. The after-look material is optional; the layer changes either
// way.
void JournalInteraction::MakeNotInteractable() {
  if (materialAfterInteraction)
    if (auto* renderer = getComponent<engine::Renderer>()) renderer->setMaterial(materialAfterInteraction);
  object().setLayer(engine::Layers::nameToLayer("Default"));
}

// ---------------------------------------------------------------- Globe

void Globe::fields(engine::Fields& f) {
  f("anim", anim);
  f("journalEntry", journalEntry);
  f("materialAfterInteraction", materialAfterInteraction);
}

void Globe::onStart() {
  source_ = object().addComponent<engine::AudioSource>();
  object().addComponent<SoundSlider>();
}

void Globe::Clicked() {
  if (anim) anim->play();
  // Unlock() makes this test false from then on, so all first-tap effects belong in this block.
  // Later taps just play the animation and end the interaction.
  if (journalEntry && !journalEntry->IsUnlocked()) {
    journalEntry->Unlock();
    MessageBus::Post(Messages::FEEDBACK_LABEL, journalEntry->GetShortText());
    if (source_) NewSoundManger::PlayOnSource("paper", *source_);
    if (materialAfterInteraction)
      if (auto* renderer = getComponent<engine::MeshRenderer>()) renderer->setMaterial(materialAfterInteraction);
  }
  InteractionEnd();
}

}  // namespace game
