#include "level/journal_data.h"

#include "core/message_bus.h"
#include "core/script_localization.h"
#include "engine/audio/sound_groups.h"
#include "engine/platform/persistence.h"
#include "level/player_manager.h"

namespace game {

template <>
const engine::EnumNames<JournalEntryId>& enumNames<JournalEntryId>() {
#define ENTRY(name, value) {#name, JournalEntryId::name},
  static const engine::EnumNames<JournalEntryId> names{GAME_JOURNAL_ENTRY_MEMBERS(ENTRY)};
#undef ENTRY
  return names;
}

std::string JournalData::prefsKey() const { return "journal_" + enumName(entryId); }

bool JournalData::IsUnlocked() const { return engine::plainPrefs().getInt(prefsKey()) == 1; }

void JournalData::Unlock() const {
  engine::plainPrefs().setInt(prefsKey(), 1);
  MessageBus::Post(Messages::JOURNAL_ENTRY_UNLOCKED, enumName(entryId));
  if (auto* sounds = engine::SoundGroupManager::current())
    if (engine::Object* player = PlayerManager::Instance()->Player()) sounds->playAt("fx", *player, 0.5f, "paper");
}

std::string JournalData::GetShortText() const { return ScriptLocalization::Get(shortContent); }
std::string JournalData::GetLongText() const { return ScriptLocalization::Get(longContent); }

void JournalData::fields(engine::Fields& f) {
  f("entryId", entryId, enumNames<JournalEntryId>());
  f("shortContent", shortContent);
  f("longContent", longContent);
}

}  // namespace game
