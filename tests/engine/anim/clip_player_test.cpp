// The clip player: playing forwards and backwards, the rewind of a finished clip, loops, offsets.
#include <gtest/gtest.h>

#include "engine/anim/clip_player.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

std::shared_ptr<AnimationClip> swing(const char* name, bool loop = false) {
  std::string error;
  auto clip = AnimationClip::parse(std::string(R"({"length": 1, "loop": )") + (loop ? "true" : "false") + R"(,
      "curves": [{"property": "localEulerAngles", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}]}]})",
                                   error);
  EXPECT_TRUE(clip) << error;
  clip->setName(name);
  return clip;
}

struct PlayerFixture : ::testing::Test {
  Runtime runtime;
  Object* door = runtime.createObject("Door", nullptr, false);
  ClipPlayer* player = door->addComponent<ClipPlayer>();
  void SetUp() override {
    player->setClip(swing("open"));
    door->setActive(true);  // plays its default clip at once
  }
  float yaw() const { return door->transform().localEulerAngles().y; }
};

TEST_F(PlayerFixture, AFinishedClipStopsRewindsAndKeepsItsEndPose) {
  EXPECT_TRUE(player->isPlaying());
  runtime.stepFrames(30);
  EXPECT_NEAR(yaw(), 45.0f, 0.1f);
  runtime.stepFrames(31);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_NEAR(yaw(), 90.0f, 0.1f);
  EXPECT_EQ(player->state()->time, 0.0);
  EXPECT_EQ(player->currentClipName(), "open");
}

TEST_F(PlayerFixture, BackwardsFromWhereItIsOrFromTheEnd) {
  // Half open, then sent back: it closes from the middle.
  runtime.stepFrames(30);
  ClipState* s = player->state();
  s->speed = -1;
  if (s->normalizedTime() <= 0) s->setNormalizedTime(1);
  player->play();
  runtime.stepFrames(15);
  EXPECT_NEAR(yaw(), 22.5f, 0.1f);
  runtime.stepFrames(16);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_NEAR(yaw(), 0.0f, 0.1f);

  // Fully open (so rewound to 0), then sent back: it closes from the end.
  s->speed = 1;
  player->play();
  runtime.stepSeconds(1.1);
  EXPECT_NEAR(yaw(), 90.0f, 0.1f);
  s->speed = -1;
  if (s->normalizedTime() <= 0) s->setNormalizedTime(1);
  player->play();
  runtime.stepFrames(15);
  EXPECT_NEAR(yaw(), 67.5f, 0.1f);
}

TEST_F(PlayerFixture, ClipsByNameReplaceEachOtherAndLoopsWrap) {
  player->addClip(swing("spin", true));
  ASSERT_TRUE(player->play("spin"));
  EXPECT_FALSE(player->isPlaying("open"));
  player->state("spin")->time = 0.5;  // an offset start
  runtime.stepSeconds(1.25);
  EXPECT_TRUE(player->isPlaying("spin"));
  EXPECT_NEAR(yaw(), 67.5f, 0.2f);
  EXPECT_EQ(player->currentClipName(), "spin");
  player->stop();
  EXPECT_FALSE(player->isPlaying());

  log::Capture capture;
  EXPECT_FALSE(player->play("nowhere"));
  EXPECT_TRUE(capture.contains("no clip named \"nowhere\""));
}

}  // namespace
}  // namespace engine
