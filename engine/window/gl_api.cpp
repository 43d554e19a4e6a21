/*
 * Fills the shared table of OpenGL function pointers through SDL and reports GL errors to the log.
 */
#include "engine/window/gl_api.h"

#include "engine/window/sdl_window_library.h"

#include "engine/scene/log.h"

namespace engine::gl {

Api api;

bool load() {
  // Filled apart and copied at the end, so a load that fails halfway leaves the previous table
  // untouched.
  Api loaded;
#define HORROR_GL_LOAD(type, name)                                                         \
  loaded.name = reinterpret_cast<type>(sdlWindow().SDL_GL_GetProcAddress("gl" #name));                 \
  if (!loaded.name) {                                                                      \
    log::error("OpenGL: the driver has no gl" #name "; the window backend cannot draw");   \
    return false;                                                                          \
  }
  HORROR_GL_FUNCTIONS(HORROR_GL_LOAD)
#undef HORROR_GL_LOAD
  api = loaded;
  return true;
}

bool checkErrors(const char* where) {
  bool clean = true;
  // A lost context can report errors forever; a handful is all that is worth reading.
  for (int i = 0; i < 8; ++i) {
    // GetError returns and clears one flag per call, so it is repeated until none is left.
    GLenum e = api.GetError();
    if (e == GL_NO_ERROR) break;
    log::error("OpenGL error 0x{:04x} in {}", static_cast<unsigned>(e), where);
    clean = false;
  }
  return clean;
}

}  // namespace engine::gl
