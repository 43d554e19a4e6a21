// Potions in the Mansion: the bottles and the legend drawn per run, the chain of effects by pair,
// the countdown, what each effect changes and gives back, and the sprint button's cool-downs.
#include <map>
#include <set>

#include "engine/input/first_person.h"
#include "engine/input/footsteps.h"
#include "engine/render/render_world.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "level/pause_manager.h"
#include "level/player_manager.h"
#include "level/potion_effects.h"
#include "level/potions.h"
#include "level/sprint.h"
#include "level/varnels.h"
#include "level_fixture.h"

namespace game::test {
namespace {

// Keeps what the bus delivers, in order of arrival. The cloak and the limited vision write into
// one list, so a test can see which of them ended before the other began.
struct Heard {
  std::vector<int> countdowns;
  std::vector<std::string> order;  // "cloak+", "cloak-", "limited+", ...
  int finished = 0;
  void OnCountdown(int s) { countdowns.push_back(s); }
  void OnFinished() { ++finished; }
  void OnCloak(bool on) { order.push_back(on ? "cloak+" : "cloak-"); }
  void OnLimited(bool on) { order.push_back(on ? "limited+" : "limited-"); }
  // The bus gets this object's address, so each pair of message and method added here needs its
  // counterpart in the destructor.
  void listen() {
    MessageBus::AddObserver(Messages::COUNTDOWN, this, &Heard::OnCountdown);
    MessageBus::AddObserver(Messages::COUNTDOWN_FINISHED, this, &Heard::OnFinished);
    MessageBus::AddObserver(Messages::CLOAK_EFFECT, this, &Heard::OnCloak);
    MessageBus::AddObserver(Messages::LIMITED_VISION_EFFECT, this, &Heard::OnLimited);
  }
  // As a member of PotionsTest this object is destroyed before the LevelTest base is, so the
  // observers are gone by the time the base's destructor runs.
  ~Heard() {
    MessageBus::RemoveObserver(Messages::COUNTDOWN, this, &Heard::OnCountdown);
    MessageBus::RemoveObserver(Messages::COUNTDOWN_FINISHED, this, &Heard::OnFinished);
    MessageBus::RemoveObserver(Messages::CLOAK_EFFECT, this, &Heard::OnCloak);
    MessageBus::RemoveObserver(Messages::LIMITED_VISION_EFFECT, this, &Heard::OnLimited);
  }
};

class PotionsTest : public LevelTest {
 protected:
  // Listening starts after load(), so messages posted while the level loads are not in the record.
  void SetUp() override {
    load();
    heard.listen();
  }
  PotionEffectManager* manager() { return find<PotionEffectManager>(); }
  // Names the scene object that carries the running effect, such as "Cloak". The null check covers
  // the time when no effect runs, as after an expiry.
  std::string running() {
    PotionEffect* e = manager()->currentEffect.get();
    return e ? e->object().name() : "";
  }
  // Posts the message without touching a bottle, so a test can drink any sequence of kinds. The
  // half second stepped here already counts towards the new effect's duration.
  void drink(int kind) {
    MessageBus::Post(Messages::POTION_CONSUMED, kind);
    runtime.stepSeconds(0.5);  // the end and start routines take at most 0.3 s each
  }
  std::string potionCounter() { return object("HUD/Potion HUD/Potion Effect/Counter")->getComponent<engine::Text>()->text(); }
  std::string sprintCounter() { return object("HUD/Potion HUD/Sprint Button/Counter")->getComponent<engine::Text>()->text(); }
  PotionEffectButton* icons() { return find<PotionEffectButton>(); }
  engine::RenderSettings& fog() { return engine::RenderWorld::of(runtime).settings(); }
  float falloff() { return engine::RenderWorld::of(runtime).globals().getFloat("_FalloffFactor"); }
  engine::FirstPersonController* controller() { return PlayerManager::Instance()->Player()->getComponent<engine::FirstPersonController>(); }

  Heard heard;
};

TEST_F(PotionsTest, BottlesThinnedToTwentyAndColouredLikeTheirKindsLegend) {
  // The legend and the bottles are drawn during load(), so the seed must be set before it. Several
  // seeds are tried because one run shows just one legend.
  for (int seed : {1, 2, 3, 4}) {
    runtime.random().reseed(seed);
    load();
    std::vector<engine::Object*> all;
    for (engine::Object* o : runtime.allObjects())
      if (o->tag() == "Potion") all.push_back(o);
    // All 24 bottles are counted, those switched off included; the loop below then counts the 20
    // still active.
    ASSERT_EQ(all.size(), 24u);
    // A set per kind holds each colour once, so comparing it with a set of one material proves two
    // things: the active bottles of that kind share one colour, and at least one such bottle is
    // left.
    std::map<int, std::set<const engine::Material*>> colourOfKind;
    int active = 0;
    for (engine::Object* o : all) {
      if (!o->activeSelf()) continue;
      ++active;
      colourOfKind[o->getComponent<Potion>()->id].insert(o->getComponent<engine::Renderer>()->sharedMaterial(0).get());
    }
    EXPECT_EQ(active, 20) << "seed " << seed;
    const engine::Material* green = manager()->greenBottle.get();
    const engine::Material* red = manager()->redBottle.get();
    int a = manager()->legend;
    // Kind k is green exactly when its legend icons are green.
    for (int kind : {0, 1}) {
      // With legend 0, kind 0 is green and kind 1 red. With another legend the comparison turns
      // round: kind 0 gives true == false, so red, and kind 1 gives false == false, so green.
      bool kindGreen = (kind == 0) == (a == 0);
      EXPECT_EQ(colourOfKind[kind], (std::set<const engine::Material*>{kindGreen ? green : red})) << "seed " << seed;
      for (engine::Object* icon : runtime.findAllWithTag(kind == 0 ? "Potion0" : "Potion1"))
        EXPECT_EQ(icon->getComponent<engine::Renderer>()->sharedMaterial(0), kindGreen ? manager()->greenIcon : manager()->redIcon);
    }
  }
}

// The bottles are looked at together, and a frame in which no material changed passes over all
// of them: a recoloured bottle's model must still follow it, also one recoloured while it was off.
TEST_F(PotionsTest, EachBottlesModelShowsItsColourAfterEveryRecolouring) {
  // One frame lets the models take over their bottles' colours before they are compared.
  runtime.step();
  std::vector<Potion*> bottles;
  for (engine::Object* o : runtime.allObjects())
    if (o->tag() == "Potion" && o->activeSelf()) bottles.push_back(o->getComponent<Potion>());
  ASSERT_GE(bottles.size(), 2u);
  auto colour = [](Potion* p) { return p->getComponent<engine::Renderer>()->sharedMaterial(0).get(); };
  // A bottle without a model yields null, which shows up as a mismatch with its name instead of a
  // crash.
  auto shown = [](Potion* p) { return p->meshRenderer ? p->meshRenderer->sharedMaterial(0).get() : nullptr; };
  for (Potion* p : bottles) EXPECT_EQ(shown(p), colour(p)) << p->object().name();

  const std::shared_ptr<engine::Material> red = manager()->redBottle, green = manager()->greenBottle;
  // Swaps the colour by comparing material pointers: red becomes green, and whatever is not red
  // becomes red. Each call is therefore a real change.
  auto recolour = [&](Potion* p) { p->getComponent<engine::Renderer>()->setMaterial(colour(p) == red.get() ? green : red, 0); };
  Potion* first = bottles[0];
  Potion* second = bottles[1];
  // Only one of two bottles changes in this frame, so the check covers both the one that must
  // follow and the one that must stay.
  recolour(first);
  runtime.step();
  EXPECT_EQ(shown(first), colour(first)) << "recoloured";
  EXPECT_EQ(shown(second), colour(second)) << "left alone";

  // The colour changes while the bottle is off, and a whole frame passes before it is on again. In
  // the frame after that no material changes, yet the model still has to catch up.
  second->object().setActive(false);
  recolour(second);
  runtime.step();
  second->object().setActive(true);
  runtime.step();
  EXPECT_EQ(shown(second), colour(second)) << "recoloured while off";
}

TEST_F(PotionsTest, ATappedBottleIsDrunkAndGoneForTheRun) {
  // Which kind the found bottle holds differs between runs, so the expected effect is chosen from
  // its id.
  Potion* bottle = find<Potion>();
  int kind = bottle->id;
  bottle->TryInteract();
  // The bottle is gone at once, within the tap; the effect is looked at only after its start
  // routine has had time to run.
  EXPECT_FALSE(bottle->object().activeSelf());
  runtime.stepSeconds(0.5);
  EXPECT_EQ(running(), kind == 0 ? "Cloak" : "Bag Vision");
  EXPECT_EQ(heard.countdowns.size(), 1u);
}

// The first drink starts a single effect, and the second replaces it with a compound chosen by
// both kinds in order, so 0, 1 and 1, 0 differ. After a compound the count begins anew: 0, 1, 1
// goes Cloak, Limited Vision, Bag Vision.
TEST_F(PotionsTest, EffectsChainByPairWithoutStacking) {
  struct Case {
    std::vector<int> kinds;
    std::string effect;
    std::size_t countdowns;
  } cases[] = {
      {{0}, "Cloak", 1},         {{1}, "Bag Vision", 1},        {{0, 0}, "Drunk", 2},
      {{0, 1}, "Limited Vision", 2}, {{1, 0}, "Sprint", 2},     {{1, 1}, "Extra Varnels", 2},
      {{0, 1, 1}, "Bag Vision", 3},  {{1, 1, 0}, "Cloak", 3},
  };
  for (const Case& c : cases) {
    load();
    // The record lives as long as the fixture, so it is emptied for each case. Listening again
    // after the reload must still deliver each message once, since the number of countdowns is
    // compared exactly.
    heard.countdowns.clear();
    heard.listen();
    for (int k : c.kinds) drink(k);
    std::string seq;
    for (int k : c.kinds) seq += std::to_string(k);
    EXPECT_EQ(running(), c.effect) << seq;
    EXPECT_EQ(heard.countdowns.size(), c.countdowns) << seq;
    // Each drink posts one countdown, and the last one must carry the duration of the effect that
    // is now running.
    EXPECT_EQ(heard.countdowns.back(), manager()->currentEffect->GetDuration()) << seq;
  }
}

TEST_F(PotionsTest, CountdownLabelAndExpiry) {
  // The label shows one second less than was posted, and does so at once: 12 gives 11 before any
  // time has passed. It reaches 0:00 after 11 seconds and is cleared after 12, which makes the 14
  // entries below. Two-digit values start with the letter O, single digits with a zero.
  MessageBus::Post(Messages::COUNTDOWN, 12);
  std::vector<std::string> shown{potionCounter()};
  for (int i = 0; i < 13; ++i) {
    runtime.stepSeconds(1);
    shown.push_back(potionCounter());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"O:11", "O:10", "0:09", "0:08", "0:07", "0:06", "0:05", "0:04", "0:03",
                                             "0:02", "0:01", "0:00", "", ""}));
  EXPECT_EQ(heard.finished, 1);

  // A new countdown replaces the running one; a zero one only clears the label.
  MessageBus::Post(Messages::COUNTDOWN, 30);
  runtime.stepSeconds(2);
  MessageBus::Post(Messages::COUNTDOWN, 0);
  EXPECT_EQ(potionCounter(), "");
  // Forty seconds would outlast the countdown of 30. That the finish count stays at 1 shows that
  // the replaced countdown is dropped, and that a posted zero does not report a finish.
  runtime.stepSeconds(40);
  EXPECT_EQ(heard.finished, 1);
}

TEST_F(PotionsTest, CloakTintsTellsTheMonstersAndGivesBack) {
  auto* cloak = object("Potions/Cloak")->getComponent<CloakEffect>();
  engine::Object* spare = runtime.createObject("Spare Camera");
  auto* camera = spare->addComponent<engine::Camera>();
  // The effect tints whatever camera its field holds, so a spare one is put there before the drink
  // and can be watched alone.
  cloak->cam = spare;

  drink(0);
  EXPECT_EQ(fog().fogColor, CloakEffect::kTint.colour);
  EXPECT_FLOAT_EQ(fog().fogDensity, 0.23f);
  EXPECT_EQ(camera->clearMode(), engine::ClearMode::SolidColor);
  EXPECT_EQ(camera->backgroundColor(), CloakEffect::kTint.colour);
  EXPECT_TRUE(icons()->cloak->activeSelf());
  EXPECT_TRUE(object("HUD/Potion HUD/Potion Effect/Circle")->getComponent<engine::Image>()->enabled());
  EXPECT_EQ(heard.order, std::vector<std::string>{"cloak+"}) << "what the monsters' sight reads";

  // With the half second inside drink() this makes 21.5 seconds, enough for the end routine as
  // well.
  runtime.stepSeconds(21);  // the cloak's 20 s
  EXPECT_EQ(running(), "");
  EXPECT_EQ(fog().fogColor, (engine::Color{0, 0, 0, 1}));
  EXPECT_FLOAT_EQ(fog().fogDensity, 0);
  EXPECT_EQ(camera->clearMode(), engine::ClearMode::Skybox);
  EXPECT_FALSE(icons()->cloak->activeSelf());
  EXPECT_EQ(heard.order, (std::vector<std::string>{"cloak+", "cloak-"}));
}

TEST_F(PotionsTest, CloakThenLimitedVisionRestoresBeforeTinting) {
  // Read before the first drink, while no effect has touched the value.
  float before = falloff();
  drink(0);
  drink(1);
  runtime.stepSeconds(0.3);  // the cloak's end, then the falloff's ease
  // The cloak must end before the limited vision starts. In the other order the cloak's clean-up
  // would wipe the fog the new effect had just set.
  EXPECT_EQ(heard.order, (std::vector<std::string>{"cloak+", "cloak-", "limited+"}));
  EXPECT_EQ(fog().fogColor, LimitedVisionEffect::kTint.colour);
  EXPECT_FLOAT_EQ(fog().fogDensity, 0.3f);
  EXPECT_FLOAT_EQ(falloff(), 0.3f);
  EXPECT_TRUE(icons()->limitedVision->activeSelf());

  // Something else changes the value while the effect runs. The end must still bring back the
  // value from before the drink, and not keep 0.9 or derive a result from it.
  engine::RenderWorld::of(runtime).globals().setFloat("_FalloffFactor", 0.9f);  // a blackout, say
  runtime.stepSeconds(16);
  EXPECT_FLOAT_EQ(falloff(), before) << "back to the level's own value";
  EXPECT_FLOAT_EQ(fog().fogDensity, 0);
  EXPECT_FALSE(icons()->limitedVision->activeSelf());
}

TEST_F(PotionsTest, DrunkBagVisionAndExtraVarnelsAndTheirEnds) {
  auto* steps = find<engine::Footsteps>();
  auto* head = PlayerManager::Instance()->PlayerCamera()->getComponent<engine::FirstPersonCamera>();
  drink(0);
  drink(0);  // drunk
  // Drunkenness is a named state held by three separate components, the controller, the head
  // camera and the footsteps, so each is checked when it begins and again when it ends.
  EXPECT_TRUE(controller()->isStateActive("Drunk"));
  EXPECT_TRUE(head->isStateActive("Drunk"));
  EXPECT_TRUE(steps->isStateActive("Drunk"));
  EXPECT_TRUE(icons()->drunk->activeSelf());
  drink(1);  // a compound ends: the bag vision starts
  EXPECT_FALSE(controller()->isStateActive("Drunk"));
  EXPECT_FALSE(head->isStateActive("Drunk"));
  EXPECT_FALSE(steps->isStateActive("Drunk"));
  EXPECT_FALSE(icons()->drunk->activeSelf());
  engine::Object* bagCamera = object("Player/Player Camera/Bag Vision")->getComponent<MoneyBagsVisionEffect>()->GetEffectCamera();
  ASSERT_NE(bagCamera, nullptr);
  EXPECT_TRUE(bagCamera->activeSelf());
  EXPECT_TRUE(icons()->moneyBags->activeSelf());

  runtime.stepSeconds(2);  // past the first second, when the level sets the Varnels to 0
  // The baseline is read only now, because an earlier one would be lost when the level resets the
  // count.
  int varnels = VarnelsManager::Instance()->GetAvailableVarnels();
  int collected = GameState::collectedVarnels;
  // After the compound, the bag vision counted as a first drink. This one completes the pair 1, 1,
  // so the bag camera goes off and five Varnels are added.
  drink(1);  // extra Varnels
  EXPECT_FALSE(bagCamera->activeSelf());
  EXPECT_EQ(VarnelsManager::Instance()->GetAvailableVarnels(), varnels + 5);
  EXPECT_EQ(GameState::collectedVarnels, collected) << "not counted as collected";
}

TEST_F(PotionsTest, SprintButtonCooldownsAndThePotion) {
  SprintManager* sprint = SprintManager::Instance();
  auto* button = object("HUD/Potion HUD/Sprint Button")->getComponent<engine::Button>();
  auto* steps = find<engine::Footsteps>();

  sprint->StartSprint(5);
  EXPECT_TRUE(controller()->isStateActive("Run"));
  EXPECT_EQ(sprintCounter(), "0:04");
  // Steps follow each other faster while running, 0.3 s apart, and go back to 0.5 s when the run
  // ends.
  EXPECT_FLOAT_EQ(steps->timeInterval(), 0.3f);
  sprint->StartSprint(5);  // ignored while sprinting
  // Just past the 5 seconds, so the run has ended and the cool-down has only begun.
  runtime.stepSeconds(5.05);
  EXPECT_FALSE(controller()->isStateActive("Run"));
  EXPECT_FALSE(button->interactable()) << "greyed during the cool-down";
  EXPECT_EQ(sprintCounter(), "O:58");
  EXPECT_FLOAT_EQ(steps->timeInterval(), 0.5f);
  sprint->StartSprint(5);  // ignored while cooling down
  EXPECT_FALSE(controller()->isStateActive("Run"));

  // The potion cuts the cool-down short: 30 s of running, then a full cool-down.
  MessageBus::Post(Messages::SPRINT_EFFECT, true);
  // No frame is stepped after the post: the button, the run and the label must all have changed
  // within the message itself.
  EXPECT_TRUE(button->interactable());
  EXPECT_TRUE(controller()->isStateActive("Run"));
  EXPECT_EQ(sprintCounter(), "O:29");
  // Still running at 29.5 s and stopped at 30.5 s, which brackets the potion's 30 seconds. The
  // label then reads 58 as after the first sprint, so this is a new cool-down and not the rest of
  // the old one.
  runtime.stepSeconds(29.5);
  EXPECT_TRUE(controller()->isStateActive("Run"));
  runtime.stepSeconds(1);
  EXPECT_FALSE(controller()->isStateActive("Run"));
  EXPECT_EQ(sprintCounter(), "O:58");
  runtime.stepSeconds(60);
  EXPECT_TRUE(button->interactable());
  EXPECT_EQ(sprintCounter(), "");
}

TEST_F(PotionsTest, SprintOfferSwitchesCooldownsOffThenShowsTheWindow) {
  SprintManager* sprint = SprintManager::Instance();
  auto* window = object("HUD/Potion HUD/Sprint Window")->getComponent<engine::Canvas>();
  auto* button = object("HUD/Potion HUD/Sprint Button")->getComponent<engine::Button>();

  // Passing false leaves the window shut, yet this call has an effect: the sprint below ends
  // without the greyed button that the same sprint leaves in the test above.
  sprint->opensprintad(false);
  EXPECT_FALSE(window->enabled());
  sprint->StartSprint(5);
  // Half a second past the end of the sprint, when a cool-down would be showing its label.
  runtime.stepSeconds(5.5);
  EXPECT_FALSE(controller()->isStateActive("Run"));
  EXPECT_TRUE(button->interactable()) << "no cool-down any more";
  EXPECT_EQ(sprintCounter(), "");

  sprint->opensprintad(true);
  EXPECT_TRUE(window->enabled());
  EXPECT_TRUE(PauseManager::Instance()->isPaused);
  sprint->opensprintad(false);
  EXPECT_FALSE(window->enabled());
  // The pause set by opening outlives the window, so whoever closes it has to lift the pause
  // separately.
  EXPECT_TRUE(PauseManager::Instance()->isPaused) << "closing does not unpause";
}

}  // namespace
}  // namespace game::test
