#include "engine/video/video_library.h"

#include <dlfcn.h>

#include "engine/scene/log.h"

namespace engine {
namespace {

// The libraries' file names as the build found them (their SONAMEs), one per library.
const char* fileOf(std::string_view library) {
  if (library == "avutil") return HORROR_SONAME_AVUTIL;
  if (library == "swresample") return HORROR_SONAME_SWRESAMPLE;
  if (library == "swscale") return HORROR_SONAME_SWSCALE;
  if (library == "avcodec") return HORROR_SONAME_AVCODEC;
  return HORROR_SONAME_AVFORMAT;
}

struct Loaded {
  VideoLibrary library;
  std::string error;  // empty when loaded
};

Loaded open() {
  Loaded loaded;
  // Opened in dependency order; each stays open for the life of the process.
  void* handles[5] = {};
  const char* names[5] = {"avutil", "swresample", "swscale", "avcodec", "avformat"};
  for (int i = 0; i < 5; ++i) {
    handles[i] = dlopen(fileOf(names[i]), RTLD_NOW | RTLD_LOCAL);
    if (!handles[i]) {
      const char* why = dlerror();
      loaded.error = std::string("the video decoding library ") + fileOf(names[i]) + " cannot be opened" +
                     (why ? std::string(": ") + why : std::string());
      return loaded;
    }
  }
  auto handleOf = [&](std::string_view library) {
    for (int i = 0; i < 5; ++i)
      if (library == names[i]) return handles[i];
    return static_cast<void*>(nullptr);
  };
#define HORROR_VIDEO_LOOKUP(lib, name)                                                                \
  loaded.library.name = reinterpret_cast<decltype(&::name)>(dlsym(handleOf(#lib), #name));          \
  if (!loaded.library.name) {                                                                        \
    loaded.error = std::string("the video decoding library ") + fileOf(#lib) + " has no " + #name; \
    return loaded;                                                                                   \
  }
  HORROR_VIDEO_FUNCTIONS(HORROR_VIDEO_LOOKUP)
#undef HORROR_VIDEO_LOOKUP
  return loaded;
}

}  // namespace

const VideoLibrary* VideoLibrary::load(std::string& error) {
  static const Loaded loaded = [] {
    Loaded l = open();
    if (!l.error.empty()) log::error("Video: {}; videos are skipped", l.error);
    return l;
  }();
  if (!loaded.error.empty()) {
    error = loaded.error;
    return nullptr;
  }
  return &loaded.library;
}

}  // namespace engine
