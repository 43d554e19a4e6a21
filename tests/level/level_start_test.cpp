// What a level start does to the settings and the run's statistics.
#include <variant>

#include "engine/input/first_person.h"
#include "level_fixture.h"

namespace game::test {
namespace {

// Loads the Mansion and checks what its start writes: the run's statistics, the play counter, the
// "Start" analytics event and, after a delay, the look sensitivity.
class LevelStartTest : public LevelTest {};

TEST_F(LevelStartTest, EachStartResetsTheRunAndCountsTheGame) {
  GameState::playCounter = 4;
  // The loop variable is the expected counter: it goes from 4 to 5, then to 6, in memory and in
  // the preferences alike.
  for (int start = 5; start <= 6; ++start) {
    SCOPED_TRACE(start);
    // Values of a used run, set anew each round so that every reset has something to clear.
    GameState::levelFinished = true;
    GameState::varnelsUsed = true;
    GameState::collectedVarnels = 3;
    GameState::levelTime = 99;
    load();
    EXPECT_FALSE(GameState::levelFinished);
    EXPECT_FALSE(GameState::varnelsUsed);
    EXPECT_EQ(GameState::collectedVarnels, 0);
    EXPECT_EQ(GameState::levelTime, 0);
    EXPECT_EQ(GameState::playCounter, start);
    EXPECT_EQ(engine::plainPrefs().getInt("PLAY_COUNTER"), start);

    const RecordingAnalytics::Event* event = analytics->last("Start");
    ASSERT_NE(event, nullptr);
    // Only the first five parameters and their order are fixed; more may follow.
    ASSERT_GE(event->parameters.size(), 5u);
    const std::pair<const char*, engine::AnalyticsValue> expected[] = {
        {"Enemy", std::string("Krasue")},
        {"Level", std::string("Mansion")},
        {"Difficulty", std::string("Normal")},
        {"Mode", std::string("STANDARD")},
        {"Play counter", start},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
      EXPECT_EQ(event->parameters[i].name, expected[i].first);
      EXPECT_EQ(event->parameters[i].value, expected[i].second);
    }
  }
}

TEST_F(LevelStartTest, TheLookSensitivityIsAppliedHalfASecondIn) {
  load();
  auto* input = runtime.findWithTag("Player")->getComponent<engine::FirstPersonInput>();
  // A marker value unlike the stored 5. It survives 0.4 s and is overwritten by 0.6 s.
  input->setLookSensitivity(1, 1);
  runtime.stepSeconds(0.4);
  EXPECT_EQ(input->lookSensitivity().x, 1);
  runtime.stepSeconds(0.2);
  EXPECT_EQ(input->lookSensitivity().x, 5);
  EXPECT_EQ(input->lookSensitivity().y, 5);
  EXPECT_EQ(GameState::sensitivity, 5.0f);
}

}  // namespace
}  // namespace game::test
