// The space base's items and passage door, and the target marker of the space scenes.
#include <gtest/gtest.h>

#include "core/game_state.h"
#include "engine/scene/transform.h"
#include "engine/ui/text.h"
#include "level/space_manger.h"
#include "scenes/space_base.h"
#include "tests/scenes/scenes_fixture.h"

namespace game::test {
namespace {

// Covers the item count that opens the win door, the passage door that ends the run and loads the
// next scene, the on-screen target marker and the follow camera. Taps are made by calling
// onPointerDown directly, and delays are checked by stepping time to just before and just after
// the expected moment. The marker's placing is a plain calculation and needs no objects.
class SpaceBaseTest : public ScenesTest {};

TEST_F(SpaceBaseTest, TheFourthItemUnblocksTheWinDoorAndEachCountsOnce) {
  engine::Object* main = runtime.createObject("Space Base");
  SpaceManger* base = main->addComponent<SpaceManger>();
  base->blockwindoor = runtime.createObject("Block");
  std::vector<SpaceItem*> items;
  for (int i = 0; i < 4; ++i) {
    SpaceItem* item = runtime.createObject("Item " + std::to_string(i))->addComponent<SpaceItem>();
    // An item is given the base's object, not its SpaceManger component.
    item->Main = main;
    items.push_back(item);
  }
  for (int i = 0; i < 3; ++i) items[i]->onPointerDown();
  runtime.step();
  EXPECT_EQ(base->items, 3);
  EXPECT_TRUE(base->blockwindoor->activeSelf());
  EXPECT_FALSE(items[0]->object().activeSelf());  // a tapped item is gone
  items[3]->onPointerDown();
  runtime.step();
  EXPECT_EQ(base->items, 4);
  EXPECT_FALSE(base->blockwindoor->activeSelf());
}

TEST_F(SpaceBaseTest, ThePassageDoorWinsTheRunAndLoadsSpaceAfterAMoment) {
  // These are static and outlive a single test, so they are reset before the run.
  GameState::levelFinished = false;
  GameState::levelTime = 0;
  // This time passes before the door exists, so a levelTime above 1.4 cannot have been counted
  // from the door's creation.
  runtime.stepSeconds(1.5);
  spaceDoor* door = runtime.createObject("Space Door")->addComponent<spaceDoor>();
  runtime.step();
  door->onPointerDown();
  door->onPointerDown();  // a second tap while the fade runs changes nothing
  EXPECT_TRUE(GameState::levelFinished);
  EXPECT_GT(GameState::levelTime, 1.4f);
  // The scene must still be the old one 0.7 s after the tap and be "Space" by 0.9 s.
  runtime.stepSeconds(0.7);
  EXPECT_NE(runtime.sceneName(), "Space");
  runtime.stepSeconds(0.2);
  EXPECT_EQ(runtime.sceneName(), "Space");
}

TEST_F(SpaceBaseTest, MarkerKeepsInsideTheScreenAndGoesOppositeForATargetBehind) {
  struct Case {
    engine::Vec2 p;
    bool behind;
    engine::Vec2 at;
  };
  // A 40 × 20 marker on a 1280 × 720 screen.
  for (const Case c : {Case{{300, 200}, false, {300, 200}}, Case{{-500, 900}, false, {20, 710}},
                       Case{{300, 200}, true, {1260, 200}}, Case{{900, -50}, true, {20, 10}}}) {
    // Half the marker's size stays clear of each edge, so x runs from 20 to 1260 and y from 10 to
    // 710; (-500, 900) becomes (20, 710). For a target behind, x goes to the edge opposite its
    // half of the screen: 300 is left of the middle, 640, and gives 1260, while 900 gives 20. The
    // y is only clamped.
    const engine::Vec2 at = TargetManager::MarkerPoint(c.p, c.behind, 40, 20, 1280, 720);
    EXPECT_FLOAT_EQ(at.x, c.at.x) << c.p.x << "," << c.p.y << (c.behind ? " behind" : "");
    EXPECT_FLOAT_EQ(at.y, c.at.y) << c.p.x << "," << c.p.y << (c.behind ? " behind" : "");
  }
}

TEST_F(SpaceBaseTest, DistanceIsTruncatedToWholeMetres) {
  engine::Object* goal = runtime.createObject("Goal");
  // Rounding would give 13, so 12 shows that the fraction is cut off.
  goal->transform().setPosition({0, 0, 12.9f});
  TargetManager* marker = runtime.createObject("Marker")->addComponent<TargetManager>();
  marker->target = goal;
  marker->meter = runtime.createObject("Meter")->addComponent<engine::Text>();
  runtime.step();
  EXPECT_EQ(marker->dis, 12);
  EXPECT_EQ(marker->meter->text(), "12m");
}

TEST_F(SpaceBaseTest, FollowCameraSettlesAtItsOffsetLookingAtTheTarget) {
  engine::Object* target = runtime.createObject("Target");
  engine::Object* cam = runtime.createObject("Camera");
  cam->transform().setPosition({0, 4, -10});
  NewCamFollow* follow = cam->addComponent<NewCamFollow>();
  follow->Target = target;
  // The camera takes its offset, (0, 4, -10), while the target is still at the origin, so this
  // step must come before the target moves. With the target at (20, 0, 0) it then settles near
  // (20, 4, -10).
  runtime.step();
  target->transform().setPosition({20, 0, 0});
  runtime.stepSeconds(5);
  EXPECT_LT(engine::distance(cam->transform().position(), {20, 4, -10}), 0.05f);
  // The dot product of two unit vectors is the cosine of the angle between them; 0.999 allows
  // about 2.6 degrees.
  EXPECT_GT(engine::dot(cam->transform().forward(), (engine::Vec3{20, 0, 0} - cam->transform().position()).normalized()),
            0.999f);
}

}  // namespace
}  // namespace game::test
