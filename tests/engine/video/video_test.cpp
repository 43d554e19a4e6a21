// Video files and the video player: the shipped intro decodes as it was encoded, broken files are
// refused with a message, and the player keeps game time headless without decoding pictures until
// one is drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_clip.h"
#include "engine/scene/runtime.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/video/video_decoder.h"
#include "engine/video/video_player.h"

namespace engine {
namespace {

const std::filesystem::path kIntro = std::filesystem::path(HORROR_CONTENT_DIR) / "video" / "intro.mp4";

std::filesystem::path scratch(const char* name) {
  auto dir = std::filesystem::path(HORROR_BINARY_DIR) / "video-test";
  std::filesystem::create_directories(dir);
  return dir / name;
}

TEST(VideoDecoder, TheShippedIntroDecodesAsEncoded) {
  std::string error;
  auto video = VideoDecoder::open(kIntro, error);
  ASSERT_TRUE(video) << error;
  const VideoInfo& info = video->info();
  EXPECT_EQ(info.width, 320);
  EXPECT_EQ(info.height, 180);
  EXPECT_DOUBLE_EQ(info.frameRate, 24.0);
  EXPECT_EQ(info.frameCount, 96);
  EXPECT_NEAR(info.duration, 4.0, 1e-3);
  EXPECT_TRUE(info.hasAudio);

  // Every picture, in order; the first one converted shows the dim corridor, not black or white.
  std::vector<std::uint8_t> rgba;
  ASSERT_TRUE(video->next(&rgba, error)) << error;
  ASSERT_EQ(rgba.size(), 320u * 180u * 4u);
  long sum = 0;
  for (std::size_t i = 0; i < rgba.size(); i += 4) sum += rgba[i] + rgba[i + 1] + rgba[i + 2];
  const double mean = static_cast<double>(sum) / (320.0 * 180.0 * 3.0);
  EXPECT_GT(mean, 5.0);
  EXPECT_LT(mean, 120.0);
  while (video->next(nullptr, error)) {
  }
  EXPECT_TRUE(error.empty()) << error;
  EXPECT_EQ(video->decoded(), 96);
  // Once more from the start.
  ASSERT_TRUE(video->rewind(error)) << error;
  EXPECT_TRUE(video->next(nullptr, error));
  EXPECT_EQ(video->decoded(), 1);

  auto sound = video->decodeSound(error);
  ASSERT_TRUE(sound) << error;
  EXPECT_NEAR(sound->length(), 4.0, 0.05);
}

TEST(VideoDecoder, BrokenFilesAreRefusedWithAMessage) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::ifstream in(kIntro, std::ios::binary);
  std::string intro((std::istreambuf_iterator<char>(in)), {});
  const Case cases[] = {
      {"missing.mp4", ""},
      {"garbage.mp4", std::string(4096, '\x5a')},
      {"header-only.mp4", intro.substr(0, 64)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto path = scratch(c.name);
    std::filesystem::remove(path);
    if (!c.bytes.empty()) std::ofstream(path, std::ios::binary) << c.bytes;
    std::string error;
    EXPECT_FALSE(VideoDecoder::open(path, error));
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
  }
}

class VideoPlayerTest : public ::testing::Test {
 protected:
  VideoPlayerTest() { VideoPlayer::setContentFolder(HORROR_CONTENT_DIR); }
  VideoPlayer* player(const char* clip) {
    Object* o = runtime.createObject("Intro");
    o->addComponent<RectTransform>();
    image = o->addComponent<Image>();
    auto* p = o->addComponent<VideoPlayer>();
    p->clip = clip;
    p->targetImage = image;
    p->onFinished.addListener([this] { ++finished; });
    return p;
  }
  Runtime runtime;
  Image* image = nullptr;
  int finished = 0;
};

TEST_F(VideoPlayerTest, PlaysInGameTimeAndDecodesOnlyThePicturesThatAreDrawn) {
  VideoPlayer* intro = player("intro.mp4");
  runtime.step();  // starts on its own
  ASSERT_TRUE(intro->isPlaying());
  ASSERT_TRUE(image->sprite() && image->sprite()->texture == intro->texture());
  runtime.stepFrames(150);  // 2.5 s of game time
  EXPECT_NEAR(intro->time(), 2.5, 0.02);
  EXPECT_EQ(intro->picturesShown(), 0);  // nothing drew it
  EXPECT_TRUE(intro->texture()->pixels().empty());

  intro->texture()->prepareForDraw();  // a picture is taken now
  EXPECT_EQ(intro->picturesShown(), 1);
  EXPECT_EQ(intro->texture()->pixels().size(), 320u * 180u * 4u);
  intro->texture()->prepareForDraw();  // the same picture: nothing new is decoded
  EXPECT_EQ(intro->picturesShown(), 1);

  runtime.stepFrames(100);
  EXPECT_FALSE(intro->isPlaying());
  EXPECT_TRUE(intro->isFinished());
  EXPECT_EQ(finished, 1);
  runtime.stepFrames(10);
  EXPECT_EQ(finished, 1);
  // Played again, it starts over and draws its first picture.
  ASSERT_TRUE(intro->play());
  intro->texture()->prepareForDraw();
  EXPECT_EQ(intro->picturesShown(), 2);
}

TEST_F(VideoPlayerTest, ASkipEndsItAtOnceAndALoopingVideoGoesRound) {
  VideoPlayer* intro = player("intro.mp4");
  runtime.step();
  intro->skip();
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(intro->isPlaying());
  intro->skip();  // not playing: nothing
  EXPECT_EQ(finished, 1);

  intro->isLooping = true;
  intro->play();
  runtime.stepFrames(270);  // 4.5 s
  EXPECT_TRUE(intro->isPlaying());
  EXPECT_NEAR(intro->time(), 0.5, 0.02);
  EXPECT_EQ(finished, 1);
}

TEST_F(VideoPlayerTest, AMissingOrUnsafeClipIsSkippedAndCountsAsFinished) {
  for (const char* clip : {"no-such-clip.mp4", "../settings.json"}) {
    SCOPED_TRACE(clip);
    finished = 0;
    VideoPlayer* p = player(clip);
    runtime.step();
    EXPECT_FALSE(p->isPlaying());
    EXPECT_TRUE(p->isFinished());
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(p->info());
  }
}

}  // namespace
}  // namespace engine
