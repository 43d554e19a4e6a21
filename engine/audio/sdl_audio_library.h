#pragma once
// SDL's audio functions, opened when the game first tries a sound device or the microphone
// rather than at start: SDL and what it pulls in are some fifty shared libraries that a headless
// (silent) run never calls.
//
// SdlAudioLibrary::load() opens SDL once per process by the file name the build found and looks
// up every function engine/audio calls, typed from SDL's own header. Opening the sound device or
// the microphone loads it first and, when it cannot, goes on without (logged). Everything else
// runs only with a device open and calls through sdlAudio(). Private to engine/audio.
#include <SDL.h>

#include <string>

namespace engine {

#define HORROR_SDL_AUDIO_FUNCTIONS(X) \
  X(SDL_InitSubSystem)                \
  X(SDL_QuitSubSystem)                \
  X(SDL_GetError)                     \
  X(SDL_GetCurrentAudioDriver)        \
  X(SDL_OpenAudioDevice)              \
  X(SDL_CloseAudioDevice)             \
  X(SDL_PauseAudioDevice)             \
  X(SDL_QueueAudio)                   \
  X(SDL_GetQueuedAudioSize)

struct SdlAudioLibrary {
#define HORROR_SDL_POINTER(name) decltype(&::name) name = nullptr;
  HORROR_SDL_AUDIO_FUNCTIONS(HORROR_SDL_POINTER)
#undef HORROR_SDL_POINTER

  // The opened library, or null with `error` set (the same message every time). The first call
  // opens it; later calls are free.
  static const SdlAudioLibrary* load(std::string& error);
};

// The library a device was opened with (only called once one has).
const SdlAudioLibrary& sdlAudio();

}  // namespace engine
