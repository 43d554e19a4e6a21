#pragma once
// The game's message-bus vocabulary: one fixed integer id per message, each posted with one payload
// type (the comment after each id). A channel is the pair (id, payload type), so an id posted with
// another payload type reaches none of its observers (see message_bus.h).
// Ids 0, 32, 33, 50, 51 and 54 are not used by the game.
#include <cstdint>

namespace game {

enum class Messages : std::int32_t {
  VARNEL_FOUND = 1,                      // none
  UPDATE_VARNELS_COUNTER = 2,            // none
  FEEDBACK_LABEL = 3,                    // string: the text to show
  BASEMENT_KEY_FOUND = 4,                // none
  CHASE = 5,                             // bool: true = a chase starts, false = it ends
  PAUSE = 6,                             // bool: paused
  GHOST_VISION = 7,                      // bool: monster sight on/off
  COUNTDOWN = 8,                         // int: seconds
  COUNTDOWN_FINISHED = 9,                // none
  BAGS_VISION_EFFECT = 10,               // bool: effect on/off
  LIMITED_VISION_EFFECT = 11,            // bool
  DRUNK_EFFECT = 12,                     // bool
  SPRINT_EFFECT = 13,                    // bool
  CLOAK_EFFECT = 14,                     // bool
  POTION_CONSUMED = 15,                  // int: potion kind
  EXTRA_VARNELS_EFFECT = 16,             // none
  DEATH = 17,                            // none
  SAFE_CODE_FOUND = 18,                  // none
  MONEY_BAG_FOUND = 19,                  // none
  SAW_FOUND = 20,                        // none
  PUMPKIN_PICKED_UP = 21,                // none
  OBJECTIVE = 22,                        // string: objective text
  COINS = 23,                            // int: new coin balance
  ALL_VARNELS_COLLECTED = 24,            // none
  MONSTER_ACTIVATED = 25,                // none
  WIN = 26,                              // none
  ENEMY_ON_THE_SAME_FLOOR = 27,          // bool: the monster is on the player's floor
  MEAT_CONSUMED = 28,                    // none
  MEAT_COLLECTED = 29,                   // none
  MEAT_LEFT = 30,                        // none
  DOOR_DETECTED = 31,                    // string: name of the monster object that entered the door
  PRODUCT_UNLOCKED = 34,                 // string: product key
  MAP_FRAGMENT_DISCOVERED = 35,          // none
  SOCIAL_CONNECTION_STATUS = 36,         // bool: connected
  SOCIAL_OPT_IN = 37,                    // bool
  DYNAMIC_JOYSTICK_OPTION_CHANGED = 38,  // none
  INPUT_ON = 39,                         // none
  INPUT_OFF = 40,                        // none
  JOURNAL_ENTRY_UNLOCKED = 41,           // string: entry id name
  TYPEWRITER_FINISHED = 42,              // none
  LESSON_STARTED = 43,                   // none
  BREAK_STARTED = 44,                    // none
  MONSTERS_VOICE = 45,                   // string: line to show
  PORTRAIT_CHOSEN = 46,                  // int: portrait index
  RESET_PORTRAITS = 47,                  // none
  MANSION_PHOTO_FOUND = 48,              // none
  MANSION_NOTES_FOUND = 49,              // none
  PORTRAITS_MINIGAME_SOLVED = 52,        // none
  REVIVE = 53,                           // none
  ACHIEVEMENT_SO_CLOSE = 55,             // none
  MOVEMENT_TUTORIAL_COMPLETED = 56,      // none
};

}  // namespace game
