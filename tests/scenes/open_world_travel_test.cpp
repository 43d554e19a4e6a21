// Travel points and the saved place of the open world.
#include <gtest/gtest.h>

#include <limits>

#include "engine/platform/persistence.h"
#include "engine/scene/transform.h"
#include "engine/vehicle/driving_hud.h"
#include "scenes/game_control.h"
#include "scenes/open_world_travel.h"
#include "tests/scenes/scenes_fixture.h"

namespace game::test {
namespace {

// Checks travel points that carry the player to a set place when tapped, and the saved place that
// positions the player at the start, stores the coordinates in the plain preferences and brings
// the player home on request. Tests wire the components by hand, let time run in measured steps
// and read the walker's position. The walker is never handed to a component, so it exists and
// carries the tag Player before the test body adds the first one.
class OpenWorldTravelTest : public ScenesTest {
 protected:
  OpenWorldTravelTest() {
    engine::plainPrefs().deleteAll();
    walker = runtime.createObject("Walker");
    walker->setTag("Player");
  }
  engine::Object* point(const char* name, engine::Vec3 at) {
    engine::Object* o = runtime.createObject(name);
    o->transform().setPosition(at);
    return o;
  }
  engine::Object* walker;
};

TEST_F(OpenWorldTravelTest, ATravelPointTakesOneTapInThreeSecondsAndClosesTheMap) {
  auto* hud = runtime.createObject("HUD")->addComponent<engine::DrivingHud>();
  auto* control = runtime.createObject("Controls")->addComponent<GameControl>();
  auto* stone = runtime.createObject("Stone")->addComponent<FastTravel>();
  stone->postion = point("Far Away", {40, 0, 30});
  runtime.step();
  hud->setBigMap(true);

  stone->onPointerDown();
  EXPECT_EQ(walker->transform().position(), engine::Vec3(40, 0, 30));
  EXPECT_FALSE(hud->bigMapOn());
  EXPECT_FLOAT_EQ(control->drivingTimer(), GameControl::kCooldown);  // the forced get-out ran
  EXPECT_FALSE(GameControl::driving);

  // Back at the origin, a second trip would show. The tap after 2.5 s must do nothing; 0.6 s more
  // makes 3.1 s, just past the three-second rest.
  walker->transform().setPosition({0, 0, 0});
  runtime.stepSeconds(2.5);
  stone->onPointerDown();  // resting: no second trip
  EXPECT_EQ(walker->transform().position(), engine::Vec3(0, 0, 0));
  runtime.stepSeconds(0.6);
  stone->onPointerDown();
  EXPECT_EQ(walker->transform().position(), engine::Vec3(40, 0, 30));
}

TEST_F(OpenWorldTravelTest, TheSavedPlaceIsRestoredStoredAndBadValuesAreNotUsed) {
  // Created inactive so that x and z are set before the component wakes.
  engine::Object* holder = runtime.createObject("Saved Place", nullptr, false);
  auto* saved = holder->addComponent<SaveLocation>();
  saved->x = 6.5f;
  saved->z = -8;
  holder->setActive(true);
  runtime.stepSeconds(0.15);
  EXPECT_EQ(walker->transform().position(), engine::Vec3(6.5f, 0, -8));  // first start: the scene's place
  EXPECT_FALSE(saved->set);
  runtime.stepSeconds(0.4);
  EXPECT_TRUE(saved->set);
  walker->transform().setPosition({-50, 1, 40});
  runtime.step();
  holder->setActive(false);  // leaving the scene
  EXPECT_FLOAT_EQ(engine::plainPrefs().getFloat("XX"), -50);
  EXPECT_FLOAT_EQ(engine::plainPrefs().getFloat("ZZ"), 40);

  // Each coordinate falls back by itself: x and z come from the store (-50 and 40), while the NaN
  // under "YY" gives way to the component's own y of 0.25.
  engine::plainPrefs().setFloat("YY", std::numeric_limits<float>::quiet_NaN());
  walker->transform().setPosition({0, 0, 0});
  engine::Object* again = runtime.createObject("Saved Place Again", nullptr, false);
  auto* next = again->addComponent<SaveLocation>();
  next->y = 0.25f;
  again->setActive(true);
  runtime.stepSeconds(0.15);
  EXPECT_EQ(walker->transform().position(), engine::Vec3(-50, 0.25f, 40));
}

TEST_F(OpenWorldTravelTest, HomeTakesThePlayerBackAMomentLaterAndHidesTheDeadPoint) {
  engine::Object* deadPoint = runtime.createObject("DeadPoint");
  auto* saved = runtime.createObject("Saved Place")->addComponent<SaveLocation>();
  saved->placebox = point("Home", {6.5f, 0, -10.5f});
  // Lets the placing at the start run out first, so it cannot move the walker after the test has
  // put it at (30, 0, 30).
  runtime.stepSeconds(0.5);
  EXPECT_FALSE(deadPoint->activeSelf());
  walker->transform().setPosition({30, 0, 30});
  saved->SendMe();
  // The trip is delayed: nothing has moved after 0.1 s, and the player is home by 0.25 s.
  runtime.stepSeconds(0.1);
  EXPECT_EQ(walker->transform().position(), engine::Vec3(30, 0, 30));
  runtime.stepSeconds(0.15);
  EXPECT_EQ(walker->transform().position(), engine::Vec3(6.5f, 0, -10.5f));
}

}  // namespace
}  // namespace game::test
