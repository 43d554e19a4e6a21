// The "choose level" window of the real menu scene: its lists, its unlock rules and Play.
#include "core/game_state.h"
#include "core/message_bus.h"
#include "engine/platform/settings.h"
#include "engine/services/push_notifications.h"
#include "engine/ui/carousel.h"
#include "engine/ui/page_scroller.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tree.h"
#include "meta/coins.h"
#include "meta/choose_level.h"
#include "meta/level_scroll.h"
#include "meta_fixture.h"

namespace game::test {
namespace {

// Opens the real menu's level list and checks how a choice of level, monster, mode or difficulty
// reaches GameState and whether Play allows it. A test sets its unlock flags or preferences, calls
// openMenu, then chooses through ChooseLevelManager or through the widgets with taps and swipes.
// Two things are tracked apart: GameState holds the last choice that was accepted, while the
// manager's last chosen names hold what is picked on the list, locked or not. Play depends on the
// picked one, so it can be blocked while GameState still holds a playable choice.
class SelectionTest : public MetaTest {
 protected:
  void openMenu() {
    load("Menu");
    click("Menu Canvas/Main Screen/Play");  // the main screen's Play opens the list
    runtime.stepFrames(2);  // the lists fill their cells in the first frame
    menu = find<ChooseLevelManager>();
  }
  // Runs a frame first so that the button catches up with the latest choice; Play counts as
  // available when it is interactable and its padlock is hidden.
  bool playAvailable() {
    runtime.step();
    return runtime.find("Menu Canvas/Choose Level/Play")->getComponent<engine::Button>()->interactable() &&
           !shown("Menu Canvas/Choose Level/Play/Padlock");
  }
  // Null until openMenu has run; the object belongs to the loaded scene, not to the fixture.
  ChooseLevelManager* menu = nullptr;
};

TEST_F(SelectionTest, TheMenuStartsFromTheDefaultChoice) {
  // Each value differs from the default expected below, so a field that the menu failed to reset
  // would show up.
  GameState::currentLevel = Level::FOREST;
  GameState::chosenLevel = Level2::FOREST;
  GameState::currentEnemy = Enemy::Dog;
  GameState::currentMode = Mode::PIXEL;
  GameState::currentDifficulty = Difficulty::Hard;
  openMenu();
  EXPECT_EQ(GameState::currentLevel, Level::Mansion);
  EXPECT_EQ(GameState::chosenLevel, Level2::Mansion);
  EXPECT_EQ(GameState::currentEnemy, Enemy::Krasue);
  EXPECT_EQ(GameState::currentMode, Mode::STANDARD);
  EXPECT_EQ(GameState::currentDifficulty, Difficulty::Normal);
  EXPECT_TRUE(playAvailable());
}

TEST_F(SelectionTest, TheGamesFirstSceneStartsThePushService) {
  auto push = std::make_shared<engine::LocalPushNotifications>();
  engine::PushNotifications::install(push);
  // The id has to be in the settings before the scene loads, since the service is started from
  // there.
  engine::settings().set("push.appId", "3f1c2d9e-7a4b-4c1e-9b2f-5d6e7a8b9c0d");
  load(app::kFirstScene);
  runtime.step();
  EXPECT_EQ(push->appId(), "3f1c2d9e-7a4b-4c1e-9b2f-5d6e7a8b9c0d");
  // The settings and the installed service are global, so both are put back for the tests that
  // follow.
  engine::settings().set("push.appId", "");
  engine::PushNotifications::install(nullptr);
}

TEST_F(SelectionTest, ALockedChoiceKeepsTheLastUnlockedOneAndBlocksPlay) {
  GameState::charlieUnlocked = true;
  openMenu();
  menu->SetEnemy(1);  // charlie, unlocked
  EXPECT_EQ(GameState::currentEnemy, Enemy::Charlie);
  // The pick moves to Witch while currentEnemy stays Charlie, and the locked pick is what blocks
  // Play.
  menu->SetEnemy(5);  // Witch, not bought
  EXPECT_EQ(GameState::currentEnemy, Enemy::Charlie);
  EXPECT_EQ(menu->lastChosenEnemyName, "Witch");
  EXPECT_FALSE(playAvailable());
  // An unknown id turns into an empty name, which counts as locked, so Play stays blocked and does
  // not fall back to Charlie.
  menu->SetEnemy(99);  // no such monster
  EXPECT_EQ(menu->lastChosenEnemyName, "");
  EXPECT_FALSE(playAvailable());
  menu->SetEnemy(0);
  EXPECT_TRUE(playAvailable());
}

TEST_F(SelectionTest, UnlockRulesFollowTheCachedFlagsAndTheStore) {
  openMenu();
  EXPECT_TRUE(menu->IsLevelUnlocked("MANSION"));
  EXPECT_FALSE(menu->IsLevelUnlocked("HOSPITAL"));
  EXPECT_FALSE(menu->IsLevelUnlocked("SCHOOL"));
  // Unknown ids come back as an empty name, so that name must never count as unlocked.
  EXPECT_FALSE(menu->IsLevelUnlocked(""));
  EXPECT_TRUE(menu->IsEnemyUnlocked("CUSTOM_KRASUE"));
  EXPECT_FALSE(menu->IsEnemyUnlocked("dog"));
  EXPECT_FALSE(menu->IsModeUnlocked("endless"));
  EXPECT_TRUE(menu->IsModeUnlocked("PIXEL"));
  // Set while the menu is already open: the rule reads the flag at the moment of the call.
  GameState::hospitalUnlocked = true;
  find<StoreManager>()->map(15);  // the dog bought with gems
  EXPECT_TRUE(menu->IsLevelUnlocked("HOSPITAL"));
  EXPECT_TRUE(menu->IsEnemyUnlocked("dog"));
  EXPECT_EQ(ChooseLevelManager::GetLevelByID(24), "Map10");
  EXPECT_EQ(ChooseLevelManager::GetEnemyById(36), "Enemy_C7");
  // The mode ids used in these tests run from 0 to 3, so 4 finds no name.
  EXPECT_EQ(ChooseLevelManager::GetModeByID(4), "");
}

TEST_F(SelectionTest, TheSchoolAndThePrisonFollowTheMapsOnTheList) {
  openMenu();
  EXPECT_EQ(ChooseLevelManager::GetLevelByID(25), "School");
  EXPECT_EQ(ChooseLevelManager::GetLevelByID(26), "Prison");
  EXPECT_EQ(ChooseLevelManager::GetLevelByID(27), "OpenW");
  // 28 is one past "OpenW" and gives the empty name.
  EXPECT_EQ(ChooseLevelManager::GetLevelByID(28), "");
  EXPECT_TRUE(menu->IsLevelUnlocked("Prison")) << "the first-launch level is always open";
  EXPECT_TRUE(menu->IsLevelUnlocked("OpenW")) << "the open world is open to everyone";
  EXPECT_FALSE(menu->IsLevelUnlocked("School"));
  menu->SetLevel(25);  // locked: the choice stays on the Mansion and Play is blocked
  EXPECT_EQ(GameState::currentLevel, Level::Mansion);
  EXPECT_FALSE(playAvailable());
  find<StoreManager>()->map(14);  // the store's school
  EXPECT_TRUE(menu->IsLevelUnlocked("School"));
  // Names are compared with their case, so "School" and "SCHOOL" are two entries and buying one
  // does not open the other.
  EXPECT_FALSE(menu->IsLevelUnlocked("SCHOOL")) << "the coming-soon cell stays shut";
  for (auto [id, level] : {std::pair{25, Level::School}, std::pair{26, Level::Prison}, std::pair{27, Level::OpenW}}) {
    menu->SetLevel(id);
    EXPECT_EQ(GameState::currentLevel, level);
    // Level and Level2 are separate enums that must keep the same numbers for these three levels;
    // the casts compare them directly.
    EXPECT_EQ(static_cast<int>(GameState::chosenLevel), static_cast<int>(level));
    EXPECT_TRUE(playAvailable());
  }
}

TEST_F(SelectionTest, ModesSetTheDifficultyTheyNeed) {
  GameState::endlessUnlocked = true;
  openMenu();
  // Nightmare is chosen first because it is not the default: PIXEL must leave it alone, and
  // endless must visibly replace it with Normal.
  menu->SetDifficulty(4);
  menu->SetMode(3);  // PIXEL keeps the difficulty
  EXPECT_EQ(GameState::currentMode, Mode::PIXEL);
  EXPECT_EQ(GameState::currentDifficulty, Difficulty::Nightmare);
  EXPECT_TRUE(shown("Menu Canvas/Choose Level/Difficulty"));
  menu->SetMode(1);  // endless: Normal, and no difficulty to choose
  EXPECT_EQ(GameState::currentMode, Mode::ENDLESS);
  EXPECT_EQ(GameState::currentDifficulty, Difficulty::Normal);
  EXPECT_FALSE(shown("Menu Canvas/Choose Level/Difficulty"));
  menu->SetMode(2);  // trick or treat is not owned: the mode stays, Play is blocked
  EXPECT_EQ(GameState::currentMode, Mode::ENDLESS);
  EXPECT_FALSE(playAvailable());
  // 7 is ignored, and the Normal that endless had set stays.
  menu->SetDifficulty(7);
  EXPECT_EQ(GameState::currentDifficulty, Difficulty::Normal);
}

TEST_F(SelectionTest, TheSandboxPlaysOnlyTheStandardMode) {
  openMenu();
  find<StoreManager>()->map(37);
  menu->SetEnemy(3);
  EXPECT_TRUE(playAvailable());
  // PIXEL needs no purchase, so it is the pairing with the sandbox that blocks Play here, not a
  // missing unlock.
  menu->SetMode(3);
  EXPECT_FALSE(playAvailable());
}

TEST_F(SelectionTest, TheListsOwnWidgetsChooseAndPlayStartsTheGame) {
  openMenu();
  // A tap on the third level cell brings it to the middle: HOSPITALv2, not owned.
  auto* levels = runtime.find("Menu Canvas/Choose Level/Levels")->getComponent<engine::Carousel>();
  engine::Object* cell = nullptr;
  // Cells are found by the entry they carry, not by their place in the vector, and an empty slot
  // is skipped.
  for (auto& c : levels->cells())
    if (c && c->itemIndex() == 2) cell = &c->object();
  ASSERT_TRUE(cell);
  EXPECT_TRUE(cell->getComponent<LevelScrollViewCell>()->padlock->activeSelf());
  engine::UiRect r;
  ASSERT_TRUE(engine::rectTransformOf(*cell).screenRect(r));
  engine::Input::of(runtime).injectTap(77, r.center());
  // A second of frames gives the list time to glide to the tapped cell and settle before the
  // selection is read.
  runtime.stepSeconds(1);
  EXPECT_EQ(levels->selectedIndex(), 2);
  EXPECT_EQ(menu->lastChosenLevelName, "HOSPITALv2");
  EXPECT_FALSE(playAvailable());

  // A swipe on the difficulty scroller goes one page easier.
  auto* difficulty = runtime.find("Menu Canvas/Choose Level/Difficulty")->getComponent<engine::PageScroller>();
  ASSERT_TRUE(engine::rectTransformOf(difficulty->object()).screenRect(r));
  engine::Input& input = engine::Input::of(runtime);
  input.injectTouch(77, engine::TouchPhase::Began, r.center());
  runtime.step();
  // The drag is spread over eight frames, 20 pixels each, so it arrives as movement and ends 160
  // pixels to the right. Dragging right pulls in the page before Normal, which is Easy.
  for (int i = 1; i <= 8; ++i) {
    input.injectTouch(77, engine::TouchPhase::Moved, r.center() + engine::Vec2{20.0f * i, 0});
    runtime.step();
  }
  input.injectTouch(77, engine::TouchPhase::Ended, r.center() + engine::Vec2{160, 0});
  runtime.stepSeconds(1);
  EXPECT_EQ(GameState::currentDifficulty, Difficulty::Easy);

  // HOSPITALv2 is still picked and locked, so an open level has to be chosen before Play can be
  // pressed.
  menu->SetLevel(0);
  EXPECT_TRUE(playAvailable());
  // Raised on purpose, so the check after the click proves that Play clears it.
  GameState::returnToMenu = true;
  click("Menu Canvas/Choose Level/Play");
  EXPECT_EQ(scenes.activeScene(), "PostGameAd");
  EXPECT_FALSE(GameState::returnToMenu);
}

TEST_F(SelectionTest, CellsShowTheirEntryAndLoseThePadlockOnPurchase) {
  openMenu();
  auto* monsters = runtime.find("Menu Canvas/Choose Level/Monsters")->getComponent<LevelScrollView>();
  // Finds the cell that carries an entry of this name now, leaving out cells with a negative
  // index; null means that none does. It is asked again after the list has been scrolled.
  auto cellOf = [&](std::string_view name) -> LevelScrollViewCell* {
    for (auto& c : monsters->cells())
      if (auto* cell = dynamic_cast<LevelScrollViewCell*>(c.get()); cell && c->itemIndex() >= 0 && cell->elemName == name)
        return cell;
    return nullptr;
  };
  LevelScrollViewCell* krasue = cellOf("KRASUE");
  ASSERT_TRUE(krasue);
  // The entry's name is the key for lookups and messages; the label may read quite differently.
  EXPECT_EQ(krasue->label->text(), "Clownery");
  EXPECT_FALSE(krasue->padlock->activeSelf());

  monsters->setPosition(5);
  runtime.step();
  LevelScrollViewCell* witch = cellOf("Witch");
  ASSERT_TRUE(witch);
  EXPECT_EQ(witch->label->text(), "Witch");  // the list's own display name
  EXPECT_TRUE(witch->padlock->activeSelf());
  // The message carries the entry's name, and the cell reacts within the Post call: no frame runs
  // before the check.
  MessageBus::Post(Messages::PRODUCT_UNLOCKED, "Witch");
  EXPECT_FALSE(witch->padlock->activeSelf());
}

TEST_F(SelectionTest, TheDifficultyNamesBesideTheChosenOneAreTappable) {
  openMenu();
  struct Step {
    const char* name;
    Difficulty expected;
  };
  // The order matters: each name is a neighbour of the page chosen before it, starting from
  // Normal, and pages further away are out of sight.
  for (Step step : {Step{"Hard", Difficulty::Hard}, Step{"Nightmare", Difficulty::Nightmare}, Step{"Hard", Difficulty::Hard},
                    Step{"Normal", Difficulty::Normal}, Step{"Easy", Difficulty::Easy}}) {
    SCOPED_TRACE(step.name);
    click(std::string("Menu Canvas/Choose Level/Difficulty/Pages/") + step.name);
    runtime.stepSeconds(1);
    EXPECT_EQ(GameState::currentDifficulty, step.expected);
  }
}

TEST_F(SelectionTest, CardsStayInsideTheirPanel) {
  openMenu();
  for (const char* list : {"Levels", "Monsters", "Modes"}) {
    SCOPED_TRACE(list);
    engine::Object* panel = runtime.find(std::string("Menu Canvas/Choose Level/") + list);
    engine::UiRect view;
    ASSERT_TRUE(engine::rectTransformOf(*panel).screenRect(view));
    EXPECT_GE(view.x, 0);
    EXPECT_LE(view.x + view.width, 1280) << "the panel itself fits the screen";
    int shown = 0, beyond = 0;
    for (const engine::UiElement& e : engine::collectUi(runtime)) {
      // The panel's own graphic is left out, so the counts cover its contents alone.
      if (!e.graphic->transform().isChildOf(panel->transform()) || &e.graphic->object() == panel) continue;
      ++shown;
      engine::UiRect r;
      ASSERT_TRUE(engine::rectTransformOf(e.graphic->object()).screenRect(r));
      // Half a pixel of tolerance keeps rounding in the layout from counting as an overrun.
      if (r.x < view.x - 0.5f || r.x + r.width > view.x + view.width + 0.5f) {
        ++beyond;
        // A card may run past the panel if it is clipped, and the clip has to match the panel's
        // own left edge and width.
        EXPECT_TRUE(e.clipped) << e.graphic->object().name() << " runs past the panel unclipped";
        EXPECT_NEAR(e.clip.x, view.x, 0.5f);
        EXPECT_NEAR(e.clip.width, view.width, 0.5f);
      }
    }
    // These two counts keep the test from passing on an empty list or on one too short to overrun.
    EXPECT_GT(shown, 5);
    EXPECT_GT(beyond, 0) << "the list has more cards than the panel shows whole";
  }
}

TEST_F(SelectionTest, TheCoinBalanceShowsAtOnceAndFollowsEveryChange) {
  // Stored before the menu opens, so the first text has to come from the saved balance and not
  // from a change.
  engine::obscuredPrefs().setInt("COINS", 120);
  openMenu();
  auto balance = [&](const char* path) { return runtime.find(path)->getComponent<engine::Text>()->text(); };
  EXPECT_EQ(balance("Menu Canvas/Choose Level/Coins/Balance"), "120");
  find<CoinsManager>()->AddCoinsForDailyStreak2();  // +10
  runtime.step();
  EXPECT_EQ(balance("Menu Canvas/Choose Level/Coins/Balance"), "130");
  find<StoreManager>()->OpenStore();
  runtime.step();
  EXPECT_EQ(balance("Store Window/Coins/Balance"), "130") << "the store shows it too";
}

}  // namespace
}  // namespace game::test
