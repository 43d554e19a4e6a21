// Sources: the 3D roll-off, is-playing timing on the runtime's clock, one-shots and the source rules.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

struct SourceFixture : ::testing::Test {
  Runtime runtime;
  Object* object = runtime.createObject("Speaker");
  AudioSource* source = object->addComponent<AudioSource>();
};

TEST(DistanceGain, FallsFromFullAtMinimumToSilenceAtMaximum) {
  struct Case {
    float distance, min, max, gain;
  };
  const Case cases[] = {
      {0.0f, 1, 10, 1.0f},    {1.0f, 1, 10, 1.0f},    // full up to the minimum
      {2.0f, 1, 10, (0.5f - 0.1f) / 0.9f},            // inverse distance, shifted to reach 0 at max
      {5.0f, 1, 10, (0.2f - 0.1f) / 0.9f},
      {10.0f, 1, 10, 0.0f},   {50.0f, 1, 10, 0.0f},   // silent from the maximum on
      {1.0f, 0.62f, 1.67f, (0.62f - 0.62f / 1.67f) / (1 - 0.62f / 1.67f)},  // the props' convention
      {3.0f, 2, 2, 0.0f},     {1.0f, 2, 2, 1.0f},     // max not beyond min: a hard edge at min
      {5.0f, 0, 10, 0.5f},                            // no minimum: straight line to max
  };
  for (const Case& c : cases)
    EXPECT_NEAR(distanceGain(c.distance, c.min, c.max), c.gain, 1e-5f) << c.distance << " in [" << c.min << ", " << c.max << "]";
}

TEST_F(SourceFixture, SpatialBlendMixesRollOffIntoTheHeardGain) {
  Object* ears = runtime.createObject("Camera");
  ears->addComponent<AudioListener>();
  object->transform().setPosition({2, 0, 0});
  source->setClip(AudioClip::tone(1.0, 440));
  source->setMinDistance(1);
  source->setMaxDistance(10);
  source->setVolume(0.5f);
  source->play();
  const float rolled = distanceGain(2, 1, 10);
  struct Case {
    float blend, gain;
  };
  for (Case c : {Case{0.0f, 0.5f}, Case{1.0f, 0.5f * rolled}, Case{0.5f, 0.5f * (1 + rolled) / 2}}) {
    source->setSpatialBlend(c.blend);
    EXPECT_NEAR(source->audibleGain(), c.gain, 1e-5f) << "blend " << c.blend;
  }
  source->setSpatialBlend(1);
  ears->transform().setPosition({2, 0, 0.5f});  // the listener walks up to it
  EXPECT_NEAR(source->audibleGain(), 0.5f, 1e-5f);
  source->setMute(true);
  EXPECT_EQ(source->audibleGain(), 0.0f);
}

TEST(SourceTiming, IsPlayingEndsExactlyWhenTheClipHasElapsed) {
  struct Case {
    double clip, frameDelta;
    float pitch;
    int framesPlaying;  // frames after play() that still read playing
  };
  const Case cases[] = {
      {0.5, 1.0 / 60, 1.0f, 29},  // ends on frame 30: 30/60 s
      {1.0, 1.0 / 60, 1.0f, 59},
      {1.0, 1.0 / 30, 1.0f, 29},
      {1.0, 1.0 / 60, 2.0f, 29},  // twice as fast
      {0.3, 0.1, 1.0f, 2},        // 0.1 + 0.1 + 0.1 sums a rounding error short of 0.3 and still ends
  };
  for (const Case& c : cases) {
    Runtime runtime({c.frameDelta});
    auto* source = runtime.createObject("Speaker")->addComponent<AudioSource>();
    source->setClip(AudioClip::silence(c.clip));
    source->setPitch(c.pitch);
    source->play();
    runtime.stepFrames(c.framesPlaying);
    EXPECT_TRUE(source->isPlaying()) << c.clip << " s at " << c.frameDelta << " per frame, pitch " << c.pitch;
    runtime.step();
    EXPECT_FALSE(source->isPlaying()) << c.clip << " s at " << c.frameDelta << " per frame, pitch " << c.pitch;
  }
}

TEST_F(SourceFixture, TimeRunsOnRealSecondsPausesAndLoops) {
  source->setClip(AudioClip::silence(1.0));
  runtime.time().setTimeScale(0);  // the game is paused; what plays is still heard to the end
  source->play();
  runtime.stepFrames(30);
  EXPECT_NEAR(source->time(), 0.5, 1e-6);
  source->pause();
  EXPECT_FALSE(source->isPlaying());
  runtime.stepFrames(30);
  EXPECT_NEAR(source->time(), 0.5, 1e-6);
  source->unPause();
  runtime.stepFrames(29);
  EXPECT_TRUE(source->isPlaying());
  runtime.step();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0);

  source->setLoop(true);
  source->play();
  runtime.stepFrames(90);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.5, 1e-6);
}

TEST_F(SourceFixture, StopEndsTheClipAndItsOneShots) {
  auto shot = AudioClip::silence(2.0);
  source->setClip(AudioClip::silence(0.1));
  source->play();
  source->playOneShot(shot);
  source->playOneShot(shot, 0.5f);
  runtime.stepFrames(12);  // the clip is over, the one-shots play on
  EXPECT_TRUE(source->isPlaying());
  source->stop();
  EXPECT_FALSE(source->isPlaying());
  runtime.step();
  EXPECT_EQ(AudioWorld::find(runtime)->voiceCount(), 0u);
}

TEST_F(SourceFixture, DisabledSourcesStopAndRefuseToPlay) {
  source->setClip(AudioClip::silence(5.0));
  source->play();
  source->setEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  log::Capture capture;
  source->play();
  source->playOneShot(AudioClip::silence(1.0));
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(capture.count("the source is disabled"), 2);

  // Enabling again starts the clip of a play-on-awake source; deactivating the object stops it.
  source->setEnabled(true);
  EXPECT_TRUE(source->isPlaying());
  object->setActive(false);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(SourceFixture, ValuesOutOfRangeAreClamped) {
  source->setVolume(2);
  source->setPitch(-1);
  source->setSpatialBlend(7);
  source->setMinDistance(-3);
  EXPECT_EQ(source->volume(), 1.0f);
  EXPECT_EQ(source->pitch(), 0.0f);
  EXPECT_EQ(source->spatialBlend(), 1.0f);
  EXPECT_EQ(source->minDistance(), 0.0f);
}

}  // namespace
}  // namespace engine
