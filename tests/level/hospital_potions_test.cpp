// Potions in the Hospital: the bottles of its three floors are thinned and coloured like their
// kind's legend, each stands where a player can walk to it, a drink runs its effect and writes it
// in the Hospital's journal, and its sprints leave the camera alone.
#include <map>
#include <set>

#include "engine/data/asset.h"
#include "engine/input/first_person.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "level/floor_manager.h"
#include "level/journal_data.h"
#include "level/player_manager.h"
#include "level/potions.h"
#include "level/sprint.h"
#include "level_fixture.h"

namespace game::test {
namespace {

constexpr float kModelLift = 0.2241f;  // a bottle stands this far above the floor its model stands on

class HospitalPotionsTest : public LevelTest {
 protected:
  // Every test starts in a loaded Hospital. One that changes the seed, the saved values, the mode
  // or the scene calls enter() again afterwards, so that the level starts under the new setting.
  void SetUp() override { enter(); }
  // The menu names the level before loading it; the journal reads that when the level starts.
  void enter(std::string_view scene = "Hospital") {
    // Any scene name other than "Hospital" is counted as the Mansion, so a test of a third level
    // needs its own case here.
    GameState::currentLevel = scene == "Hospital" ? Level::Hospital : Level::Mansion;
    load(scene);
  }
  PotionEffectManager* manager() { return find<PotionEffectManager>(); }
  // Bottles that the thinning switched off are listed too, 24 in all against 20 active. A caller
  // that wants one to drink must check activeSelf() itself.
  std::vector<engine::Object*> bottles() {
    std::vector<engine::Object*> all;
    for (engine::Object* o : runtime.allObjects())
      if (o->tag() == "Potion") all.push_back(o);
    return all;
  }
  // An id the registry does not know gives false, the same as an entry still locked.
  static bool unlocked(std::string_view id) {
    auto entry = engine::AssetRegistry::global().find<JournalData>(id);
    return entry && entry->IsUnlocked();
  }
};

TEST_F(HospitalPotionsTest, EightBottlesAFloorThinnedToTwentyAndColouredLikeTheirLegend) {
  for (int seed : {1, 2, 3, 4}) {
    SCOPED_TRACE(seed);
    // Reseeding comes before the load, so the level's random choices follow from this seed and a
    // failure can be repeated from the number in the trace.
    runtime.random().reseed(seed);
    enter();
    const std::vector<engine::Object*> all = bottles();
    ASSERT_EQ(all.size(), 24u);
    std::map<int, int> perFloor;
    std::map<int, std::set<const engine::Material*>> colourOfKind;
    int active = 0;
    for (engine::Object* o : all) {
      // Counted before inactive bottles are skipped: the eight a floor are those placed, not those
      // left after thinning.
      ++perFloor[FloorManager::Instance()->GetFloor(o->transform().position())];
      if (!o->activeSelf()) continue;
      ++active;
      // A set of shared materials per kind: one bottle in the wrong colour would make it hold two.
      colourOfKind[o->getComponent<Potion>()->id].insert(o->getComponent<engine::Renderer>()->sharedMaterial(0).get());
    }
    EXPECT_EQ(perFloor, (std::map<int, int>{{0, 8}, {1, 8}, {2, 8}}));
    EXPECT_EQ(active, 20);
    const int a = manager()->legend;
    for (int kind : {0, 1}) {
      // With legend 0, kind 0 is green and kind 1 red. With legend 1 they swap: for kind 1 both
      // comparisons are false, false equals false, and it is green.
      const bool green = (kind == 0) == (a == 0);
      EXPECT_EQ(colourOfKind[kind], (std::set<const engine::Material*>{(green ? manager()->greenBottle : manager()->redBottle).get()}));
      std::map<int, int> iconsPerFloor;
      for (engine::Object* icon : runtime.findAllWithTag(kind == 0 ? "Potion0" : "Potion1")) {
        ++iconsPerFloor[FloorManager::Instance()->GetFloor(icon->transform().position())];
        EXPECT_EQ(icon->getComponent<engine::Renderer>()->sharedMaterial(0), green ? manager()->greenIcon : manager()->redIcon);
      }
      EXPECT_EQ(iconsPerFloor, (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}})) << "a legend stand on every floor";
    }
  }
}

// Bottles switched off by the thinning are checked as well, since another run may leave those very
// ones in play.
TEST_F(HospitalPotionsTest, EveryBottleAndLegendStandsOnTheWalkableFloorAndCanBeReached) {
  engine::NavWorld& nav = engine::NavWorld::of(runtime);
  ASSERT_TRUE(nav.hasMesh());
  const engine::Vec3 start = PlayerManager::Instance()->Player()->transform().position();
  std::vector<std::pair<std::string, engine::Vec3>> feet;
  for (engine::Object* o : bottles()) feet.emplace_back(o->name(), o->transform().position() - engine::Vec3{0, kModelLift, 0});
  for (const char* tag : {"Potion0", "Potion1"})
    for (engine::Object* icon : runtime.findAllWithTag(tag)) {
      engine::Vec3 p = icon->transform().position();
      // An icon hangs at some height on its stand, so its foot is taken from the floor number
      // instead: on floor 2 it is 2 * 3 = 6, wherever the icon itself is.
      p.y = static_cast<float>(FloorManager::Instance()->GetFloor(p)) * 3.0f;  // 3 m floors
      feet.emplace_back(icon->name(), p);
    }
  for (const auto& [name, foot] : feet) {
    SCOPED_TRACE(name);
    // The mesh keeps an agent's radius from every wall: a point on it is in a room, not in a wall.
    engine::NavMeshHit hit;
    ASSERT_TRUE(nav.samplePosition(foot, 0.3f, hit));
    engine::NavPath path;
    ASSERT_TRUE(nav.calculatePath(start, hit.position, path));
    // Having a path is not enough: its status must say that it runs the whole way to the bottle.
    EXPECT_EQ(path.status, engine::NavPathStatus::Complete);
  }
}

TEST_F(HospitalPotionsTest, ADrinkRunsItsEffectAndWritesEveryEffectItRanInTheJournal) {
  // The order of the drinks counts: 0 then 1 gives Limited Vision, 1 then 0 gives Sprint. The
  // entries keep the first drink's effect beside the second's, because both of them ran.
  struct Case {
    std::vector<int> kinds;
    std::string effect;
    std::set<std::string> entries;
  } cases[] = {
      {{0}, "Cloak", {"POTION_INVISIBLE"}},
      {{1}, "Bag Vision", {"POTION_TRANSPARENCY"}},
      {{0, 0}, "Drunk", {"POTION_INVISIBLE", "POTION_DRUNK"}},
      {{0, 1}, "Limited Vision", {"POTION_INVISIBLE", "POTION_BLIND"}},
      {{1, 0}, "Sprint", {"POTION_TRANSPARENCY", "POTION_SPEED"}},
      {{1, 1}, "Extra Varnels", {"POTION_TRANSPARENCY", "POTION_MORE_VARNELS"}},
  };
  const char* potionEntries[] = {"POTION_INVISIBLE", "POTION_TRANSPARENCY", "POTION_DRUNK",
                                 "POTION_BLIND",     "POTION_SPEED",        "POTION_MORE_VARNELS"};
  for (const Case& c : cases) {
    std::string seq;
    for (int k : c.kinds) seq += std::to_string(k);
    SCOPED_TRACE(seq);
    engine::plainPrefs().deleteAll();  // a first run: nothing in the journal yet
    enter();
    for (int kind : c.kinds) {
      Potion* bottle = nullptr;
      // Takes the last active bottle of the kind. The one drunk before is inactive by then, so the
      // sequence 0, 0 uses two different bottles.
      for (engine::Object* o : bottles())
        if (o->activeSelf() && o->getComponent<Potion>()->id == kind) bottle = o->getComponent<Potion>();
      ASSERT_NE(bottle, nullptr);
      bottle->TryInteract();
      EXPECT_FALSE(bottle->object().activeSelf()) << "drunk, gone for the run";
      runtime.stepSeconds(0.5);  // the end and start routines take at most 0.3 s each
    }
    ASSERT_NE(manager()->currentEffect.get(), nullptr);
    EXPECT_EQ(manager()->currentEffect->object().name(), c.effect);
    EXPECT_NE(object("HUD/Potion HUD/Potion Effect/Counter")->getComponent<engine::Text>()->text(), "") << "the countdown shows";
    std::set<std::string> written;
    // All six entries are asked for, not just the expected ones, so an effect written by mistake
    // fails the comparison too.
    for (const char* id : potionEntries)
      if (unlocked(id)) written.insert(id);
    EXPECT_EQ(written, c.entries);
  }
}

TEST_F(HospitalPotionsTest, InEndlessModeADrunkBottleComesBackOnceThePlayerHasLeftItsFloor) {
  // SetUp has already loaded the level in the earlier mode; the second load starts it again in
  // Endless.
  GameState::currentMode = Mode::ENDLESS;
  enter();
  engine::Object* player = PlayerManager::Instance()->Player();
  Potion* bottle = nullptr;
  for (engine::Object* o : bottles())
    if (o->activeSelf() && FloorManager::Instance()->GetFloor(o->transform().position()) == 0) bottle = o->getComponent<Potion>();
  ASSERT_NE(bottle, nullptr);
  const int kind = bottle->id;
  const engine::Material* colour = bottle->getComponent<engine::Renderer>()->sharedMaterial(0).get();
  auto* collider = bottle->getComponent<engine::Collider>();
  bottle->TryInteract();
  // Unlike in the runs above, the object stays active and only its renderer and collider go off,
  // so the bottle can later return in place.
  ASSERT_TRUE(bottle->object().activeSelf());
  EXPECT_FALSE(bottle->meshRenderer->enabled());
  EXPECT_FALSE(collider->enabled());

  runtime.stepSeconds(61);  // a check passes with the player still on the ground floor
  EXPECT_FALSE(bottle->meshRenderer->enabled());
  player->transform().setPosition({21, 3, -17});  // up to the first floor's corridor
  runtime.stepSeconds(30);
  EXPECT_FALSE(collider->enabled()) << "only the next check brings it back";
  // The waits add up to 61, 91 and 122 s. The bottle is still hidden at 91 s although the player
  // has left, and is back by 122 s, after the next check.
  runtime.stepSeconds(31);
  EXPECT_TRUE(bottle->meshRenderer->enabled());
  EXPECT_TRUE(collider->enabled());
  // The same bottle returns: its kind and colour are not drawn again, so it still agrees with the
  // legend.
  EXPECT_EQ(bottle->id, kind);
  EXPECT_EQ(bottle->getComponent<engine::Renderer>()->sharedMaterial(0).get(), colour);
}

TEST_F(HospitalPotionsTest, AHospitalSprintRunsThePlayerButLeavesTheCameraAlone) {
  struct Case {
    const char* scene;
    bool cameraRuns;
  } cases[] = {{"Hospital", false}, {"Mansion", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    enter(c.scene);
    // The body and the head keep separate states, so one can run without the other; the Mansion
    // case shows that the camera does run where it is allowed to.
    auto* controller = PlayerManager::Instance()->Player()->getComponent<engine::FirstPersonController>();
    auto* head = PlayerManager::Instance()->PlayerCamera()->getComponent<engine::FirstPersonCamera>();
    SprintManager::Instance()->StartSprint(5);
    EXPECT_TRUE(controller->isStateActive("Run"));
    EXPECT_EQ(head->isStateActive("Run"), c.cameraRuns);
    // Outlasts the 5 s sprint, so the running checked next comes from the potion's message.
    runtime.stepSeconds(5.5);
    MessageBus::Post(Messages::SPRINT_EFFECT, true);  // the sprint potion, during the cool-down
    EXPECT_TRUE(controller->isStateActive("Run"));
    EXPECT_EQ(head->isStateActive("Run"), c.cameraRuns);
  }
}

}  // namespace
}  // namespace game::test
