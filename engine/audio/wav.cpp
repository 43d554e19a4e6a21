/*
 * Turns the bytes of a WAV file into an AudioClip of float samples. decodeWav checks the RIFF
 * header and walks the chunks in file order: readFormat fills and checks a Format from the format
 * chunk, and decodeSample then uses it to convert the data chunk one sample at a time. The format
 * has to come first, because the data chunk is decoded as soon as it is met and ends the walk. A
 * failed check sets the error text and returns null before a clip is made.
 */
#include "engine/audio/wav.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {

namespace {

std::uint32_t u32(const unsigned char* p) {
  // Each byte is widened to unsigned before its shift: a top byte of 128 or more shifted by 24
  // would overflow a signed int.
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]) << 16 |
         static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t u16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

constexpr std::uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

struct Format {
  std::uint16_t tag = 0, channels = 0, blockAlign = 0, bits = 0;
  std::uint32_t rate = 0, byteRate = 0;
};

// `p` must have `size` readable bytes. `f` is filled before it is checked, so its values count
// only when the result is true.
bool readFormat(const unsigned char* p, std::uint32_t size, Format& f, std::string& error) {
  if (size < 16) {
    error = "the format chunk is too short";
    return false;
  }
  f.tag = u16(p);
  f.channels = u16(p + 2);
  f.rate = u32(p + 4);
  f.byteRate = u32(p + 8);
  f.blockAlign = u16(p + 12);
  f.bits = u16(p + 14);
  if (f.tag == kExtensible) {
    // cbSize (2), valid bits (2), channel mask (4), then the sub-format GUID whose first two bytes
    // are the plain format tag.
    if (size < 40 || u16(p + 16) < 22) {
      error = "the extensible format chunk is too short";
      return false;
    }
    // The sub-format tag replaces the extensible one, so the checks below and decodeSample handle
    // just two tags. An inner tag that is again extensible fails the next check.
    f.tag = u16(p + 24);
  }
  if (f.tag != kPcm && f.tag != kFloat) {
    error = "unsupported sample format " + std::to_string(f.tag) + " (PCM or 32-bit float only)";
    return false;
  }
  if (f.channels < 1 || f.channels > 2) {
    error = "unsupported channel count " + std::to_string(f.channels) + " (1 or 2)";
    return false;
  }
  if (f.rate < 1000 || f.rate > 384000) {
    error = "unsupported sample rate " + std::to_string(f.rate);
    return false;
  }
  bool bitsOk = f.tag == kFloat ? f.bits == 32 : (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
  if (!bitsOk) {
    error = "unsupported sample size of " + std::to_string(f.bits) + " bits";
    return false;
  }
  // This also protects the division in decodeWav: with at least 1 channel and 8 bits, the block
  // align cannot be 0. 16-bit stereo needs 2 * 2 = 4.
  if (f.blockAlign != f.channels * (f.bits / 8)) {
    error = "the block align does not match the channels and sample size";
    return false;
  }
  if (f.byteRate != f.rate * f.blockAlign) {
    error = "the byte rate does not match the sample rate and block align";
    return false;
  }
  return true;
}

float decodeSample(const unsigned char* p, const Format& f) {
  if (f.tag == kFloat) {
    float v;
    std::memcpy(&v, p, 4);
    // NaN compares false with both limits and would slip through the clamp, so it is turned into
    // silence first.
    if (!std::isfinite(v)) return 0.0f;
    return v > 1.0f ? 1.0f : (v < -1.0f ? -1.0f : v);
  }
  switch (f.bits) {
    case 8: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;  // 8-bit WAV is unsigned
    case 16: return static_cast<float>(static_cast<std::int16_t>(u16(p))) / 32768.0f;
    case 24: {
      // The three bytes go into the top of a 32-bit word, so the shift back down by 8 copies the
      // sign. Bytes 00 00 80 give 0x80000000, then -8388608, which becomes -1.0.
      std::int32_t v = static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 8 | static_cast<std::uint32_t>(p[1]) << 16 |
                                                 static_cast<std::uint32_t>(p[2]) << 24) >> 8;
      return static_cast<float>(v) / 8388608.0f;
    }
    default: return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(u32(p))) / 2147483648.0);
  }
}

}  // namespace

std::shared_ptr<AudioClip> decodeWav(std::span<const unsigned char> bytes, std::string& error) {
  const std::size_t n = bytes.size();
  const unsigned char* b = bytes.data();
  if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
    error = "not a RIFF/WAVE file";
    return nullptr;
  }
  // The RIFF size counts from byte 8; a file shorter than it says is truncated. Bytes after it
  // are not part of the file and are ignored.
  std::uint64_t riffEnd = static_cast<std::uint64_t>(u32(b + 4)) + 8;
  if (riffEnd > n) {
    error = "the file is truncated (its header promises " + std::to_string(riffEnd) + " bytes, it has " + std::to_string(n) + ")";
    return nullptr;
  }
  Format format;
  bool haveFormat = false;
  std::uint64_t pos = 12;
  // Positions are 64-bit, so adding a chunk size near 4 GiB cannot wrap past the bounds check.
  // riffEnd is at most n here, which keeps each 8-byte chunk header inside the buffer.
  while (pos + 8 <= riffEnd) {
    const unsigned char* chunk = b + pos;
    std::uint32_t size = u32(chunk + 4);
    std::uint64_t body = pos + 8;
    if (body + size > riffEnd) {
      error = "chunk \"" + std::string(reinterpret_cast<const char*>(chunk), 4) + "\" runs past the end of the file";
      return nullptr;
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (haveFormat) {
        error = "two format chunks";
        return nullptr;
      }
      if (!readFormat(b + body, size, format, error)) return nullptr;
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) {
        error = "the data chunk comes before the format chunk";
        return nullptr;
      }
      if (size % format.blockAlign != 0) {
        error = "the data chunk ends inside a sample frame";
        return nullptr;
      }
      const std::size_t frames = size / format.blockAlign;
      const std::size_t bytesPerSample = format.bits / 8;
      std::vector<float> samples(frames * format.channels);
      const unsigned char* p = b + body;
      for (std::size_t i = 0; i < samples.size(); ++i, p += bytesPerSample) samples[i] = decodeSample(p, format);
      return AudioClip::fromSamples(std::move(samples), format.channels, static_cast<int>(format.rate));
    }
    // A 5-byte chunk with its body at 20 puts the next header at 26.
    pos = body + size + (size & 1u);  // chunks are padded to an even size
  }
  error = haveFormat ? "no data chunk" : "no format chunk";
  return nullptr;
}

}  // namespace engine
