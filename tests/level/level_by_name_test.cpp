// A level scene loaded by name (a script's load, the command line's --scene) plays its own level
// from its first component on, as the menu would have set it; a level the menu chose keeps
// playing under its own scene.
#include <sstream>

#include "app/script_runner.h"
#include "engine/ui/text.h"
#include "level/journal_data.h"
#include "level/journal_sources.h"
#include "level/money_bags.h"
#include "level_fixture.h"

namespace game::test {
namespace {

class LevelByNameTest : public LevelTest {
 protected:
  int loadByScript(const std::string& scene) {
    app::ScriptRunner runner(runtime, scenes, out, err);
    return runner.run("load " + scene + "\n", "test.txt");
  }
  std::ostringstream out, err;
};

TEST_F(LevelByNameTest, TheJournalAndTheBagsOfALevelLoadedByNameReadThatLevel) {
  struct Case {
    const char* scene;
    std::optional<Level> chosen;  // what the menu set before, if anything
    bool hospitalJournal;         // the journal starts listening for the Hospital's potions
    int bagsOnCasual;
  } cases[] = {
      {"Hospital", std::nullopt, true, 6},
      {"MilitaryDistrict", std::nullopt, true, 6},               // counts as the Hospital
      {"MilitaryDistrict", Level::MilitaryDistrict, false, 6},  // the menu's choice holds
      {"School", std::nullopt, false, 6},                        // the School's own count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    GameState::ResetToProcessStart();
    engine::plainPrefs().deleteAll();
    GameState::currentDifficulty = Difficulty::Casual;
    if (c.chosen) GameState::currentLevel = *c.chosen;
    ASSERT_EQ(loadByScript(c.scene), 0) << err.str();
    runtime.stepFrames(2);

    auto* journal = find<JournalCollectibles>();
    ASSERT_TRUE(journal && journal->cloak);
    MessageBus::Post(Messages::CLOAK_EFFECT, true);
    EXPECT_EQ(journal->cloak->IsUnlocked(), c.hospitalJournal);

    auto* bags = MoneyBagsManager::Instance();
    ASSERT_TRUE(bags);
    EXPECT_EQ(bags->bagsToCollect, c.bagsOnCasual);
    EXPECT_EQ(object("Objective")->getComponent<engine::Text>()->text(), "Bags collected: 0/" + std::to_string(c.bagsOnCasual));
  }
}

}  // namespace
}  // namespace game::test
