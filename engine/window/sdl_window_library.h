#pragma once
// SDL's window, event and OpenGL functions, opened when the first window opens rather than at
// start: SDL and what it pulls in (display servers, sound servers, input) are some fifty shared
// libraries that a headless run never calls.
//
// SdlWindowLibrary::load() opens SDL once per process by the file name the build found and looks
// up every function engine/window calls, typed from SDL's own header; Window::open() loads it
// and fails with the message when it cannot. Everything else in engine/window runs only with a
// window open and calls through sdlWindow(). Private to engine/window.
#include <SDL.h>

#include <string>

namespace engine {

#define HORROR_SDL_WINDOW_FUNCTIONS(X) \
  X(SDL_InitSubSystem)                 \
  X(SDL_QuitSubSystem)                 \
  X(SDL_GetError)                      \
  X(SDL_SetHint)                       \
  X(SDL_GetCurrentVideoDriver)         \
  X(SDL_CreateWindow)                  \
  X(SDL_DestroyWindow)                 \
  X(SDL_GetWindowID)                   \
  X(SDL_GetWindowFromID)               \
  X(SDL_GetWindowFlags)                \
  X(SDL_GetWindowSize)                 \
  X(SDL_SetWindowSize)                 \
  X(SDL_SetWindowTitle)                \
  X(SDL_SetWindowFullscreen)           \
  X(SDL_SetRelativeMouseMode)          \
  X(SDL_ShowCursor)                    \
  X(SDL_GL_SetAttribute)               \
  X(SDL_GL_CreateContext)              \
  X(SDL_GL_DeleteContext)              \
  X(SDL_GL_MakeCurrent)                \
  X(SDL_GL_SetSwapInterval)            \
  X(SDL_GL_GetDrawableSize)            \
  X(SDL_GL_SwapWindow)                 \
  X(SDL_GL_GetProcAddress)             \
  X(SDL_PollEvent)                     \
  X(SDL_GetNumDisplayModes)            \
  X(SDL_GetDisplayMode)                \
  X(SDL_EnableScreenSaver)             \
  X(SDL_DisableScreenSaver)            \
  X(SDL_OpenURL)

struct SdlWindowLibrary {
#define HORROR_SDL_POINTER(name) decltype(&::name) name = nullptr;
  HORROR_SDL_WINDOW_FUNCTIONS(HORROR_SDL_POINTER)
#undef HORROR_SDL_POINTER

  // The opened library, or null with `error` set (the same message every time). The first call
  // opens it; later calls are free.
  static const SdlWindowLibrary* load(std::string& error);
};

// The library a window opened with (only called once one has).
const SdlWindowLibrary& sdlWindow();

}  // namespace engine
