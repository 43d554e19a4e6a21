#pragma once
// The script commands that act as the player's finger: tap, drag, press (a tap on an object's
// collider) and click (a tap on a UI element), and the player's keyboard: key (a key held for some
// frames, then let go). They go through the same input injection as the window's mouse and
// keyboard and a phone's touches, so a script sees what a player would.
namespace app {

class ScriptRunner;

void addPointerCommands(ScriptRunner& runner);

}  // namespace app
