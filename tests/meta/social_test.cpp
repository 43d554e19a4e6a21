// The menu's social section (opt-in, sign-in, the game-services window) and the score screen's
// share button.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/message_bus.h"
#include "engine/platform/files.h"
#include "engine/platform/persistence.h"
#include "engine/platform/settings.h"
#include "engine/render/screen_capture.h"
#include "engine/scene/log.h"
#include "engine/services/game_services.h"
#include "engine/services/sharing.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/window/picture.h"
#include "meta/achievements.h"
#include "meta/menu_windows.h"
#include "meta/services_window.h"
#include "meta/share.h"
#include "meta_fixture.h"
#include "tests/engine/platform/test_support.h"

namespace game::test {
namespace {

// Checks the social section against local game services that count sign-ins, the names and times
// its pages show, and the sharing of a picture of the score screen. SocialTest installs its
// services before the menu loads, because the menu signs in as it opens unless the player has
// opted out. ShareTest loads no scene: it builds a small panel with a Share component and lets a
// capture handler stand for the window. Services, sharing, localisation and the capture handler
// are global, so the destructors reset what the fixtures installed.
constexpr const char* kServices = "Menu Canvas/Main Screen/Windows/Social/Panel/Game Services";

// Local game services that count the sign-ins asked of them.
class CountingServices : public engine::LocalGameServices {
 public:
  using LocalGameServices::LocalGameServices;
  void authenticate(std::function<void(bool)> done) override {
    // Counted when asked, before the outcome is known, so a refused sign-in would count as well.
    ++signIns;
    LocalGameServices::authenticate(std::move(done));
  }
  int signIns = 0;
};

class SocialTest : public MetaTest {
 protected:
  // The services member has its initialiser run before this body, so the pointer is already set
  // when it is installed.
  SocialTest() { engine::GameServices::install(services); }
  ~SocialTest() override { engine::GameServices::install(nullptr); }

  void openMenu() {
    load("Menu");
    runtime.stepFrames(2);
  }
  bool interactable(const std::string& name) {
    auto* b = runtime.find(std::string(kServices) + "/" + name)->getComponent<engine::Button>();
    // An object without a Button reads as not interactable.
    return b && b->isInteractable();
  }
  std::string error() { return runtime.find(std::string(kServices) + "/Error")->getComponent<engine::Text>()->text(); }
  // Reads the colour of the caption below the button, because greying out has to reach the text
  // too.
  engine::Color labelColour(const std::string& button) {
    return runtime.find(std::string(kServices) + "/" + button + "/Caption")->getComponent<engine::Text>()->color();
  }

  // Built on the runtime's clock, so an unlock is dated with the test's day, 2026-06-15.
  std::shared_ptr<CountingServices> services = std::make_shared<CountingServices>(std::filesystem::path{}, runtime.clock());
};

TEST_F(SocialTest, OptingOutStoresItLogsOutAndGreysTheServicesAndOptingInAgainShowsThem) {
  openMenu();
  EXPECT_EQ(services->signIns, 1);  // signed in when the menu opened
  for (const char* b : {"Achievements", "Leaderboards", "Load Game", "Save Game"}) EXPECT_TRUE(interactable(b)) << b;
  EXPECT_EQ(error(), "");
  EXPECT_TRUE(shown(std::string(kServices) + "/Opt Out"));
  EXPECT_FALSE(shown(std::string(kServices) + "/Opt In"));

  find<MenuContentWindow>()->ShowSocial();
  click(std::string(kServices) + "/Opt Out");
  // The fallback is the opposite of the expected value, so a key that was never written fails the
  // check; the read after opting in uses 0 for the same reason.
  EXPECT_FALSE(engine::plainPrefs().getInt("SOCIAL_NETWORKS", 1));
  EXPECT_EQ(GameState::socialNetworksEnabled, false);
  for (const char* b : {"Achievements", "Leaderboards", "Load Game", "Save Game"}) EXPECT_FALSE(interactable(b)) << b;
  EXPECT_EQ(error(), "GameServicesAndInternetRequired");
  EXPECT_FLOAT_EQ(labelColour("Load Game").r, 0.5f);
  EXPECT_TRUE(shown(std::string(kServices) + "/Opt In"));
  EXPECT_FALSE(shown(std::string(kServices) + "/Opt Out"));

  // The opt-in message itself makes the game-services buttons usable again (the saved-games pair
  // follows only the connection).
  click(std::string(kServices) + "/Opt In");
  EXPECT_TRUE(engine::plainPrefs().getInt("SOCIAL_NETWORKS", 0));
  EXPECT_TRUE(interactable("Achievements"));
  EXPECT_EQ(error(), "");
  EXPECT_FALSE(interactable("Load Game"));
}

TEST_F(SocialTest, OptedOutTheMenuReportsNotConnectedWithoutAskingTheServices) {
  // Written before the menu loads, since the sign-in happens while it opens.
  engine::plainPrefs().setInt("SOCIAL_NETWORKS", 0);
  openMenu();
  EXPECT_EQ(services->signIns, 0);
  EXPECT_FALSE(interactable("Achievements"));
  EXPECT_FALSE(interactable("Save Game"));
  EXPECT_EQ(error(), "GameServicesAndInternetRequired");
  EXPECT_TRUE(shown(std::string(kServices) + "/Opt In"));
}

TEST_F(SocialTest, TheAchievementsButtonOpensTheServicesPagesWhichCloseWithTheSocialWindow) {
  // The three records are made before the window opens, one for each kind of line: a finished
  // achievement, a partial one and a time of 38233 ms, which reads 0:38.233.
  services->unlockAchievement(AchievementsWin::ACHIEVEMENT_FAST);
  services->reportProgress(AchievementsInGame::ACHIEVEMENT_PERSISTENT, 40);
  services->submitScore("LEADERBOARD_BEST_TIME_HARD_HOSPITAL", 38233, true);
  openMenu();
  find<MenuContentWindow>()->ShowSocial();
  runtime.step();
  click(std::string(kServices) + "/Achievements");
  auto* window = find<GameServicesWindow>();
  ASSERT_TRUE(window);
  ASSERT_TRUE(window->isOpen());
  // Both columns are joined, so the checks do not depend on how the entries are split between
  // them.
  const std::string listed = window->leftColumn->text() + window->rightColumn->text();
  // A finished achievement starts with a plus and carries its date; an unfinished one starts with
  // a minus and shows its percentage, or "locked" where nothing was reported.
  EXPECT_NE(listed.find("+ Fast  2026-06-15"), std::string::npos) << listed;
  EXPECT_NE(listed.find("- Persistent  40 %"), std::string::npos) << listed;
  EXPECT_NE(listed.find("- Explorer  locked"), std::string::npos) << listed;
  // Compares the term and not the translated text, so the language in use does not matter.
  EXPECT_EQ(window->title->term(), "MenuAchievements");

  click("Menu Canvas/Main Screen/Windows/Game Services/Panel/Leaderboards Tab");
  EXPECT_EQ(window->leftColumn->text(), "Hospital on hard  0:38.233\n");

  find<MenuContentWindow>()->CloseAllWindows();  // what the back key does
  runtime.step();
  EXPECT_FALSE(window->isOpen());
}

TEST(GameServicesWindowText, NamesAndTimesReadAsThePlayerSeesThem) {
  // The prefix is dropped in either case and underscores become spaces. An id with a difficulty
  // but no map stands for the Mansion, and the map comes before the difficulty whichever order the
  // id has them in.
  struct Case {
    const char* id;
    const char* shown;
  } cases[] = {{"achievement_10_potions", "10 potions"},
               {"ACHIEVEMENT_NEWBIE", "Mansion on newbie"},
               {"ACHIEVEMENT_NIGHTMARE_HOSPITAL", "Hospital on nightmare"},
               {"LEADERBOARD_BEST_TIME_EASY", "Mansion on easy"},
               {"LEADERBOARD_DOUBLE_ENEMY_HOSPITAL_HARD", "Double enemy: Hospital on hard"},
               {"halloween_multipliers_5", "Halloween multipliers 5"},
               {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(GameServicesWindow::DisplayName(c.id), c.shown) << c.id;
  // 599999 ms are 9 minutes (540000) and 59.999 seconds; nothing is rounded up to 10:00.
  EXPECT_EQ(GameServicesWindow::FormatTime(599999), "9:59.999");
  // Seconds are padded to two digits and milliseconds to three: 61005 ms are 1 minute, 1 second
  // and 5 ms.
  EXPECT_EQ(GameServicesWindow::FormatTime(61005), "1:01.005");
  EXPECT_EQ(GameServicesWindow::FormatTime(-5), "0:00.000");
}

// ---- Sharing the escape ----

class ShareTest : public ::testing::Test {
 protected:
  ShareTest() {
    // Whatever is still unsaved is written to the old place before the preferences move to this
    // test's folder.
    engine::persistence().saveAll(true);
    engine::persistence().open(folder.path(), settings);
    engine::Sharing::install(sharing);
    engine::Localisation::install(std::make_shared<engine::LocalLocalisation>());  // terms read as their names
    for (const char* name : {"Play Again", "Menu", "Hidden Already", "Title"}) objects.push_back(runtime.createObject(name));
    // Hidden before the share and yet listed in objectsToHide below, to show that putting the
    // screen back does not reveal it.
    objects[2]->setActive(false);
    objects[3]->setActive(false);
    engine::Object* panel = runtime.createObject("Share Panel");
    engine::RectTransform* rect = panel->addComponent<engine::RectTransform>();
    rect->setSizeDelta({230, 110});
    share = panel->addComponent<Share>();
    share->objectsToHide = {engine::Ref<engine::Object>(objects[0]), engine::Ref<engine::Object>(objects[1]),
                            engine::Ref<engine::Object>(objects[2])};
    share->objectsToShow = {engine::Ref<engine::Object>(objects[3])};
    share->scorePanel = engine::Ref<engine::RectTransform>(rect);
    runtime.step();
  }
  ~ShareTest() override {
    // The handler captures this fixture, so it is removed before the members it writes to are
    // destroyed.
    engine::ScreenCapture::setHandler({});
    engine::Sharing::install(nullptr);
    engine::Localisation::install(nullptr);
    engine::persistence().saveAll(true);
  }
  // A window backend that records what was shown when it drew, and writes a small picture.
  void drawWith(bool succeeds) {
    engine::ScreenCapture::setHandler([this, succeeds](const std::string& file, int, int maxEdge) {
      edges.push_back(maxEdge);
      // The flags are read inside the handler, because the screen is put back afterwards and the
      // state during the drawing would be lost.
      std::vector<bool> active;
      for (engine::Object* o : objects) active.push_back(o->activeSelf());
      atCapture.push_back(active);
      // Returns after the state is recorded, so a failed capture still leaves its entry in
      // atCapture.
      if (!succeeds) return false;
      // Two by two pixels with four bytes each make the 16 bytes.
      engine::Picture p{2, 2, std::vector<std::uint8_t>(16, 200)};
      return engine::writePng(file, p);
    });
  }
  std::vector<bool> activeNow() const {
    std::vector<bool> active;
    for (engine::Object* o : objects) active.push_back(o->activeSelf());
    return active;
  }
  std::filesystem::path file() const { return folder.path() / Share::kFile; }

  // Declared first and so destroyed last: the folder is still there while the runtime and its
  // components go.
  platform_test::TempDir folder;
  engine::Settings settings;
  engine::Runtime runtime;
  std::shared_ptr<engine::LocalSharing> sharing = std::make_shared<engine::LocalSharing>();
  std::vector<engine::Object*> objects;  // two buttons, one already hidden, the picture's title
  Share* share = nullptr;
  std::vector<std::vector<bool>> atCapture;
  std::vector<int> edges;
};

TEST_F(ShareTest, TheEscapeIsDrawnWithoutTheButtonsWrittenWholeSharedOnceAndTheScreenPutBack) {
  drawWith(true);
  { std::ofstream(file()) << "an older picture"; }
  engine::log::Capture log;
  share->ShareResult();
  // The work is spread over frames, so the tap alone is not enough; nothing is checked until these
  // have run.
  runtime.stepFrames(2);
  ASSERT_EQ(atCapture.size(), 1u);
  // The order is that of objects: the two buttons and the hidden one are off, and the title is on.
  EXPECT_EQ(atCapture[0], (std::vector<bool>{false, false, false, true}));
  EXPECT_EQ(edges[0], Share::kMaxSize);
  EXPECT_EQ(activeNow(), (std::vector<bool>{true, true, false, false}));  // the hidden one stays hidden
  // A successful share shrinks the panel from 110 to 61; a failed one leaves it at 110.
  EXPECT_FLOAT_EQ(share->scorePanel->sizeDelta().y, 61);
  ASSERT_TRUE(share->screenshotAlreadyTaken);
  EXPECT_EQ(sharing->shared(), std::vector<std::filesystem::path>{file()});
  // The old file was replaced whole: a picture, and no temporary file left beside it.
  engine::ReadResult read = engine::readFile(file(), 1 << 20);
  engine::Picture picture;
  std::string why;
  ASSERT_TRUE(engine::decodePicture(std::vector<std::uint8_t>(read.bytes.begin(), read.bytes.end()), picture, why)) << why;
  EXPECT_EQ(picture.width, 2);
  // Counts each name that starts with the picture's, so a leftover with an added ending would make
  // it two.
  int files = 0;
  for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(folder.path()))
    if (entry.path().filename().string().starts_with(Share::kFile)) ++files;
  EXPECT_EQ(files, 1);

  // A second tap only shows the notice.
  share->ShareResult();
  runtime.stepFrames(2);
  EXPECT_EQ(atCapture.size(), 1u);
  EXPECT_EQ(sharing->shared().size(), 1u);
  // One notice for each tap: the log capture was opened before the first, and the second adds its
  // own although nothing is drawn or shared again.
  EXPECT_EQ(log.count("Toast: PleaseWait"), 2);
}

TEST_F(ShareTest, AFailedCaptureSharesNothingKeepsTheOldFileAndLetsTheNextTapTryAgain) {
  { std::ofstream(file()) << "an older picture"; }
  for (bool backend : {false, true}) {  // no window to draw, then a window whose capture fails
    if (backend) drawWith(false);
    engine::log::Capture log;
    share->ShareResult();
    runtime.stepFrames(2);
    EXPECT_TRUE(log.contains("could not be captured; nothing is shared")) << backend;
    EXPECT_EQ(activeNow(), (std::vector<bool>{true, true, false, false})) << backend;
    // The flag stays down after a failure, which is what lets the next tap start over.
    EXPECT_FALSE(share->screenshotAlreadyTaken);
    EXPECT_FLOAT_EQ(share->scorePanel->sizeDelta().y, 110);
    EXPECT_TRUE(sharing->shared().empty());
  }
  // One entry from two rounds: in the first there was no handler to call.
  EXPECT_EQ(atCapture.size(), 1u);
  // The old text is intact, so a failed capture must not open or empty the target file.
  EXPECT_EQ(engine::readFile(file(), 1 << 20).bytes, "an older picture");
}

TEST_F(ShareTest, WithoutTheStoragePermissionATapDoesNothing) {
  drawWith(true);
  // Denied before the tap: the permission is checked ahead of everything else, so there is no
  // notice, no drawing and no change to the buttons.
  sharing->deny(Share::kStoragePermission);
  engine::log::Capture log;
  share->ShareResult();
  runtime.stepFrames(2);
  EXPECT_TRUE(atCapture.empty());
  EXPECT_FALSE(log.contains("Toast:"));
  EXPECT_EQ(activeNow(), (std::vector<bool>{true, true, false, false}));
}

}  // namespace
}  // namespace game::test
