// HUD hiders: which parts of a HUD button hide with the pause and the monster's view, the action
// buttons' gates and their reveal in the tutorial run.
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "level/hud_hiders.h"
#include "level_fixture.h"

namespace game::test {
namespace {

// Builds a small scene in code with one hider on a button, posts bus messages, and reads back
// which parts are still shown. The scene function runs at each load and reads kind and withImages
// then, so a test sets both before load("Hud"). Each load also refills hider, image, visionImage
// and label, and pointers taken from an earlier load must not be used again. A second object,
// "Vision Only", carries the hider that answers to the monster's view, so the two kinds of hider
// can be compared under the same messages.
class HudHidersTest : public LevelTest {
 protected:
  HudHidersTest() {
    GameState::SetTutorialFinished(true);
    scenes.registerScene("Hud", [this](engine::Runtime& rt) {
      auto make = [&rt](const char* name) { return rt.createObject(name); };
      engine::Object* panel = make("Panel");
      engine::Object* extra = make("Extra");
      engine::Object* b = make("Button");
      image = b->addComponent<engine::Image>();
      b->addComponent<engine::Button>();
      label = make("Label")->addComponent<engine::Text>();
      // A hider whose parts the table below sets per case.
      hider = kind == Kind::Plain ? b->addComponent<HideWhenGamePaused>()
            : kind == Kind::Varnel ? b->addComponent<VarnelButton>()
            : kind == Kind::Journal ? b->addComponent<JournalButton>()
            : kind == Kind::Map ? static_cast<HideWhenGamePaused*>(b->addComponent<MapButton>())
                                : b->addComponent<MeatButton>();
      hider->panel = panel;
      // Without images the list stays empty. The image component still exists, which lets a test
      // check that the pause leaves it alone.
      if (withImages) hider->images = {image};
      hider->text = label;
      hider->all = {extra};
      engine::Object* v = make("Vision Only");
      visionImage = v->addComponent<engine::Image>();
      v->addComponent<engine::Button>();
      v->addComponent<HideWhenEnemyVision>()->imagesToHide = {visionImage};
    });
  }
  enum class Kind { Plain, Varnel, Journal, Map, Meat };
  Kind kind = Kind::Plain;
  bool withImages = true;
  HideWhenGamePaused* hider = nullptr;
  engine::Image* image = nullptr;
  engine::Image* visionImage = nullptr;
  engine::Text* label = nullptr;
  engine::Object* obj(const char* name) { return runtime.find(name); }
  // The lookup gives null while the object is hidden and finds it again after the resume, so null
  // here means hidden, not destroyed.
  bool extraShown() { return runtime.find("Extra") != nullptr; }
};

TEST_F(HudHidersTest, ThePartsThatHideWithThePauseAndTheAllListOnlyWithImages) {
  for (bool images : {true, false}) {
    withImages = images;
    // Both rounds load the scene again, because the hider's lists are filled only while the scene
    // is built.
    load("Hud");
    MessageBus::Post(Messages::PAUSE, true);
    EXPECT_EQ(obj("Panel"), nullptr);
    EXPECT_FALSE(label->enabled());
    EXPECT_EQ(image->enabled(), !images);
    EXPECT_EQ(extraShown(), !images) << "the extra objects follow the images only";
    MessageBus::Post(Messages::PAUSE, false);
    EXPECT_NE(obj("Panel"), nullptr);
    EXPECT_TRUE(label->enabled());
    EXPECT_TRUE(image->enabled());
    EXPECT_TRUE(extraShown());
  }
}

TEST_F(HudHidersTest, ResumingDuringTheMonstersViewShowsThePausedButtonsButNotTheViewOnes) {
  load("Hud");
  auto* visionButton = obj("Vision Only")->getComponent<engine::Button>();
  MessageBus::Post(Messages::GHOST_VISION, true);
  EXPECT_FALSE(image->enabled());
  EXPECT_FALSE(visionImage->enabled());
  EXPECT_FALSE(visionButton->interactable());
  // The view is still on during this pause and resume. The resume shows the plain hider's image,
  // while the view hider keeps its parts hidden until GHOST_VISION is posted with false.
  MessageBus::Post(Messages::PAUSE, true);
  MessageBus::Post(Messages::PAUSE, false);
  EXPECT_TRUE(image->enabled()) << "the last message wins";
  EXPECT_FALSE(visionImage->enabled());
  EXPECT_FALSE(visionButton->interactable());
  MessageBus::Post(Messages::GHOST_VISION, false);
  EXPECT_TRUE(visionImage->enabled());
  EXPECT_TRUE(visionButton->interactable());
}

TEST_F(HudHidersTest, AButtonShownWhileNotInteractableStaysNotInteractable) {
  load("Hud");
  auto* button = obj("Button")->getComponent<engine::Button>();
  // Switched off before the pause, so the resume has an earlier state to respect: the image comes
  // back, but the button must not become usable as a side effect.
  button->setInteractable(false);
  MessageBus::Post(Messages::PAUSE, true);
  MessageBus::Post(Messages::PAUSE, false);
  EXPECT_FALSE(button->interactable());
  EXPECT_TRUE(image->enabled());
}

TEST_F(HudHidersTest, TheMapAndMeatButtonsExistOnlyForTheirLevelAndMonster) {
  struct Case {
    Kind kind;
    Level level;
    Enemy enemy;
    bool exists;
  } cases[] = {{Kind::Map, Level::Mansion, Enemy::Krasue, true}, {Kind::Map, Level::Hospital, Enemy::Krasue, false},
               {Kind::Meat, Level::Mansion, Enemy::Dog, true}, {Kind::Meat, Level::Mansion, Enemy::Charlie, false}};
  for (const Case& c : cases) {
    // Kind, level and monster are all set before the load. The meat button, for example, stays in
    // the Mansion against the Dog and is gone after the load against Charlie.
    kind = c.kind;
    GameState::currentLevel = c.level;
    GameState::currentEnemy = c.enemy;
    load("Hud");
    EXPECT_EQ(obj("Button") != nullptr, c.exists) << static_cast<int>(c.kind) << " " << static_cast<int>(c.level);
  }
}

TEST_F(HudHidersTest, InTheTutorialRunTheButtonsWaitForTheirFirstEvent) {
  // Overrides the fixture's finished tutorial, and does so before the load so that the buttons
  // start unrevealed.
  GameState::SetTutorialFinished(false);
  kind = Kind::Varnel;
  load("Hud");
  EXPECT_FALSE(image->enabled());
  // In the other tests this message shows the image. Here it must do nothing, as the button has
  // not been revealed yet.
  MessageBus::Post(Messages::PAUSE, false);
  EXPECT_FALSE(image->enabled()) << "not following the pause before its reveal";
  MessageBus::Post(Messages::VARNEL_FOUND);
  EXPECT_TRUE(image->enabled());
  MessageBus::Post(Messages::PAUSE, true);
  EXPECT_FALSE(image->enabled());
  MessageBus::Post(Messages::VARNEL_FOUND);
  EXPECT_TRUE(image->enabled()) << "every later reveal shows it again";

  // The journal button only listens from 3 s after the start.
  kind = Kind::Journal;
  load("Hud");
  // Only the two frames of load have run, so this unlock comes too early. It is not remembered
  // either: after 3.1 s the image is still hidden, and only the next unlock reveals it.
  MessageBus::Post(Messages::JOURNAL_ENTRY_UNLOCKED, std::string("GLOBE"));
  EXPECT_FALSE(image->enabled());
  runtime.stepSeconds(3.1);
  EXPECT_FALSE(image->enabled());
  MessageBus::Post(Messages::JOURNAL_ENTRY_UNLOCKED, std::string("GLOBE"));
  EXPECT_TRUE(image->enabled());
}

}  // namespace
}  // namespace game::test
