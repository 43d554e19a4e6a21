#pragma once
// Video files, read one picture at a time.
//
// A VideoDecoder opens a file (any container and codec the system's FFmpeg libraries read: the
// game ships MPEG-4 in .mp4), checks it has a picture stream it can decode, and reports its size,
// frame rate, length and number of pictures before any picture is decoded. Pictures come in order
// as RGBA8 rows from the bottom up (the engine's texture layout); rewind() starts again. The sound
// track, when there is one, decodes whole into an AudioClip (float samples, at most 2 channels,
// at the file's own rate), which the mixer resamples.
//
// The decoding libraries are opened at the first open() (video_library.h); when they cannot be,
// every open fails with that message and the game plays no video.
//
// Files are outside input (shipped, or later downloaded): everything is checked, a file that
// cannot be read gives a message and no decoder, a picture that cannot be decoded ends the
// stream with a message. Main thread only; one decoder per player.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

struct VideoInfo {
  int width = 0, height = 0;  // pixels
  double frameRate = 0;       // pictures per second
  double duration = 0;        // seconds (of the picture stream, else of the file)
  int frameCount = 0;         // pictures in the stream, as the file was encoded
  bool hasAudio = false;
};

class VideoDecoder {
 public:
  // Largest picture edge accepted, in pixels; larger files are refused.
  static constexpr int kMaxEdge = 4096;

  // Opens `file`; null with `error` set when it is missing, not a video, or has no picture stream
  // that can be decoded.
  static std::unique_ptr<VideoDecoder> open(const std::filesystem::path& file, std::string& error);
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  const VideoInfo& info() const { return info_; }
  const std::filesystem::path& file() const { return file_; }

  // Decodes the next picture. With `rgba` it is converted into it (width * height * 4 bytes);
  // without, it is only decoded (skipping ahead is cheaper that way). False at the end of the
  // stream, or on a decode error (then `error` is set).
  bool next(std::vector<std::uint8_t>* rgba, std::string& error);
  // Pictures decoded since the start (or the last rewind).
  int decoded() const { return decoded_; }
  // Back to the first picture; false (error set) when the file cannot be read again.
  bool rewind(std::string& error);

  // The whole sound track, at most `maxSeconds` of it; null when the file has none or it cannot be
  // decoded (then `error` is set).
  std::shared_ptr<AudioClip> decodeSound(std::string& error, double maxSeconds = 600) const;

 private:
  struct Impl;
  VideoDecoder() = default;
  std::unique_ptr<Impl> impl_;
  VideoInfo info_;
  std::filesystem::path file_;
  int decoded_ = 0;
};

}  // namespace engine
