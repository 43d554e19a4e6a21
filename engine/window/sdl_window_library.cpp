/*
 * Fills a table of SDL function pointers from the shared library; sdlWindow() hands out that
 * table, so load() must have succeeded first.
 */
#include "engine/window/sdl_window_library.h"

#include "engine/platform/shared_library.h"

namespace engine {
namespace {

bool findAll(const SharedLibrary& library, SdlWindowLibrary& table, std::string& error) {
// The name serves as both symbol and member; the first one missing ends the search.
#define HORROR_LOOKUP(name) \
  if (!library.find(#name, table.name, error)) return false;
  HORROR_SDL_WINDOW_FUNCTIONS(HORROR_LOOKUP)
#undef HORROR_LOOKUP
  return true;
}

}  // namespace

const SdlWindowLibrary* SdlWindowLibrary::load(std::string& error) {
  return openOnce<SdlWindowLibrary>(HORROR_SONAME_SDL2, findAll, "Window", "no window opens", error);
}

const SdlWindowLibrary& sdlWindow() { return openedTable<SdlWindowLibrary>(); }

}  // namespace engine
