// The level timer and music of a level, and the best times the win scene keeps from them.
#include "additions_fixture.h"
#include "core/game_state.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "level/pause_manager.h"
#include "meta/post_game_ad.h"

namespace game::test {
namespace {

TEST(LevelTimerText, MinutesAndSecondsAreWholeAndNeverSixty) {
  struct Case {
    float seconds;
    const char* minutes;
    const char* rest;
  };
  for (const Case c : {Case{75.4f, "01", "15"}, Case{59.6f, "00", "59"}, Case{125.4f, "02", "05"}, Case{0, "00", "00"},
                       Case{3599.9f, "59", "59"}, Case{6000, "100", "00"}}) {
    EXPECT_EQ(AllLevel::Minutes(c.seconds), c.minutes) << c.seconds;
    EXPECT_EQ(AllLevel::Seconds(c.seconds), c.rest) << c.seconds;
  }
}

// The expected numbers follow (map - 1) * 5 + slot - 1, with Casual in slot 1, Hard in 3 and
// Normal in 5: map 3 on Hard is 2 * 5 + 3 - 1 = 12. Map 25 in slot 5 gives 124, the last record. A
// map outside 1 to 25 or a slot of 6 gives -1, so the Prison, whose ordinal is 0, has no record.
TEST(BestTimeIndex, MapAndDifficultySlotGiveTheRecord) {
  EXPECT_EQ(Newscore::Index(3, Newscore::Slot(Difficulty::Hard)), 12);
  EXPECT_EQ(Newscore::Index(1, Newscore::Slot(Difficulty::Normal)), 4);
  EXPECT_EQ(Newscore::Index(1, Newscore::Slot(Difficulty::Casual)), 0);
  EXPECT_EQ(Newscore::Index(25, Newscore::Slot(Difficulty::Normal)), 124);
  EXPECT_EQ(Newscore::Index(0, 1), -1);
  EXPECT_EQ(Newscore::Index(26, 1), -1);
  EXPECT_EQ(Newscore::Index(1, 6), -1);
  EXPECT_EQ(AllLevel::Ordinal(Level::MonsterCastle), 10);
  EXPECT_EQ(AllLevel::Ordinal(Level::Map10), 25);
  EXPECT_EQ(AllLevel::Ordinal(Level::Prison), 0);
}

// Each run passes from the level scene to the win scene through statics and the save file, both of
// which outlive a scene. Several playAndWin calls in one test therefore build on the records of
// the earlier ones.
class BestTimesTest : public AdditionsTest {
 protected:
  // A level of `seconds` with the timer, then the win scene.
  void playAndWin(double seconds, int map, Difficulty d = Difficulty::Casual) {
    GameState::currentDifficulty = d;
    // The map number the record is filed under. It is set apart from GameState::currentLevel,
    // which this helper leaves alone.
    PostGameAd::lvl2 = map;
    build("Level", [](engine::Runtime& rt) { rt.createObject("Timer")->addComponent<AllLevel>(); });
    runtime.stepSeconds(seconds);
    // Building the win scene replaces the level and its AllLevel object, so Newscore has only the
    // static timer value to read.
    build("WinStub", [](engine::Runtime& rt) {
      engine::Object* o = rt.createObject("Score");
      Newscore* score = o->addComponent<Newscore>();
      score->best = rt.createObject("Best")->addComponent<engine::Text>();
      score->exist = rt.createObject("Time")->addComponent<engine::Text>();
    });
    runtime.stepSeconds(1.2);
  }
  // A missing file gives an empty vector, which is why the tests assert the size before they index
  // into it.
  std::vector<float> records() {
    auto list = engine::saveFiles().load<engine::nrbf::FloatList>(Newscore::kSaveFile);
    return list ? list->items : std::vector<float>{};
  }
  std::string bestText() { return find<Newscore>()->best->text(); }
};

TEST_F(BestTimesTest, AFirstEscapeIsStoredAndShownAndASlowerOneChangesNothing) {
  playAndWin(47.5, 1);
  auto list = records();
  // 25 maps with 5 slots each.
  ASSERT_EQ(list.size(), 125u);
  EXPECT_NEAR(list[0], 47.5f, 0.05f);
  // 90000 marks a record nobody has set. Being larger than the times played here, it lets a first
  // escape count as an improvement.
  EXPECT_EQ(list[1], 90000.0f);
  EXPECT_EQ(bestText(), "Best time : 00:47");
  EXPECT_EQ(find<Newscore>()->exist->text(), "time : 00:47");
  EXPECT_EQ(engine::plainPrefs().getInt("Mapcar1"), 1);
  // Comparing the raw bytes shows that the slower run of 80 seconds alters none of the 125
  // records, not just the one for this map.
  const std::string before = bytesOf(Newscore::kSaveFile);

  playAndWin(80, 1);
  EXPECT_EQ(bytesOf(Newscore::kSaveFile), before);
  EXPECT_EQ(bestText(), "Best time : 00:47");

  playAndWin(30, 1);
  EXPECT_NEAR(records()[0], 30.0f, 0.05f);
}

TEST_F(BestTimesTest, LeavingTheScreenAtOnceStillKeepsTheRecord) {
  PostGameAd::lvl2 = 2;
  GameState::currentDifficulty = Difficulty::Casual;
  build("Level", [](engine::Runtime& rt) { rt.createObject("Timer")->addComponent<AllLevel>(); });
  runtime.stepSeconds(12);
  build("WinStub", [](engine::Runtime& rt) { rt.createObject("Score")->addComponent<Newscore>(); });
  // One frame is enough for the win scene to start. The scene is then replaced long before the 1.2
  // seconds that playAndWin waits, and the record must still reach the file, at index 5 for map 2
  // in slot 1.
  runtime.step();
  build("Elsewhere", [](engine::Runtime&) {});
  auto list = records();
  ASSERT_EQ(list.size(), 125u);
  EXPECT_NEAR(list[Newscore::Index(2, 1)], 12.0f, 0.05f);
}

TEST_F(BestTimesTest, RecordsGoToTheMapPlayedAndNeverComeFromADeathOrAnUntimedRun) {
  // Maps that share the Hospital's configuration keep their own record.
  GameState::currentLevel = Level::Hospital;
  // The time must land at index 47, for map 10, while map 6 at index 27 stays unset, although
  // currentLevel says Hospital throughout.
  playAndWin(20, 10, Difficulty::Hard);
  auto list = records();
  ASSERT_EQ(list.size(), 125u);
  EXPECT_NEAR(list[Newscore::Index(10, 3)], 20.0f, 0.05f);
  EXPECT_EQ(list[Newscore::Index(6, 3)], 90000.0f);

  // An endless game ends in the win scene by dying: no record.
  GameState::currentMode = Mode::ENDLESS;
  // Five seconds would beat the stored 20 if this run counted, so an unchanged record proves that
  // the mode was respected.
  playAndWin(5, 10, Difficulty::Hard);
  EXPECT_NEAR(records()[Newscore::Index(10, 3)], 20.0f, 0.05f);
  GameState::currentMode = Mode::STANDARD;

  // A win scene that no timed level led to records nothing.
  build("WinAgain", [](engine::Runtime& rt) { rt.createObject("Score")->addComponent<Newscore>(); });
  // Set after the win scene is built, with the map and difficulty still those of the 20 second
  // record. A bare timer value of 1 would replace it if Newscore did not also need a timed level
  // before it.
  AllLevel::timer = 1;
  runtime.stepSeconds(1.2);
  EXPECT_NEAR(records()[Newscore::Index(10, 3)], 20.0f, 0.05f);
}

class LevelMusicTest : public AdditionsTest {
 protected:
  // Builds a level whose music source starts switched off, so a test that finds it playing knows
  // AllLevel turned it on. The slider's volume matters only while none has been saved.
  void openLevel(bool prison = false, float volume = 0.8f) {
    build(prison ? "Prison" : "Level", [this, prison, volume](engine::Runtime& rt) {
      rt.createObject("Pause")->addComponent<PauseManager>()->pauseeee = 1;  // running
      engine::Object* music = rt.createObject("MainMusic");
      engine::AudioSource* source = music->addComponent<engine::AudioSource>();
      source->setEnabled(false);
      source->setLoop(true);
      engine::Slider* slider = rt.createObject("Volume")->addComponent<engine::Slider>();
      slider->setValue(volume);
      AllLevel* level = rt.createObject("AllLevel")->addComponent<AllLevel>();
      level->gg = slider;
      level->prison = prison;
      // Clips are counted from 0 and level ordinals from 1: ordinal 3 plays clips[2]. The last
      // one, clips[15], is the Prison's.
      for (int i = 0; i < 16; ++i) level->allaudio.push_back(clips[static_cast<std::size_t>(i)]);
    });
  }
  engine::AudioSource& music() { return *runtime.find("MainMusic")->getComponent<engine::AudioSource>(); }
  // Sixteen separate silent clips, owned by the fixture so that they outlast each scene. The tests
  // compare pointers to tell which one was chosen.
  std::vector<std::shared_ptr<engine::AudioClip>> clips = [] {
    std::vector<std::shared_ptr<engine::AudioClip>> out;
    for (int i = 0; i < 16; ++i) out.push_back(engine::AudioClip::silence(2.0, engine::AudioClip::kDefaultRate, "clip" + std::to_string(i)));
    return out;
  }();
};

TEST_F(LevelMusicTest, TheLevelPlaysItsClipAtTheSavedVolumeMutedWhilePaused) {
  GameState::currentLevel = Level::FOREST;
  openLevel();
  runtime.stepSeconds(0.6);
  EXPECT_EQ(music().clip(), clips[2]);
  EXPECT_TRUE(music().isPlaying());
  EXPECT_FLOAT_EQ(music().volume(), 0.8f);
  EXPECT_EQ(AllLevel::lvlvl, "3");

  // Moving the slider during play must reach the source too, which is checked once the pause has
  // ended.
  find<engine::Slider>()->setValue(0.25f);
  runtime.stepSeconds(0.5);  // the level's first second unpauses whatever happens
  find<PauseManager>()->PauseOn(false);
  runtime.step();
  EXPECT_TRUE(music().mute());
  find<PauseManager>()->PauseOff();
  runtime.step();
  EXPECT_FALSE(music().mute());
  EXPECT_FLOAT_EQ(music().volume(), 0.25f);

  // Leaving saves the volume; the next level starts with it.
  GameState::currentLevel = Level::Map2;  // ordinal 17: no clip of its own here, the music goes on
  // The scene asks for 0.9, so reading 0.25 afterwards can only come from the volume saved on
  // leaving the first level.
  openLevel(false, 0.9f);
  runtime.stepSeconds(0.6);
  EXPECT_FLOAT_EQ(find<engine::Slider>()->value(), 0.25f);
  EXPECT_EQ(AllLevel::lvlvl, "17");

  openLevel(true);
  runtime.stepSeconds(0.6);
  // The prison flag decides the clip here, since currentLevel is still Map2.
  EXPECT_EQ(music().clip(), clips[15]);
}

}  // namespace
}  // namespace game::test
