/*
 * Reads a video file through the FFmpeg libraries, handing out pictures in order and the sound
 * track as one block. open() loads the libraries, starts the picture decoder, settles size, rate,
 * length and count, and prepares the pixel converter. next() then pulls packets until a picture
 * comes out and counts it, and rewind() sets both file and decoder back so the count starts from
 * 0. decodeSound() works on a second reader of the same file and leaves the picture position
 * alone.
 */
#include "engine/video/video_decoder.h"

#include <algorithm>
#include <cstring>

#include "engine/audio/audio_clip.h"
#include "engine/video/video_library.h"

namespace engine {
namespace {

// The decoding libraries, set by the first open that loaded them: every call below comes from a
// decoder, and decoders exist only after that.
const VideoLibrary* library = nullptr;
const VideoLibrary& av() { return *library; }

std::string avError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av().av_strerror(code, text, sizeof text);
  return text;
}

// The libraries' own chatter stays quiet; what matters reaches our log as the messages below.
void quietLibraries() {
  static bool done = false;
  if (!done) av().av_log_set_level(AV_LOG_QUIET);
  done = true;
}

// One opened file with one decoder for the stream `type`.
struct Stream {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  int index = -1;

  // Both calls accept a pointer that is still null, so a stream whose open() stopped halfway is
  // released the same way as a complete one.
  ~Stream() {
    av().avcodec_free_context(&codec);
    av().avformat_close_input(&format);
  }

  bool open(const std::filesystem::path& file, AVMediaType type, std::string& error) {
    int r = av().avformat_open_input(&format, file.string().c_str(), nullptr, nullptr);
    if (r < 0) {
      error = "cannot open " + file.string() + ": " + avError(r);
      return false;
    }
    // Reads some packets ahead, since not every container states all stream details in its header.
    r = av().avformat_find_stream_info(format, nullptr);
    if (r < 0) {
      error = "cannot read the streams of " + file.string() + ": " + avError(r);
      return false;
    }
    const AVCodec* decoder = nullptr;
    // Returns a negative code when no stream of this type exists or none has a decoder; both cases
    // end in the same message.
    index = av().av_find_best_stream(format, type, -1, -1, &decoder, 0);
    if (index < 0 || !decoder) {
      error = file.string() + (type == AVMEDIA_TYPE_VIDEO ? " has no picture stream that can be decoded" : " has no sound track");
      return false;
    }
    codec = av().avcodec_alloc_context3(decoder);
    // The order matters: the decoder must have the stream's parameters (size, format, setup data)
    // before it is opened.
    if (!codec || av().avcodec_parameters_to_context(codec, format->streams[index]->codecpar) < 0 ||
        (r = av().avcodec_open2(codec, decoder, nullptr)) < 0) {
      error = "cannot start the decoder of " + file.string();
      return false;
    }
    return true;
  }
};

}  // namespace

struct VideoDecoder::Impl {
  Stream video;
  // One frame and one packet serve every next() call, with their contents released between uses.
  AVFrame* frame = av().av_frame_alloc();
  AVPacket* packet = av().av_packet_alloc();
  SwsContext* scale = nullptr;
  int scaleFormat = -1;  // the picture format the converter was made for
  std::vector<std::uint8_t> topDown;
  // Set once the file has no more packets and the decoder was told so; it takes new ones only
  // after rewind() flushes it.
  bool draining = false;

  ~Impl() {
    av().sws_freeContext(scale);
    av().av_packet_free(&packet);
    av().av_frame_free(&frame);
  }
};

// Defined here because the unique_ptr needs the complete Impl to delete it.
VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::open(const std::filesystem::path& file, std::string& error) {
  library = VideoLibrary::load(error);
  if (!library) return nullptr;
  quietLibraries();
  // The constructor is private, so make_unique cannot reach it.
  std::unique_ptr<VideoDecoder> d(new VideoDecoder());
  d->file_ = file;
  d->impl_ = std::make_unique<Impl>();
  Stream& v = d->impl_->video;
  if (!v.open(file, AVMEDIA_TYPE_VIDEO, error)) return nullptr;
  AVStream* s = v.format->streams[v.index];
  VideoInfo& info = d->info_;
  info.width = v.codec->width;
  info.height = v.codec->height;
  // Checked before any pixel buffer is sized: the largest accepted picture, 4096 x 4096 at 4 bytes
  // a pixel, takes 64 MiB.
  if (info.width <= 0 || info.height <= 0 || info.width > kMaxEdge || info.height > kMaxEdge) {
    error = file.string() + ": pictures of " + std::to_string(info.width) + " x " + std::to_string(info.height) +
            " pixels are not shown";
    return nullptr;
  }
  // The average rate is preferred, with the stream's base rate as the fallback. A rate of
  // 30000/1001 becomes about 29.97 pictures per second.
  AVRational rate = s->avg_frame_rate.num > 0 ? s->avg_frame_rate : s->r_frame_rate;
  info.frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
  // A rate of 0 must not pass, because the length may be worked out below by dividing by it.
  if (!(info.frameRate > 0 && info.frameRate <= 240)) {
    error = file.string() + " has no usable frame rate";
    return nullptr;
  }
  // The stream counts its length in its own time base: 900000 ticks of 1/90000 s are 10 s. The
  // file's length is in AV_TIME_BASE units instead. An unknown length is a negative value, so the
  // tests for more than 0 skip it.
  if (s->duration > 0) info.duration = static_cast<double>(s->duration) * av_q2d(s->time_base);
  else if (v.format->duration > 0) info.duration = static_cast<double>(v.format->duration) / AV_TIME_BASE;
  info.frameCount = static_cast<int>(s->nb_frames);
  if (info.frameCount <= 0) {
    // The container does not say: count the picture packets (no decoding), then start again.
    int count = 0;
    AVPacket* p = d->impl_->packet;
    while (av().av_read_frame(v.format, p) >= 0) {
      if (p->stream_index == v.index) ++count;
      av().av_packet_unref(p);
    }
    info.frameCount = count;
    // Counting has read the file to its end; without going back the first next() would find no
    // packets.
    if (!d->rewind(error)) return nullptr;
  }
  // Last resort for the length: 120 pictures at 24 per second give 5 s.
  if (info.duration <= 0) info.duration = info.frameCount / info.frameRate;
  if (info.frameCount <= 0) {
    error = file.string() + " holds no pictures";
    return nullptr;
  }
  // No decoder is asked for, so this says only that a sound track exists; decodeSound() can still
  // fail on it.
  info.hasAudio = av().av_find_best_stream(v.format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
  // Source and target sizes are equal, so only the pixel format changes.
  d->impl_->scale = av().sws_getContext(info.width, info.height, v.codec->pix_fmt, info.width, info.height, AV_PIX_FMT_RGBA,
                                   SWS_BILINEAR, nullptr, nullptr, nullptr);
  d->impl_->scaleFormat = v.codec->pix_fmt;
  if (!d->impl_->scale) {
    error = file.string() + ": its pictures cannot be converted";
    return nullptr;
  }
  return d;
}

// Asks the decoder for a picture first and feeds it another packet only when it has none ready,
// since a packet need not yield a picture at once. At the normal end `error` is left untouched,
// which is how a caller tells the end from a failure.
bool VideoDecoder::next(std::vector<std::uint8_t>* rgba, std::string& error) {
  Impl& m = *impl_;
  Stream& v = m.video;
  for (;;) {
    int r = av().avcodec_receive_frame(v.codec, m.frame);
    if (r == 0) break;
    if (r == AVERROR_EOF) return false;
    if (r != AVERROR(EAGAIN)) {
      error = file_.string() + ": picture " + std::to_string(decoded_ + 1) + " cannot be decoded: " + avError(r);
      return false;
    }
    if (m.draining) return false;
    r = av().av_read_frame(v.format, m.packet);
    // A failed read counts as the end of the file. The null packet starts draining, and the loop
    // goes on collecting held pictures until the decoder reports its end.
    if (r < 0) {
      m.draining = true;
      av().avcodec_send_packet(v.codec, nullptr);  // the decoder gives what it still holds
      continue;
    }
    // Packets of other streams, such as sound, are dropped here.
    if (m.packet->stream_index == v.index) {
      r = av().avcodec_send_packet(v.codec, m.packet);
      if (r < 0 && r != AVERROR(EAGAIN)) {
        av().av_packet_unref(m.packet);
        error = file_.string() + ": a picture packet is broken: " + avError(r);
        return false;
      }
    }
    av().av_packet_unref(m.packet);
  }
  // Counted before the conversion, so a picture refused for its layout is still passed and the
  // next call moves on to the one after it.
  ++decoded_;
  bool ok = true;
  if (rgba) {
    const int w = info_.width, h = info_.height;
    if (m.frame->width != w || m.frame->height != h || m.frame->format != m.scaleFormat) {
      // The converter reads the picture as the first one was laid out; another layout is refused.
      error = file_.string() + ": picture " + std::to_string(decoded_) + " changes size or format";
      ok = false;
    } else {
      const std::size_t row = static_cast<std::size_t>(w) * 4;
      m.topDown.resize(row * static_cast<std::size_t>(h));
      std::uint8_t* dst[4] = {m.topDown.data(), nullptr, nullptr, nullptr};
      int dstStride[4] = {static_cast<int>(row), 0, 0, 0};
      av().sws_scale(m.scale, m.frame->data, m.frame->linesize, 0, h, dst, dstStride);
      rgba->resize(m.topDown.size());
      // The converter writes rows from the top down; this turns them over. With a height of 480,
      // row 0 lands in row 479 and row 479 in row 0.
      for (int y = 0; y < h; ++y)
        std::memcpy(rgba->data() + static_cast<std::size_t>(h - 1 - y) * row, m.topDown.data() + static_cast<std::size_t>(y) * row,
                    row);
    }
  }
  av().av_frame_unref(m.frame);
  return ok;
}

bool VideoDecoder::rewind(std::string& error) {
  Stream& v = impl_->video;
  int r = av().av_seek_frame(v.format, v.index, 0, AVSEEK_FLAG_BACKWARD);
  // Second attempt, not tied to the picture stream: any position up to time 0 will do.
  if (r < 0) r = av().avformat_seek_file(v.format, -1, INT64_MIN, 0, 0, 0);
  if (r < 0) {
    error = "cannot go back to the start of " + file_.string() + ": " + avError(r);
    return false;
  }
  // Drops pictures held from the old position and, after draining, lets the decoder accept packets
  // again.
  av().avcodec_flush_buffers(v.codec);
  impl_->draining = false;
  decoded_ = 0;
  return true;
}

std::shared_ptr<AudioClip> VideoDecoder::decodeSound(std::string& error, double maxSeconds) const {
  if (!info_.hasAudio) return nullptr;
  // A second reader of the file for the sound track, so the pictures keep their place.
  Stream a;
  if (!a.open(file_, AVMEDIA_TYPE_AUDIO, error)) return nullptr;
  const int rate = a.codec->sample_rate;
  // Mono stays mono, and anything wider is mixed down to two channels: a six-channel track gives
  // 2.
  const int channels = std::min(2, a.codec->ch_layout.nb_channels);
  if (rate <= 0 || rate > 192000 || channels <= 0) {
    error = file_.string() + ": the sound track's format is not supported";
    return nullptr;
  }
  AVChannelLayout out;
  av().av_channel_layout_default(&out, channels);
  SwrContext* swr = nullptr;
  // The rate is the same on both sides, so only the sample format and the channels are converted,
  // to interleaved floats.
  if (av().swr_alloc_set_opts2(&swr, &out, AV_SAMPLE_FMT_FLT, rate, &a.codec->ch_layout, a.codec->sample_fmt, rate, 0, nullptr) < 0 ||
      av().swr_init(swr) < 0) {
    av().swr_free(&swr);
    error = file_.string() + ": the sound track cannot be converted";
    return nullptr;
  }
  // Counts floats over all channels: 600 s at 48000 Hz in stereo is 57,600,000.
  const std::size_t maxSamples = static_cast<std::size_t>(maxSeconds * rate) * static_cast<std::size_t>(channels);
  std::vector<float> samples;
  AVPacket* packet = av().av_packet_alloc();
  AVFrame* frame = av().av_frame_alloc();
  auto take = [&] {
    while (av().avcodec_receive_frame(a.codec, frame) == 0) {
      std::size_t at = samples.size();
      // `room` is an upper bound. The buffer grows by that much and is then cut to what arrived:
      // with room for 1056 stereo samples and 1024 delivered, it grows by 2112 floats and keeps
      // 2048.
      int room = av().swr_get_out_samples(swr, frame->nb_samples);
      if (room <= 0) continue;
      samples.resize(at + static_cast<std::size_t>(room) * static_cast<std::size_t>(channels));
      // Taken after the resize, which may have moved the buffer.
      std::uint8_t* dst = reinterpret_cast<std::uint8_t*>(samples.data() + at);
      int got = av().swr_convert(swr, &dst, room, const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
      samples.resize(at + static_cast<std::size_t>(std::max(got, 0)) * static_cast<std::size_t>(channels));
      av().av_frame_unref(frame);
    }
  };
  // The limit is tested between packets, so the last one may overshoot it; the surplus is cut off
  // below.
  while (samples.size() < maxSamples && av().av_read_frame(a.format, packet) >= 0) {
    if (packet->stream_index == a.index && av().avcodec_send_packet(a.codec, packet) >= 0) take();
    av().av_packet_unref(packet);
  }
  // The null packet makes the decoder release what it still holds, and the second take() collects
  // it.
  av().avcodec_send_packet(a.codec, nullptr);
  take();
  av().av_frame_free(&frame);
  av().av_packet_free(&packet);
  av().swr_free(&swr);
  if (samples.size() > maxSamples) samples.resize(maxSamples);
  if (samples.empty()) {
    error = file_.string() + ": the sound track holds no sound";
    return nullptr;
  }
  return AudioClip::fromSamples(std::move(samples), channels, rate, file_.stem().string());
}

}  // namespace engine
