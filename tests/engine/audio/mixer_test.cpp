// The mixer: bus levels and exposed parameters, what a frame's mix holds, and output through a
// real SDL audio device (SDL's disk driver, which writes what it plays to a file).
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/log.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Checks sound on its way out: bus levels, the samples mixed for a frame, and an SDL device that
// receives them. Sources play into the runtime's AudioWorld, whose mix scales each voice by its
// bus in the global AudioMixer. AudioMixer and AudioOutput are both process-wide, so the tests put
// back what they change: the fixture resets the mixer around each test, and the device tests close
// the output and set the driver to "dummy" again.
struct MixerFixture : ::testing::Test {
  void SetUp() override {
    AudioMixer::global().reset();
    ASSERT_TRUE(AudioMixer::global().loadBuses(std::string(HORROR_CONTENT_DIR) + "/audio/mixer.json"));
  }
  void TearDown() override { AudioMixer::global().reset(); }
};

TEST_F(MixerFixture, ExposedParametersSetBusLevelsInDecibels) {
  AudioMixer& mixer = AudioMixer::global();
  // Starts at a value other than 0, so reading 0 proves that getParameter wrote it.
  float db = 1;
  ASSERT_TRUE(mixer.getParameter("musicVolume", db));
  EXPECT_EQ(db, 0.0f);
  EXPECT_TRUE(mixer.setParameter("musicVolume", -6.0206f));
  // Decibels become a factor as 10^(dB / 20): -6.0206 / 20 is about -0.301, which gives 0.5.
  EXPECT_NEAR(mixer.gain("music"), 0.5f, 1e-4f);
  EXPECT_EQ(mixer.gain("sfx"), 1.0f);
  EXPECT_TRUE(mixer.setParameter("sfxVolume", -200));  // clamped to silence
  ASSERT_TRUE(mixer.getParameter("sfxVolume", db));
  EXPECT_EQ(db, AudioMixer::kSilentDecibels);
  // The lowest level counts as true silence, a gain of exactly 0 and not merely a very small one.
  EXPECT_EQ(mixer.gain("sfx"), 0.0f);
  mixer.setBusLevel("", -6.0206f);  // the master scales every bus
  // Bus and master multiply: 0.5 * 0.5 = 0.25.
  EXPECT_NEAR(mixer.gain("music"), 0.25f, 1e-4f);

  log::Capture capture;
  EXPECT_FALSE(mixer.getParameter("nothing", db));
  EXPECT_FALSE(mixer.setParameter("nothing", 0));
  EXPECT_TRUE(capture.contains("no exposed parameter named \"nothing\""));
}

TEST_F(MixerFixture, AFramesMixHoldsItsVoicesPannedByPlace) {
  Runtime runtime;
  Object* ears = runtime.createObject("Ears");
  ears->addComponent<AudioListener>();
  Object* right = runtime.createObject("Right");
  right->transform().setPosition({3, 0, 0});
  auto* source = right->addComponent<AudioSource>();
  source->setClip(AudioClip::tone(1.0, 440, 0.5f));
  source->setSpatialBlend(1);
  // The source is 3 units away; a distant maximum keeps the roll-off from silencing it.
  source->setMaxDistance(100);
  source->play();
  AudioWorld& world = *AudioWorld::find(runtime);

  // Sums the squares of one channel over one mix. Samples are interleaved with left at even and
  // right at odd indexes, so each channel is read in steps of two. Every call also advances the
  // runtime by a frame, so the two sides compared below come from successive frames of a steady
  // tone.
  auto energy = [&](bool rightChannel) {
    runtime.step();
    std::vector<float> out(2 * 800, 0.0f);
    world.mix(out.data(), 800);
    double e = 0;
    for (std::size_t i = rightChannel ? 1 : 0; i < out.size(); i += 2) e += out[i] * out[i];
    return e;
  };
  double r = energy(true);
  double l = energy(false);
  EXPECT_GT(r, 0.0);
  EXPECT_GT(r, 4 * l) << "a sound to the listener's right is heard mostly on the right";
  source->setMute(true);
  EXPECT_EQ(energy(true), 0.0);
  source->setMute(false);
  source->setBus("music");
  // Silences the bus and not the source, which shows that the mix looks up the level of the bus
  // each source is assigned to.
  AudioMixer::global().setParameter("musicVolume", AudioMixer::kSilentDecibels);
  EXPECT_EQ(energy(true), 0.0);
}

TEST(AudioOutputDevice, MixedSoundReachesARealSdlDevice) {
  // The process id keeps test runs that happen at the same time from writing to the same file.
  auto file = std::filesystem::path(HORROR_BINARY_DIR) / ("test_audio_output." + std::to_string(::getpid()) + ".raw");
  std::filesystem::remove(file);
  AudioOutput& output = AudioOutput::global();
  // An output that is already open would keep its old driver, so it is closed before the
  // environment names another.
  output.close();
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  bool opened = output.ensureOpen();
  // Put back before the skip below can leave the test, so that later tests do not open the disk
  // driver.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!opened) GTEST_SKIP() << "this SDL build has no disk audio driver";

  {
    Runtime runtime;
    auto* source = runtime.createObject("Speaker")->addComponent<AudioSource>();
    source->setClip(AudioClip::tone(1.0, 440, 0.5f));
    source->setLoop(true);
    source->play();
    // The device thread writes the queue out in real time; wait (bounded) until it has.
    bool heard = false;
    // At most 200 rounds of 10 ms, so a device that stays silent fails the test after a little
    // over 2 s and does not hang it.
    for (int i = 0; i < 200 && !heard; ++i) {
      runtime.step();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      std::ifstream in(file, std::ios::binary);
      std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // The file is raw float samples. memcpy reads each one without assuming the byte buffer is
      // aligned for floats, and the loop condition ignores a sample only half written. The tone
      // peaks at 0.5, well above the 0.1 asked for.
      for (std::size_t k = 0; k + sizeof(float) <= bytes.size() && !heard; k += sizeof(float)) {
        float sample;
        std::memcpy(&sample, bytes.data() + k, sizeof(float));
        heard = std::abs(sample) > 0.1f;
      }
    }
    EXPECT_TRUE(heard) << "no sound reached " << file;
  }
  output.close();
}

TEST(AudioOutputDevice, ARunToldToKeepSilentTriesNoDeviceAndSaysSoOnce) {
  AudioOutput& output = AudioOutput::global();
  output.close();
  setenv("SDL_AUDIODRIVER", "disk", 1);  // a device that would open
  output.keepSilent("headless run");
  {
    log::Capture log;
    EXPECT_FALSE(output.ensureOpen());
    // The second refusal must add no line: the count is 1, and nothing else is in the log.
    EXPECT_FALSE(output.ensureOpen());
    EXPECT_EQ(log.count("Audio: silent (headless run)"), 1);
    EXPECT_EQ(log.lines().size(), 1u);
  }
  // Lifts the silence, which would otherwise stay on the shared output for the tests that follow.
  output.keepSilent(std::nullopt);
  output.close();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// The probe takes the driver, the card folder and the runtime folder as arguments, so the outcome
// does not depend on the machine running the test.
TEST(AudioOutputDevice, WithoutASoundCardOrServerNoDeviceIsTried) {
  const auto dir = std::filesystem::path(HORROR_BINARY_DIR) / ("sound_probe." + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "run" / "pulse");
  const auto cards = dir / "snd";
  const std::string runtimeDir = (dir / "run").string();
  const std::string noServer = (dir / "empty").string();
  EXPECT_EQ(whyNoSoundDevice("dummy", cards, runtimeDir.c_str()), "SDL_AUDIODRIVER=dummy");
  EXPECT_EQ(whyNoSoundDevice("disk", cards, nullptr), std::nullopt) << "a driver asked for is tried";
  EXPECT_EQ(whyNoSoundDevice(nullptr, cards, nullptr), "no sound card and no sound server on this machine");
  EXPECT_NE(whyNoSoundDevice(nullptr, cards, runtimeDir.c_str()), std::nullopt) << "a folder is not a server";
  // An ordinary file at pulse/native is enough to count as a sound server here; nothing has to
  // listen on it.
  std::ofstream(dir / "run" / "pulse" / "native").put(' ');
  EXPECT_EQ(whyNoSoundDevice(nullptr, cards, runtimeDir.c_str()), std::nullopt);
  std::filesystem::create_directories(cards);
  // noServer is a path that is never created, so the card folder alone has to be reason enough to
  // try a device.
  EXPECT_EQ(whyNoSoundDevice("", cards, noServer.c_str()), std::nullopt);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
