/*
 * Generates the name table behind enumNames<E>() for each shared enum from the member lists in the
 * header. A member added to a list there therefore appears in its table with no edit here, while a
 * new enum needs its own ENTRY block.
 */
#include "core/enums.h"

// ENTRY is redefined per enum so the one member list feeds both the enum and its names.

namespace game {

// ENTRY is not a parameter of this macro. It is expanded where the macro is used, so the
// definition in force at that point decides the enum type. The static table is built on the first
// call and shared afterwards.
#define GAME_DEFINE_ENUM_NAMES(E, MEMBERS)                  \
  template <>                                               \
  const engine::EnumNames<E>& enumNames<E>() {              \
    static const engine::EnumNames<E> names{MEMBERS(ENTRY)}; \
    return names;                                           \
  }

// For example, X(ENDLESS, 1) becomes {"ENDLESS", Mode::ENDLESS}; the number is ignored here
// because the enum already carries it.
#define ENTRY(name, value) {#name, Mode::name},
GAME_DEFINE_ENUM_NAMES(Mode, GAME_MODE_MEMBERS)
#undef ENTRY
#define ENTRY(name, value) {#name, Difficulty::name},
GAME_DEFINE_ENUM_NAMES(Difficulty, GAME_DIFFICULTY_MEMBERS)
#undef ENTRY
#define ENTRY(name, value) {#name, Platform::name},
GAME_DEFINE_ENUM_NAMES(Platform, GAME_PLATFORM_MEMBERS)
#undef ENTRY
#define ENTRY(name, value) {#name, cam::name},
GAME_DEFINE_ENUM_NAMES(cam, GAME_CAM_MEMBERS)
#undef ENTRY
#define ENTRY(name, value) {#name, ContentType::name},
GAME_DEFINE_ENUM_NAMES(ContentType, GAME_CONTENT_TYPE_MEMBERS)
#undef ENTRY
#define ENTRY(name, value) {#name, StoreItems::name},
GAME_DEFINE_ENUM_NAMES(StoreItems, GAME_STORE_ITEMS_MEMBERS)
#undef ENTRY
#define ENTRY(name, value) {#name, Level::name},
GAME_DEFINE_ENUM_NAMES(Level, GAME_LEVEL_MEMBERS)
#undef ENTRY
#define ENTRY(name, value) {#name, Level2::name},
GAME_DEFINE_ENUM_NAMES(Level2, GAME_LEVEL_MEMBERS)
#undef ENTRY
#define ENTRY(name, value) {#name, Enemy::name},
GAME_DEFINE_ENUM_NAMES(Enemy, GAME_ENEMY_MEMBERS)
#undef ENTRY
#define ENTRY(name, value) {#name, charcter::name},
GAME_DEFINE_ENUM_NAMES(charcter, GAME_CHARCTER_MEMBERS)
#undef ENTRY

#undef GAME_DEFINE_ENUM_NAMES

}  // namespace game
