#pragma once
// The system's video decoding libraries, opened when the first video is opened rather than at
// start: they and what they pull in are over a hundred shared libraries, which would make every
// start of the game (headless runs and the menu included) pay for loading them.
//
// VideoLibrary::load() opens them once per process (dlopen, by the names the build found) and
// looks up every function the decoder calls; each is a pointer typed from the libraries' own
// headers, called as `av.avformat_open_input(...)`. When they cannot be opened the game logs it
// once and plays no video (every open is refused with the same message). Private to engine/video.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <string>

namespace engine {

// Every function the decoder uses, with the library it lives in.
#define HORROR_VIDEO_FUNCTIONS(X)                                                                   \
  X(avutil, av_strerror)                                                                            \
  X(avutil, av_log_set_level)                                                                       \
  X(avutil, av_frame_alloc)                                                                         \
  X(avutil, av_frame_free)                                                                          \
  X(avutil, av_frame_unref)                                                                         \
  X(avutil, av_channel_layout_default)                                                              \
  X(avcodec, av_packet_alloc)                                                                       \
  X(avcodec, av_packet_free)                                                                        \
  X(avcodec, av_packet_unref)                                                                       \
  X(avcodec, avcodec_alloc_context3)                                                                \
  X(avcodec, avcodec_free_context)                                                                  \
  X(avcodec, avcodec_parameters_to_context)                                                         \
  X(avcodec, avcodec_open2)                                                                         \
  X(avcodec, avcodec_send_packet)                                                                   \
  X(avcodec, avcodec_receive_frame)                                                                 \
  X(avcodec, avcodec_flush_buffers)                                                                 \
  X(avformat, avformat_open_input)                                                                  \
  X(avformat, avformat_find_stream_info)                                                            \
  X(avformat, avformat_close_input)                                                                 \
  X(avformat, av_find_best_stream)                                                                  \
  X(avformat, av_read_frame)                                                                        \
  X(avformat, av_seek_frame)                                                                        \
  X(avformat, avformat_seek_file)                                                                   \
  X(swscale, sws_getContext)                                                                        \
  X(swscale, sws_scale)                                                                             \
  X(swscale, sws_freeContext)                                                                       \
  X(swresample, swr_alloc_set_opts2)                                                                \
  X(swresample, swr_init)                                                                           \
  X(swresample, swr_get_out_samples)                                                                \
  X(swresample, swr_convert)                                                                        \
  X(swresample, swr_free)

struct VideoLibrary {
#define HORROR_VIDEO_POINTER(library, name) decltype(&::name) name = nullptr;
  HORROR_VIDEO_FUNCTIONS(HORROR_VIDEO_POINTER)
#undef HORROR_VIDEO_POINTER

  // The opened libraries, or null with `error` set (the same message every time) when they
  // cannot be opened or lack a function. The first call opens them; later calls are free.
  static const VideoLibrary* load(std::string& error);
};

}  // namespace engine
