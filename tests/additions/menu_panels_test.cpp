// The progression panels as the menu scene carries them: the gem balance, the character stand and
// its view button, the skull counts and the tasks window.
#include "additions/character_select.h"
#include "additions/gem_wallet.h"
#include "additions/tasks_panel.h"
#include "additions_fixture.h"
#include "core/game_state.h"
#include "engine/ui/text.h"

namespace game::test {
namespace {

// Seeds save files and preferences, loads the menu scene and then works it through clicks,
// checking visible objects and texts by scene path next to the GameState statics and the saved
// data. Seeding comes before the load, so the panels start from known values. The single test is
// one long sequence: the blocks after the load build on the character and balance that earlier
// blocks left.
class MenuPanelsTest : public AdditionsTest {
 protected:
  // A missing object or Text gives a marker string with the path, so a wrong path fails the
  // comparison with a readable message instead of dereferencing null.
  std::string textOf(std::string_view path) {
    engine::Object* o = app::ScriptRunner::findObject(runtime, path);
    engine::Text* t = o ? o->getComponent<engine::Text>() : nullptr;
    return t ? t->text() : "<no text " + std::string(path) + ">";
  }
  static constexpr const char* kSide = "Progress/Progress Canvas/Side";
};

TEST_F(MenuPanelsTest, TheMenuShowsGemsSkullsAndTheCharacterAndTheViewButtonSaves) {
  engine::saveFiles().save(Store::kSaveFile, engine::nrbf::BoxedInt{75});
  // The two entries in this list are the 2 in the "2/10" checked below.
  engine::saveFiles().save("/savedGame999971.gd", engine::nrbf::IntList{{1, 4}, 2, 2});
  engine::plainPrefs().setInt("Task1", 1);
  load("Menu");
  runtime.stepSeconds(0.5);
  EXPECT_EQ(textOf(std::string(kSide) + "/Gems/Balance"), "75");
  EXPECT_EQ(textOf(std::string(kSide) + "/Krasue Skulls/Count"), "2/10");
  EXPECT_EQ(textOf(std::string(kSide) + "/Krasue Skulls/Here"), "1/1");  // the Mansion is chosen
  EXPECT_EQ(textOf(std::string(kSide) + "/Charlie Skulls/Count"), "0/10");
  EXPECT_TRUE(shown("Progress/Character Stand/male"));
  EXPECT_FALSE(shown("Progress/Character Stand/female"));
  EXPECT_TRUE(shown(std::string(kSide) + "/View/First Person"));
  EXPECT_EQ(GameState::chchchc, charcter::male);
  // The first task of a new player is announced.
  EXPECT_TRUE(shown("Progress/Progress Canvas/Task Popup"));

  click(std::string(kSide) + "/Previous");
  runtime.step();
  EXPECT_TRUE(shown("Progress/Character Stand/female"));
  EXPECT_FALSE(shown("Progress/Character Stand/male"));
  EXPECT_EQ(GameState::chchchc, charcter::female);
  // The first Next undoes Previous and lands on male again, the second moves on to BusinessMan.
  // That pass over male is why GameState holds male below while the locked character is on
  // display.
  click(std::string(kSide) + "/Next");
  click(std::string(kSide) + "/Next");
  runtime.step();
  EXPECT_TRUE(shown("Progress/Character Stand/BusinessMan"));
  EXPECT_TRUE(shown(std::string(kSide) + "/Portrait/Padlock"));
  EXPECT_EQ(GameState::chchchc, charcter::male);  // not bought: the level plays the last usable one

  click(std::string(kSide) + "/View");
  runtime.step();
  EXPECT_EQ(GameState::mkmkmkmkm, cam::third);
  EXPECT_TRUE(shown(std::string(kSide) + "/View/Third Person"));
  auto saved = engine::saveFiles().load<engine::nrbf::IntList>(third::kSaveFile);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->items[0], 2);
  EXPECT_EQ(saved->items[1], 3);

  click(std::string(kSide) + "/Tasks Button");
  EXPECT_TRUE(shown("Progress/Progress Canvas/Tasks Window/Contents"));
  EXPECT_EQ(textOf("Progress/Progress Canvas/Tasks Window/Contents/Task 1/Collect/Caption"), "Collect");
  click("Progress/Progress Canvas/Tasks Window/Contents/Task 1/Collect");
  // The seeded 75 gems plus 10 for this task; the saved balance and the label must both follow.
  EXPECT_EQ(Store::SavedBalance(), 85);
  EXPECT_EQ(textOf(std::string(kSide) + "/Gems/Balance"), "85");
  click("Progress/Progress Canvas/Tasks Window/Contents/Close");
  EXPECT_FALSE(shown("Progress/Progress Canvas/Tasks Window/Contents"));
}

}  // namespace
}  // namespace game::test
