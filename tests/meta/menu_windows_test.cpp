// The real menu's main screen and windows: what each button opens, the back key, arriving from
// an end screen's store button, and the app losing focus.
#include "engine/render/application.h"
#include "engine/ui/canvas.h"
#include "meta/menu_windows.h"
#include "meta_fixture.h"

namespace game::test {
namespace {

// Drives the real "Menu" scene by taps, direct calls and an injected Escape key, then checks which
// windows show, which analytics events were recorded and what the isWindowOpen flag says. That
// flag is tracked apart from what is visible: closing a window by its own button leaves it set,
// and opening the store leaves it clear. Each test starts with openMenu(), which fills the pointer
// the other steps use.
constexpr const char* kScreen = "Menu Canvas/Main Screen";
constexpr const char* kWindows = "Menu Canvas/Main Screen/Windows";

class MenuWindowsTest : public MetaTest {
 protected:
  // Loads the scene afresh on each call and looks the window component up again, so the pointer
  // follows the newest scene. A failed ASSERT here ends only this helper, not the test that called
  // it.
  void openMenu() {
    load("Menu");
    runtime.stepFrames(2);
    windows = find<MenuContentWindow>();
    ASSERT_TRUE(windows);
  }
  std::string window(const char* name) { return std::string(kWindows) + "/" + name; }
  // Reads the Canvas's own enabled state, which shown() doesn't look at because it tests whether
  // the object is active. A missing object counts as off; an object that is found must have a
  // Canvas.
  bool canvasOn(const char* path) {
    auto* o = app::ScriptRunner::findObject(runtime, path);
    return o && o->getComponent<engine::Canvas>()->enabled();
  }
  // Holds the key for one frame and lets it go for another, so a second call is a new press and
  // not the same one held.
  void pressBack() {
    auto& input = engine::Input::of(runtime);
    input.injectKey(engine::KeyCode::Escape, true);
    runtime.step();
    input.injectKey(engine::KeyCode::Escape, false);
    runtime.step();
  }
  MenuContentWindow* windows = nullptr;
};

TEST_F(MenuWindowsTest, EachButtonOpensItsWindowAndReportsIt) {
  struct Case {
    const char* button;   // on the main screen
    const char* window;   // what it shows (a canvas for the social and custom Krasue windows)
    // True makes the check read the canvas through canvasOn(); false makes it use shown().
    bool canvas;
    const char* event;    // "" for none
  };
  const Case cases[] = {
      {"Options", "Options", false, "Menu - Options"},
      {"Whats New", "Whats New", false, "Menu - What's new"},
      {"Coins", "Coins", false, "Menu - Coins"},
      {"Quit", "Quit Confirmation", false, ""},
      {"Social", "Social", true, "Menu - Social"},
      {"Streak", "Streak", false, "Menu - Streak"},
      {"Custom Krasue", "Custom Krasue", true, "Menu - Custom Krasue"},
      {"Open World", "Open World", false, "Menu - ShowOpenW"},
  };
  openMenu();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Closing first means the flag checked below was set by this click and not by the case before.
    windows->CloseAllWindows();
    runtime.step();
    // Emptied after the closing and just before the click, so a count of 1, or an empty list for
    // Quit, speaks of this click alone.
    analytics->events.clear();
    click(std::string(kScreen) + "/" + c.button);
    const std::string path = window(c.window);
    EXPECT_TRUE(c.canvas ? canvasOn(path.c_str()) : shown(path));
    EXPECT_TRUE(windows->isWindowOpen);
    if (*c.event) EXPECT_EQ(analytics->count(c.event), 1);
    else EXPECT_TRUE(analytics->events.empty());
  }
  // Play opens the selection list; the store only shows its canvas and leaves the flag alone.
  windows->CloseAllWindows();
  click(std::string(kScreen) + "/Play");
  EXPECT_TRUE(shown("Menu Canvas/Choose Level"));
  EXPECT_EQ(analytics->count("Menu - Play"), 1);
  windows->CloseAllWindows();
  // The windows were closed just before, so a false flag below shows that the store did not set
  // it.
  click(std::string(kScreen) + "/Store");
  EXPECT_TRUE(canvasOn("Store Window"));
  EXPECT_FALSE(windows->isWindowOpen);
}

TEST_F(MenuWindowsTest, OptionsCoinsAndOpenWorldCloseTheOthersFirstTheRestOpenOnTop) {
  openMenu();
  click(std::string(kScreen) + "/Whats New");
  // Puts a second window over the first, so that ShowOptions() has two to close.
  windows->ShowQuitConfirmation();
  EXPECT_TRUE(shown(window("Whats New")));
  EXPECT_TRUE(shown(window("Quit Confirmation")));
  windows->ShowOptions();
  EXPECT_FALSE(shown(window("Whats New")));
  EXPECT_FALSE(shown(window("Quit Confirmation")));
  EXPECT_TRUE(shown(window("Options")));
  windows->ShowCoins();
  EXPECT_FALSE(shown(window("Options")));
  windows->ShowOpenW();
  EXPECT_FALSE(shown(window("Coins")));
  EXPECT_TRUE(shown(window("Open World")));
}

TEST_F(MenuWindowsTest, TheBackKeyClosesEverythingOrAsksToQuit) {
  openMenu();
  pressBack();  // nothing open: asks to quit
  EXPECT_TRUE(shown(window("Quit Confirmation")));
  EXPECT_TRUE(windows->isWindowOpen);
  pressBack();  // closes it
  EXPECT_FALSE(shown(window("Quit Confirmation")));
  EXPECT_FALSE(windows->isWindowOpen);

  // A window closed by its own button leaves the flag set: the next back key closes all first.
  click(std::string(kScreen) + "/Options");
  click(window("Options") + "/Panel/Close");
  EXPECT_FALSE(shown(window("Options")));
  EXPECT_TRUE(windows->isWindowOpen);
  // The flag decides, not what is visible: no window shows, yet it is still set, so this press
  // only clears it and the next one asks to quit.
  pressBack();
  EXPECT_FALSE(shown(window("Quit Confirmation")));
  EXPECT_FALSE(windows->isWindowOpen);
  pressBack();
  EXPECT_TRUE(shown(window("Quit Confirmation")));
}

TEST_F(MenuWindowsTest, AnEndScreensStoreButtonOpensTheStoreOnceOnArrival) {
  // Has to be set before the load, because the menu acts on it while starting and then clears it.
  GameState::openStoreOnMenu = true;
  openMenu();
  EXPECT_TRUE(canvasOn("Store Window"));
  EXPECT_FALSE(GameState::openStoreOnMenu);
  // A second arrival with the request already used up: the store stays shut.
  openMenu();
  EXPECT_FALSE(canvasOn("Store Window"));
}

TEST_F(MenuWindowsTest, LosingFocusOrPausingClosesTheCoinsAndStreakWindowsOnly) {
  openMenu();
  windows->ShowCoins();
  engine::Application::sendFocus(false);
  EXPECT_FALSE(shown(window("Coins")));
  EXPECT_FALSE(windows->isWindowOpen);
  // Focus comes back first, so the second half tests the pause alone.
  engine::Application::sendFocus(true);

  // Both windows are asked for before the pause, so one event shows both outcomes: Streak goes and
  // Whats New stays.
  windows->ShowStreak();
  windows->ShowWhatsNew();
  engine::Application::sendPause(true);
  EXPECT_FALSE(shown(window("Streak")));
  EXPECT_TRUE(shown(window("Whats New")));  // stays open, though the flag is cleared
  EXPECT_FALSE(windows->isWindowOpen);
  engine::Application::sendPause(false);
}

TEST_F(MenuWindowsTest, ThePromotionButtonsAreHiddenAndAnEmptyLinkOpensNothing) {
  std::vector<std::string> opened;
  // The opener holds a reference to the local list, so it has to be taken out again before the
  // test returns.
  engine::Application::setUrlOpener([&](const std::string& url) { opened.push_back(url); });
  openMenu();
  for (const char* b : {"Promo A", "Promo B", "Promo C"})
    EXPECT_FALSE(shown(std::string(kScreen) + "/House Ads/" + b)) << b;
  // The event is still counted although no address reaches the opener.
  find<HouseAd>()->OpenVk();
  EXPECT_EQ(analytics->count("House ads - VK"), 1);
  EXPECT_TRUE(opened.empty());
  engine::Application::setUrlOpener(nullptr);
}

}  // namespace
}  // namespace game::test
