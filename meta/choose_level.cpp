/*
 * Lets the player pick mode, level, enemy and difficulty, and decides whether Play may be pressed.
 * Two static tables tie each level and enemy name to its enum value and its unlock rule, and the
 * ids passed to the Set methods are positions in these tables. A pick is remembered by name even
 * when it is locked, but reaches GameState only when it is unlocked; the button's state is worked
 * out from the remembered names. Play then hands over to the map panel, loads the next scene or
 * opens the custom Krasue window. SetDifficulty and PlayButton are small components beside this
 * that set the difficulty and open the panel.
 */
#include "meta/choose_level.h"

#include <optional>

#include "core/custom_events.h"
#include "core/game_state.h"
#include "core/script_localization.h"
#include "engine/anim/animator.h"
#include "engine/data/fields.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/graphic.h"
#include "engine/ui/page_scroller.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "meta/menu_windows.h"
#include "meta/store.h"

namespace game {
namespace {

// How an entry is unlocked: always, never, by a cached GameState flag, or by a store flag.
struct Unlock {
  // Decides which of the two members below counts: flag for Flag, storeFlag for StoreFlag, and
  // either one for FlagOrStore.
  enum Kind { Always, Never, Flag, StoreFlag, FlagOrStore } kind = Always;
  // Points at the GameState value instead of copying it, because the tables are built once and
  // later changes to the flag still have to be seen.
  const std::optional<bool>* flag = nullptr;
  // Stays -1 for entries without a store flag. The lookups ask the store before they look at the
  // kind, so StoreManager::Owned is also called with -1.
  int storeFlag = -1;
};
Unlock always() { return {Unlock::Always}; }
Unlock store(int f) { return {Unlock::StoreFlag, nullptr, f}; }
// Keeps the address of its argument, so it must be given an object that outlives the tables, not a
// temporary.
Unlock flag(const std::optional<bool>& f) { return {Unlock::Flag, &f}; }

struct LevelEntry {
  const char* name;
  Unlock unlock;
  Level level;
};
struct EnemyEntry {
  const char* name;
  Unlock unlock;
  Enemy enemy;
};

// GetModeByID uses the position as the mode's id, and IsModeUnlocked and SetMode compare these
// exact spellings; a change here has to be made there too.
const char* const kModes[] = {"MODE_STANDARD", "endless", "trickortreat", "PIXEL"};

// The position in this table is the level's id, so a new entry belongs at the end; one put in the
// middle would shift the ids after it. The table is built on the first call and shared from then
// on.
const std::vector<LevelEntry>& levels() {
  static const std::vector<LevelEntry> t = [] {
    std::vector<LevelEntry> v = {
        {"MANSION", always(), Level::Mansion},
        {"HOSPITAL", flag(GameState::hospitalUnlocked), Level::Hospital},
        {"HOSPITALv2", store(2), Level::HOSPITALv2},
        {"FOREST", store(0), Level::FOREST},
        {"Factory", store(1), Level::Factory},
        {"Schoolv2", store(14), Level::Schoolv2},
        {"garge", store(27), Level::garge},
        {"MonsterHospital", store(17), Level::MonsterHospital},
        {"MonsterCastle", store(18), Level::MonsterCastle},
        {"DesertedForest", store(19), Level::DesertedForest},
        {"OldVillage", store(20), Level::OldVillage},
        {"SkullsVillage", store(21), Level::SkullsVillage},
        {"TheNewHospital", store(22), Level::TheNewHospital},
        {"MilitaryDistrict", store(23), Level::MilitaryDistrict},
        {"oldcity", store(26), Level::oldcity},
    };
    static const char* const maps[] = {"Map1", "Map2", "Map3", "Map4", "Map5", "Map6", "Map7", "Map8", "Map9", "Map10"};
    // Map names, store flags and enum values advance together, so Map1 to Map10 must stay
    // consecutive in Level. Map3, at i = 2, gets store flag 57 and, after the fifteen entries
    // above, id 17.
    for (int i = 0; i < 10; ++i) v.push_back({maps[i], store(55 + i), static_cast<Level>(static_cast<int>(Level::Map1) + i)});
    // Past the maps: the School of lessons and breaks, owned with the store's school (flag 14),
    // and the Prison, the first-launch level, always open.
    v.push_back({"School", store(14), Level::School});
    v.push_back({"Prison", always(), Level::Prison});
    // And the open-world town, open to everyone.
    v.push_back({"OpenW", always(), Level::OpenW});
    return v;
  }();
  return t;
}

// As with the levels, the position is the id: KRASUE is 0 and Doctor is 16, followed by the twenty
// names appended below.
const std::vector<EnemyEntry>& enemies() {
  static const std::vector<EnemyEntry> t = [] {
    std::vector<EnemyEntry> v = {
        {"KRASUE", always(), Enemy::Krasue},
        {"charlie", flag(GameState::charlieUnlocked), Enemy::Charlie},
        {"dog", {Unlock::FlagOrStore, &GameState::dogUnlocked, 15}, Enemy::Dog},
        {"SANDBOX", store(37), Enemy::Sandbox},
        {"doubleenemy", flag(GameState::doubleEnemyUnlocked), Enemy::Double},
        {"Witch", store(3), Enemy::Witch},
        {"sceleton", store(4), Enemy::sceleton},
        {"Sorcerer", store(5), Enemy::Sorcerer},
        {"GhostW", store(10), Enemy::GhostW},
        {"Scarecrow", store(11), Enemy::Scarecrow},
        {"Scorpion", store(12), Enemy::Scorpion},
        {"Demon", store(6), Enemy::Demon},
        {"Rat", store(7), Enemy::Rat},
        {"Freak", store(8), Enemy::Freak},
        {"Varnel", store(9), Enemy::Varnel},
        {"lady", store(40), Enemy::lady},
        {"Doctor", store(42), Enemy::Doctor},
    };
    static const char* const later[] = {"Enemy_K1", "Enemy_K2", "Enemy_C1", "Enemy_D1", "Enemy_K3", "Enemy_C2", "Enemy_K4",
                                        "Enemy_C3", "Enemy_D2", "Enemy_K5", "Enemy_C4", "Enemy_K6", "Enemy_D3", "Enemy_C5",
                                        "Enemy_K7", "Enemy_C6", "Enemy_K8", "Enemy_K9", "Enemy_D4", "Enemy_C7"};
    // The parsed value is dereferenced unchecked, so each name in the list has to be an enumerator
    // of Enemy. Enemy_C1, at i = 2, gets store flag 67 and id 19.
    for (int i = 0; i < 20; ++i) v.push_back({later[i], store(65 + i), *parseEnum<Enemy>(later[i])});
    return v;
  }();
  return t;
}

// Compares names exactly, including case, and returns null when nothing matches, as for the empty
// name of an id out of range. The pointer stays valid because the tables do not change once built.
template <class Entry>
const Entry* findEntry(const std::vector<Entry>& table, const std::string& name) {
  for (const Entry& e : table)
    if (name == e.name) return &e;
  return nullptr;
}

}  // namespace

void ChooseLevelManager::fields(engine::Fields& f) {
  f("store", store);
  f("chooseLevelWindow", chooseLevelWindow);
  f("padlock2", padlock2);
  f("playButton", playButton);
  f("playButtonBackground", playButtonBackground);
  f("animator", animator);
  f("difficultyScroll", difficultyScroll);
  f("enemyScroll", enemyScroll);
  f("modeScroll", modeScroll);
  f("levelScroll", levelScroll);
  f("lastChosenModeName", lastChosenModeName);
  f("lastChosenLevelName", lastChosenLevelName);
  f("lastChosenEnemyName", lastChosenEnemyName);
  f("difficultySelect", difficultySelect);
  f("Dd", Dd);
  f("newlevel", newlevel);
  f("onepicture", onepicture);
}

void ChooseLevelManager::onStart() {
  // Resets the whole selection, so choices from an earlier game do not carry over when this screen
  // starts.
  GameState::currentLevel = Level::Mansion;
  GameState::chosenLevel = Level2::Mansion;
  GameState::currentDifficulty = Difficulty::Normal;
  GameState::currentEnemy = Enemy::Krasue;
  GameState::currentMode = Mode::STANDARD;
  // Dd asks for the starting page once and is then cleared. Page 2 agrees with the Normal set
  // above, the third of the options that SetDifficulty lists.
  if (Dd) {
    if (difficultyScroll) difficultyScroll->setStartingPage(2);
    Dd = false;
  }
}

// The button is worked out again each frame, so a purchase or a new choice on the panel shows
// without any notification. onepicture selects the rule: the map panel's choice when set, the
// list's level otherwise.
void ChooseLevelManager::onUpdate() {
  if (onepicture) SetPlayButton();
  else SetPlayButton2();
}

void ChooseLevelManager::ShowChooseLevel() {
  if (difficultyScroll) difficultyScroll->setStartingPage(2);
  // Keeps GameState in step with the page set just above; moving the scroller alone is not relied
  // on to do it.
  SetDifficulty(2);
  SetPlayButton();
  if (chooseLevelWindow) chooseLevelWindow->setActive(true);
}

void ChooseLevelManager::SetDifficulty(int index) {
  // An index outside 0 to 4 leaves the difficulty unchanged, whereas the SetDifficulty component
  // falls back to 2.
  if (index < 0 || index > 4) return;
  GameState::currentDifficulty = static_cast<Difficulty>(index);
}

// ---------------------------------------------------------------- names and unlocks

std::string ChooseLevelManager::GetModeByID(int id) { return id >= 0 && id < 4 ? kModes[id] : ""; }

// An id outside the table gives an empty name, which matches no entry and therefore counts as
// locked.
std::string ChooseLevelManager::GetLevelByID(int id) {
  return id >= 0 && id < static_cast<int>(levels().size()) ? levels()[static_cast<std::size_t>(id)].name : "";
}

std::string ChooseLevelManager::GetEnemyById(int id) {
  return id >= 0 && id < static_cast<int>(enemies().size()) ? enemies()[static_cast<std::size_t>(id)].name : "";
}

// Null when the reference is unset or its object has no StoreManager. Entries that depend only on
// a store flag are then locked.
StoreManager* ChooseLevelManager::Store() const { return store ? store->getComponent<StoreManager>() : nullptr; }

bool ChooseLevelManager::StoreFlag(int flag) const {
  StoreManager* s = Store();
  return s && s->Owned(flag);
}

namespace {
// The caller looks up the store flag beforehand, which keeps this function free of the store and
// usable for levels and enemies alike.
bool unlocked(const Unlock& u, bool storeFlagOwned) {
  switch (u.kind) {
    case Unlock::Always: return true;
    case Unlock::Never: return false;
    // A flag without a value yet counts as locked.
    case Unlock::Flag: return u.flag->value_or(false);
    case Unlock::StoreFlag: return storeFlagOwned;
    case Unlock::FlagOrStore: return u.flag->value_or(false) || storeFlagOwned;
  }
  return false;
}
}  // namespace

// Modes have no table with unlock rules, so they are checked by name here; an unknown or empty
// name is locked.
bool ChooseLevelManager::IsModeUnlocked(const std::string& name) const {
  if (name == "MODE_STANDARD" || name == "PIXEL") return true;
  if (name == "endless") return GameState::endlessUnlocked.value_or(false);
  if (name == "trickortreat") return GameState::trickOrTreatUnlocked.value_or(false);
  return false;
}

std::optional<Level> ChooseLevelManager::LevelOfEntry(const std::string& name) {
  if (const LevelEntry* e = findEntry(levels(), name)) return e->level;
  return std::nullopt;
}

bool ChooseLevelManager::LevelBuilt(Level level) {
  auto* scenes = engine::SceneManager::currentOrNull();
  // Without a scene manager there is nothing to check against, so the level counts as built.
  return !scenes || scenes->contains(enumName(level));
}

bool ChooseLevelManager::LevelOwned(const std::string& name, const StoreManager* store) {
  const LevelEntry* e = findEntry(levels(), name);  // "SCHOOL" is in no table: never unlocked
  // The null check comes first because the rest reads the entry. Owning a level is not enough:
  // Map3 needs store flag 57 and also a scene under its enum name.
  return e && unlocked(e->unlock, store && store->Owned(e->unlock.storeFlag)) && LevelBuilt(e->level);
}

bool ChooseLevelManager::IsLevelUnlocked(const std::string& name) const { return LevelOwned(name, Store()); }

bool ChooseLevelManager::IsEnemyUnlocked(const std::string& name) const {
  // This name is not in the enemy table, so it has to be accepted before the lookup.
  if (name == "CUSTOM_KRASUE") return true;
  const EnemyEntry* e = findEntry(enemies(), name);
  return e && unlocked(e->unlock, StoreFlag(e->unlock.storeFlag));
}

// ---------------------------------------------------------------- choosing

void ChooseLevelManager::SetMode(int modeID) {
  std::string name = GetModeByID(modeID);
  // Remembered before the unlock check. Picking a locked "endless" keeps the former mode in
  // GameState, but the remembered name makes Play unavailable.
  lastChosenModeName = name;
  if (!name.empty() && IsModeUnlocked(name)) {
    if (name == "MODE_STANDARD") {
      GameState::currentMode = Mode::STANDARD;
    } else if (name == "endless") {
      GameState::currentMode = Mode::ENDLESS;
      // Endless and Halloween are played on Normal, so an earlier choice is overwritten. Going
      // back to the standard mode does not restore it.
      GameState::currentDifficulty = Difficulty::Normal;
    } else if (name == "trickortreat") {
      GameState::currentMode = Mode::HALLOWEEN;
      GameState::currentDifficulty = Difficulty::Normal;
    } else if (name == "PIXEL") {
      GameState::currentMode = Mode::PIXEL;
    }
  }
  // Follows the picked name even if that mode is locked; an empty name leaves the selector as it
  // was.
  if (difficultySelect) {
    if (name == "MODE_STANDARD" || name == "PIXEL") difficultySelect->setActive(true);
    else if (name == "endless" || name == "trickortreat") difficultySelect->setActive(false);
  }
  SetPlayButton();
}

void ChooseLevelManager::SetLevel(int levelID) {
  std::string name = GetLevelByID(levelID);
  lastChosenLevelName = name;
  if (const LevelEntry* e = findEntry(levels(), name); e && IsLevelUnlocked(name)) {
    GameState::currentLevel = e->level;
    // Both values are set together because they are read separately: the outro, for example,
    // chooses its next scene by chosenLevel.
    GameState::chosenLevel = toLevel2(e->level);
  }
  SetPlayButton();
}

void ChooseLevelManager::SetEnemy(int enemyID) {
  std::string name = GetEnemyById(enemyID);
  lastChosenEnemyName = name;
  // A locked enemy leaves currentEnemy alone, while the name stored above still blocks Play.
  if (const EnemyEntry* e = findEntry(enemies(), name); e && IsEnemyUnlocked(name)) GameState::currentEnemy = e->enemy;
  SetPlayButton();
}

// ---------------------------------------------------------------- Play

void ChooseLevelManager::ApplyPlayState(bool available) {
  // Runs each frame through onUpdate, so both branches only set fixed states and can be repeated
  // without adding up.
  if (available) PlayAvailable();
  else PlayUnavailable();
  if (padlock2) padlock2->setActive(!available);
}

void ChooseLevelManager::PlayAvailable() {
  if (playButton) playButton->setInteractable(true);
  if (playButtonBackground) playButtonBackground->setColor({1, 1, 1, 1});
  if (animator) animator->setEnabled(true);
}

// Undoes what PlayAvailable sets; a property changed in one of the two has to be set in the other,
// or it would stick after a switch.
void ChooseLevelManager::PlayUnavailable() {
  if (playButton) playButton->setInteractable(false);
  if (animator) animator->setEnabled(false);
  if (playButtonBackground) playButtonBackground->setColor({0.5f, 0.5f, 0.5f, 1});
}

void ChooseLevelManager::SetPlayButton2() {
  // The sandbox enemy can be played in the standard mode only: Sandbox with PIXEL disables Play
  // even when both are unlocked.
  const bool sandboxOutsideStandard = GameState::currentEnemy == Enemy::Sandbox && GameState::currentMode != Mode::STANDARD;
  ApplyPlayState(IsLevelUnlocked(lastChosenLevelName) && IsModeUnlocked(lastChosenModeName) &&
                 IsEnemyUnlocked(lastChosenEnemyName) && !sandboxOutsideStandard);
}

LevelDetailChoice* ChooseLevelManager::Panel() const { return newlevel ? newlevel->getComponent<LevelDetailChoice>() : nullptr; }

void ChooseLevelManager::SetPlayButton() {
  // On the map the panel's choice replaces the list's level: an owned level is shown there.
  LevelDetailChoice* panel = Panel();
  // A map choice needs a non-zero Mapid and a name. Without a panel there is no choice, and Play
  // stays unavailable.
  const bool mapChosen = panel && panel->Mapid != 0 && !panel->nameee.empty();
  const bool sandboxOutsideStandard = GameState::currentEnemy == Enemy::Sandbox && GameState::currentMode != Mode::STANDARD;
  ApplyPlayState(mapChosen && IsModeUnlocked(lastChosenModeName) && IsEnemyUnlocked(lastChosenEnemyName) &&
                 !sandboxOutsideStandard);
}

void ChooseLevelManager::Play() {
  // The panel takes over completely, and nothing below runs. With onepicture set but no panel
  // found, the list's choice is played instead.
  if (LevelDetailChoice* panel = Panel(); onepicture && panel) {
    panel->Play();
    return;
  }
  // Cleared before the scene change, so the next scene starts with the new value.
  GameState::returnToMenu = false;
  if (GameState::currentEnemy != Enemy::Custom) {
    if (auto* scenes = engine::SceneManager::currentOrNull()) scenes->loadScene("content/scenes/PostGameAd.json");
    return;
  }
  // The custom Krasue is recorded first: the menu's windows close and its window opens.
  if (chooseLevelWindow) chooseLevelWindow->setActive(false);
  if (auto* windows = MenuContentWindow::Instance()) {
    // Has to come before ShowCustomKrasue, since closing afterwards would take the new window down
    // too.
    windows->CloseAllWindows();
    windows->ShowCustomKrasue();
  }
}

void ChooseLevelManager::OpenStore() {
  if (chooseLevelWindow) chooseLevelWindow->setActive(false);
  if (StoreManager* s = Store()) s->OpenStore();
}

// ---------------------------------------------------------------- dropdown and panel

void SetDifficulty::fields(engine::Fields& f) {
  f("dropdown", dropdown);
  f("labelText", labelText);
  f("options", options);
  f("value", value);
}

int SetDifficulty::EnumToInt(Difficulty d) {
  int i = static_cast<int>(d);
  // Values outside 0 to 4 become 2, the same fallback as in IntToEnum, so the result is a valid
  // index into the five options.
  return i >= 0 && i <= 4 ? i : 2;
}

Difficulty SetDifficulty::IntToEnum(int i) { return static_cast<Difficulty>(i >= 0 && i <= 4 ? i : 2); }

void SetDifficulty::SetOptions() {
  // The order has to follow the numeric values of Difficulty, because value is used as an index
  // into this list.
  options = {ScriptLocalization::DifficultyCasual(), ScriptLocalization::DifficultyEasy(),
             ScriptLocalization::DifficultyNormal(), ScriptLocalization::DifficultyHard(),
             ScriptLocalization::DifficultyNightmare()};
  value = EnumToInt(GameState::currentDifficulty);
}

// Refilling on each enable picks up a changed language and a difficulty set elsewhere, such as the
// Normal forced by SetMode.
void SetDifficulty::onEnable() { SetOptions(); }

void SetDifficulty::ChangeDifficulty(int choice) {
  GameState::currentDifficulty = IntToEnum(choice);
  // Read back from GameState instead of copied from choice, so an out-of-range pick of 7 shows as
  // 2, the value really stored.
  value = EnumToInt(GameState::currentDifficulty);
  CustomEvents::SendEvent("Difficulty changed", "Name", enumName(GameState::currentDifficulty));
}

void PlayButton::fields(engine::Fields& f) { f("chooseLevelPanel", chooseLevelPanel); }

void PlayButton::ChooseLevel() {
  // Purchases are refreshed before the panel opens, so its locks are drawn from current ownership.
  if (StoreManager* s = StoreManager::Instance()) s->UpdatePurchases();
  if (chooseLevelPanel) chooseLevelPanel->setActive(true);
}

void PlayButton::Cancel() {
  if (chooseLevelPanel) chooseLevelPanel->setActive(false);
}

}  // namespace game
