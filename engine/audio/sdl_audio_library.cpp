#include "engine/audio/sdl_audio_library.h"

#include <cstdlib>

#include "engine/platform/shared_library.h"

namespace engine {
namespace {

std::string open(SdlAudioLibrary& table) {
  SharedLibrary sdl;
  std::string error;
  if (!sdl.open(HORROR_SONAME_SDL2, error)) return error;
#define HORROR_SDL_LOOKUP(name) \
  if (!sdl.find(#name, table.name, error)) return error;
  HORROR_SDL_AUDIO_FUNCTIONS(HORROR_SDL_LOOKUP)
#undef HORROR_SDL_LOOKUP
  return "";
}

}  // namespace

const SdlAudioLibrary* SdlAudioLibrary::load(std::string& error) {
  return openOnce<SdlAudioLibrary>(open, "Audio", "sounds keep time without a device", error);
}

const SdlAudioLibrary& sdlAudio() {
  std::string error;
  const SdlAudioLibrary* library = SdlAudioLibrary::load(error);
  if (!library) std::abort();  // a device is open, so the library was loaded
  return *library;
}

}  // namespace engine
