// Lights and blackouts: the natural order of the lightmaps, the manager's switch, the flickers
// while the monster shares the player's floor, the X-ray viewer, and the darkness globals.
#include <algorithm>
#include <random>

#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "level/blackouts.h"
#include "level/floor_manager.h"
#include "level/level_events.h"
#include "level_fixture.h"

namespace game::test {
namespace {

// Checks how lightmaps are sorted and switched, how the monster's presence makes the lights
// flicker, and how darkness settings reach the shader globals. The "Lights" scene puts a
// BlackoutManager beside handlers for the lightmaps, the X-ray viewer and a log, so one call to On
// or Off can be followed through all of them. The flicker components are added only when
// withFlicker or withLamp is set before the load. Textures are told apart by name, which is also
// what the sorting reads.
std::shared_ptr<engine::Texture> texture(const std::string& name) {
  auto t = std::make_shared<engine::Texture>(2, 2);
  t->setName(name);
  return t;
}

// Only the first texture is filled in, as the comparer goes by its name.
engine::LightmapData record(const std::string& name) { return {texture(name), nullptr}; }

// Every switch the manager makes, with its game time.
class SwitchLog : public BlackoutHandler {
 public:
  struct Entry {
    double time;
    bool on;
  };
  std::vector<Entry> entries;
  void On() override { entries.push_back({engine::Time::time(), true}); }
  void Off() override { entries.push_back({engine::Time::time(), false}); }
};

class LightsTest : public LevelTest {
 protected:
  LightsTest() {
    // The floor tracking would post its own answers; against the Sandbox it stays quiet.
    GameState::currentEnemy = Enemy::Sandbox;
    scenes.registerScene("Lights", [this](engine::Runtime& rt) {
      auto* eye = rt.createObject("Eye");
      eye->setTag("MainCamera");
      eye->addComponent<engine::Camera>();
      rt.createObject("Floors")->addComponent<FloorManager>();
      rt.createObject("Blackout")->addComponent<BlackoutManager>();
      auto* handler = rt.createObject("Lightmaps")->addComponent<LightmapBlackoutHandler>();
      // Listed in the wrong order on purpose, so that finding Hall_On_0 first after the load
      // proves the handler sorted them.
      handler->LightmapsOn = {texture("Hall_On_1"), texture("Hall_On_0")};
      handler->LightmapsOff = {texture("Hall_Off_0"), texture("Hall_Off_1")};
      handler->lightProbesOn = std::make_shared<engine::LightProbes>();
      handler->lightProbesOff = std::make_shared<engine::LightProbes>();
      auto* viewer = rt.createObject("X-ray")->addComponent<Negatoscope>();
      viewer->negatoscope = std::make_shared<engine::Material>();
      viewer->lightTexture = texture("light");
      viewer->darkTexture = texture("dark");
      log = rt.createObject("Log")->addComponent<SwitchLog>();
      if (withFlicker) rt.createObject("Flicker")->addComponent<BlackoutIfSameFloor>();
      if (withLamp) rt.createObject("Lamp")->addComponent<Lamp>();
    });
  }
  engine::RenderWorld& world() { return engine::RenderWorld::of(runtime); }
  LightmapBlackoutHandler* handler() { return find<LightmapBlackoutHandler>(); }
  // Compares the shared pointers and not the textures, so it is true only while the handler's own
  // prepared list is in use.
  bool lightsOn() { return world().lightmaps() == handler()->LightmapsOnData; }
  // Steps of 5 ms for `seconds` of game time.
  void run(double seconds) {
    // A step of 5 ms is well below the shortest flicker gap of 20 ms, so two switches do not fall
    // into one frame.
    for (double t = 0; t < seconds; t += 0.005) runtime.step(0.005);
  }

  bool withFlicker = false, withLamp = false;
  SwitchLog* log = nullptr;
};

TEST(NaturalOrder, TrailingIndicesSortByValueAndTheShorterNameFirst) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"Lightmap_2", "Lightmap_10", -1}, {"Lightmap_11", "Lightmap_10", 1}, {"Lightmap_1", "Lightmap_1", 0},
      {"map_02", "map_2", 1},  // the number run is equal; the shorter name first
      {"a", "B", -1},          {"b", "A", 1}, {"floor", "Floor", -1},
  };
  for (const Case& c : cases) {
    int r = NaturalOrderLightmapComparer::Compare(record(c.a), record(c.b));
    // Only the sign is compared, as the size of the result is not fixed. Lightmap_2 comes before
    // Lightmap_10 because 2 < 10, though plain text order would reverse them; "a" comes before "B"
    // because letter case counts only when the names are otherwise equal.
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " against " << c.b;
  }
  // A record without a texture has no name to compare and counts as equal to any other.
  EXPECT_EQ(NaturalOrderLightmapComparer::Compare({nullptr, nullptr}, record("x")), 0);

  std::vector<engine::LightmapData> maps;
  for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) maps.push_back(record("Mansion_" + std::to_string(i)));
  // The fixed seed gives the same shuffle on each run. Twelve maps are enough to reach two-digit
  // indices, where plain text order would put Mansion_10 before Mansion_2.
  std::shuffle(maps.begin(), maps.end(), std::mt19937(3));
  std::stable_sort(maps.begin(), maps.end(), NaturalOrderLightmapComparer{});
  for (int i = 0; i < 12; ++i) EXPECT_EQ(maps[static_cast<std::size_t>(i)].color->name(), "Mansion_" + std::to_string(i));
}

TEST_F(LightsTest, TheLevelStartsLitAndTheManagerSwitchesEveryHandler) {
  load("Lights");
  auto* h = handler();
  ASSERT_EQ(h->LightmapsOnData->size(), 2u);
  EXPECT_EQ((*h->LightmapsOnData)[0].color->name(), "Hall_On_0");
  EXPECT_TRUE(lightsOn());
  EXPECT_EQ(world().lightProbes(), h->lightProbesOn);
  auto* viewer = find<Negatoscope>();
  // The viewer is dark in normal light and glows lit from behind during a blackout.
  EXPECT_EQ(viewer->negatoscope->mainTexture(), viewer->darkTexture);

  BlackoutManager::Instance()->Off();
  EXPECT_EQ(world().lightmaps(), h->LightmapsOffData);
  EXPECT_EQ(world().lightProbes(), h->lightProbesOff);
  EXPECT_EQ(viewer->negatoscope->mainTexture(), viewer->lightTexture);
  const auto* offList = world().lightmaps().get();
  BlackoutManager::Instance()->On();
  BlackoutManager::Instance()->Off();
  EXPECT_EQ(world().lightmaps().get(), offList) << "a switch hands over the prepared list";
}

TEST_F(LightsTest, TheMonsterOnThePlayersFloorFlickersTheLightsInShortStepsUntilItLeaves) {
  withFlicker = true;
  load("Lights");
  // Drops the switches made while the level started, so the gaps below are those of the flicker
  // alone.
  log->entries.clear();
  MessageBus::Post(Messages::ENEMY_ON_THE_SAME_FLOOR, true);
  run(1.0);
  // Steps of 20 to 30 ms make roughly 33 to 50 switches in a second.
  ASSERT_GT(log->entries.size(), 30u);
  int offs = 0;
  for (std::size_t i = 1; i < log->entries.size(); ++i) {
    double gap = log->entries[i].time - log->entries[i - 1].time;
    EXPECT_GE(gap, 0.02 - 1e-6);
    EXPECT_LE(gap, 0.03 + 0.005 + 1e-6);  // the step's time plus at most one frame
    // Counts the dark steps. The steps need not alternate, so the test only asks that both kinds
    // occur more than a few times.
    offs += log->entries[i].on ? 0 : 1;
  }
  EXPECT_GT(offs, 5);
  EXPECT_LT(offs, static_cast<int>(log->entries.size()) - 5);

  // It leaves during a blackout step: the lights come back at once and stay.
  BlackoutManager::Instance()->Off();
  // The switch to Off just before makes the starting state certain, whichever way the last flicker
  // step went.
  MessageBus::Post(Messages::ENEMY_ON_THE_SAME_FLOOR, false);
  EXPECT_TRUE(lightsOn());
  // Taken after the message, so the switch that restores the lights is included and any further
  // entry would be a flicker that did not stop.
  std::size_t calls = log->entries.size();
  run(0.5);
  EXPECT_EQ(log->entries.size(), calls);
}

TEST_F(LightsTest, TheLampFlickersOnlyWhenTheMessageFindsThePlayerOnTheTopFloor) {
  withLamp = true;
  load("Lights");
  for (int floor : {0, 1}) {
    FloorManager::Instance()->playerFloor = floor;
    BlackoutManager::Instance()->Off();
    // Cleared after the Off, so the single entry expected below is the On that the message causes.
    log->entries.clear();
    MessageBus::Post(Messages::ENEMY_ON_THE_SAME_FLOOR, true);
    EXPECT_TRUE(lightsOn()) << "each message restores the lights on floor " << floor;
    run(0.5);
    EXPECT_EQ(log->entries.size(), 1u) << "no flicker on floor " << floor;
  }
  FloorManager::Instance()->playerFloor = Lamp::kTopFloor;
  MessageBus::Post(Messages::ENEMY_ON_THE_SAME_FLOOR, true);
  // Cleared after the message this time, which leaves only flicker steps to be counted.
  log->entries.clear();
  run(0.5);
  EXPECT_GT(log->entries.size(), 10u);
}

TEST_F(LightsTest, TheDarknessIsWrittenWhenTheLevelIsCreatedAndKeptByAPlainScene) {
  scenes.registerScene("Dark", [](engine::Runtime& rt) {
    auto* eye = rt.createObject("Eye");
    eye->setTag("MainCamera");
    eye->addComponent<engine::Camera>();
    auto* settings = rt.createObject("Settings")->addComponent<FalloffSettings>();
    settings->falloffColor = {0.4f, 0, 0, 1};
    settings->falloffFactor = 0.2f;
  });
  scenes.registerScene("Plain", [](engine::Runtime& rt) { rt.createObject("Eye")->setTag("MainCamera"); });
  auto& globals = engine::RenderWorld::of(runtime).globals();
  // Both keywords are switched on beforehand, since otherwise finding them off after the load
  // would prove nothing.
  globals.enableKeyword("TURN_OFF_FALLOFF");
  globals.enableKeyword("TURN_OFF_LIGHTMAP");
  load("Dark");
  EXPECT_FLOAT_EQ(globals.getFloat("_FalloffFactor"), 0.2f);
  EXPECT_FLOAT_EQ(globals.getColor("_FalloffColor").r, 0.4f);
  // The scene sets only a colour and a factor, so this value is written without the scene asking
  // for it.
  EXPECT_FLOAT_EQ(globals.getFloat("_DesaturationLevel"), 0.3f);
  EXPECT_FALSE(globals.isKeywordEnabled("TURN_OFF_FALLOFF"));
  EXPECT_FALSE(globals.isKeywordEnabled("TURN_OFF_LIGHTMAP"));
  // The camera clears to the falloff colour as well, so the background matches the dark that
  // distant surfaces fade into.
  engine::Color background = engine::Camera::main()->backgroundColor();
  EXPECT_FLOAT_EQ(background.r, 0.4f);
  EXPECT_FLOAT_EQ(background.g, 0);
  // This scene has no FalloffSettings. The globals belong to the render world and outlive the
  // scene, so the factor of "Dark" remains.
  load("Plain");
  EXPECT_FLOAT_EQ(globals.getFloat("_FalloffFactor"), 0.2f);
}

}  // namespace
}  // namespace game::test
