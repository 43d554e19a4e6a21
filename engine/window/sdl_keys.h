#pragma once
// SDL key codes to the engine's KeyCode. Private to engine/window.
#include "engine/input/key_code.h"

namespace engine {

// The engine key of an SDL key code (SDL_Keycode); None for keys the game has no name for.
KeyCode keyFromSdl(int sdlKeycode);

}  // namespace engine
