/*
 * Serves journal entries, and the lists of them per level and per monster, as named assets out of
 * one JSON file. registerJournalAssets installs a loader for each of the three kinds, all sharing
 * one JournalFile, which parses the whole file at the first request and answers later ones from
 * its tables. Level and monster lists hold pointers to the same JournalData objects that the entry
 * table holds. Whether an entry is unlocked is not part of the asset: it lives in the preferences,
 * under a key built from the entry's name.
 */
#include "level/journal_data.h"

#include <map>

#include "core/message_bus.h"
#include "core/script_localization.h"
#include "engine/audio/sound_groups.h"
#include "engine/platform/files.h"
#include "engine/platform/json.h"
#include "engine/platform/persistence.h"
#include "engine/scene/log.h"
#include "level/player_manager.h"

namespace game {

// ---------------------------------------------------------------- ids

template <>
const engine::EnumNames<JournalEntryId>& enumNames<JournalEntryId>() {
// Each member of the list becomes a pair of its spelling and its value, so the names used in the
// JSON and in the preference keys follow the enum. Renaming a member therefore changes its key,
// and an unlock stored under the old name is no longer found.
#define ENTRY(name, value) {#name, JournalEntryId::name},
  static const engine::EnumNames<JournalEntryId> names{GAME_JOURNAL_ENTRY_MEMBERS(ENTRY)};
#undef ENTRY
  return names;
}

const engine::EnumNames<JournalEntryId>& journalEntryNames() { return enumNames<JournalEntryId>(); }

std::string_view journalEntryName(JournalEntryId id) {
  for (auto& [n, v] : journalEntryNames())
    if (v == id) return n;
  // An id outside the table gives an empty name, so prefsKey would then be just "journal_".
  return {};
}

std::optional<JournalEntryId> journalEntryFromName(std::string_view name) {
  for (auto& [n, v] : journalEntryNames())
    if (n == name) return v;
  return std::nullopt;
}

// ---------------------------------------------------------------- JournalData

std::string JournalData::prefsKey() const { return "journal_" + std::string(journalEntryName(entryId)); }

bool JournalData::IsUnlocked() const { return engine::plainPrefs().getInt(prefsKey()) == 1; }

// The preference is written before the message goes out, so an observer that asks IsUnlocked while
// handling it already gets true. Nothing here checks for an earlier unlock: calling it again posts
// and plays the sound again. Without a sound manager or a player, the entry is still unlocked,
// silently.
void JournalData::Unlock() const {
  engine::plainPrefs().setInt(prefsKey(), 1);
  MessageBus::Post(Messages::JOURNAL_ENTRY_UNLOCKED, std::string(journalEntryName(entryId)));
  engine::SoundGroupManager* sounds = engine::SoundGroupManager::current();
  engine::Object* player = PlayerManager::Instance() ? PlayerManager::Instance()->Player() : nullptr;
  if (sounds && player) sounds->playAt("fx", *player, 0.5f, "paper");
}

std::string JournalData::GetShortText() const { return ScriptLocalization::Get(shortContent); }
std::string JournalData::GetLongText() const { return ScriptLocalization::Get(longContent); }

void JournalData::fields(engine::Fields& f) {
  f("entryId", entryId, enumNames<JournalEntryId>());
  f("shortContent", shortContent);
  f("longContent", longContent);
  f("image", image);
}

// ---------------------------------------------------------------- the journal file

namespace {

// Every entry and journal of the file, made when the first one is asked for. A bad file or entry
// is logged and left out; the scene that names it is refused with the name, the game carries on.
class JournalFile {
 public:
  JournalFile(std::filesystem::path file, engine::AssetRegistry& assets) : file_(std::move(file)), assets_(assets) {}

  std::shared_ptr<engine::Asset> find(std::string_view kind, std::string_view name, std::string& error) {
    // Reading waits for the first request, as entries look up their pictures in the registry while
    // they are parsed.
    if (!read_) read();
    auto& table = kind == JournalData::kKind ? entries_ : kind == JournalLevel::kKind ? levels_ : enemies_;
    auto it = table.find(std::string(name));
    if (it != table.end()) return it->second;
    // The reason the file failed, if it did, is added to each refusal: a file that is not there
    // ends the message with "(missing)".
    error = file_.string() + " has no " + std::string(kind) + " \"" + std::string(name) + "\"" + (problem_.empty() ? "" : " (" + problem_ + ")");
    return nullptr;
  }

 private:
  void read() {
    // Set before the work starts, so a file that fails is not read and logged again at each
    // request; its tables stay empty.
    read_ = true;
    engine::ReadResult bytes = engine::readFile(file_, 1u << 20);
    if (!bytes.ok()) return fail(bytes.error.empty() ? "missing" : bytes.error);
    engine::JsonResult json = engine::parseJson(bytes.bytes, {.maxBytes = 1u << 20, .maxDepth = 8, .comments = true});
    if (!json) return fail(json.error);
    const nlohmann::json& root = *json.value;
    if (!root.is_object()) return fail("expected an object");
    // Entries come first because readList resolves the ids of levels and monsters against
    // entries_; read later, every listed id would be reported as unknown.
    if (auto e = root.find("entries"); e != root.end() && e->is_object())
      for (auto& [name, desc] : e->items()) readEntry(name, desc);
    if (auto l = root.find("levels"); l != root.end() && l->is_object())
      for (auto& [name, list] : l->items()) {
        auto level = std::make_shared<JournalLevel>();
        if (!parseEnum(enumNames<Level>(), name, level->levelId)) {
          engine::log::warn("{}: \"{}\" is not a level", file_.string(), name);
          continue;
        }
        // A value that is not a list still registers the level, with no items, so a scene naming
        // it loads.
        level->items = readList(name, list);
        level->setName(name);
        levels_[name] = level;
      }
    if (auto m = root.find("enemies"); m != root.end() && m->is_object())
      for (auto& [name, list] : m->items()) {
        auto enemy = std::make_shared<JournalEnemy>();
        if (!parseEnum(enumNames<Enemy>(), name, enemy->enemyId)) {
          engine::log::warn("{}: \"{}\" is not a monster", file_.string(), name);
          continue;
        }
        enemy->dialogues = readList(name, list);
        enemy->setName(name);
        enemies_[name] = enemy;
      }
  }

  // Writes `out` on a match alone; the comma expression assigns and then returns true.
  template <class E>
  static bool parseEnum(const engine::EnumNames<E>& names, std::string_view name, E& out) {
    for (auto& [n, v] : names)
      if (n == name) return out = v, true;
    return false;
  }

  void readEntry(const std::string& name, const nlohmann::json& desc) {
    std::optional<JournalEntryId> id = journalEntryFromName(name);
    if (!id || !desc.is_object()) {
      engine::log::warn("{}: the entry \"{}\" is not a journal id with an object of texts", file_.string(), name);
      return;
    }
    auto entry = std::make_shared<JournalData>();
    entry->entryId = *id;
    entry->setName(name);
    // A text that is absent or not a string becomes empty, without a warning.
    auto text = [&](const char* key) {
      auto it = desc.find(key);
      return it != desc.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    entry->shortContent = text("short");
    entry->longContent = text("long");
    if (std::string image = text("image"); !image.empty()) {
      // A missing picture costs the entry its image only; the texts stay usable.
      entry->image = assets_.find<engine::Sprite>(image);
      if (!entry->image) engine::log::warn("{}: the entry \"{}\" names the picture \"{}\", which is missing", file_.string(), name, image);
    }
    entries_[name] = entry;
  }

  // Keeps the order of the file, and an id listed twice appears twice. Unknown ids are dropped one
  // by one: of three ids with the second unknown, the first and third remain.
  std::vector<std::shared_ptr<JournalData>> readList(const std::string& owner, const nlohmann::json& list) {
    std::vector<std::shared_ptr<JournalData>> out;
    if (!list.is_array()) {
      engine::log::warn("{}: \"{}\" expects a list of entry ids", file_.string(), owner);
      return out;
    }
    for (const nlohmann::json& id : list) {
      auto it = id.is_string() ? entries_.find(id.get<std::string>()) : entries_.end();
      if (it == entries_.end()) {
        engine::log::warn("{}: \"{}\" lists {}, which is not an entry of the file", file_.string(), owner, id.dump());
        continue;
      }
      // The cast holds because readEntry, the one place that fills entries_, stores nothing but
      // JournalData.
      out.push_back(std::static_pointer_cast<JournalData>(it->second));
    }
    return out;
  }

  void fail(const std::string& why) {
    problem_ = why;
    engine::log::warn("the journal {} cannot be read: {}", file_.string(), why);
  }

  std::filesystem::path file_;
  // Held by reference, so the registry has to outlive this object; the loaders stored in that
  // registry are what keep the object alive.
  engine::AssetRegistry& assets_;
  bool read_ = false;
  std::string problem_;
  std::map<std::string, std::shared_ptr<engine::Asset>, std::less<>> entries_, levels_, enemies_;
};

}  // namespace

void registerJournalAssets(engine::AssetRegistry& assets, std::filesystem::path contentDir) {
  auto file = std::make_shared<JournalFile>(contentDir / "journal" / "journal.json", assets);
  // `kind` is captured as a pointer, which the loader compares by its text in find to choose the
  // table.
  for (const char* kind : {JournalData::kKind, JournalLevel::kKind, JournalEnemy::kKind})
    assets.setLoader(kind, [file, kind](std::string_view name, std::string& error) { return file->find(kind, name, error); });
}

}  // namespace game
