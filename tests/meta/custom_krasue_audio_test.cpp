// The custom Krasue window's voice recorder on the real menu, fed by a microphone made in code:
// the 0.5 s + 3.5 s recording, busy and outside-the-menu presses ignored, the preview and its
// 3 s limit, no microphone, and the recording kept across scene loads for the level.
#include <memory>

#include "engine/audio/microphone.h"
#include "engine/audio/sound_groups.h"
#include "enemies/persistent_custom_krasue_audio.h"
#include "engine/ui/text.h"
#include "meta/custom_krasue_audio.h"
#include "meta_fixture.h"

namespace game::test {
namespace {

// Drives the Menu scene's recorder against a microphone that counts its starts, remembers the
// requested length and hands back a generated tone. The fake is installed before the scene loads,
// so no test needs a device. Presses are direct calls to the recorder's methods, time moves only
// through the stepped runtime, and results are read from the recorder's flags, its buttons and the
// clip held by PersistentCustomKrasueAudio.
struct FakeMicrophone : engine::MicrophoneSource {
  bool present = true;
  int starts = 0;
  double seconds = 0;
  bool start(double s, int /*rate*/, std::string& error) override {
    if (!present) {
      error = "no capture device";
      return false;
    }
    ++starts;
    seconds = s;
    return true;
  }
  std::shared_ptr<engine::AudioClip> finish() override { return engine::AudioClip::tone(seconds, 300, 0.5f, 22050); }
};

class RecorderTest : public MetaTest {
 protected:
  RecorderTest() { engine::Microphone::install(microphone); }
  // The installed source is static state and would outlast the test, so it is taken out again
  // here.
  ~RecorderTest() override { engine::Microphone::install(nullptr); }
  void SetUp() override {
    load("Menu");
    recorder = find<CustomKrasueAudio>();
    ASSERT_TRUE(recorder);
  }
  void advance(double seconds) {
    // Rounding in the sum can add one extra step of 0.05 s, so checkpoints stay about 0.1 s or
    // more away from the limits they test.
    for (double t = 0; t < seconds; t += 0.05) runtime.step(0.05);
  }
  // Read from the persistent holder and not from the recorder, so it still answers after the Menu
  // scene is gone.
  std::shared_ptr<engine::AudioClip> kept() { return PersistentCustomKrasueAudio::Instance()->GetCustomKrasueSound(); }

  std::shared_ptr<FakeMicrophone> microphone = std::make_shared<FakeMicrophone>();
  CustomKrasueAudio* recorder = nullptr;
};

TEST_F(RecorderTest, ARecordingTakesHalfASecondThenThreeAndAHalfAndIgnoresPressesMeanwhile) {
  EXPECT_FALSE(recorder->playStopButton->interactable()) << "nothing to preview before a recording";
  recorder->RecordVoice();
  EXPECT_FALSE(recorder->recordButton->interactable());
  EXPECT_FALSE(recorder->playButton->interactable());
  advance(0.4);
  EXPECT_EQ(microphone->starts, 0);
  advance(0.2);
  ASSERT_EQ(microphone->starts, 1);
  // The microphone is asked for 3 s, half a second less than the recorder waits before it
  // finishes.
  EXPECT_DOUBLE_EQ(microphone->seconds, 3);
  EXPECT_TRUE(recorder->progressBar->activeSelf());
  recorder->RecordVoice();
  // This reaches about 3.8 s after the first press, which is 3.3 s after the microphone started.
  // The 0.4 s below then passes the 3.5 s mark.
  advance(3.2);
  EXPECT_TRUE(recorder->isRecordingInProgress) << "3.5 s from the microphone's start";
  EXPECT_EQ(microphone->starts, 1) << "a press while recording is ignored";
  advance(0.4);
  EXPECT_FALSE(recorder->isRecordingInProgress);
  ASSERT_TRUE(kept());
  EXPECT_EQ(kept(), recorder->audioClip);
  EXPECT_FALSE(recorder->progressBar->activeSelf());
  EXPECT_TRUE(recorder->recordButton->interactable());
  EXPECT_TRUE(recorder->playButton->interactable());
  EXPECT_TRUE(recorder->playStopButton->interactable());
}

TEST_F(RecorderTest, ThePreviewStopsWhenPressedAgainOrAfterThreeSeconds) {
  recorder->RecordVoice();
  // Just past the whole recording: 0.5 s + 3.5 s = 4 s.
  advance(4.1);
  auto* sounds = engine::SoundGroupManager::current();
  recorder->ToggleSound();
  EXPECT_TRUE(sounds->isGroupPlaying("CustomKrasue"));
  EXPECT_TRUE(recorder->stop->object().activeSelf());
  recorder->ToggleSound();
  EXPECT_FALSE(sounds->isGroupPlaying("CustomKrasue"));
  EXPECT_FALSE(recorder->isPreviewPlaying);
  EXPECT_TRUE(recorder->play->object().activeSelf());

  recorder->ToggleSound();
  advance(2.9);
  EXPECT_TRUE(recorder->isPreviewPlaying);
  advance(0.3);
  EXPECT_FALSE(recorder->isPreviewPlaying);
  EXPECT_FALSE(recorder->progressBar->activeSelf());
}

TEST_F(RecorderTest, WithoutAMicrophoneTheRecordButtonSaysSoAndComesBack) {
  // The flag is read in start(), so clearing it after installation is enough. The failure shows
  // only once the half-second delay has passed.
  microphone->present = false;
  recorder->RecordVoice();
  advance(0.6);
  EXPECT_EQ(recorder->recordButtonText->text(), "NoMicrophone");
  EXPECT_TRUE(recorder->recordButton->interactable());
  EXPECT_FALSE(recorder->playStopButton->interactable());
  EXPECT_FALSE(kept());
}

TEST_F(RecorderTest, TheRecordingOutlivesTheMenuAndOnlyTheMenuRecords) {
  recorder->RecordVoice();
  advance(4.1);
  auto clip = kept();
  ASSERT_TRUE(clip);
  stubScene("Elsewhere");
  load("Elsewhere");
  runtime.step(0.05);
  EXPECT_EQ(kept(), clip);

  auto* away = runtime.createObject("Recorder")->addComponent<CustomKrasueAudio>();
  away->RecordVoice();
  // Longer than the 0.5 s delay, so a recording wrongly begun here would raise the start count
  // above the 1 left by the menu's recording.
  advance(0.6);
  EXPECT_FALSE(away->isRecordingInProgress);
  EXPECT_EQ(microphone->starts, 1);
}

}  // namespace
}  // namespace game::test
