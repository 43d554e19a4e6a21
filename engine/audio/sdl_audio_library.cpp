/*
 * Binds SDL's audio functions at run time: load() passes findAll() to the shared opener, and
 * sdlAudio() returns the opened table.
 */
#include "engine/audio/sdl_audio_library.h"

#include "engine/platform/shared_library.h"

namespace engine {
namespace {

bool findAll(const SharedLibrary& library, SdlAudioLibrary& table, std::string& error) {
#define HORROR_LOOKUP(name) \
  if (!library.find(#name, table.name, error)) return false;
  // Expands to one lookup per listed function; the first one missing ends findAll() with false.
  HORROR_SDL_AUDIO_FUNCTIONS(HORROR_LOOKUP)
#undef HORROR_LOOKUP
  return true;
}

}  // namespace

const SdlAudioLibrary* SdlAudioLibrary::load(std::string& error) {
  return openOnce<SdlAudioLibrary>(HORROR_SONAME_SDL2, findAll, "Audio", "sounds keep time without a device", error);
}

const SdlAudioLibrary& sdlAudio() { return openedTable<SdlAudioLibrary>(); }

}  // namespace engine
