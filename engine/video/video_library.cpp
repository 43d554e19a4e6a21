/*
 * Fills the table of FFmpeg function pointers by opening five shared libraries and looking up the
 * listed names, stopping at the first failure with its message; an empty message means success.
 */
#include "engine/video/video_library.h"

#include "engine/platform/shared_library.h"

namespace engine {
namespace {

std::string open(VideoLibrary& table) {
  // Opened in dependency order, by the file names the build found.
  SharedLibrary avutil, swresample, swscale, avcodec, avformat;
  std::string error;
  if (!avutil.open(HORROR_SONAME_AVUTIL, error) || !swresample.open(HORROR_SONAME_SWRESAMPLE, error) ||
      !swscale.open(HORROR_SONAME_SWSCALE, error) || !avcodec.open(HORROR_SONAME_AVCODEC, error) ||
      !avformat.open(HORROR_SONAME_AVFORMAT, error))
    return error;
// The list's first column must match the local library variables above, as it picks the one to
// search.
#define HORROR_VIDEO_LOOKUP(file, name) \
  if (!file.find(#name, table.name, error)) return error;
  HORROR_VIDEO_FUNCTIONS(HORROR_VIDEO_LOOKUP)
#undef HORROR_VIDEO_LOOKUP
  return "";
}

}  // namespace

const VideoLibrary* VideoLibrary::load(std::string& error) {
  return openOnce<VideoLibrary>(open, "Video", "videos are skipped", error);
}

}  // namespace engine
