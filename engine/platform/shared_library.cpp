#include "engine/platform/shared_library.h"

#include <dlfcn.h>

namespace engine {

bool SharedLibrary::open(const char* file, std::string& error) {
  file_ = file;
  // Every function is bound now, so a library that does not fit fails here, not at a call.
  handle_ = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    error = std::string("the library ") + file + " cannot be opened" + (why ? std::string(" (") + why + ")" : std::string());
  }
  return handle_ != nullptr;
}

void* SharedLibrary::symbol(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

}  // namespace engine
