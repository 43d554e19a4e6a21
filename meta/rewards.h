#pragma once
// What the end screens pay, and the rule that a game pays once.
//
// A won game pays the bags to collect of its difficulty (6, 12, 20, 30, 30), times
// GameState::halloweenMultiplier in HALLOWEEN, doubled on the first win of the day; against the
// sandbox monster half of that and never doubled; in ENDLESS half the bags collected, doubled on
// the first win of the day. A lost game pays half the bags collected.
//
// The score and game-over screens pay when their scene starts. A game is counted by
// GameState::playCounter (the level start counts every game), and each counted game pays at
// most once: an end screen that starts again for the same game (a second visit, a stale route)
// shows the figures but adds nothing to "COINS".
namespace game {

struct GameRewards {
  // True the first time it is asked for the running game; false afterwards.
  static bool ClaimPayment();
  // Forgets what was paid (a restart of the game, and tests).
  static void Reset();
};

}  // namespace game
