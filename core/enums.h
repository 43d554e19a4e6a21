#pragma once
// The enumerations the whole game shares. Every value is a fixed 32-bit integer: the values are
// compared, stored in preferences and used as table keys, so members are never renumbered.
// Where a value is shown or sent as text (analytics, scene names) the text is the member name
// exactly as spelled here; enumName() gives it and parseEnum() reads it back.
//
// Each enum comes with an X-macro list of its members, so the enum and its name table cannot
// drift apart; enumNames<E>() is the table scene files and debug dumps use.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/fields.h"

namespace game {

#define GAME_MODE_MEMBERS(X) X(STANDARD, 0) X(ENDLESS, 1) X(HALLOWEEN, 2) X(PIXEL, 3)

#define GAME_DIFFICULTY_MEMBERS(X) X(Casual, 0) X(Easy, 1) X(Normal, 2) X(Hard, 3) X(Nightmare, 4)

// Selects the enemy speed table (GameConfig).
#define GAME_PLATFORM_MEMBERS(X) X(Mobile, 0) X(Switch, 1) X(PC, 2)

// Camera view of the player.
#define GAME_CAM_MEMBERS(X) X(fps, 0) X(third, 1)

// Kinds of cells in the menu's selection lists.
#define GAME_CONTENT_TYPE_MEMBERS(X) X(Level, 0) X(Enemy, 1) X(Mode, 2) X(Difficulty, 3)

#define GAME_STORE_ITEMS_MEMBERS(X)                                                                   \
  X(CHARLIE, 0) X(HOSPITAL, 1) X(DOUBLE_TROUBLE, 2) X(ENDLESS, 3) X(TRICK_OR_TREAT, 4) X(REMOVE_ADS, 5) \
  X(GOOD_BOY, 6)

// Level member names are the level scenes' names.
#define GAME_LEVEL_MEMBERS(X)                                                                        \
  X(Mansion, 0) X(Hospital, 1) X(Metro, 2) X(School, 3) X(HOSPITALv2, 4) X(FOREST, 5) X(Factory, 6)  \
  X(Schoolv2, 7) X(garge, 8) X(MonsterHospital, 9) X(MonsterCastle, 10) X(DesertedForest, 11)        \
  X(OldVillage, 12) X(SkullsVillage, 13) X(TheNewHospital, 14) X(MilitaryDistrict, 15) X(oldcity, 16) \
  X(Prison, 17) X(Map1, 18) X(Map2, 19) X(Map3, 20) X(Map4, 21) X(Map5, 22) X(Map6, 23) X(Map7, 24)   \
  X(Map8, 25) X(Map9, 26) X(Map10, 27) X(OpenW, 28)

#define GAME_ENEMY_MEMBERS(X)                                                                          \
  X(Krasue, 0) X(Charlie, 1) X(Dog, 2) X(Custom, 3) X(Sandbox, 4) X(Double, 5) X(Witch, 6) X(sceleton, 7) \
  X(Sorcerer, 8) X(GhostW, 9) X(Scarecrow, 10) X(Scorpion, 11) X(Demon, 12) X(Rat, 13) X(Freak, 14)      \
  X(Varnel, 15) X(lady, 16) X(Doctor, 17) X(Enemy_K1, 18) X(Enemy_K2, 19) X(Enemy_C1, 20)                \
  X(Enemy_D1, 21) X(Enemy_K3, 22) X(Enemy_C2, 23) X(Enemy_K4, 24) X(Enemy_C3, 25) X(Enemy_D2, 26)        \
  X(Enemy_K5, 27) X(Enemy_C4, 28) X(Enemy_K6, 29) X(Enemy_D3, 30) X(Enemy_C5, 31) X(Enemy_K7, 32)        \
  X(Enemy_C6, 33) X(Enemy_K8, 34) X(Enemy_K9, 35) X(Enemy_D4, 36) X(Enemy_C7, 37)

// Player character models.
#define GAME_CHARCTER_MEMBERS(X)                                                                       \
  X(male, 0) X(female, 1) X(BusinessMan, 2) X(Girl2, 3) X(Prisoner, 4) X(Rebel, 5) X(Soldier_Gas, 6)     \
  X(Knight, 7) X(Warrior, 8) X(Witchcraft, 9) X(catgirl, 10) X(newgirl, 11) X(santa, 12) X(korean, 13)   \
  X(kr, 14) X(ch, 15) X(Character1, 16) X(Character2, 17) X(Character3, 18) X(Character4, 19)            \
  X(Character5, 20) X(Character6, 21) X(Character7, 22) X(Character8, 23) X(Character9, 24)              \
  X(Character10, 25) X(Character11, 26) X(soon, 27)

#define GAME_ENUM_MEMBER(name, value) name = value,
enum class Mode : std::int32_t { GAME_MODE_MEMBERS(GAME_ENUM_MEMBER) };
enum class Difficulty : std::int32_t { GAME_DIFFICULTY_MEMBERS(GAME_ENUM_MEMBER) };
enum class Platform : std::int32_t { GAME_PLATFORM_MEMBERS(GAME_ENUM_MEMBER) };
enum class cam : std::int32_t { GAME_CAM_MEMBERS(GAME_ENUM_MEMBER) };
enum class ContentType : std::int32_t { GAME_CONTENT_TYPE_MEMBERS(GAME_ENUM_MEMBER) };
enum class StoreItems : std::int32_t { GAME_STORE_ITEMS_MEMBERS(GAME_ENUM_MEMBER) };
// Level and Level2 are two types with the same members; Level2 types the level picked in the
// menu (GameState::chosenLevel). They convert by number (toLevel / toLevel2).
enum class Level : std::int32_t { GAME_LEVEL_MEMBERS(GAME_ENUM_MEMBER) };
enum class Level2 : std::int32_t { GAME_LEVEL_MEMBERS(GAME_ENUM_MEMBER) };
enum class Enemy : std::int32_t { GAME_ENEMY_MEMBERS(GAME_ENUM_MEMBER) };
enum class charcter : std::int32_t { GAME_CHARCTER_MEMBERS(GAME_ENUM_MEMBER) };
#undef GAME_ENUM_MEMBER

constexpr Level toLevel(Level2 l) { return static_cast<Level>(static_cast<std::int32_t>(l)); }
constexpr Level2 toLevel2(Level l) { return static_cast<Level2>(static_cast<std::int32_t>(l)); }

// Member names of E in declaration order (the table scene fields use).
template <class E>
const engine::EnumNames<E>& enumNames();

#define GAME_DECLARE_ENUM_NAMES(E) \
  template <>                      \
  const engine::EnumNames<E>& enumNames<E>();
GAME_DECLARE_ENUM_NAMES(Mode)
GAME_DECLARE_ENUM_NAMES(Difficulty)
GAME_DECLARE_ENUM_NAMES(Platform)
GAME_DECLARE_ENUM_NAMES(cam)
GAME_DECLARE_ENUM_NAMES(ContentType)
GAME_DECLARE_ENUM_NAMES(StoreItems)
GAME_DECLARE_ENUM_NAMES(Level)
GAME_DECLARE_ENUM_NAMES(Level2)
GAME_DECLARE_ENUM_NAMES(Enemy)
GAME_DECLARE_ENUM_NAMES(charcter)
#undef GAME_DECLARE_ENUM_NAMES

// The member name of a value ("Nightmare"); a value that is no member reads as its number ("7"),
// the way the game has always printed such values.
template <class E>
std::string enumName(E value) {
  for (auto& [name, v] : enumNames<E>())
    if (v == value) return std::string(name);
  return std::to_string(static_cast<std::int32_t>(value));
}

// The value of a member name (exact spelling), or nothing.
template <class E>
std::optional<E> parseEnum(std::string_view name) {
  for (auto& [n, v] : enumNames<E>())
    if (n == name) return v;
  return std::nullopt;
}

}  // namespace game
