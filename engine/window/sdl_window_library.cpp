#include "engine/window/sdl_window_library.h"

#include <cstdlib>

#include "engine/platform/shared_library.h"

namespace engine {
namespace {

std::string open(SdlWindowLibrary& table) {
  SharedLibrary sdl;
  std::string error;
  if (!sdl.open(HORROR_SONAME_SDL2, error)) return error;
#define HORROR_SDL_LOOKUP(name) \
  if (!sdl.find(#name, table.name, error)) return error;
  HORROR_SDL_WINDOW_FUNCTIONS(HORROR_SDL_LOOKUP)
#undef HORROR_SDL_LOOKUP
  return "";
}

}  // namespace

const SdlWindowLibrary* SdlWindowLibrary::load(std::string& error) {
  return openOnce<SdlWindowLibrary>(open, "Window", "no window opens", error);
}

const SdlWindowLibrary& sdlWindow() {
  std::string error;
  const SdlWindowLibrary* library = SdlWindowLibrary::load(error);
  if (!library) std::abort();  // a window is open, so the library was loaded
  return *library;
}

}  // namespace engine
