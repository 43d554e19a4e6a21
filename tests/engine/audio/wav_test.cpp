// WAV files: what the strict reader takes, what it refuses, and the content clips loading by name.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/register_audio.h"
#include "engine/audio/wav.h"
#include "engine/data/asset.h"

namespace engine {
namespace {

using Bytes = std::vector<unsigned char>;

// WAV files are put together in memory, low byte first, and given to decodeWav, which must return
// either the expected samples or null with a fitting reason. makeWav yields a fixed layout: form
// type at byte 8, "fmt " at 12, its fields from 20, "data" at 36, its size at 40 and samples from
// 44. The tests that break a file patch it at those offsets, so a change to the layout must be
// carried over to them. The asset test goes through an AssetRegistry and real files instead.
void put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void put16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<unsigned char>(v));
  b.push_back(static_cast<unsigned char>(v >> 8));
}
// Copies exactly four characters and no terminator, so shorter tags carry their own padding, as
// "fmt " does with its space.
void putTag(Bytes& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// The tests fill this with bare braces, so the member order is part of its use: tag, channels,
// bits, rate, data. The file itself stores the rate before the bits.
struct WavLayout {
  std::uint16_t tag = 1, channels = 1, bits = 16;
  std::uint32_t rate = 8000;
  Bytes data;
};

// A well-formed file; tests then break one thing at a time.
Bytes makeWav(const WavLayout& s) {
  Bytes fmt;
  // Bytes in one frame: 2 channels × 16 bits / 8 = 4. The division drops any remainder, so the
  // 12-bit case gets 1.
  std::uint16_t align = static_cast<std::uint16_t>(s.channels * s.bits / 8);
  put16(fmt, s.tag);
  put16(fmt, s.channels);
  put32(fmt, s.rate);
  // Bytes per second, as the strict reader checks it against the rate and block align: 22050 × 2 =
  // 44100 for 16-bit mono.
  put32(fmt, s.rate * align);
  put16(fmt, align);
  put16(fmt, s.bits);
  Bytes body;
  putTag(body, "WAVE");
  putTag(body, "fmt ");
  put32(body, static_cast<std::uint32_t>(fmt.size()));
  body.insert(body.end(), fmt.begin(), fmt.end());
  putTag(body, "data");
  put32(body, static_cast<std::uint32_t>(s.data.size()));
  body.insert(body.end(), s.data.begin(), s.data.end());
  // Chunks are padded to an even length. The pad byte is left out of the chunk size written above
  // but is counted in the RIFF size below.
  if (s.data.size() % 2) body.push_back(0);
  Bytes file;
  putTag(file, "RIFF");
  // The RIFF size covers what follows these first 8 bytes, which is why the body is finished
  // before it is written.
  put32(file, static_cast<std::uint32_t>(body.size()));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

TEST(Wav, DecodesEverySupportedSampleFormat) {
  float half = 0.5f;
  Bytes floatData(8);
  std::memcpy(floatData.data(), &half, 4);
  float minusOne = -1.0f;
  std::memcpy(floatData.data() + 4, &minusOne, 4);
  struct Case {
    const char* what;
    WavLayout layout;
    std::size_t frames;
    float first, second;
  };
  // Each row encodes half scale and then negative full scale. 8-bit samples are unsigned around
  // 128, so 192 gives (192 - 128) / 128 = 0.5 and 0 gives -1. In 16 bits the bytes 00 40 are
  // 0x4000, and 16384 / 32768 = 0.5. The stereo row has the same bytes as the 16-bit one but makes
  // a single frame of them.
  const Case cases[] = {
      {"8-bit unsigned", {1, 1, 8, 8000, {192, 0}}, 2, 0.5f, -1.0f},
      {"16-bit", {1, 1, 16, 22050, {0x00, 0x40, 0x00, 0x80}}, 2, 0.5f, -1.0f},
      {"24-bit", {1, 1, 24, 44100, {0, 0, 0x40, 0, 0, 0x80}}, 2, 0.5f, -1.0f},
      {"32-bit", {1, 1, 32, 48000, {0, 0, 0, 0x40, 0, 0, 0, 0x80}}, 2, 0.5f, -1.0f},
      {"32-bit float", {3, 1, 32, 48000, floatData}, 2, 0.5f, -1.0f},
      {"16-bit stereo", {1, 2, 16, 8000, {0x00, 0x40, 0x00, 0x80}}, 1, 0.5f, -1.0f},
  };
  for (const Case& c : cases) {
    std::string error;
    auto clip = decodeWav(makeWav(c.layout), error);
    ASSERT_TRUE(clip) << c.what << ": " << error;
    EXPECT_EQ(clip->frames(), c.frames) << c.what;
    EXPECT_EQ(clip->channels(), c.layout.channels) << c.what;
    EXPECT_EQ(clip->sampleRate(), static_cast<int>(c.layout.rate)) << c.what;
    EXPECT_NEAR(clip->samples()[0], c.first, 1e-6f) << c.what;
    // Samples are interleaved, so index 1 is the second frame in the mono rows and the second
    // channel in the stereo row.
    EXPECT_NEAR(clip->samples()[1], c.second, 1e-6f) << c.what;
  }
}

TEST(Wav, SkipsOtherChunksAndPaddingAndReadsLength) {
  WavLayout s;
  s.data = Bytes(16000, 0);  // one second of 16-bit silence at 8 kHz
  Bytes file = makeWav(s);
  // Put an odd-sized "LIST" chunk (with its pad byte) between format and data.
  Bytes list;
  putTag(list, "LIST");
  // The size says 3 although four bytes follow, since the pad byte is not counted. A reader that
  // forgot to skip it would look for the next tag one byte too early.
  put32(list, 3);
  list.insert(list.end(), {'a', 'b', 'c', 0});
  // Byte 36 is where the format chunk ends: 12 bytes of file header, 8 of chunk header and 16 of
  // format fields.
  file.insert(file.begin() + 36, list.begin(), list.end());
  // The insertion added 12 bytes, so the RIFF size must be brought up to date for the file to stay
  // well formed.
  std::uint32_t riff = static_cast<std::uint32_t>(file.size() - 8);
  std::memcpy(file.data() + 4, &riff, 4);
  std::string error;
  auto clip = decodeWav(file, error);
  ASSERT_TRUE(clip) << error;
  EXPECT_DOUBLE_EQ(clip->length(), 1.0);
}

TEST(Wav, RefusesBrokenFilesWithTheReason) {
  WavLayout good;
  good.data = {0, 0, 0, 0};
  // Every change is made to a fresh 48-byte file, so the faults of different cases never mix.
  auto broken = [&](auto change) {
    Bytes b = makeWav(good);
    change(b);
    return b;
  };
  struct Case {
    const char* what;
    Bytes file;
    const char* reason;
  };
  // Setting bytes 40 and 41 to 0xFF makes the data chunk claim 65535 bytes where 4 exist. Six data
  // bytes with 4-byte stereo frames end halfway through the second frame. Renaming "fmt " to
  // "junk" leaves the data chunk with no format ahead of it.
  const Case cases[] = {
      {"empty", {}, "not a RIFF/WAVE"},
      {"other magic", broken([](Bytes& b) { std::memcpy(b.data() + 8, "AVI ", 4); }), "not a RIFF/WAVE"},
      {"truncated", broken([](Bytes& b) { b.resize(b.size() - 2); }), "truncated"},
      {"chunk past the end", broken([](Bytes& b) { b[40] = 0xFF; b[41] = 0xFF; }), "runs past the end"},
      {"compressed", makeWav({2, 1, 16, 8000, {0, 0}}), "unsupported sample format"},
      {"six channels", makeWav({1, 6, 16, 8000, Bytes(12, 0)}), "channel count"},
      {"rate zero", makeWav({1, 1, 16, 0, {0, 0}}), "sample rate"},
      {"12-bit", makeWav({1, 1, 12, 8000, {0, 0}}), "sample size"},
      {"bad block align", broken([](Bytes& b) { b[32] = 7; }), "block align"},
      {"bad byte rate", broken([](Bytes& b) { b[28] ^= 1; }), "byte rate"},
      {"partial frame", makeWav({1, 2, 16, 8000, {0, 0, 0, 0, 0, 0}}), "inside a sample frame"},
      {"no data", broken([](Bytes& b) { std::memcpy(b.data() + 36, "junk", 4); }), "no data chunk"},
      {"data first", broken([](Bytes& b) { std::memcpy(b.data() + 12, "junk", 4); }), "before the format"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(decodeWav(c.file, error), nullptr) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

TEST(AudioAssets, ContentClipsLoadByNameAndBadNamesOrFilesAreRefused) {
  AssetRegistry registry;
  registerAudioAssets(registry, HORROR_CONTENT_DIR);
  std::size_t bytes = 0;
  for (auto& entry : std::filesystem::directory_iterator(std::string(HORROR_CONTENT_DIR) + "/audio")) {
    if (entry.path().extension() != ".wav") continue;
    bytes += entry.file_size();
    std::string error;
    auto clip = registry.find(AudioClip::kKind, entry.path().stem().string(), error);
    EXPECT_TRUE(clip) << entry.path() << ": " << error;
  }
  // Guards against an empty folder, with which the loop above would pass without loading anything.
  EXPECT_GT(bytes, 0u);
  EXPECT_LT(bytes, 200u * 1024);  // the content stays small

  // The message must speak of a refused name, not an unreadable file, so these names have to be
  // turned down for their form.
  for (const char* name : {"../../etc/passwd", "/etc/passwd", "a//b", ".hidden", "fx\\paper", ""}) {
    std::string error;
    EXPECT_EQ(registry.find(AudioClip::kKind, name, error), nullptr) << name;
    EXPECT_NE(error.find("refused asset name"), std::string::npos) << name << ": " << error;
  }

  // The process id keeps test runs going on at the same time out of each other's folders.
  auto dir = std::filesystem::path(HORROR_BINARY_DIR) / ("test_audio_content." + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "audio");
  // The length of 16 is given because the text contains zero bytes, and without it the string
  // would end at the first of them.
  const std::string broken("RIFF\x10\0\0\0WAVEjunk", 16);
  std::ofstream(dir / "audio" / "broken.wav", std::ios::binary).write(broken.data(), static_cast<std::streamsize>(broken.size()));
  AssetRegistry other;
  registerAudioAssets(other, dir);
  std::string error;
  EXPECT_EQ(other.find(AudioClip::kKind, "broken", error), nullptr);
  EXPECT_NE(error.find("bad WAV file"), std::string::npos) << error;
  EXPECT_EQ(other.find(AudioClip::kKind, "missing", error), nullptr);
  EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

TEST(AudioClipMaking, SilenceAndTonesHaveTheirLength) {
  auto silence = AudioClip::silence(0.25, 8000);
  EXPECT_DOUBLE_EQ(silence->length(), 0.25);
  EXPECT_EQ(silence->samples()[100], 0.0f);
  auto tone = AudioClip::tone(0.5, 1000, 0.5f, 8000);
  EXPECT_DOUBLE_EQ(tone->length(), 0.5);
  float peak = 0;
  for (float s : tone->samples()) peak = std::max(peak, std::abs(s));
  EXPECT_NEAR(peak, 0.5f, 1e-3f);
  // A negative length gives an empty clip and not null, so the result can be used directly.
  EXPECT_EQ(AudioClip::silence(-1)->frames(), 0u);
  // Two samples cannot fill even one frame of three channels, and the answer is null.
  EXPECT_EQ(AudioClip::fromSamples({0, 0}, 3, 8000), nullptr);
}

}  // namespace
}  // namespace engine
