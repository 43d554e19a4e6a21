// The journal in the Mansion (and the Hospital's own): entries kept across scenes, the bag lines, the window's pages and
// their turn on an unlock, the monster's voice lines, the story pictures, and the floor map with
// its fragments and refusals.
#include <algorithm>
#include <functional>

#include "engine/data/asset.h"
#include "engine/input/first_person.h"
#include "engine/physics/collider.h"
#include "engine/platform/persistence.h"
#include "level/journal_sources.h"
#include "level/journal_window.h"
#include "level/level_map.h"
#include "level/pause_manager.h"
#include "level_fixture.h"

namespace game::test {
namespace {

// What the journal says on the bus, in order.
struct JournalPosts {
  // Lists rather than counters, so that tests can check the order of the posts and see repeats.
  std::vector<std::string> unlocked, feedback, voice;
  int photo = 0, notes = 0, fragments = 0;
  void OnUnlocked(const std::string& id) { unlocked.push_back(id); }
  void OnFeedback(const std::string& text) { feedback.push_back(text); }
  void OnVoice(const std::string& text) { voice.push_back(text); }
  void OnPhoto() { ++photo; }
  void OnNotes() { ++notes; }
  void OnFragment() { ++fragments; }
  // Registers this object's address with the bus, so every pair added here needs its match in the
  // destructor.
  void listen() {
    MessageBus::AddObserver(Messages::JOURNAL_ENTRY_UNLOCKED, this, &JournalPosts::OnUnlocked);
    MessageBus::AddObserver(Messages::FEEDBACK_LABEL, this, &JournalPosts::OnFeedback);
    MessageBus::AddObserver(Messages::MONSTERS_VOICE, this, &JournalPosts::OnVoice);
    MessageBus::AddObserver(Messages::MANSION_PHOTO_FOUND, this, &JournalPosts::OnPhoto);
    MessageBus::AddObserver(Messages::MANSION_NOTES_FOUND, this, &JournalPosts::OnNotes);
    MessageBus::AddObserver(Messages::MAP_FRAGMENT_DISCOVERED, this, &JournalPosts::OnFragment);
  }
  // Removes observers by address. When start() assigns a fresh JournalPosts, the temporary's
  // destructor therefore names only itself and does not touch the member.
  ~JournalPosts() {
    MessageBus::RemoveObserver(Messages::JOURNAL_ENTRY_UNLOCKED, this, &JournalPosts::OnUnlocked);
    MessageBus::RemoveObserver(Messages::FEEDBACK_LABEL, this, &JournalPosts::OnFeedback);
    MessageBus::RemoveObserver(Messages::MONSTERS_VOICE, this, &JournalPosts::OnVoice);
    MessageBus::RemoveObserver(Messages::MANSION_PHOTO_FOUND, this, &JournalPosts::OnPhoto);
    MessageBus::RemoveObserver(Messages::MANSION_NOTES_FOUND, this, &JournalPosts::OnNotes);
    MessageBus::RemoveObserver(Messages::MAP_FRAGMENT_DISCOVERED, this, &JournalPosts::OnFragment);
  }
};

class JournalTest : public LevelTest {
 protected:
  JournalTest() { GameState::SetTutorialFinished(true); }

  // Loads the Mansion and lets the level start's monster-sight flash pass.
  void start() {
    // The two frames of load and the twenty after it pass before the record is emptied and
    // listening begins, so posts of the level start are not counted. A second start() in the same
    // test also begins with an empty record, while the preferences keep what was unlocked.
    load();
    runtime.stepFrames(20);
    journal = JournalPosts{};
    journal.listen();
  }
  static std::shared_ptr<JournalData> entry(std::string_view id) {
    return engine::AssetRegistry::global().find<JournalData>(id);
  }
  bool paused() { return PauseManager::Instance()->isPaused; }
  // One whole view, start and end. Both posts matter, since a spoken line unlocks only when the
  // view ends.
  void view() {
    MessageBus::Post(Messages::GHOST_VISION, true);
    MessageBus::Post(Messages::GHOST_VISION, false);
  }
  // The teleport alone changes no floor or fragment state that a test could read. The three frames
  // give the level time to react to the new position.
  void walkTo(engine::Vec3 at) {
    object("Player")->getComponent<engine::FirstPersonController>()->teleport(at);
    runtime.stepFrames(3);
  }

  JournalPosts journal;
};

TEST_F(JournalTest, AnUnlockedEntryIsKeptInThePreferencesAndSeenByTheNextScene) {
  start();
  auto globe = entry("GLOBE");
  ASSERT_TRUE(globe);
  EXPECT_FALSE(globe->IsUnlocked());
  EXPECT_FALSE(engine::plainPrefs().hasKey("journal_GLOBE"));
  globe->Unlock();
  globe->Unlock();  // unlocking again announces it again
  EXPECT_EQ(engine::plainPrefs().getInt("journal_GLOBE"), 1);
  EXPECT_EQ(journal.unlocked, (std::vector<std::string>{"GLOBE", "GLOBE"}));
  // A plain load is enough here, since only the kept state is checked and no posts are counted
  // after it.
  load();
  EXPECT_TRUE(entry("GLOBE")->IsUnlocked());
  EXPECT_FALSE(entry("SUITCASE")->IsUnlocked());
  engine::plainPrefs().setInt("journal_SUITCASE", 2);  // only 1 counts
  EXPECT_FALSE(entry("SUITCASE")->IsUnlocked());
}

TEST_F(JournalTest, TheHospitalKeepsItsOwnJournalOfBagLinesFindsAndPotionsAndNoMap) {
  GameState::currentLevel = Level::Hospital;
  load("Hospital");
  runtime.stepFrames(20);
  // Listens directly instead of through start(), which would load the Mansion. The record is still
  // new, so it needs no emptying.
  journal.listen();
  auto* window = find<JournalWindow>();
  ASSERT_TRUE(window);
  ASSERT_EQ(window->PageCount(), 24 + 6);  // its ten lines, eight finds, six potions; the Krasue's six
  EXPECT_EQ(window->Page(0)->journalData->GetJournalId(), JournalEntryId::HOSPITAL_BAG_1);
  EXPECT_FALSE(object("Map Button")) << "the map is the Mansion's alone";

  // Two bags are needed for one line: the first brings none and the second unlocks HOSPITAL_BAG_1.
  // The two cloak posts after them add a single POTION_INVISIBLE, and the click adds
  // HOSPITAL_BODIES, which gives the three entries in that order.
  MessageBus::Post(Messages::MONEY_BAG_FOUND);
  MessageBus::Post(Messages::MONEY_BAG_FOUND);
  MessageBus::Post(Messages::CLOAK_EFFECT, true);
  MessageBus::Post(Messages::CLOAK_EFFECT, true);  // the first of a kind only
  object("Covered Trolley")->getComponent<JournalInteraction>()->Clicked();
  EXPECT_EQ(journal.unlocked, (std::vector<std::string>{"HOSPITAL_BAG_1", "POTION_INVISIBLE", "HOSPITAL_BODIES"}));
  EXPECT_EQ(journal.photo, 0) << "the Mansion's photo stays in the Mansion";
  for (const char* id : {"HOSPITAL_BAG_1", "HOSPITAL_BODIES", "POTION_INVISIBLE"}) {
    SCOPED_TRACE(id);
    // Compared with the raw shortContent field, so an entry that merely showed its own field would
    // fail.
    EXPECT_NE(entry(id)->GetShortText(), entry(id)->shortContent) << "a term of its own";
    EXPECT_TRUE(entry(id)->GetImage());
  }
  // Every find of the wards is in the level and tappable.
  for (const char* find : {"Covered Trolley", "X-ray Film", "Washbasin", "Instrument Tray", "Blood Fridge", "Laundry Rat", "Shower Head"})
    EXPECT_TRUE(object(find) && object(find)->getComponent<engine::Collider>()) << find;
}

TEST_F(JournalTest, BagLinesComeWithEveryOtherBagOnceAndNotInASecondRun) {
  start();
  std::vector<int> bagsWithALine;
  // Ten lines at every second bag are used up by bag 20. The last four bags check that nothing
  // follows and that the list does not begin again.
  for (int bag = 1; bag <= 24; ++bag) {
    // The size before and after the post tells whether this bag brought a line, without relying on
    // which line it was.
    const std::size_t before = journal.unlocked.size();
    MessageBus::Post(Messages::MONEY_BAG_FOUND);
    if (journal.unlocked.size() > before) bagsWithALine.push_back(bag);
    // The photo must have been posted by bag 4, while the notes are still to come after bag 9. The
    // totals after the loop show that each is posted exactly once in 24 bags.
    if (bag == 4) EXPECT_EQ(journal.photo, 1);
    if (bag == 9) EXPECT_EQ(journal.notes, 0);
  }
  EXPECT_EQ(bagsWithALine, (std::vector<int>{2, 4, 6, 8, 10, 12, 14, 16, 18, 20}));
  EXPECT_EQ(journal.unlocked.front(), "PERSONAL_NOTE_1");
  EXPECT_EQ(journal.unlocked.back(), "PERSONAL_NOTE_10");
  EXPECT_EQ(journal.photo, 1);
  EXPECT_EQ(journal.notes, 1);
  // Searched for rather than compared by position, as other feedback may be posted between the bag
  // lines.
  EXPECT_NE(std::find(journal.feedback.begin(), journal.feedback.end(), entry("PERSONAL_NOTE_1")->GetShortText()), journal.feedback.end());

  start();  // the second run knows every line
  // The preferences are cleared only when the fixture is constructed, so the unlocks of the first
  // run still stand and twenty more bags post no line, photo or notes.
  for (int bag = 1; bag <= 20; ++bag) MessageBus::Post(Messages::MONEY_BAG_FOUND);
  EXPECT_TRUE(journal.unlocked.empty());
  EXPECT_EQ(journal.photo + journal.notes, 0);
}

TEST_F(JournalTest, ThePhotoPausesOnceAndItsCloseHidesBothPictures) {
  start();
  auto* story = find<FullscreenStoryObject>();
  ASSERT_TRUE(story);
  MessageBus::Post(Messages::MANSION_PHOTO_FOUND);
  EXPECT_TRUE(story->photo->activeSelf());
  EXPECT_TRUE(paused());
  // Closing does two things that are checked separately: it hides the picture and ends the pause
  // that the picture began.
  story->CloseStoryObject();
  EXPECT_FALSE(paused());
  MessageBus::Post(Messages::MANSION_PHOTO_FOUND);  // at most once a scene
  EXPECT_FALSE(story->photo->activeSelf());
  EXPECT_FALSE(paused());
  // The notes have their own turn: the photo having been shown already does not hold them back.
  // The close after them must leave both pictures hidden.
  MessageBus::Post(Messages::MANSION_NOTES_FOUND);
  EXPECT_TRUE(story->note->activeSelf());
  story->CloseStoryObject();
  EXPECT_FALSE(story->note->activeSelf());
  EXPECT_FALSE(story->photo->activeSelf());
}

TEST_F(JournalTest, ThePagesListTheLevelsItemsThenTheMonstersLines) {
  struct Case {
    Level level;
    Enemy enemy;
    int pages;
    std::string last;  // the last page's entry
  };
  // The two Mansion rows differ by the six lines of the Krasue. Against the Dog the last page is
  // SECRET_ROOM at index 28; against the Krasue six more follow, up to KRASUE_6 at index 34.
  for (const Case& c : {Case{Level::Mansion, Enemy::Krasue, 35, "KRASUE_6"}, Case{Level::Mansion, Enemy::Dog, 29, "SECRET_ROOM"},
                        Case{Level::Hospital, Enemy::Dog, 0, ""}}) {
    SCOPED_TRACE(std::string(enumName(c.level)) + " against " + std::string(enumName(c.enemy)));
    // Set before the load, because the window builds its pages for the level and monster it finds
    // then.
    GameState::currentLevel = c.level;
    GameState::currentEnemy = c.enemy;
    load();
    auto* window = find<JournalWindow>();
    ASSERT_TRUE(window);
    ASSERT_EQ(window->PageCount(), c.pages);
    if (c.pages == 0) continue;
    EXPECT_EQ(window->Page(0)->journalData->GetJournalId(), JournalEntryId::PERSONAL_NOTE_1);
    EXPECT_EQ(journalEntryName(window->Page(c.pages - 1)->journalData->GetJournalId()), c.last);
    EXPECT_EQ(window->Page(0)->title->text(), entry("PERSONAL_NOTE_1")->GetShortText());
    EXPECT_FALSE(object("Page")) << "the template is gone";
  }
}

TEST_F(JournalTest, AnUnlockHighlightsTheButtonAndTurnsTheWindowToItsPage) {
  // Unlocked before any scene is loaded, so the window hears no message about it and must take the
  // state from the preferences when it is built.
  entry("SUITCASE")->Unlock();  // found in an earlier run
  start();
  auto* window = find<JournalWindow>();
  // The window keeps its pages by entry name as well as by index, so a page can be looked up here
  // without knowing its place.
  JournalEntryGUI* globe = window->journalEntries.at("GLOBE").get();
  EXPECT_TRUE(globe->ShowWhenLocked->activeSelf());
  EXPECT_TRUE(window->journalEntries.at("SUITCASE")->ShowWhenUnlocked->activeSelf());

  entry("GLOBE")->Unlock();
  EXPECT_TRUE(globe->ShowWhenUnlocked->activeSelf());
  EXPECT_FALSE(globe->ShowWhenLocked->activeSelf());
  // Pages count from zero, so 10 is the eleventh page. The window is still closed at this point:
  // the unlock alone turns it.
  EXPECT_EQ(window->lastUnlockedItem, 10);
  EXPECT_EQ(window->scrollSnap->currentPage(), 10);

  MessageBus::Post(Messages::JOURNAL_ENTRY_UNLOCKED, "HOSPITAL_RAT");
  EXPECT_EQ(window->lastUnlockedItem, 10) << "an entry the window does not list only highlights";

  // Opening pauses the game and must not turn the pages back. Thirty frames later the window still
  // stands at the page of the last unlock.
  find<JournalManager>()->ShowJournal();
  EXPECT_TRUE(window->IsOpen());
  EXPECT_TRUE(paused());
  runtime.stepFrames(30);
  EXPECT_EQ(window->scrollSnap->currentPage(), 10);
  find<JournalManager>()->CloseJournal();
  EXPECT_FALSE(window->IsOpen());
  EXPECT_FALSE(paused());

  // The game is paused by something other than the journal, so ShowJournal has to refuse.
  PauseManager::Instance()->PauseOn(false);
  find<JournalManager>()->ShowJournal();
  EXPECT_FALSE(window->IsOpen()) << "no journal while paused";
}

TEST_F(JournalTest, TheMonsterSpeaksOnEveryOtherViewInTheStandardModeOnly) {
  start();
  EXPECT_TRUE(journal.voice.empty());
  EXPECT_FALSE(entry("KRASUE_1")->IsUnlocked()) << "the level start's flash is not a view";
  auto* label = find<MonstersVoiceLabel>();
  std::vector<int> speaking;
  // Six lines at every other view are spent by view 11. View 13 would be the next turn, and the
  // loop runs to 14 to show that it stays silent.
  for (int v = 1; v <= 14; ++v) {
    const std::size_t before = journal.voice.size();
    MessageBus::Post(Messages::GHOST_VISION, true);
    if (journal.voice.size() > before) {
      speaking.push_back(v);
      EXPECT_TRUE(label->textField->enabled());
      // Read while the view is still on. At view 3, the second that speaks, only the line of view
      // 1 has been unlocked, so the count is 2 - 1 = 1.
      EXPECT_EQ(journal.unlocked.size(), speaking.size() - 1) << "a line unlocks at its view's end";
    }
    MessageBus::Post(Messages::GHOST_VISION, false);
    EXPECT_FALSE(label->textField->enabled()) << "the label goes with the view";
  }
  EXPECT_EQ(speaking, (std::vector<int>{1, 3, 5, 7, 9, 11}));
  // The same line goes out in two forms: its short text as the voice and its long text as
  // feedback.
  EXPECT_EQ(journal.voice.front(), entry("KRASUE_1")->GetShortText());
  EXPECT_EQ(journal.feedback.front(), entry("KRASUE_1")->GetLongText());
  EXPECT_EQ(journal.unlocked.size(), 6u);

  start();  // a second run: every line known
  for (int v = 1; v <= 12; ++v) view();
  EXPECT_TRUE(journal.voice.empty());
  EXPECT_TRUE(journal.unlocked.empty());

  // Needed for the loop below to prove anything. With the six lines still known, the silence could
  // come from the second run instead of the mode.
  engine::plainPrefs().deleteAll();
  for (Mode mode : {Mode::ENDLESS, Mode::HALLOWEEN}) {
    GameState::currentMode = mode;
    start();
    for (int v = 1; v <= 12; ++v) view();
    EXPECT_TRUE(journal.voice.empty()) << std::string(enumName(mode));
  }
}

TEST_F(JournalTest, TheVoiceLabelShowsForFiveSeconds) {
  start();
  auto* label = find<MonstersVoiceLabel>();
  // Posted without a view, so no view's end can hide the label and only its own timer is measured.
  MessageBus::Post(Messages::MONSTERS_VOICE, "I hear your heart beating.");
  EXPECT_TRUE(label->background->activeSelf());
  // At 60 frames a second this is four seconds, inside the label's five. The next 120 frames bring
  // it to six, past the end.
  runtime.stepFrames(4 * 60);
  EXPECT_TRUE(label->textField->enabled());
  runtime.stepFrames(2 * 60);
  EXPECT_FALSE(label->textField->enabled());
  EXPECT_FALSE(label->background->activeSelf());
}

TEST_F(JournalTest, AFragmentCountsOnceAndShowsItsFloorsMap) {
  start();
  // That fragment is picked up during start(), before the record listens, so the count of 1 below
  // belongs to fragment 1 alone.
  EXPECT_FALSE(object("Map Fragment 0")) << "the ground floor's lies where the player comes in";
  engine::Object* fragment = object("Map Fragment 1");
  ASSERT_TRUE(fragment);
  // Fetched before the pickup, because a lookup by name no longer finds the fragment once it is
  // inactive. The pointers stay usable, as the fragment is switched off and not destroyed.
  engine::Object* shadow = fragment->getComponent<Map>()->mapShadow.get();
  ASSERT_TRUE(shadow);
  // At x = 17 the player is near but out of reach, and at x = 13 the fragment is taken. Going out
  // and in once more checks that the second visit does not count.
  walkTo({17, 3, -15});
  EXPECT_FALSE(shadow->activeSelf());
  walkTo({13, 3, -15});
  walkTo({17, 3, -15});
  walkTo({13, 3, -15});
  EXPECT_EQ(journal.fragments, 1);
  EXPECT_TRUE(shadow->activeSelf());
  EXPECT_FALSE(fragment->activeSelf());
}

TEST_F(JournalTest, TheMapShowsThePlayersFloorAndIsRefusedWhenItMayNotOpen) {
  start();
  auto* map = find<MapManager>();
  walkTo({29, 6, -15});  // the second floor
  map->ShowMap();
  EXPECT_TRUE(map->IsOpen());
  EXPECT_TRUE(paused());
  // Just one of the three floor maps may show: a height of 6 selects map2, and the maps of the two
  // floors below stay hidden.
  EXPECT_TRUE(map->map2->activeSelf());
  EXPECT_FALSE(map->map0->activeSelf());
  EXPECT_FALSE(map->map1->activeSelf());
  EXPECT_TRUE(map->resumeButton->activeSelf());
  map->CloseMap();
  EXPECT_FALSE(map->map2->activeSelf());
  EXPECT_FALSE(map->resumeButton->activeSelf());
  EXPECT_FALSE(paused());

  struct Case {
    const char* why;
    std::function<void(MapManager&)> make;
  };
  // Each case changes a single condition in a fresh level, so a refusal can only come from that
  // condition.
  for (const Case& c : {Case{"paused", [](MapManager&) { PauseManager::Instance()->PauseOn(false); }},
                        Case{"during the monster's view", [](MapManager&) { MessageBus::Post(Messages::GHOST_VISION, true); }},
                        Case{"after death", [](MapManager&) { MessageBus::Post(Messages::DEATH); }},
                        Case{"outside the Mansion", [](MapManager& m) { m.sceneName = "Hospital"; }}}) {
    start();
    // The earlier pointer belonged to the scene that start() has just replaced, so the manager
    // must be found again after each load.
    map = find<MapManager>();
    c.make(*map);
    map->ShowMap();
    EXPECT_FALSE(map->IsOpen()) << c.why;
  }

  GameState::currentEnemy = Enemy::Sandbox;  // the Sandbox monster kills no one: no death test
  start();
  map = find<MapManager>();
  // The same post as in the "after death" case above, with the opposite result, since the monster
  // is the only difference.
  MessageBus::Post(Messages::DEATH);
  map->ShowMap();
  EXPECT_TRUE(map->IsOpen());
}

}  // namespace
}  // namespace game::test
