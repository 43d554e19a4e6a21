// The Mansion from its start to its end: the objective, the exit, pause, death and revive.
#include <array>

#include "core/script_localization.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_groups.h"
#include "engine/input/first_person.h"
#include "engine/input/on_screen_controls.h"
#include "engine/input/player_events.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "level/dead_point.h"
#include "level/exit_door.h"
#include "level/feedback_label.h"
#include "level/floor_manager.h"
#include "level/money_bags.h"
#include "level/monster_sight.h"
#include "level/pause_manager.h"
#include "level/revive_manager.h"
#include "level/journal_window.h"
#include "level_fixture.h"

namespace game::test {
namespace {

// Plays whole stretches of a level frame by frame and checks what the player would notice, along
// with the counters behind it. A test loads a scene, moves it on with runtime.step or stepSeconds,
// and acts through the calls that input would reach, such as TryInteract, Toggle or a message on
// the bus. Results are read from three places: the scene's objects and labels, the static
// GameState, and the recorders posts and analytics. Those recorders hold running totals, so a test
// that loads several times has to clear them between runs. Waits sit just before and just after a
// deadline to pin down when something happens.
class MansionTest : public LevelTest {
 protected:
  std::vector<MoneyBag*> activeBags() { return runtime.findObjectsOfType<MoneyBag>(); }
  // A missing object or label gives "<no label>" rather than an empty string, so a check for ""
  // passes only when the label exists and is blank.
  std::string text(std::string_view path) {
    engine::Object* o = object(path);
    auto* t = o ? o->getComponent<engine::Text>() : nullptr;
    return t ? t->text() : "<no label>";
  }
  // Taps bags one frame apart, the way the tap route reaches them.
  void collect(int n) {
    // The list is fetched again on each turn because a collected bag is deactivated, which puts a
    // different bag at the front. The local list hides the bags() accessor inside this loop. A
    // failed ASSERT here leaves only this helper, so the calling test runs on and its later counts
    // fail too.
    for (int i = 0; i < n; ++i) {
      auto bags = activeBags();
      ASSERT_FALSE(bags.empty());
      bags.front()->TryInteract();
      runtime.step();
    }
  }
  // These accessors search the scene on every call, so a test that loads again gets the new
  // scene's object and not a pointer into the old one.
  MoneyBagsManager* bags() { return find<MoneyBagsManager>(); }
  PauseManager* pause() { return find<PauseManager>(); }
  ReviveManager* revive() { return find<ReviveManager>(); }
  ExitDoor* door() { return find<ExitDoor>(); }
};

TEST_F(MansionTest, NormalAsksTwentyBagsAndKeepsTwelveSixTwelveInPlay) {
  load();
  ASSERT_NE(bags(), nullptr);
  EXPECT_EQ(bags()->bagsToCollect, 20);
  std::array<int, 3> perFloor{};
  // Each bag is counted under the floor that its height and place resolve to, so the sum also
  // shows the spare bags: 12 + 6 + 12 = 30 in play for an objective of 20.
  for (MoneyBag* bag : activeBags()) ++perFloor[FloorManager::Instance()->GetFloor(bag->transform().position())];
  EXPECT_EQ(perFloor, (std::array<int, 3>{12, 6, 12}));
  EXPECT_EQ(text("HUD/Objective"), ScriptLocalization::CollectedBags() + " 0/20");
}

TEST_F(MansionTest, TheThirdBagWakesTheMonsterAndTheTwentiethOpensTheExit) {
  load();
  collect(1);
  auto* pickup = object("Managers")->getComponent<engine::AudioSource>();
  ASSERT_NE(pickup, nullptr);
  EXPECT_TRUE(pickup->isPlaying()) << "a found bag is heard";
  collect(1);
  // Two bags are in at this point. Checking for zero here and one after the next bag fixes the
  // threshold at exactly three.
  EXPECT_EQ(posts.monsterActivated, 0);
  collect(1);
  EXPECT_EQ(posts.monsterActivated, 1);
  // 3 + 16 = 19, one short of the target. The monster's count must still be 1, so later bags do
  // not wake it again.
  collect(16);
  EXPECT_EQ(posts.monsterActivated, 1);
  EXPECT_FALSE(bags()->canEscape);
  EXPECT_EQ(text("HUD/Objective"), ScriptLocalization::CollectedBags() + " 19/20");
  EXPECT_FALSE(object("Exit Light")) << "the exit light shows only once the exit is open";

  collect(1);
  EXPECT_TRUE(bags()->canEscape);
  EXPECT_EQ(GameState::collectedBags, 20);
  EXPECT_EQ(text("HUD/Objective"), "You have enough money. Find the exit and escape!");
  EXPECT_EQ(analytics->count("Bag collected"), 20);
  EXPECT_EQ(analytics->count("All bags collected"), 1);
  // The light gets one more frame beyond the step that collect makes after the twentieth bag.
  runtime.step();
  EXPECT_TRUE(object("Exit Light"));

  // Enough is enough: a bag tapped now stays where it is and says so.
  MoneyBag* extra = activeBags().front();
  // Ten of the thirty bags remain, so there is still one to tap. It must stay active and leave the
  // count at 20.
  extra->TryInteract();
  runtime.step();
  EXPECT_TRUE(extra->object().activeSelf());
  EXPECT_EQ(GameState::collectedBags, 20);
  EXPECT_EQ(text("HUD/Feedback"), ScriptLocalization::YouHaveEnough());
  // The feedback is timed: after 3.1 seconds the label is blank again but still present.
  runtime.stepSeconds(3.1);
  EXPECT_EQ(text("HUD/Feedback"), "");
}

TEST_F(MansionTest, ATapOnABagInReachCollectsIt) {
  load();
  runtime.stepSeconds(1);
  MoneyBag* bag = activeBags().front();
  engine::Object* player = runtime.findWithTag("Player");
  // Stand a metre from the bag and look at it.
  engine::Vec3 at = bag->transform().position();
  // The player stands one metre to the -x side of the bag, and the turn of 90 degrees about y
  // faces the body towards it.
  player->getComponent<engine::FirstPersonController>()->teleport({at.x - 1.0f, at.y - 0.2f, at.z});
  player->transform().setRotation(engine::Quat::euler({0, 90, 0}));
  engine::Camera* camera = engine::Camera::main();
  camera->transform().lookAt(at);
  runtime.step();
  // The camera is aimed a second time because the frame in between may have moved or turned it,
  // and the projection below needs the bag in view.
  camera->transform().lookAt(at);
  engine::Vec3 screen = camera->worldToScreenPoint(at);
  // A point behind the camera also projects to some x and y, so a positive depth is required
  // before those are used as a tap position.
  ASSERT_GT(screen.z, 0);
  // This goes through the real input path, from screen position to bag, unlike collect, which
  // calls the bag directly. The frames after it give the tap time to be handled.
  input().injectTap(9, {screen.x, screen.y});
  runtime.stepFrames(3);
  EXPECT_FALSE(bag->object().activeSelf());
  EXPECT_EQ(GameState::collectedBags, 1);
}

// A press on the bag's collider (a click on it) reaches no farther than a tap.
TEST_F(MansionTest, APressOnABagTakesItOnlyWithinATapsReach) {
  load();
  runtime.stepSeconds(1);
  MoneyBag* bag = activeBags().front();
  const engine::Vec3 at = bag->transform().position();
  // The refusal below means something only if the player starts out of reach, so the distance is
  // checked first.
  ASSERT_GT(engine::distance(engine::Camera::main()->transform().position(), at), 3.0f);
  // The handler is called directly, with no ray from the screen, so the bag itself has to judge
  // the distance.
  bag->onPointerDown();
  runtime.step();
  EXPECT_TRUE(bag->object().activeSelf()) << "pressed from across the house";
  EXPECT_EQ(GameState::collectedBags, 0);

  // The same press is repeated from about a metre away. Distance is the only thing the test
  // changes between the two.
  runtime.findWithTag("Player")->getComponent<engine::FirstPersonController>()->teleport({at.x - 1.0f, at.y - 0.2f, at.z});
  runtime.step();
  bag->onPointerDown();
  runtime.step();
  EXPECT_FALSE(bag->object().activeSelf());
  EXPECT_EQ(GameState::collectedBags, 1);
}

TEST_F(MansionTest, TheEscapeRecordsTheTimeOnceAndLoadsTheStoryScene) {
  stubScene("Outro");
  load();
  collect(20);
  runtime.stepSeconds(2);
  // One touch reaches the door twice: the tap route and the press on its collider.
  door()->onPointerDown();
  door()->TryInteract();
  // No frame has passed since the door was used, so this is the very time the escape should have
  // recorded.
  const double escapedAt = engine::Time::timeSinceLevelLoad();
  EXPECT_TRUE(GameState::levelFinished);
  EXPECT_NEAR(GameState::levelTime, escapedAt, 1e-3);
  // Both calls reached the door, yet the win is posted once: levelFinished and the win must not be
  // handled a second time.
  EXPECT_EQ(posts.win, 1);
  EXPECT_EQ(engine::plainPrefs().getInt("Mapcars1"), 1);  // Normal or harder on the Mansion
  EXPECT_FALSE(engine::plainPrefs().hasKey("Task1"));

  runtime.stepSeconds(1);
  EXPECT_FALSE(object("HUD/Touch Joystick")) << "the joystick goes once the level is won";
  // 1 + 2.8 = 3.8 seconds after the escape the Mansion is still up; at 4.2 seconds the story scene
  // has replaced it. The last check shows that levelTime did not keep counting during that wait.
  runtime.stepSeconds(2.8);
  EXPECT_EQ(scenes.activeScene(), "Mansion");
  runtime.stepSeconds(0.4);
  EXPECT_EQ(scenes.activeScene(), "Outro");
  EXPECT_NEAR(GameState::levelTime, escapedAt, 1e-3);
}

TEST_F(MansionTest, PauseFreezesTimeAndLiftsCleanly) {
  load();
  // The wait gets past the first second of the level, during which an opened menu is closed again.
  runtime.stepSeconds(1.5);
  auto* joystick = object("HUD/Touch Joystick")->getComponent<engine::OnScreenJoystick>();
  auto* pad = object("HUD/Touch Pad")->getComponent<engine::TouchPad>();
  auto* hud = object("HUD")->getComponent<engine::Canvas>();
  auto* handler = engine::PlayerEventHandler::find(runtime);
  auto* sounds = engine::SoundGroupManager::current();
  ASSERT_TRUE(joystick && pad && hud && handler && sounds);

  pause()->Toggle();
  runtime.step();
  EXPECT_TRUE(pause()->IsPaused());
  EXPECT_TRUE(pause()->IsPauseMenuOpen());
  EXPECT_TRUE(object("Pause Menu")->getComponent<engine::Canvas>()->enabled());
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_FALSE(joystick->interactable());
  EXPECT_FALSE(joystick->visible());
  EXPECT_FALSE(pad->interactable());
  EXPECT_TRUE(handler->pause());
  EXPECT_TRUE(sounds->isMuted());
  // The first-person HUD is not the third-person one whose order the pause moves: it stays under
  // the pause menu.
  EXPECT_EQ(hud->sortingOrder(), 3);
  EXPECT_GT(object("Pause Menu")->getComponent<engine::Canvas>()->sortingOrder(), hud->sortingOrder());
  EXPECT_EQ(posts.pause.back(), true);

  engine::Object* player = runtime.findWithTag("Player");
  const engine::Vec3 standing = player->transform().position();
  const double frozenAt = engine::Time::timeSinceLevelLoad();
  // Forward is held while paused and is never released in this test. The same held axis must move
  // nobody now, and must move the player once time runs again.
  input().setAxis("Vertical", 1);
  runtime.stepFrames(60);
  // Exact equality is intended: with a time scale of 0, sixty frames add nothing at all to the
  // level's clock.
  EXPECT_EQ(engine::Time::timeSinceLevelLoad(), frozenAt);
  EXPECT_EQ(player->transform().position(), standing);

  pause()->Toggle();
  runtime.step();
  EXPECT_FALSE(pause()->IsPaused());
  EXPECT_FALSE(object("Pause Menu")->getComponent<engine::Canvas>()->enabled());
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(joystick->interactable());
  EXPECT_TRUE(joystick->visible());
  EXPECT_TRUE(pad->interactable());
  EXPECT_FALSE(handler->pause());
  EXPECT_FALSE(sounds->isMuted());
  EXPECT_EQ(hud->sortingOrder(), 3);
  EXPECT_EQ(posts.pause.back(), false);
  runtime.stepFrames(30);
  EXPECT_GT(engine::Time::timeSinceLevelLoad(), frozenAt);
  EXPECT_NE(player->transform().position(), standing);
}

// A third-person run keeps its HUD behind the monster's view while monster sight is on, and behind
// the pause menu.
TEST_F(MansionTest, InThirdPersonTheHudStepsBackWhileMonsterSightIsOn) {
  scenes.registerScene("Third Person Room", [](engine::Runtime& rt) {
    engine::Object* hud = rt.createObject("HUD");
    hud->setTag("ui");
    // The order 3 is set by hand so that the later checks can tell a return to the HUD's own order
    // from a reset to some fixed one.
    hud->addComponent<engine::Canvas>()->setSortingOrder(3);
    auto* view = rt.createObject("Switch")->addComponent<DeadPoint>();
    view->thirdperson = true;
    view->city = true;  // no player body here to size
    rt.createObject("Managers")->addComponent<PauseManager>();
    rt.createObject("Sight")->addComponent<Vision>();
  });
  load("Third Person Room");
  runtime.stepSeconds(1.2);  // past the level-start view and the first second
  auto* hud = object("HUD")->getComponent<engine::Canvas>();
  Vision* sight = find<Vision>();
  ASSERT_FALSE(sight->isVisionActive);
  EXPECT_EQ(hud->sortingOrder(), 3);
  // The flag is set directly, with no button or timer, so the step that follows shows the order
  // being driven by the flag's current state.
  sight->isVisionActive = true;
  runtime.step();
  EXPECT_EQ(hud->sortingOrder(), -50);
  sight->isVisionActive = false;
  runtime.step();
  EXPECT_EQ(hud->sortingOrder(), 3);
  // The pause menu covers it the same way.
  auto* pause = find<PauseManager>();
  pause->Toggle();
  runtime.step();
  // Sight is off again by now, so the drop to -50 comes from the pause alone.
  EXPECT_EQ(hud->sortingOrder(), -50);
  pause->Toggle();
  runtime.step();
  EXPECT_EQ(hud->sortingOrder(), 3);
}

TEST_F(MansionTest, TheMenuCannotStayOpenDuringTheFirstSecond) {
  load();
  pause()->Toggle();
  // The count is taken after the toggle, so the rise checked below comes from the frame that
  // closes the menu, not from opening it.
  const int inputOn = posts.inputOn;
  runtime.step();
  EXPECT_FALSE(pause()->IsPauseMenuOpen());
  EXPECT_FALSE(pause()->IsPaused());
  EXPECT_GT(posts.inputOn, inputOn);
}

TEST_F(MansionTest, LosingFocusOpensTheMenuUnlessAWindowAlreadyPaused) {
  load();
  runtime.stepSeconds(1.5);
  runtime.sendAppFocus(false);
  EXPECT_TRUE(pause()->IsPauseMenuOpen());
  runtime.sendAppFocus(true);
  EXPECT_TRUE(pause()->IsPauseMenuOpen()) << "regaining focus leaves the menu to the player";
  // This closes the menu and unpauses, so the second half starts from a running game.
  pause()->Toggle();

  // Passing false pauses without opening the menu. Losing focus must then leave that pause as it
  // is, with no menu on top of the window.
  pause()->PauseOn(false);  // a window (journal, story popup) paused the game
  runtime.sendAppFocus(false);
  EXPECT_FALSE(pause()->IsPauseMenuOpen());
  EXPECT_TRUE(pause()->IsPaused());
}

TEST_F(MansionTest, QuittingFromThePauseMenuHandsOverARunningUnmutedGame) {
  stubScene("PostGameAd");
  load();
  runtime.stepSeconds(1.5);
  pause()->Toggle();
  runtime.step();
  // Time must really be stopped here, or the final check that it runs again in the next scene
  // would prove nothing.
  ASSERT_EQ(engine::Time::timeScale(), 0);
  pause()->QuitToMenu();
  runtime.step();
  EXPECT_EQ(scenes.activeScene(), "PostGameAd");
  EXPECT_TRUE(GameState::quitFromPause);
  EXPECT_TRUE(GameState::returnToMenu);
  // The run lasted about 1.5 seconds before the pause, so anything above 1.4 shows that its time
  // was saved on leaving.
  EXPECT_GT(GameState::levelTime, 1.4f);
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(MansionTest, LeavingForTheOpenWorldKeepsTheWayBackAsItWas) {
  load();
  runtime.stepSeconds(1.5);
  // Set to a known false first, because QuitToMenu turns this flag on and this way out must not.
  GameState::returnToMenu = false;
  pause()->Toggle();
  pause()->LOADOPENW();
  EXPECT_EQ(GameState::currentLevel, Level::OpenW);
  EXPECT_EQ(GameState::chosenLevel, Level2::OpenW);
  EXPECT_FALSE(GameState::returnToMenu);
  EXPECT_FALSE(pause()->IsPaused());
  EXPECT_GT(GameState::levelTime, 1.4f);
}

TEST_F(MansionTest, ADeathOffersTheReviveThreeSecondsLater) {
  load();
  runtime.stepSeconds(1.5);
  MessageBus::Post(Messages::DEATH);
  // 2.9 seconds is just short of the offer and 2.9 + 0.2 = 3.1 just past it, which brackets the
  // three seconds.
  runtime.stepSeconds(2.9);
  EXPECT_FALSE(revive()->IsReviveMenuOpened());
  runtime.stepSeconds(0.2);
  EXPECT_TRUE(revive()->IsReviveMenuOpened());
  EXPECT_TRUE(object("Revive Window")->getComponent<engine::Canvas>()->enabled());

  // The video watched to the end brings the player back.
  object("HUD/Touch Joystick")->setActive(false);  // the monster hid it when it killed
  // No frame is stepped afterwards, so the window, the joystick, the message and the pause must
  // all be settled by the time this call returns.
  revive()->ShowAd();
  EXPECT_FALSE(revive()->IsReviveMenuOpened());
  EXPECT_FALSE(object("Revive Window")->getComponent<engine::Canvas>()->enabled());
  EXPECT_TRUE(object("HUD/Touch Joystick"));
  EXPECT_EQ(posts.revive, 1);
  EXPECT_EQ(analytics->count("Revive - successful"), 1);
  EXPECT_FALSE(pause()->IsPaused());
}

// Declining the revive ends the run for the menu; with the exit already open it also counts the
// near miss. With no connection there is no video to offer, so the run ends at once.
TEST_F(MansionTest, ADeclinedOrImpossibleReviveLeavesForTheMenu) {
  struct Case {
    const char* name;
    bool exitOpen;
    bool online;
    const char* event;
    int soClose;
  } cases[] = {
      {"cancel", false, true, "Revive - cancel", 0},
      {"cancel with the exit open", true, true, "Revive - cancel", 1},
      {"offline", false, false, "Revive - no ad available", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stubScene("Menu");
    load();
    runtime.stepSeconds(1.5);
    if (c.exitOpen) {
      collect(20);
      // Closed before the death so that the story window is not still up when the revive is
      // offered.
      find<FullscreenStoryObject>()->CloseStoryObject();  // the photo and note the bags brought up
    }
    // Forced before the death is posted, so the connection is already in its final state when the
    // offer is decided.
    reachability->setForced(c.online);
    MessageBus::Post(Messages::DEATH);
    runtime.stepSeconds(3.1);
    // Offline there is no window to cancel; the run has to end with no further call.
    if (c.online) {
      ASSERT_TRUE(revive()->IsReviveMenuOpened());
      revive()->Cancel();
    }
    EXPECT_EQ(analytics->count(c.event), 1);
    EXPECT_EQ(posts.soClose, c.soClose);
    const float levelTime = GameState::levelTime;
    // 1.5 + 3.1 = 4.6 seconds have been played at least, and the frames spent collecting bags only
    // add to that.
    EXPECT_GT(levelTime, 4.5f);
    runtime.stepFrames(10);
    EXPECT_EQ(scenes.activeScene(), "Menu");
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // The counts are compared with exact numbers. The first two cases share "Revive - cancel", so
    // without clearing the second would find 2 instead of 1.
    analytics->events.clear();
    posts.reset();
    reachability->setForced(true);
  }
}

TEST_F(MansionTest, TheDynamicJoystickFollowsTheOption) {
  load();
  auto* region = object("HUD/Dynamic Joystick Region")->getComponent<engine::TouchRegion>();
  engine::Object* joystick = object("HUD/Touch Joystick");
  EXPECT_FALSE(region->interactable()) << "off for a player who never touched the option";
  // Remembered before anything changes, as the place the joystick must return to.
  const engine::Vec3 home = joystick->transform().position();

  GameState::SetDynamicJoystickEnabled(true);
  // The option is stored first and announced second: the message carries no value, so a listener
  // has to read the stored one.
  MessageBus::Post(Messages::DYNAMIC_JOYSTICK_OPTION_CHANGED);
  EXPECT_TRUE(region->interactable());
  EXPECT_EQ(joystick->transform().position(), home);

  // The joystick is moved away as a floating one would be. Turning the option off must bring it
  // back to its exact starting place, not just disable the region.
  joystick->transform().setPosition(home + engine::Vec3{300, 100, 0});
  GameState::SetDynamicJoystickEnabled(false);
  MessageBus::Post(Messages::DYNAMIC_JOYSTICK_OPTION_CHANGED);
  EXPECT_FALSE(region->interactable());
  EXPECT_EQ(joystick->transform().position(), home);
}

}  // namespace
}  // namespace game::test
