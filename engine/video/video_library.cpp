#include "engine/video/video_library.h"

#include "engine/platform/shared_library.h"
#include "engine/scene/log.h"

namespace engine {
namespace {

struct Loaded {
  VideoLibrary library;
  std::string error;  // empty when loaded
};

Loaded open() {
  Loaded loaded;
  // Opened in dependency order, by the file names the build found.
  SharedLibrary avutil, swresample, swscale, avcodec, avformat;
  std::string& error = loaded.error;
  if (!avutil.open(HORROR_SONAME_AVUTIL, error) || !swresample.open(HORROR_SONAME_SWRESAMPLE, error) ||
      !swscale.open(HORROR_SONAME_SWSCALE, error) || !avcodec.open(HORROR_SONAME_AVCODEC, error) ||
      !avformat.open(HORROR_SONAME_AVFORMAT, error))
    return loaded;
#define HORROR_VIDEO_LOOKUP(file, name) \
  if (!file.find(#name, loaded.library.name, error)) return loaded;
  HORROR_VIDEO_FUNCTIONS(HORROR_VIDEO_LOOKUP)
#undef HORROR_VIDEO_LOOKUP
  return loaded;
}

}  // namespace

const VideoLibrary* VideoLibrary::load(std::string& error) {
  static const Loaded loaded = [] {
    Loaded l = open();
    if (!l.error.empty()) log::error("Video: the decoding libraries cannot be used: {}; videos are skipped", l.error);
    return l;
  }();
  if (!loaded.error.empty()) {
    error = loaded.error;
    return nullptr;
  }
  return &loaded.library;
}

}  // namespace engine
